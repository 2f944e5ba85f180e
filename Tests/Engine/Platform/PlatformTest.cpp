/*
 * Checks the headless platform services: the simulated clock, lifecycle events, local
 * notifications, device facts, and the event and audio records. They are process-wide, so what one
 * test sets would be seen by the next; the fixture resets them before and after its tests, while
 * the audio and battery tests at the end stand outside it and reset their own service. Several
 * tests act through one service and read the effect from the shared event log, which therefore has
 * to start empty for its counts to hold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "Engine/Platform/ApplicationLifecycle.h"
#include "Engine/Platform/AudioRecorder.h"
#include "Engine/Platform/EngineEventLog.h"
#include "Engine/Platform/LocalNotification.h"
#include "Engine/Platform/PlatformClock.h"
#include "Engine/Platform/PlatformMisc.h"
#include "Engine/Platform/PlatformServices.h"
#include "Engine/Platform/Screenshot.h"

namespace
{
	class PlatformTest : public ::testing::Test
	{
	protected:
		void SetUp() override { FPlatformServices::ResetAll(); }
		void TearDown() override
		{
			// FDateTime may still be reading the simulated clock when a test stops early, so it is
			// put back on the machine clock here as well as in the test that installs it.
			FPlatformClock::UninstallDateTimeClock();
			FPlatformServices::ResetAll();
		}
	};

	// 2025-01-01 00:00:00 UTC.
	constexpr int64 NewYear2025 = 638712864000000000LL;
}

TEST_F(PlatformTest, SecondsToTicksRoundsHalfUpAndRefusesBrokenDeltas)
{
	struct FCase
	{
		double Seconds;
		int64 Ticks;
	};
	// A tick is 100 ns, so 0.016 s is 160000 ticks. The float 0.016f is slightly more than 0.016
	// but rounds to the same count. The two tiny values are 0.5 and 0.4 of a tick and give 1 and
	// 0; negative and NaN deltas give 0.
	const FCase Cases[] = {
		{0.016, 160000},
		{double(0.016f), 160000},
		{1.0 / 64.0, 156250},
		{0.00000005, 1},
		{0.00000004, 0},
		{0.0, 0},
		{-1.0, 0},
		{std::numeric_limits<double>::quiet_NaN(), 0},
		{3600.0, 36000000000LL},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FPlatformClock::SecondsToTicks(Case.Seconds), Case.Ticks) << Case.Seconds;
	}
	// Infinity counts as a broken delta and gives 0, while a finite value too large for a date
	// stops at the last tick a date can hold.
	EXPECT_EQ(FPlatformClock::SecondsToTicks(std::numeric_limits<double>::infinity()), 0);
	EXPECT_EQ(FPlatformClock::SecondsToTicks(1e300), FDateTime::MaxValue().GetTicks());
}

TEST_F(PlatformTest, ClockAdvancesOnlyForwardAndKeepsTheLocalOffset)
{
	FPlatformClock& Clock = FPlatformClock::Get();
	Clock.SetUtcTicks(NewYear2025);
	Clock.SetLocalOffset(FTimespan(9, 0, 0));
	Clock.Advance(0.016);
	Clock.Advance(-5.0);
	Clock.Advance(std::numeric_limits<double>::quiet_NaN());
	// Only the first of the three advances counts: the negative and the NaN one add no ticks.
	EXPECT_EQ(Clock.GetUtcTicks(), NewYear2025 + 160000);
	EXPECT_EQ(Clock.Now() - Clock.UtcNow(), FTimespan(9, 0, 0));
	EXPECT_EQ(Clock.Now().GetHour(), 9);

	// A time zone more than a day away is clamped.
	Clock.SetLocalOffsetTicks(ETimespan::TicksPerDay * 3);
	EXPECT_EQ(Clock.GetLocalOffsetTicks(), ETimespan::TicksPerDay);

	// The clock never passes the last moment a date can hold.
	Clock.SetUtcTicks(FDateTime::MaxValue().GetTicks() - 1);
	// The clock stands one tick below the maximum, so ten seconds more must stop at the maximum
	// and not overflow.
	Clock.Advance(10.0);
	EXPECT_EQ(Clock.GetUtcTicks(), FDateTime::MaxValue().GetTicks());
}

TEST_F(PlatformTest, DateTimeNowReadsTheSimulatedClockOnceInstalled)
{
	FPlatformClock& Clock = FPlatformClock::Get();
	Clock.SetUtcTicks(NewYear2025);
	Clock.SetLocalOffset(FTimespan(-5, 0, 0));
	FPlatformClock::InstallAsDateTimeClock();
	EXPECT_EQ(FDateTime::UtcNow().GetTicks(), NewYear2025);
	// Five hours behind UTC, midnight on 1 January is still 19:00 on 31 December of the year
	// before.
	EXPECT_EQ(FDateTime::Now(), FDateTime(2024, 12, 31, 19, 0, 0));
	Clock.Advance(2.5);
	EXPECT_EQ(FDateTime::UtcNow(), FDateTime(2025, 1, 1, 0, 0, 2, 500));

	FPlatformClock::UninstallDateTimeClock();
	// Back on the machine clock, which is far from 2025-01-01.
	EXPECT_GT((FDateTime::UtcNow() - FDateTime(2025, 1, 1)).GetTotalDays(), 1.0);
}

// Raise calls the handlers directly on the calling thread. Seen and Calls need no lock, because
// they are read only after the join.
TEST_F(PlatformTest, LifecycleEventRaisedOnAnotherThreadRunsThere)
{
	std::thread::id Seen;
	int32 Calls = 0;
	FCoreDelegates::ApplicationWillEnterBackgroundDelegate.AddLambda([&]()
		{
			Seen = std::this_thread::get_id();
			++Calls;
		});
	std::thread Other([]() { FPlatformApplication::Raise(EApplicationLifecycleEvent::WillEnterBackground); });
	// The id is taken before the join; a joined std::thread returns the id of no thread.
	const std::thread::id OtherId = Other.get_id();
	Other.join();
	EXPECT_EQ(Calls, 1);
	EXPECT_EQ(Seen, OtherId);
	EXPECT_EQ(FEngineEventLog::Get().Count(TEXT("AppLifecycle")), 1);
}

// Queue, unlike Raise, calls no handler: the events wait, even after the queueing thread has
// ended, until DispatchQueued raises them in the order they were queued and returns how many there
// were. A second dispatch finds none.
TEST_F(PlatformTest, QueuedLifecycleEventsAreRaisedInOrderByTheDispatcher)
{
	TArray<FString> Order;
	FCoreDelegates::ApplicationWillEnterBackgroundDelegate.AddLambda([&]() { Order.Add(TEXT("Background")); });
	FCoreDelegates::ApplicationHasEnteredForegroundDelegate.AddLambda([&]() { Order.Add(TEXT("Foreground")); });
	FCoreDelegates::ApplicationWillTerminateDelegate.AddLambda([&]() { Order.Add(TEXT("Terminate")); });

	std::thread Other([]()
		{
			FPlatformApplication::Queue(EApplicationLifecycleEvent::WillEnterBackground);
			FPlatformApplication::Queue(EApplicationLifecycleEvent::HasEnteredForeground);
			FPlatformApplication::Queue(EApplicationLifecycleEvent::WillTerminate);
		});
	Other.join();
	EXPECT_TRUE(Order.IsEmpty());
	EXPECT_TRUE(FPlatformApplication::HasQueued());
	EXPECT_EQ(FPlatformApplication::DispatchQueued(), 3);
	EXPECT_EQ(Order, (TArray<FString>{TEXT("Background"), TEXT("Foreground"), TEXT("Terminate")}));
	EXPECT_EQ(FPlatformApplication::DispatchQueued(), 0);
}

TEST_F(PlatformTest, LocalNotificationsHaveIncreasingIdsAndCanBeCancelled)
{
	ILocalNotificationService* Service = FLocalNotificationModule::GetService(TEXT("headlesslocalnotificationservice"));
	ASSERT_NE(Service, nullptr);
	EXPECT_EQ(FLocalNotificationModule::GetService(TEXT("IOSLocalNotification")), nullptr);
	EXPECT_EQ(FLocalNotificationModule::GetService(FString()), nullptr);

	const FDateTime When(2025, 1, 2, 9, 0, 0);
	const int32 First = Service->ScheduleLocalNotificationAtTime(When, true, FText::FromString(TEXT("T")),
		FText::FromString(TEXT("B")), FText::GetEmpty(), TEXT("OfflineEvent"));
	const int32 Second = Service->ScheduleLocalNotificationAtTime(When, false, FText::FromString(TEXT("T2")),
		FText::FromString(TEXT("B2")), FText::GetEmpty(), FString());
	EXPECT_EQ(First, 1);
	EXPECT_EQ(Second, 2);

	FHeadlessLocalNotificationService& Headless = FLocalNotificationModule::GetHeadlessService();
	// The failed schedule returns a negative id and uses up no number, so the next one that
	// succeeds gets 3.
	Headless.FailNextSchedules(1);
	EXPECT_LT(Service->ScheduleLocalNotificationAtTime(When, true, FText::GetEmpty(), FText::GetEmpty(), FText::GetEmpty(), FString()), 0);
	EXPECT_EQ(Service->ScheduleLocalNotificationAtTime(When, true, FText::GetEmpty(), FText::GetEmpty(), FText::GetEmpty(), FString()), 3);

	Service->CancelLocalNotification(First);
	// Ids 2 and 3 remain after the cancel, so index 0 is the second notification, with its own
	// title and time flag.
	const TArray<FLocalNotificationRecord> Scheduled = Headless.GetScheduled();
	ASSERT_EQ(Scheduled.Num(), 2);
	EXPECT_EQ(Scheduled[0].Id, 2);
	EXPECT_FALSE(Scheduled[0].bLocalTime);
	EXPECT_EQ(Scheduled[0].Title, TEXT("T2"));
	// The history keeps the three that were scheduled, the cancelled one included; the event log
	// counts four, because it also has the failed attempt.
	EXPECT_EQ(Headless.GetScheduleHistory().Num(), 3);
	EXPECT_EQ(Headless.GetCancelledIds(), TArray<int32>{First});
	EXPECT_EQ(FEngineEventLog::Get().Count(TEXT("Notification.Schedule")), 4);
}

TEST_F(PlatformTest, DeviceFactsAndProcessRequestsAreRecorded)
{
	EXPECT_TRUE(FPlatformMisc::GetLocalCurrencyCode().IsEmpty());
	FPlatformMisc::SetLocalCurrencyCode(TEXT("USD"));
	EXPECT_EQ(FPlatformMisc::GetLocalCurrencyCode(), TEXT("USD"));

	FString Error;
	FPlatformProcess::LaunchURL(TEXT("https://example.invalid/terms"), nullptr, &Error);
	EXPECT_TRUE(Error.IsEmpty());
	FPlatformProcess::LaunchURL(TEXT(""), nullptr, &Error);
	EXPECT_FALSE(Error.IsEmpty());
	EXPECT_EQ(FPlatformProcess::GetLaunchedURLs(), TArray<FString>{TEXT("https://example.invalid/terms")});

	EXPECT_FALSE(IsEngineExitRequested());
	// The request only sets a flag that can be read back, so the test process runs on.
	FPlatformMisc::RequestExit(false, TEXT("test"));
	EXPECT_TRUE(IsEngineExitRequested());

	FScreenshotRequest::RequestScreenshot(true);
	ASSERT_EQ(FScreenshotRequest::GetRequests().Num(), 1);
	EXPECT_TRUE(FScreenshotRequest::GetRequests()[0].bShowUI);

	// Call keeps its default, which the count below shows to be Play2D. One Record reaches both
	// the recorder and the event log, where it is filed as Sound2D with the sound's name as
	// subject.
	FAudioCallRecord Sound;
	Sound.SoundName = TEXT("UI_BtnClick");
	FAudioRecorder::Get().Record(Sound);
	EXPECT_EQ(FAudioRecorder::Get().Count(EAudioCall::Play2D), 1);
	EXPECT_EQ(FEngineEventLog::Get().GetEvents(TEXT("Sound2D"))[0].Subject, TEXT("UI_BtnClick"));

	FPlatformServices::ResetAll();
	EXPECT_TRUE(FPlatformMisc::GetLocalCurrencyCode().IsEmpty());
	EXPECT_FALSE(IsEngineExitRequested());
	EXPECT_EQ(FEngineEventLog::Get().Num(), 0);
	EXPECT_EQ(FAudioRecorder::Get().GetCalls().Num(), 0);
}

// StartTime serves as a serial number here. The limit is checked after each record, not just at
// the end, so the list may not outgrow it even for a moment.
TEST(AudioRecorderTest, KeepsTheNewestCallsOnlySoThatHoursOfSoundsHoldNoMore)
{
	FAudioRecorder& Recorder = FAudioRecorder::Get();
	Recorder.Reset();
	FAudioCallRecord Sound;
	Sound.Call = EAudioCall::Play2D;
	for (int32 Index = 0; Index < 3 * FAudioRecorder::MaxKeptCalls + 5; ++Index)
	{
		Sound.StartTime = float(Index);
		Recorder.Record(Sound);
		ASSERT_LE(Recorder.Count(EAudioCall::Play2D), FAudioRecorder::MaxKeptCalls);
	}
	const TArray<FAudioCallRecord> Calls = Recorder.GetCalls();
	// At least half the limit must remain, which leaves the recorder free to drop old calls in
	// blocks. Indices start at 0, so the last of 3 * MaxKeptCalls + 5 records carries 3 *
	// MaxKeptCalls + 4.
	EXPECT_GE(Calls.Num(), FAudioRecorder::MaxKeptCalls / 2);
	EXPECT_EQ(Calls.Last().StartTime, float(3 * FAudioRecorder::MaxKeptCalls + 4));
	Recorder.Reset();
}

TEST(PlatformBattery, ASettableDeviceFactClampedToAPercentage)
{
	const struct
	{
		int32 Set;
		int32 Read;
	} Cases[] = {{57, 57}, {0, 0}, {100, 100}, {-5, 0}, {140, 100}};
	// This reads the level before any was set, so it needs the battery state still fresh at this
	// point; the Reset at the end restores it for later tests.
	EXPECT_EQ(FPlatformMisc::GetBatteryLevel(), 100) << "a fresh device is full";
	for (const auto& Case : Cases)
	{
		FPlatformMisc::SetBatteryLevel(Case.Set);
		EXPECT_EQ(FPlatformMisc::GetBatteryLevel(), Case.Read) << Case.Set;
	}
	FPlatformMisc::Reset();
	EXPECT_EQ(FPlatformMisc::GetBatteryLevel(), 100);
}
