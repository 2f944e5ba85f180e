#include "Ashenwarden/UI/Popup/PopupTestFixture.h"

#include "Ashenwarden/UI/HUD/HUDMenuButtons.h"

namespace
{
	class FHUDMenuButtonsTest : public FPopupTest
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			for (const char* Name : {"WS_BtnExit", "WS_BtnDamageLog", "WS_BtnAchievement", "WS_BtnAchievementPoint", "WS_BtnMissionPass"})
			{
				CopyContent(std::string("UI/HUD/") + Name + ".json");
			}
			FPopupTest::SetUp();
		}

		UUserWidget* Place(const char* Name)
		{
			const FString Path = FString::Printf("/Game/UI/HUD/%s.%s_C", Name, Name);
			UClass* Class = FWidgetLayouts::LoadWidgetClass(Path);
			if (!Class)
			{
				ADD_FAILURE() << Name;
				return nullptr;
			}
			UUserWidget* Button = CreateWidget<UUserWidget>(GI()->GetWorld(), Class);
			if (Button)
			{
				Button->AddToViewport(0);
			}
			return Button;
		}

		// The button and the label of each of the five (the damage log's label is its layout's only).
		template <typename T>
		static bool Parts(UUserWidget* Widget, UButton*& Button, UTextBlock*& Label)
		{
			T* Typed = Cast<T>(Widget);
			if (!Typed)
			{
				return false;
			}
			Button = Typed->btn_Button.Get();
			if constexpr (requires { Typed->txt_tMenuName; })
			{
				Label = Typed->txt_tMenuName.Get();
			}
			return true;
		}
		static std::pair<UButton*, UTextBlock*> PartsOf(UUserWidget* Widget)
		{
			UButton* Button = nullptr;
			UTextBlock* Label = nullptr;
			Parts<UWS_BtnExit>(Widget, Button, Label) || Parts<UWS_BtnDamageLog>(Widget, Button, Label) ||
				Parts<UWS_BtnAchievement>(Widget, Button, Label) || Parts<UWS_BtnAchievementPoint>(Widget, Button, Label) ||
				Parts<UWS_BtnMissionPass>(Widget, Button, Label);
			return {Button, Label};
		}
	};
}

// Each button on a tap: the exit button asks whether to leave (once, silently); the menu buttons
// without a menu bar do nothing but sound; the damage log outside a battle stage opens nothing
// that it lacks. A shown-again damage-log button still reacts once per tap.
TEST_F(FHUDMenuButtonsTest, EachButtonOnATap)
{
	const struct
	{
		const char* Name;
		int32 ClickSounds;
		bool bExitQuestion;
	} Cases[] = {
		{"WS_BtnExit", 0, true},
		{"WS_BtnAchievement", 1, false},
		{"WS_BtnAchievementPoint", 1, false},
		{"WS_BtnMissionPass", 1, false},
		{"WS_BtnDamageLog", 1, false},
	};
	for (const auto& Case : Cases)
	{
		UUserWidget* Button = Place(Case.Name);
		ASSERT_NE(Button, nullptr) << Case.Name;
		const auto [Btn, Label] = PartsOf(Button);
		ASSERT_NE(Btn, nullptr) << Case.Name;
		if (Label)
		{
			EXPECT_FALSE(Label->GetText().IsEmpty()) << Case.Name << ": the layout's label";
		}
		if (Cast<UWS_BtnDamageLog>(Button))
		{
			Button->RemoveFromParent();
			Button->AddToViewport(0);
		}
		FAudioRecorder::Get().Reset();
		EXPECT_EQ(Tap(Btn), "released and clicked") << Case.Name;
		EXPECT_EQ(CountSounds("UI_BtnClick"), Case.ClickSounds) << Case.Name;
		UWS_BtnExit* Exit = Cast<UWS_BtnExit>(Button);
		UBaseUIWidget* Question = History()->GetWidgetByName(FName("WL_ExitMessage"));
		EXPECT_EQ(Question != nullptr, Case.bExitQuestion) << Case.Name;
		if (Exit)
		{
			// Asked again while it is open: the same question. A tap beside its window lands on its
			// background, which cancels it; the HUD underneath does not react.
			Exit->Button_Clicked();
			EXPECT_EQ(InViewport<UWL_ExitMessage>().Num(), 1) << "one question however often asked";
			const int32 Asked = UI()->GetExitWindowRequestCount();
			Harness.RunFrames(1);
			FWidgetViewport::Get().PressAt(FVector2D(40.0, 60.0));
			EXPECT_EQ(std::string(*FWidgetViewport::Get().ReleaseAt(FVector2D(40.0, 60.0)).What), "released and clicked");
			EXPECT_EQ(UI()->GetExitWindowRequestCount(), Asked);
			Harness.AdvanceSeconds(0.3);
			EXPECT_FALSE(UI()->isPopupOpen());
		}
		Button->RemoveFromParent();
	}
}
