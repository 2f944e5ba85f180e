// The HUD widgets' fixture: the UI fixture with the HUD's and the kit's layouts, a widget of a HUD
// layout made on demand, and frames of at most 0.05 s.
#pragma once

#include "Ashenwarden/UI/Popup/PopupTestFixture.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

class FHUDTest : public FPopupTest
{
protected:
	static constexpr float Frame = 0.05f;

	void SetUp() override
	{
		if (!AwTest::HasGameContent())
		{
			GTEST_SKIP() << "no game content";
		}
		for (const char* Name : {"WS_InfoView", "WS_InfoViewA", "WS_InfoViewB", "WS_InfoViewOpp", "WS_InfoCoin", "WS_InfoChapter", "WS_Chapter",
				 "WS_UsingBuffBox", "WS_UsingBuffBoxA", "WS_UsingBuff", "WS_UsingBuffL", "WS_UsingBuffA",
				 "WS_ItemDropLog", "WS_ItemDropLogListBar"})
		{
			CopyContent(std::string("UI/HUD/") + Name + ".json");
		}
		for (const char* Name : {"WS_IconHero", "WS_IconCoin"})
		{
			CopyContent(std::string("UI/Kit/") + Name + ".json");
		}
		CopyContent("StringTables_NoLocal/FormatStrings.csv");
		FPopupTest::SetUp();
	}

	// A widget of the HUD layout of that name, not yet on screen (so that only the test ticks it).
	template <typename T>
	T* MakeHUDWidget(const char* Name)
	{
		const FString Path = FString::Printf("/Game/UI/HUD/%s.%s_C", Name, Name);
		UClass* Class = FWidgetLayouts::LoadWidgetClass(Path);
		if (!Class)
		{
			ADD_FAILURE() << Name;
			return nullptr;
		}
		T* Widget = Cast<T>(CreateWidget<UUserWidget>(GI()->GetWorld(), Class));
		EXPECT_NE(Widget, nullptr) << Name;
		return Widget;
	}

	// Ticks the widget itself for the given time in frames of at most 0.05 s.
	static void TickFor(UUserWidget* Widget, float Seconds)
	{
		while (Seconds > 1e-6f)
		{
			const float Step = FMath::Min(Seconds, Frame);
			Widget->NativeTick(Widget->GetCachedGeometry(), Step);
			Seconds -= Step;
		}
	}

	UQVPlayerDataManager* Player() const { return UQVPlayerDataManager::Get(); }

	static std::string TextOf(const UTextBlock* Block) { return Block ? std::string(*Block->GetText().ToString()) : std::string("<none>"); }
	static float BarOf(const UImage* Fill) { return Fill ? float(Fill->RenderTransform.Scale.X) : -1.f; }
};
