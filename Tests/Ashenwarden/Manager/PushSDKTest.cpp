// Push messages on the booted game: the SDK manager's push operations, the platform token, the
// push object as the one listener of the platform's events, and push messages shown as local
// notifications two seconds later.
#include <gtest/gtest.h>

#include <thread>

#include "Support/QVGameTestHarness.h"
#include "Ashenwarden/Manager/OptionManager.h"
#include "Ashenwarden/Service/PushSDK.h"
#include "Ashenwarden/Service/SDKManager.h"
#include "Engine/Framework/EngineSettings.h"
#include "Engine/Platform/CloudMessaging.h"
#include "Engine/Platform/LocalNotification.h"
#include "Engine/Platform/PlatformClock.h"
#include "Engine/Platform/SecureStore.h"

namespace
{
	// Boots the game for every test and looks up the managers it published. Messages are delivered
	// straight to the messaging library, and the results are read from the headless notification
	// service, so no real platform is involved.
	class PushSDKTest : public ::testing::Test
	{
	protected:
		FQVGameTestHarness Harness;
		USDKManager* SDK = nullptr;
		UOptionManager* Options = nullptr;

		void SetUp() override
		{
			FEngineSettings::Reset();
			FFirebaseMessagingLibrary::ResetForTests();
			ASSERT_TRUE(Harness.BootGame());
			SDK = USDKManager::_Instance.Get();
			Options = UOptionManager::_Instance.Get();
			ASSERT_NE(SDK, nullptr);
			ASSERT_NE(Options, nullptr);
			// Drops whatever the boot scheduled, so the counts in the tests start at zero.
			Notifications().Reset();
		}
		void TearDown() override { FEngineSettings::Reset(); }

		FHeadlessLocalNotificationService& Notifications() const { return FLocalNotificationModule::GetHeadlessService(); }

		static FFirebaseMessage Message(const char* Title, const char* Body, const char* Channel)
		{
			FFirebaseMessage M;
			M.Notification.Title = Title;
			M.Notification.Body = Body;
			M.Notification.Android.ChannelId = Channel;
			return M;
		}
	};
}

TEST_F(PushSDKTest, OperationsWithoutAPushObjectDoNothing)
{
	ASSERT_NE(SDK->GetPushObject(), nullptr);
	// From here each push call on the manager has no object to forward to; the queries must give
	// false or empty and the requests must not reach the library.
	SDK->PushObject_ = nullptr;
	EXPECT_FALSE(SDK->Push_IsTokenInit());
	EXPECT_TRUE(SDK->Push_GetToken().IsEmpty());
	SDK->Push_TokenEnable();
	SDK->Push_SubScribe(TEXT("DailyBenefit"));
	EXPECT_FALSE(FFirebaseMessagingLibrary::IsTokenRegistrationOnInitEnabled());
	EXPECT_FALSE(SDK->IsSubscribed(TEXT("DailyBenefit")));
}

TEST_F(PushSDKTest, TheTokenComesOnALaterFrameAndStaysTheDevices)
{
	FString Received;
	FFirebaseMessagingLibrary::OnTokenReceivedEvent.AddLambda([&](const FString& Token) { Received = Token; });
	SDK->Push_TokenEnable();
	EXPECT_TRUE(SDK->Push_IsTokenInit());
	EXPECT_TRUE(Received.IsEmpty()) << "never inside the call";
	// The token event is delivered when a frame runs, so a caller cannot count on having a token
	// right after enabling.
	Harness.RunFrames(1);
	EXPECT_FALSE(Received.IsEmpty());
	EXPECT_EQ(SDK->Push_GetToken(), Received);

	// A new run of the program reads the same token back.
	FFirebaseMessagingLibrary::ResetForTests();
	EXPECT_TRUE(SDK->Push_GetToken().IsEmpty());
	SDK->Push_TokenEnable();
	// This time no frame is needed: the token was kept outside the library's state, which the
	// reset cleared.
	EXPECT_EQ(SDK->Push_GetToken(), Received);
	SDK->Push_TokenDisable();
	EXPECT_FALSE(SDK->Push_IsTokenInit());

	// Topic requests: the topic set follows, a scripted failure changes nothing.
	SDK->Push_SubScribe(TEXT("en"));
	// Applies to the next request only, so ko is refused. Leaving fr, which was never subscribed,
	// changes nothing either, and en remains alone.
	FFirebaseMessagingLibrary::FailNextTopicRequest(EFirebaseMessagingError::Unavailable);
	SDK->Push_SubScribe(TEXT("ko"));
	SDK->Push_UnSubScribe(TEXT("fr"));
	EXPECT_EQ(SDK->GetSubscribedTopics(), (TArray<FString>{TEXT("en")}));
	Harness.RunFrames(1);
}

TEST_F(PushSDKTest, TheNewestPushObjectIsTheOnlyListener)
{
	UPushSDK* First = SDK->GetPushObject();
	// The first object is not destroyed here. Creating the second must take over the platform's
	// events; if both listened, one message would give two notifications.
	UPushSDK* Second = NewObject<UPushSDK>(SDK);
	SDK->PushObject_ = Second;
	EXPECT_NE(First, Second);
	Options->GetGameOption().IsEnableRemoteNotification = true;
	FFirebaseMessagingLibrary::DeliverMessage(Message("Hi", "There", "Benefit"));
	EXPECT_EQ(Notifications().GetScheduleHistory().Num(), 1) << "one listener, one notification";
}

TEST_F(PushSDKTest, MessagesAreMirroredTwoSecondsLaterWhenAllowed)
{
	FPlatformClock::Get().SetUtcNow(FDateTime(2026, 5, 1, 10, 0, 0));
	struct FCase
	{
		bool bRemoteOn;
		const char* Title;
		const char* Body;
		const char* Channel;
		bool bMirrored;
	};
	// The remote switch alone decides: a message with empty title, body and channel is still
	// shown.
	const FCase Cases[] = {
		{false, "Off", "Nothing", "c", false},
		{true, "Daily", "Your reward waits", "Benefit", true},
		{true, "", "", "", true},
	};
	for (const FCase& Case : Cases)
	{
		// Clears the previous case's notification; otherwise the count would add up from case to
		// case.
		Notifications().Reset();
		Options->GetGameOption().IsEnableRemoteNotification = Case.bRemoteOn;
		// Taken before the delivery; the clock was fixed above, so the time matches exactly. The
		// delay is given in ticks.
		const FDateTime Expected = FDateTime::Now() + FTimespan(UPushSDK::MirrorDelayTicks);
		FFirebaseMessagingLibrary::DeliverMessage(Message(Case.Title, Case.Body, Case.Channel));
		const TArray<FLocalNotificationRecord> Scheduled = Notifications().GetScheduled();
		ASSERT_EQ(Scheduled.Num(), Case.bMirrored ? 1 : 0) << Case.Title;
		if (Case.bMirrored)
		{
			EXPECT_EQ(Scheduled[0].FireDateTime, Expected);
			// Now is local time, so the record must be marked as local or it would fire at the
			// wrong hour outside UTC.
			EXPECT_TRUE(Scheduled[0].bLocalTime);
			EXPECT_STREQ(*Scheduled[0].Title, Case.Title);
			EXPECT_STREQ(*Scheduled[0].Body, Case.Body);
			// The channel id travels in the Action field of the notification.
			EXPECT_STREQ(*Scheduled[0].Action, Case.Channel);
			EXPECT_TRUE(Scheduled[0].ActivationEvent.IsEmpty());
		}
	}
}

TEST_F(PushSDKTest, AMessageFromThePlatformThreadIsMirroredOnTheGameThread)
{
	Options->GetGameOption().IsEnableRemoteNotification = true;
	// Message is static, so the lambda needs no capture.
	std::thread Platform([] { FFirebaseMessagingLibrary::DeliverMessage(Message("Late", "Body", "c")); });
	Platform.join();
	// The join has already ended the delivery, so zero means that the message is waiting for the
	// game thread, not that the other thread was slow.
	EXPECT_EQ(Notifications().GetScheduleHistory().Num(), 0);
	Harness.RunFrames(1);
	EXPECT_EQ(Notifications().GetScheduleHistory().Num(), 1);

	// A push object gone before the hand-off shows nothing.
	std::thread Again([] { FFirebaseMessagingLibrary::DeliverMessage(Message("Gone", "Body", "c")); });
	Again.join();
	// The message is already waiting when its push object goes away. The hand-off has to notice
	// this on the next frame, and the history stays at 1.
	SDK->GetPushObject()->MarkAsGarbage();
	Harness.RunFrames(1);
	EXPECT_EQ(Notifications().GetScheduleHistory().Num(), 1);
}
