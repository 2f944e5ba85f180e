/*
 * Sends single HTTP requests and turns each outcome into a code and a JSON object for the caller.
 * Both send methods settle the verb, content type and body, then meet in Start, which binds the
 * caller's callback to the request itself, so requests running side by side share no state. The
 * completion handler reads the answer or picks a negative code, and Deliver queues the callback
 * for the game thread. OnPostInitialize has to run before the first request, because Start needs
 * the module it fetches.
 */
#include "Ashenwarden/Server/HttpMgr.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Server/ServerNetSettings.h"
#include "Engine/Crypto/PlatformHttp.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Runtime/Async.h"

TWeakObjectPtr<UHttpMgr> UHttpMgr::Instance;

namespace
{
	const TCHAR* const UserAgent = TEXT("X-UnrealEngine-Agent");
	const TCHAR* const FormContentType = TEXT("application/x-www-form-urlencoded");
}

void UHttpMgr::Initialize(FSubsystemCollectionBase& Collection)
{
	Instance = this;
}

void UHttpMgr::Deinitialize()
{
	// A newer manager may already have put itself in Instance; only the current holder clears it.
	if (Instance.Get() == this)
	{
		Instance.Reset();
	}
}

void UHttpMgr::OnPostInitialize()
{
	HttpModule_ = &FHttpModule::Get();
	// Read once: a setting changed later does not reach the requests of this manager.
	TimeOut_ = FServerNetSettings::Get().HttpMgrTimeout;
}

void UHttpMgr::SetDataParam(FString& Form, const FString& Key, const FString& Value)
{
	if (Key.IsEmpty())
	{
		return;
	}
	// With Form "a=1", key "b" and value "x&y" the result is "a=1&b=x%26y".
	if (!Form.IsEmpty())
	{
		Form += TEXT("&");
	}
	// Encoded: a raw "&" or "=" in a value (a token, an id) would add or change form fields.
	Form += FGenericPlatformHttp::UrlEncode(Key);
	Form += TEXT("=");
	Form += FGenericPlatformHttp::UrlEncode(Value);
}

bool UHttpMgr::Send_Request(const FString& URL, const FString& Form, FServerResponseDelegate Callback)
{
	return Start(URL, TEXT("POST"), FString::Printf(TEXT("%s; charset=UTF-8"), FormContentType), &Form, MoveTemp(Callback));
}

bool UHttpMgr::Send_Request_Detail(FString URL, const FString& Content, FServerResponseDelegate Callback, const FString& Verb, const FString& ContentType)
{
	const FString UsedVerb = Verb.IsEmpty() ? FString(TEXT("POST")) : Verb;
	const FString UsedType = ContentType.IsEmpty() ? FString(FormContentType) : ContentType;
	const bool bGet = UsedVerb.Equals(TEXT("GET"), ESearchCase::IgnoreCase);
	// The content is appended as it stands, so it must already be encoded (SetDataParam does that)
	// and the URL must not have a query of its own.
	if (bGet && !Content.IsEmpty())
	{
		URL += TEXT("?");
		URL += Content;
	}
	return Start(URL, UsedVerb, FString::Printf(TEXT("%s; charset=UTF-8"), *UsedType), bGet ? nullptr : &Content, MoveTemp(Callback));
}

bool UHttpMgr::Start(const FString& URL, const FString& Verb, const FString& ContentType, const FString* Body, FServerResponseDelegate Callback)
{
	if (!HttpModule_)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("HTTP request to %s before the HTTP manager is ready"), *URL);
		// Even this early failure goes through Deliver, so the caller sees the same kind of answer
		// as for a failed request.
		Deliver(MoveTemp(Callback), -1, MakeShared<FJsonObject>());
		return false;
	}
	FHttpRequestRef Request = HttpModule_->CreateRequest();
	Request->OnProcessRequestComplete().BindUObject(this, &UHttpMgr::OnHttpRequestCompleteDelegate, Callback);
	Request->OnRequestWillRetry().BindUObject(this, &UHttpMgr::OnHttpRequestWillRetryDelegate);
	Request->SetURL(URL);
	Request->SetVerb(Verb);
	Request->SetHeader(TEXT("User-Agent"), UserAgent);
	Request->SetHeader(TEXT("Content-Type"), ContentType);
	if (Body)
	{
		Request->SetContentAsString(*Body);
	}
	// Per request: the module's one shared time-out would let whichever manager set it last cut
	// the game server's 30 seconds to these 10 (or stretch these to 30).
	Request->SetTimeout(TimeOut_);
	// True says only that the request was started; how it ended comes through the callback.
	return Request->ProcessRequest();
}

TSharedPtr<FJsonObject> UHttpMgr::ReadAnswer(const FHttpResponsePtr& Response)
{
	// An empty object rather than null, so callers can look up fields without a null check.
	TSharedPtr<FJsonObject> Answer = MakeShared<FJsonObject>();
	if (!Response)
	{
		return Answer;
	}
	const FString Content = Response->GetContentAsString();
	// Contains, not equality, since the header may go on with a charset.
	if (Response->GetContentType().Contains(TEXT("application/json"), ESearchCase::IgnoreCase))
	{
		TSharedPtr<FJsonObject> Parsed;
		if (FJsonSerializer::DeserializeObject(Content, Parsed) && Parsed)
		{
			return Parsed;
		}
		return Answer;
	}
	TArray<FString> Parts;
	Content.ParseIntoArray(Parts, TEXT("&"), true);
	for (const FString& Part : Parts)
	{
		FString Key;
		FString Value;
		// Split cuts at the first "=", so "t=ab==" gives key "t" and value "ab=="; a part without
		// "=" is dropped.
		if (Part.Split(TEXT("="), &Key, &Value))
		{
			Answer->SetStringField(Key, Value);
		}
	}
	return Answer;
}

void UHttpMgr::OnHttpRequestCompleteDelegate(FHttpRequestPtr Request, FHttpResponsePtr Response, bool bConnectedSuccessfully, FServerResponseDelegate Callback)
{
	int32 Code = Response ? Response->GetResponseCode() : 0;
	TSharedPtr<FJsonObject> Answer;
	// An HTTP error such as 404 also comes this way: the caller gets 404 and whatever the body
	// held.
	if (bConnectedSuccessfully && Response)
	{
		Answer = ReadAnswer(Response);
	}
	else
	{
		Answer = MakeShared<FJsonObject>();
		const TOptional<float> OwnTimeout = Request ? Request->GetTimeout() : TOptional<float>();
		const float Timeout = OwnTimeout.IsSet() ? OwnTimeout.GetValue() : TimeOut_;
		// Tested before the time-out, so a failed connection gives -200 however long it took. With
		// a limit of 10 seconds, another failure after 10.2 gives -100 even if the reason is not
		// TimedOut.
		if (Request && Request->GetStatus() == EHttpRequestStatus::Failed_ConnectionError)
		{
			Code = -200;
		}
		else if (Request && (Request->GetFailureReason() == EHttpFailureReason::TimedOut || Request->GetElapsedTime() > Timeout))
		{
			Code = -100;
		}
		else
		{
			Code = -1;
		}
	}
	Deliver(MoveTemp(Callback), Code, MoveTemp(Answer));
}

void UHttpMgr::Deliver(FServerResponseDelegate Callback, int32 Code, TSharedPtr<FJsonObject> Answer)
{
	// The task owns the callback and the answer and does not capture the manager, so it can run
	// after the manager is gone.
	AsyncTask(ENamedThreads::GameThread, [Callback = MoveTemp(Callback), Code, Answer = MoveTemp(Answer)]()
	{
		Callback.ExecuteIfBound(Code, Answer);
	});
}
