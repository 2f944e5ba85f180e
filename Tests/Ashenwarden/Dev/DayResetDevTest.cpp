// The battle mode's ResetDay command on the booted game: the new-member popup on day 1 showing
// 1000 sapphires, nothing granted and nothing sent. qv.Dev.NewDay: the server's day reset
// asked for only while developer requests are allowed, and the idle sync that brings the server's
// new day sent only once the reset is answered 0.
#include "Ashenwarden/UI/Popup/PopupTestFixture.h"

#include "Ashenwarden/Dev/UI/DayResetDev.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Server/ServerNetSettings.h"
#include "Ashenwarden/Server/ServerTypes.h"
#include "Ashenwarden/UI/MainMenu/DailyReward/WL_DailyReward.h"

class FDayResetDevTest : public FPopupTest
{
protected:
	void SetUp() override
	{
		if (!AwTest::HasGameContent())
		{
			GTEST_SKIP() << "no game content";
		}
		for (const char* Path : {"UI/MainMenu/DailyReward/WL_DailyReward.json", "UI/MainMenu/DailyReward/WL_NewMemberRewards.json",
				 "UI/MainMenu/DailyReward/WS_IconDaily.json", "UI/Kit/WS_IconGrade.json", "UI/Kit/WS_IconStar.json", "Tavik/Table/jsons/Items.json",
				 "Tavik/Table/jsons/DailyReward.json"})
		{
			CopyContent(Path);
		}
		FPopupTest::SetUp();
		if (IsSkipped() || HasFatalFailure())
		{
			return;
		}
		Saved = FServerNetSettings::Get();
		// A logged-in player's session: the idle sync goes out.
		Proxy = InstallTestProxy<UQVTestHoldingProxy>(7);
		ASSERT_NE(Proxy, nullptr);
	}
	void TearDown() override
	{
		FServerNetSettings::Set(Saved);
		FPopupTest::TearDown();
	}

	void AllowDeveloperRequests(bool bAllow)
	{
		FServerNetSettings Settings = Saved;
		Settings.bAllowDeveloperRequests = bAllow;
		FServerNetSettings::Set(Settings);
	}
	static bool Run()
	{
		return AwDayResetDev::ResetDayCommand({}, [](const FString&) {});
	}
	static bool RunNewDay()
	{
		return AwDayResetDev::NewDayCommand({}, [](const FString&) {});
	}

	FServerNetSettings Saved;
	UQVTestHoldingProxy* Proxy = nullptr;
};

TEST_F(FDayResetDevTest, ThePopupShowsDayOneAndSendsNothing)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	ASSERT_NE(PlayerData, nullptr);
	const FContentInfo DayBefore = PlayerData->GetGameData().ContentInfo_;
	QVUnitCount Held;
	PlayerData->Item_GetCount(Held, 6001);
	for (const bool bAllowed : {false, true})
	{
		SCOPED_TRACE(bAllowed ? "developer requests on" : "developer requests off");
		AllowDeveloperRequests(bAllowed);
		EXPECT_TRUE(Run());
		const UWL_NewMemberRewards* Popup = Cast<UWL_NewMemberRewards>(History()->GetWidgetByName(FName("WL_NewMemberRewards")));
		ASSERT_NE(Popup, nullptr);
		EXPECT_EQ(Popup->AttendanceDate_, 1);
		EXPECT_EQ(Popup->RewardItem_.ItemID, 6001);
		EXPECT_EQ(Popup->RewardItem_.Count, QVUnitCount(int64(1000)));
		QVUnitCount Now;
		PlayerData->Item_GetCount(Now, 6001);
		EXPECT_EQ(Now, Held) << "the popup's 1000 of item 6001 are shown, not granted";
		EXPECT_TRUE(PlayerData->GetGameData().ContentInfo_ == DayBefore) << "the day has not changed";
		EXPECT_EQ(Proxy->Count(int32(EServerAction::CheatResetDay)), 0);
		EXPECT_EQ(Proxy->Count(int32(EServerAction::IdleSync)), 0);
	}
}

TEST_F(FDayResetDevTest, TheNewDayGoesThroughTheServer)
{
	AllowDeveloperRequests(false);
	EXPECT_FALSE(RunNewDay());
	EXPECT_EQ(Proxy->Count(int32(EServerAction::CheatResetDay)), 0);

	AllowDeveloperRequests(true);
	EXPECT_TRUE(RunNewDay());
	EXPECT_EQ(Proxy->Count(int32(EServerAction::CheatResetDay)), 1);
	EXPECT_EQ(Proxy->Count(int32(EServerAction::IdleSync)), 0);
	const TSharedPtr<FJsonObject> Body = Proxy->LastBody();
	ASSERT_TRUE(Body);
	EXPECT_EQ(int32(Body->GetNumberField(TEXT("kind"))), 1) << "the day kind";

	// Refused: nothing follows. Answered 0: the idle sync that brings the server's new day.
	ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 1005})")));
	EXPECT_EQ(Proxy->Count(int32(EServerAction::IdleSync)), 0);
	RunNewDay();
	ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 0})")));
	EXPECT_EQ(Proxy->Count(int32(EServerAction::IdleSync)), 1);
}
