// FFirebaseMessagingLibrary: the platform's cloud messaging, headless.
//
// What the game relies on: a device token that is handed out once registration is on and then
// kept (it persists across runs in the platform's secure store), topic subscriptions with a
// completion, and two events: a token received and a message received. Headless, the topics are
// kept in memory, tests deliver messages and tokens, and script the error of the next topic
// requests. Completions are delivered on the game thread through the task queue, never inside the
// call. Every call is written to the event log ("Push.TokenEnable", "Push.TokenDisable",
// "Push.Subscribe", "Push.Unsubscribe" with the topic); the token itself is never logged.
//
// Game thread only; DeliverMessage may be called from any thread, like the platform's own
// deliveries, and broadcasts on the calling thread.
#pragma once

#include <mutex>

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Delegate.h"

enum class EFirebaseMessagingError : uint8
{
	None,
	Unknown,
	InvalidArgument,
	Unavailable,
};

struct FFirebaseAndroidNotification
{
	FString ChannelId;
};

struct FFirebaseNotification
{
	FString Title;
	FString Body;
	FFirebaseAndroidNotification Android;
};

// One message from the cloud.
struct FFirebaseMessage
{
	FString From;
	FString MessageId;
	FFirebaseNotification Notification;
	TMap<FString, FString> Data;
};

class FFirebaseMessagingLibrary
{
public:
	using FCompletion = TFunction<void(EFirebaseMessagingError)>;
	// The secure-store name of the device's token.
	static constexpr const TCHAR* TokenSecretName = TEXT("CloudMessagingToken");

	static TMulticastDelegate<void(const FString&)> OnTokenReceivedEvent;
	static TMulticastDelegate<void(const FFirebaseMessage&)> OnMessageEvent;

	static bool IsTokenRegistrationOnInitEnabled();
	// Turning registration on hands out the device's token (created on first use) through the
	// token event on a later frame.
	static void SetTokenRegistrationOnInitEnabled(bool bEnable);
	static void Subscribe(const FString& Topic, FCompletion Completion);
	static void Unsubscribe(const FString& Topic, FCompletion Completion);
	// The device's token once one was handed out; empty before.
	static FString GetCachedCloudMessagingToken();

	// ---- Tests and the developer console ----
	static bool IsSubscribed(const FString& Topic);
	static TArray<FString> GetSubscribedTopics();
	// The error the next topic request answers with (once).
	static void FailNextTopicRequest(EFirebaseMessagingError Error);
	// A message from the cloud, broadcast on the calling thread.
	static void DeliverMessage(const FFirebaseMessage& Message);
	// Forgets the state in memory (not the persisted token) and every binding of both events.
	static void ResetForTests();
};
