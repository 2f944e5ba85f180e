// The analytics manager on the booted game: the first start and the retention days by the UTC
// clock, the two back-ends' choice of events, and the order in which they hear them.
#include <gtest/gtest.h>

#include "Support/QVGameTestHarness.h"
#include "Ashenwarden/Service/Service_AnalyticsMgr.h"
#include "Engine/Framework/EngineSettings.h"
#include "Engine/Framework/GameplayStatics.h"
#include "Engine/Platform/AnalyticsServices.h"
#include "Engine/Platform/PlatformClock.h"

namespace
{
	// Each test starts from the state SetUp leaves: a booted game, one completed first start on 10
	// March 2026 and the calls that start made still recorded in both back-ends. A test that looks
	// only at its own calls therefore runs Reset before it acts.
	class AnalyticsTest : public ::testing::Test
	{
	protected:
		FQVGameTestHarness Harness;
		UService_AnalyticsMgr* Analytics = nullptr;

		void SetUp() override
		{
			FEngineSettings::Reset();
			ASSERT_TRUE(Harness.BootGame());
			Analytics = UService_AnalyticsMgr::_Instance.Get();
			ASSERT_NE(Analytics, nullptr);
			// The device's first start of the app.
			UGameplayStatics::DeleteGameInSlot(UAnalyticsSaveData::GetSlotName(), 0);
			// Deleting the slot clears only the stored copy. The manager's own pointer goes too,
			// so AppStart finds no record on disk or in memory.
			Analytics->AnalyticsSaveData_ = nullptr;
			// The time is well past midnight on purpose: the stored install time must be cut down
			// to the day, which a start at 00:00 could not show.
			FPlatformClock::Get().SetUtcNow(FDateTime(2026, 3, 10, 15, 30, 0));
			// Drops whatever the boot sent, so the recorded calls are those of the AppStart below.
			Reset();
			// The flag is static and outlives a single manager. While it is set AppStart returns
			// without doing anything, so it is cleared by hand to play a new process.
			UService_AnalyticsMgr::bAppStart = false;
			Analytics->AppStart();
		}
		void TearDown() override { FEngineSettings::Reset(); }

		static void Reset()
		{
			UFirebaseAnalyticsLibrary::ResetForTests();
			UAppsFlyerSDKBlueprint::ResetForTests();
		}
		// A new start of the app on the day Days after the first one.
		void StartOnDay(int32 Days)
		{
			Reset();
			// The clock is set to 01:00 while the first start was at 15:30. Day 1 is thus only
			// nine and a half hours after the first start, yet it counts as a day because the days
			// are measured from the stored midnight.
			FPlatformClock::Get().SetUtcNow(FDateTime(2026, 3, 10, 1, 0, 0) + FTimespan(Days * UService_AnalyticsMgr::DayTicks));
			UService_AnalyticsMgr::bAppStart = false;
			Analytics->AppStart();
		}
	};
}

TEST_F(AnalyticsTest, TheFirstStartIsRecordedOnceAndTheRetentionDaysFollowTheClock)
{
	// The first start: midnight of its UTC day, "af_first", no retention.
	ASSERT_NE(Analytics->AnalyticsSaveData_, nullptr);
	EXPECT_EQ(Analytics->AnalyticsSaveData_->AppRetentionInfo_.FirstInstallTime, FDateTime(2026, 3, 10));
	EXPECT_EQ(UAppsFlyerSDKBlueprint::GetEventNames(), (TArray<FString>{TEXT("af_first")}));
	EXPECT_TRUE(UFirebaseAnalyticsLibrary::GetEventNames().IsEmpty());
	EXPECT_TRUE(UGameplayStatics::DoesSaveGameExist(UAnalyticsSaveData::GetSlotName(), 0));
	// The user properties went to both back-ends.
	bool bLocale = false;
	for (const FAnalyticsServiceCall& Call : UFirebaseAnalyticsLibrary::GetCalls())
	{
		// The loop keeps the result once it is true, so the property may stand anywhere among the
		// calls.
		bLocale |= Call.Operation == TEXT("SetUserProperty") && Call.Name == TEXT("Locale");
	}
	EXPECT_TRUE(bLocale);
	ASSERT_FALSE(UAppsFlyerSDKBlueprint::GetCalls().IsEmpty());
	// The first attribution call has to be the one with the user properties; only the platform
	// prefix is compared, as the rest depends on the device.
	EXPECT_STREQ(*UAppsFlyerSDKBlueprint::GetCalls()[0].Values.FindRef(TEXT("DeviceInfo")).Left(6), "IOS - ");

	// A second start in the same process does nothing.
	Reset();
	Analytics->AppStart();
	EXPECT_TRUE(UFirebaseAnalyticsLibrary::GetCalls().IsEmpty());

	struct FCase
	{
		int32 Day;
		const char* Event;
	};
	// The rows run in sequence on one save record and build on each other. Day 1 reports its
	// event, and the same day again reports none because it is already recorded. Days 4, 5 and 8
	// have no event of their own, and -3 is a clock set back before the install day.
	const FCase Cases[] = {{1, "StrictRetentionDay1"}, {1, nullptr}, {2, "StrictRetentionDay2"}, {4, nullptr}, {5, nullptr},
		{7, "StrictRetentionDay7"}, {8, nullptr}, {-3, nullptr}};
	for (const FCase& Case : Cases)
	{
		StartOnDay(Case.Day);
		const TArray<FString> Events = UFirebaseAnalyticsLibrary::GetEventNames();
		if (Case.Event)
		{
			EXPECT_EQ(Events, (TArray<FString>{FString(Case.Event)})) << Case.Day;
		}
		else
		{
			EXPECT_TRUE(Events.IsEmpty()) << Case.Day;
		}
		EXPECT_TRUE(UAppsFlyerSDKBlueprint::GetEventNames().IsEmpty()) << Case.Day;
	}
	// The record lists just the days that were reported, once each, although eight starts were
	// made.
	EXPECT_EQ(Analytics->AnalyticsSaveData_->AppRetentionInfo_.StrictRetentionDays, (TArray<int32>{1, 2, 7}));
}

TEST_F(AnalyticsTest, EachBackEndPicksItsEvents)
{
	Reset();
	struct FCase
	{
		int32 Level;
		const char* Analytics;
		const char* Attribution;
	};
	// The two back-ends have separate level lists: 20 is known only to analytics, 150 only to
	// attribution, 30, 50 and 100 to both, and 21 to neither. A nullptr expects an empty event
	// list.
	const FCase Levels[] = {{20, "Level20", nullptr}, {30, "Level30", "af_level_achieved_30"}, {50, "Level50", "af_level_achieved_50"},
		{100, "Level100", "af_level_achieved_100"}, {150, nullptr, "af_level_achieved_150"}, {21, nullptr, nullptr}};
	for (const FCase& Case : Levels)
	{
		Reset();
		UService_AnalyticsMgr::Player_LevelUp(Case.Level);
		EXPECT_EQ(UFirebaseAnalyticsLibrary::GetEventNames(), Case.Analytics ? TArray<FString>{FString(Case.Analytics)} : TArray<FString>()) << Case.Level;
		EXPECT_EQ(UAppsFlyerSDKBlueprint::GetEventNames(), Case.Attribution ? TArray<FString>{FString(Case.Attribution)} : TArray<FString>()) << Case.Level;
	}

	Reset();
	// Of the two stages only 110 sends a call. Its name is built from the id, 110 giving 1 and 10,
	// while the af_stage value keeps the id as it is.
	UService_AnalyticsMgr::Stage_Clear(110);
	UService_AnalyticsMgr::Stage_Clear(111);
	const TArray<FAnalyticsServiceCall> Stage = UAppsFlyerSDKBlueprint::GetCalls();
	ASSERT_EQ(Stage.Num(), 1);
	EXPECT_STREQ(*Stage[0].Name, "af_stage_achieved_1-10");
	EXPECT_STREQ(*Stage[0].Values.FindRef(TEXT("af_stage")), "110");

	// A rewarded ad: the analytics back-end first, then the attribution's two events.
	Reset();
	UService_AnalyticsMgr::AdvertiseReward_Complete();
	EXPECT_EQ(UFirebaseAnalyticsLibrary::GetEventNames(), (TArray<FString>{TEXT("RVComplete")}));
	EXPECT_EQ(UAppsFlyerSDKBlueprint::GetEventNames(), (TArray<FString>{TEXT("af_ad_view"), TEXT("af_rv_complete")}));

	Reset();
	// The revenue is sent as text with six decimals, and the quantity is 1 although the caller
	// passes none.
	UService_AnalyticsMgr::Purchase_Complete(TEXT("gem_100"), TEXT("KRW"), 1200.5);
	const TArray<FAnalyticsServiceCall> Purchase = UAppsFlyerSDKBlueprint::GetCalls();
	ASSERT_EQ(Purchase.Num(), 1);
	EXPECT_STREQ(*Purchase[0].Values.FindRef(TEXT("af_revenue")), "1200.500000");
	EXPECT_STREQ(*Purchase[0].Values.FindRef(TEXT("af_quantity")), "1");

	// Without a manager nothing goes out.
	Reset();
	// The static entry points work through the current manager. After Deinitialize they must
	// return quietly instead of reaching for it.
	Analytics->Deinitialize();
	UService_AnalyticsMgr::CreateAccount();
	EXPECT_TRUE(UAppsFlyerSDKBlueprint::GetCalls().IsEmpty());
}

TEST_F(AnalyticsTest, ASlotOfAnotherKindIsLeftAlone)
{
	// A plain USaveGame takes the analytics slot, so the slot exists but its object fails the cast
	// to UAnalyticsSaveData.
	USaveGame* Other = NewObject<USaveGame>();
	ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(Other, UAnalyticsSaveData::GetSlotName(), 0));
	Reset();
	UService_AnalyticsMgr::bAppStart = false;
	Analytics->AnalyticsSaveData_ = nullptr;
	Analytics->AppStart();
	// AppStart ends without a record and without af_first, so a slot it can't read is not taken
	// for a first start.
	EXPECT_EQ(Analytics->AnalyticsSaveData_, nullptr);
	EXPECT_TRUE(UAppsFlyerSDKBlueprint::GetEventNames().IsEmpty());
	// The slot still doesn't load as analytics data: AppStart has not written a new record over
	// the other object.
	EXPECT_EQ(Cast<UAnalyticsSaveData>(UGameplayStatics::LoadGameFromSlot(UAnalyticsSaveData::GetSlotName(), 0)), nullptr);
}
