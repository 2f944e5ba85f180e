// The balance test panel: its time texts, the day reset sent once each time a full day is reached,
// the kill-rate ceiling, the play-time report's timer, the speed buttons and hunting outside a story
// stage.
#include "Ashenwarden/UI/BalanceTest/WS_BalanceTest.h"

#if AW_DEVELOPMENT_TOOLS

#include "Ashenwarden/UI/UITestFixture.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerNetSettings.h"
#include "Ashenwarden/Server/ServerTypes.h"
#include "Engine/Framework/World.h"

namespace
{
	// The server net settings are shared by the whole process, so the fixture changes a copy and
	// keeps the old values in Saved.
	class FBalanceTestPanelTest : public FUITest
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			CopyContent("UI/BalanceTest/WS_BalanceTest.json");
			FUITest::SetUp();
			// The day reset is a developer request: the client sends it only where they are allowed.
			Saved = FServerNetSettings::Get();
			FServerNetSettings Allowed = Saved;
			Allowed.bAllowDeveloperRequests = true;
			FServerNetSettings::Set(Allowed);
		}

		void TearDown() override
		{
			FServerNetSettings::Set(Saved);
			FUITest::TearDown();
		}

		FServerNetSettings Saved;

		// Makes the panel visible and runs one frame, so a test starts with a panel that has
		// already ticked. The result is null when the cast fails, which is why callers assert on
		// it first.
		UWS_BalanceTest* MakePanel()
		{
			UWS_BalanceTest* Panel = Cast<UWS_BalanceTest>(UI()->MakeUserWidget(UWS_BalanceTest::ResourcePath, nullptr, true, 90));
			// Shown (the flag starts off): a collapsed panel does not tick.
			if (Panel)
			{
				EXPECT_EQ(Panel->GetVisibility(), ESlateVisibility::Collapsed);
				UClientDataManager::_Instance->ToggleWS_BalanceTestEnable();
				EXPECT_EQ(Panel->GetVisibility(), ESlateVisibility::Visible);
			}
			Harness.RunFrames(1);
			return Panel;
		}

		// Returns a reference into the live player data: a test that writes through it changes
		// what the panel reads on its next tick.
		FPlayerInfo& Info() const { return UQVPlayerDataManager::Get()->GetGameData().PlayerInfo_; }
		// The count runs from the start of the test and does not drop back, so a second reset
		// shows as 2.
		int32 ResetsSent() const { return Harness.GetProxy()->CountSent(int32(EServerAction::CheatResetDay)); }
	};
}

TEST(BalanceTestPanel, MinutesShowAsDaysHoursAndMinutes)
{
	struct FCase
	{
		int64 Minutes;
		const char* Shown;
	};
	// 1439 is the last minute before the day carries, and 1500 is 1440 + 60. In the last case the
	// 25 hours carry too: 2880 + 1500 + 7 = 4387, which is 3 days (4320) with 67 minutes left, so
	// 1 hour and 7 minutes.
	for (const FCase& Case : {FCase{0, "0D 0H 0M"}, FCase{59, "0D 0H 59M"}, FCase{1500, "1D 1H 0M"}, FCase{1439, "0D 23H 59M"},
			 FCase{2 * 1440 + 25 * 60 + 7, "3D 1H 7M"}})
	{
		EXPECT_EQ(UWS_BalanceTest::FormatMinutes(Case.Minutes), FString(Case.Shown)) << Case.Minutes;
	}
}

TEST_F(FBalanceTestPanelTest, AFullDayOfPlaySendsOneDayResetUntilTheDayStartsAgain)
{
	UWS_BalanceTest* Panel = MakePanel();
	ASSERT_NE(Panel, nullptr);
	Info().TodayPlayMinutes = 1500;
	// The value stays above 1440 for all ten frames, so a panel that sent on every tick would
	// count 10 here.
	Harness.RunFrames(10);
	EXPECT_EQ(ResetsSent(), 1);
	EXPECT_EQ(Panel->txt_TodayPlayTime->GetText().ToString(), FString(TEXT("1D 1H 0M - TPlayTime")));
	EXPECT_EQ(Panel->txt_KPM->GetText().ToString(), FString(TEXT("0KPM")));
	// A new day, then a full day again: one more.
	Info().TodayPlayMinutes = 3;
	// The panel has to tick while the value is low. Without these frames it would see 1500
	// followed by 1440, still the same full day, and send nothing more.
	Harness.RunFrames(2);
	// Exactly 1440 minutes already counts as a full day.
	Info().TodayPlayMinutes = 1440;
	Harness.RunFrames(5);
	EXPECT_EQ(ResetsSent(), 2);
	EXPECT_EQ(Panel->GetDayResetsSent(), 2);
}

TEST_F(FBalanceTestPanelTest, KillRatesOfTwoHundredOrMoreNeverBecomeTheBest)
{
	UWS_BalanceTest* Panel = MakePanel();
	ASSERT_NE(Panel, nullptr);
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	PlayerData->SetHuntMonsterPerM(120);
	Harness.RunFrames(1);
	EXPECT_EQ(Panel->GetBestKillsPerMinute(), 120);
	// A rate over the ceiling is dropped rather than clamped: the best stays 120 and does not
	// become 199.
	PlayerData->SetHuntMonsterPerM(250);
	Harness.RunFrames(1);
	EXPECT_EQ(Panel->GetBestKillsPerMinute(), 120);
	// The highest whole rate below the ceiling still counts, so the limit itself is exclusive.
	PlayerData->SetHuntMonsterPerM(199);
	Harness.RunFrames(1);
	EXPECT_EQ(Panel->GetBestKillsPerMinute(), 199);
}

TEST_F(FBalanceTestPanelTest, ThePlayTimeReportComesEveryFiveMinutesKeepingTheFraction)
{
	UWS_BalanceTest* Panel = MakePanel();
	ASSERT_NE(Panel, nullptr);
	// One single frame of 299.5 s, just short of the 300 s period.
	Harness.RunFrames(1, 299.5f);
	EXPECT_EQ(Panel->GetHourReports(), 0);
	Harness.RunFrames(1, 0.9f);
	EXPECT_EQ(Panel->GetHourReports(), 1);
	// 299.5 + 0.9 = 300.4, and the report takes off 300. A timer set back to zero would read 0
	// here and lose time at each report. The tolerance also takes in the short frame that
	// MakePanel ran.
	EXPECT_NEAR(Panel->GetHourPlayTimer(), 0.4f, 0.05f);
}

TEST_F(FBalanceTestPanelTest, TheSpeedButtonsDilateTheWorldAndHuntingOutsideAStoryStageDoesNothing)
{
	UWS_BalanceTest* Panel = MakePanel();
	ASSERT_NE(Panel, nullptr);
	Panel->btn_X5->OnClicked.Broadcast();
	EXPECT_EQ(Harness.GetWorld()->GetTimeDilation(), 5.0f);
	// Each button sets an absolute factor: 10 after 5 gives 10, not 50.
	Panel->btn_X10->OnClicked.Broadcast();
	EXPECT_EQ(Harness.GetWorld()->GetTimeDilation(), 10.0f);
	Panel->btn_X1->OnClicked.Broadcast();
	EXPECT_EQ(Harness.GetWorld()->GetTimeDilation(), 1.0f);
	// Both values are set to something other than zero, so that the checks after the click can
	// tell an untouched rate from a cleared one.
	UQVPlayerDataManager::Get()->SetHuntMonsterPerM(120);
	Panel->SetBestKillsPerMinute(100);
	Panel->btn_Hours6->OnClicked.Broadcast();
	EXPECT_EQ(Panel->GetLastKills(), 0);
	EXPECT_EQ(UQVPlayerDataManager::Get()->GetHuntMonsterPerM(), 120);
}

#endif
