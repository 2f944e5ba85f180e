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

		UWS_HUDMenuButton* Place(const char* Name)
		{
			const FString Path = FString::Printf("/Game/UI/HUD/%s.%s_C", Name, Name);
			UClass* Class = FWidgetLayouts::LoadWidgetClass(Path);
			if (!Class)
			{
				ADD_FAILURE() << Name;
				return nullptr;
			}
			UWS_HUDMenuButton* Button = Cast<UWS_HUDMenuButton>(CreateWidget<UUserWidget>(GI()->GetWorld(), Class));
			if (Button)
			{
				Button->AddToViewport(0);
			}
			return Button;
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
		UWS_HUDMenuButton* Button = Place(Case.Name);
		ASSERT_NE(Button, nullptr) << Case.Name;
		EXPECT_FALSE(Button->txt_tMenuName->GetText().IsEmpty()) << Case.Name << ": the layout's label";
		if (Cast<UWS_BtnDamageLog>(Button))
		{
			Button->RemoveFromParent();
			Button->AddToViewport(0);
		}
		FAudioRecorder::Get().Reset();
		EXPECT_EQ(Tap(Button->btn_Button), "released and clicked") << Case.Name;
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
