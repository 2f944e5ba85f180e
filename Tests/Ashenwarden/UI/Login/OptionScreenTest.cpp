// The options screen on the booted game: the tab it remembers, the general tab's working copy that
// every close commits and saves, the choices that apply at once, and the save button's wait lock.
#include <gtest/gtest.h>

#include "Ashenwarden/Manager/OptionManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Server/ServerTypes.h"
#include "Ashenwarden/UI/Login/WL_Option.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UITestFixture.h"
#include "Engine/Framework/EngineSettings.h"

namespace
{
	class OptionScreenTest : public FUITest
	{
	protected:
		UWL_Option* Open()
		{
			for (const char* Each : {"UI/MainMenu/Option/WL_Option.json", "UI/MainMenu/Option/WS_TabOptionDefault.json",
					 "UI/MainMenu/Option/WS_TabOptionLogin.json", "UI/Kit/WS_BtnTab.json", "UI/Kit/WS_BtnSocial.json", "UI/Kit/WS_BtnTypeA.json"})
			{
				CopyContent(Each);
			}
			FWidgetLayouts::Reset();
			UWL_Option* Screen = Cast<UWL_Option>(UI()->MakeDefaultWidget(UWL_Option::GetResourcePath(), nullptr, 0));
			Harness.RunFrames(1);
			return Screen;
		}

		UWS_TabOptionDefault* General(UWL_Option* Screen) const
		{
			return Cast<UWS_TabOptionDefault>(Screen->GetWidgetFromName(FName(TEXT("WS_TabOptionDefault"))));
		}
	};
}

TEST_F(OptionScreenTest, TheScreenOpensOnTheLastTabAndAnUnchangedCloseStillSavesOnce)
{
	UUICommonDef::SetTapCursor(EMainMenuName::Option, 0);
	UWL_Option* Screen = Open();
	ASSERT_NE(Screen, nullptr);
	EXPECT_EQ(Screen->GetTabCursor(), 0);
	EXPECT_EQ(Screen->WidgetSwitcher_0->GetActiveWidgetIndex(), 0);
	ASSERT_TRUE(Screen->ws_BtnTabA_1->btn_Button->Click());
	EXPECT_EQ(Screen->WidgetSwitcher_0->GetActiveWidgetIndex(), 1);
	const int32 Saves = UOptionManager::_Instance->GetSaveCount();
	ASSERT_TRUE(Screen->btn_Back->Click());
	EXPECT_EQ(UOptionManager::_Instance->GetSaveCount(), Saves + 1);
	Harness.RunFrames(1);
	Screen = Open();
	ASSERT_NE(Screen, nullptr);
	EXPECT_EQ(Screen->GetTabCursor(), 1);
	// The third tab (no button of its own): no tab shown selected, the switcher asked for page 2.
	Screen->ButtonTab2_Clicked();
	EXPECT_EQ(UUICommonDef::GetTapCursor(EMainMenuName::Option), 2);
	UUICommonDef::SetTapCursor(EMainMenuName::Option, 0);
}

TEST_F(OptionScreenTest, ChoicesApplyAtOnceAndSwitchesOnlyWhenTheScreenCloses)
{
	UOptionManager* Options = UOptionManager::_Instance.Get();
	UUICommonDef::SetTapCursor(EMainMenuName::Option, 0);
	UWL_Option* Screen = Open();
	ASSERT_NE(Screen, nullptr);
	UWS_TabOptionDefault* Tab = General(Screen);
	ASSERT_NE(Tab, nullptr);
	// A new installation's options.
	EXPECT_EQ(Tab->OptionData_.Quality, 1);
	EXPECT_EQ(Tab->OptionData_.Resolution, 2);
	EXPECT_EQ(Tab->OptionData_.FPS, 60);
	EXPECT_FLOAT_EQ(Tab->Slider_BGM->GetValue(), 0.7f);
	struct FCase
	{
		UWS_BtnTypeA* Button;
		int32 FGameOptions::*Field;
		int32 Expected;
	};
	const FCase Cases[] = {
		{Tab->ws_BtnTypeA_Low.Get(), &FGameOptions::Resolution, 0},
		{Tab->ws_BtnTypeA_Epic_Quality.Get(), &FGameOptions::Quality, 3},
		{Tab->ws_BtnTypeA_30fps.Get(), &FGameOptions::FPS, 30},
	};
	for (const FCase& Case : Cases)
	{
		ASSERT_TRUE(Case.Button->btn_Button->Click());
		EXPECT_EQ(Options->GetGameOption().*Case.Field, Case.Expected);
	}
	// A switch changes the copy only; the close hands it over and saves it.
	ASSERT_TRUE(Tab->ws_BtnTypeA_DamageText->btn_Button->Click());
	EXPECT_FALSE(Tab->OptionData_.IsDamageFontPrint);
	EXPECT_TRUE(Options->GetGameOption().IsDamageFontPrint);
	ASSERT_TRUE(Tab->ws_BtnTypeA_PushBenefit->btn_Button->Click());
	ASSERT_TRUE(Tab->ws_BtnTypeA_PushBenefit->btn_Button->Click());
	ASSERT_TRUE(Screen->btn_Back->Click());
	EXPECT_FALSE(Options->GetGameOption().IsDamageFontPrint);
	EXPECT_TRUE(Options->GetGameOption().IsEnableBenefitNotification);
	EXPECT_EQ(Options->OptionData_Old_.Resolution, 0);
}

TEST_F(OptionScreenTest, TheSaveButtonNeverLeavesItsWaitLockUp)
{
	UWL_Option* Screen = Open();
	ASSERT_NE(Screen, nullptr);
	// The lock stays up exactly while a sync is out (this fixture has no login, so the player data
	// may refuse to send one); the answer takes it down.
	const int32 Before = Harness.GetProxy()->CountSent(EServerAction::IdleSync);
	ASSERT_TRUE(Screen->ws_BtnTypeA_Save->btn_Button->Click());
	EXPECT_EQ(UWaitLockWidget::IsOpen(), Harness.GetProxy()->CountSent(EServerAction::IdleSync) > Before);
	UI()->OpenWaitLock(Screen);
	Screen->resp_IdleSync(0, MakeShared<FJsonObject>());
	EXPECT_FALSE(UWaitLockWidget::IsOpen());
	// Not sent (no server manager to send it): no answer will come, the lock goes at once.
	{
		TWeakObjectPtr<UServerMgr> Server = UServerMgr::_Instance;
		UServerMgr::_Instance.Reset();
		ASSERT_TRUE(Screen->ws_BtnTypeA_Save->btn_Button->Click());
		UServerMgr::_Instance = Server;
	}
	EXPECT_FALSE(UWaitLockWidget::IsOpen());
}

TEST_F(OptionScreenTest, TheBenchmarkPanelShowsRunsAndAppliesTheEnginesBenchmark)
{
	UGameUserSettings* Settings = UGameUserSettings::GetGameUserSettings();
	Settings->ResetForTests();
	UUICommonDef::SetTapCursor(EMainMenuName::Option, 0);
	UWL_Option* Screen = Open();
	ASSERT_NE(Screen, nullptr);
	UWS_TabOptionDefault* Tab = General(Screen);
	ASSERT_NE(Tab, nullptr);
	EXPECT_EQ(Tab->txt_CurResolution->GetText().ToString(), TEXT("1080 X 1920"));
	// The panel is collapsed, so no press reaches it: its handlers are called as its buttons would.
	EXPECT_EQ(Tab->BenchTestBox->GetVisibility(), ESlateVisibility::Collapsed);

	// Before a run there is nothing to apply: the level the screen set stays.
	const int32 Before = Settings->GetAppliedScalabilityLevel();
	Tab->Button_ApplyBench_Clicked(0);
	EXPECT_EQ(Settings->GetAppliedScalabilityLevel(), Before);

	ASSERT_TRUE(Tab->ws_BtnTypeA_Low_Quality->btn_Button->Click());
	EXPECT_EQ(Settings->ScalabilityQuality.ShadowQuality, 0);
	Tab->Button_PlayBench_Clicked(0);
	EXPECT_FLOAT_EQ(Settings->ScalabilityQuality.CPUBenchmarkResults, 100.0f);
	Tab->Button_ApplyBench_Clicked(0);
	EXPECT_EQ(Settings->GetAppliedScalabilityLevel(), 3);
	EXPECT_EQ(Settings->ScalabilityQuality.TextureQuality, 3);

	// Showing the figures changes none of them.
	Tab->Button_ShowBench_Clicked(0);
	EXPECT_EQ(Settings->GetAppliedScalabilityLevel(), 3);
	Settings->ResetForTests();
}
