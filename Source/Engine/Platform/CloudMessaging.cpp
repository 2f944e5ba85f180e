/*
 * Simulates cloud messaging with one in-process state behind a mutex. Subscribe and Unsubscribe
 * both run through TopicRequest, which logs the call, settles the outcome under the lock and
 * queues the completion for the game thread. Turning token registration on loads or creates the
 * token and queues its broadcast the same way. Callbacks run outside the lock, so a handler may
 * call back into the library.
 */
#include "Engine/Platform/CloudMessaging.h"

#include "Engine/Core/Guid.h"
#include "Engine/Platform/EngineEventLog.h"
#include "Engine/Platform/SecureStore.h"
#include "Engine/Runtime/Async.h"

TMulticastDelegate<void(const FString&)> FFirebaseMessagingLibrary::OnTokenReceivedEvent;
TMulticastDelegate<void(const FFirebaseMessage&)> FFirebaseMessagingLibrary::OnMessageEvent;

namespace
{
	struct FState
	{
		std::mutex Mutex;
		bool bRegistration = false;
		FString Token;
		TSet<FString> Topics;
		TArray<EFirebaseMessagingError> NextErrors;
	};

	FState& State()
	{
		static FState S;
		return S;
	}

	// Takes the oldest scripted error, or None when the queue is empty. The caller must hold
	// S.Mutex; locking it here again would deadlock TopicRequest.
	EFirebaseMessagingError TakeError()
	{
		FState& S = State();
		if (S.NextErrors.IsEmpty())
		{
			return EFirebaseMessagingError::None;
		}
		const EFirebaseMessagingError Error = S.NextErrors[0];
		S.NextErrors.RemoveAt(0);
		return Error;
	}

	void Answer(FFirebaseMessagingLibrary::FCompletion Completion, EFirebaseMessagingError Error)
	{
		if (Completion)
		{
			// The task owns the completion and the error by value, since both locals are gone by
			// the time it runs.
			AsyncTask(ENamedThreads::GameThread, [Completion = MoveTemp(Completion), Error]() { Completion(Error); });
		}
	}

	void TopicRequest(const FString& Topic, bool bSubscribe, FFirebaseMessagingLibrary::FCompletion Completion)
	{
		FEngineEventLog::Get().Add(bSubscribe ? TEXT("Push.Subscribe") : TEXT("Push.Unsubscribe"), Topic);
		EFirebaseMessagingError Error = EFirebaseMessagingError::None;
		{
			FState& S = State();
			std::lock_guard<std::mutex> Lock(S.Mutex);
			// An empty topic is refused before TakeError is reached, so it does not use up a
			// scripted error. Topics changes only when the outcome is None.
			Error = Topic.IsEmpty() ? EFirebaseMessagingError::InvalidArgument : TakeError();
			if (Error == EFirebaseMessagingError::None)
			{
				if (bSubscribe)
				{
					S.Topics.Add(Topic);
				}
				else
				{
					S.Topics.Remove(Topic);
				}
			}
		}
		Answer(MoveTemp(Completion), Error);
	}
}

bool FFirebaseMessagingLibrary::IsTokenRegistrationOnInitEnabled()
{
	FState& S = State();
	std::lock_guard<std::mutex> Lock(S.Mutex);
	return S.bRegistration;
}

void FFirebaseMessagingLibrary::SetTokenRegistrationOnInitEnabled(bool bEnable)
{
	FEngineEventLog::Get().Add(bEnable ? TEXT("Push.TokenEnable") : TEXT("Push.TokenDisable"), FString());
	FString Token;
	{
		FState& S = State();
		std::lock_guard<std::mutex> Lock(S.Mutex);
		S.bRegistration = bEnable;
		// Turning registration off keeps the token: GetCachedCloudMessagingToken still returns it,
		// and no event is sent.
		if (!bEnable)
		{
			return;
		}
		// The token in memory wins, then the secure store; only when both have none is a new one
		// made and saved. Enabling again therefore broadcasts the same token.
		if (S.Token.IsEmpty() && !FPlatformSecureStore::Get(TokenSecretName, S.Token))
		{
			S.Token = FGuid::NewGuid().ToString();
			FPlatformSecureStore::Set(TokenSecretName, S.Token);
		}
		Token = S.Token;
	}
	AsyncTask(ENamedThreads::GameThread, [Token]() { OnTokenReceivedEvent.Broadcast(Token); });
}

void FFirebaseMessagingLibrary::Subscribe(const FString& Topic, FCompletion Completion)
{
	TopicRequest(Topic, true, MoveTemp(Completion));
}

void FFirebaseMessagingLibrary::Unsubscribe(const FString& Topic, FCompletion Completion)
{
	TopicRequest(Topic, false, MoveTemp(Completion));
}

FString FFirebaseMessagingLibrary::GetCachedCloudMessagingToken()
{
	FState& S = State();
	std::lock_guard<std::mutex> Lock(S.Mutex);
	return S.Token;
}

bool FFirebaseMessagingLibrary::IsSubscribed(const FString& Topic)
{
	FState& S = State();
	std::lock_guard<std::mutex> Lock(S.Mutex);
	return S.Topics.Contains(Topic);
}

TArray<FString> FFirebaseMessagingLibrary::GetSubscribedTopics()
{
	FState& S = State();
	std::lock_guard<std::mutex> Lock(S.Mutex);
	TArray<FString> Out;
	for (const FString& Topic : S.Topics)
	{
		Out.Add(Topic);
	}
	return Out;
}

// Errors queue up, one per request: after two calls with Unavailable the next two valid topic
// requests fail and the third succeeds.
void FFirebaseMessagingLibrary::FailNextTopicRequest(EFirebaseMessagingError Error)
{
	FState& S = State();
	std::lock_guard<std::mutex> Lock(S.Mutex);
	S.NextErrors.Add(Error);
}

void FFirebaseMessagingLibrary::DeliverMessage(const FFirebaseMessage& Message)
{
	OnMessageEvent.Broadcast(Message);
}

// The stored token survives, so the next enabling reads it back from the secure store.
void FFirebaseMessagingLibrary::ResetForTests()
{
	{
		FState& S = State();
		std::lock_guard<std::mutex> Lock(S.Mutex);
		S.bRegistration = false;
		S.Token.Empty();
		S.Topics.Empty();
		S.NextErrors.Empty();
	}
	OnTokenReceivedEvent.Clear();
	OnMessageEvent.Clear();
}
