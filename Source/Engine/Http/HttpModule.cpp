/*
 * Runs the life of HTTP requests between their callers and a replaceable back-end. ProcessRequest
 * leads to FHttpModule::StartRequest, which lists the request in Active and passes it to the
 * back-end. Each run ends in FinishRequest, which records the outcome and queues a completion; no
 * event runs there. Tick polls the back-end and then delivers the queue, so callers hear of
 * results only from Tick. A run number on each request tells a queued completion from a later
 * restart of the same object.
 */
#include "Engine/Http/HttpModule.h"

#include <cmath>

#include "Engine/Http/CurlHttpBackend.h"

DEFINE_LOG_CATEGORY_STATIC(LogHttp, Log, All);

namespace
{
	bool IsHttpUrl(const FString& URL)
	{
		return URL.StartsWith(TEXT("http://"), ESearchCase::IgnoreCase) || URL.StartsWith(TEXT("https://"), ESearchCase::IgnoreCase);
	}

	// The first match wins, ignoring case. A missing header and one with an empty value both give
	// an empty string.
	FString FindHeader(const TArray<TPair<FString, FString>>& Headers, const FString& Name)
	{
		for (const TPair<FString, FString>& Header : Headers)
		{
			if (Header.Key.Equals(Name, ESearchCase::IgnoreCase))
			{
				return Header.Value;
			}
		}
		return FString();
	}

	TArray<FString> JoinHeaders(const TArray<TPair<FString, FString>>& Headers)
	{
		TArray<FString> Out;
		for (const TPair<FString, FString>& Header : Headers)
		{
			Out.Add(Header.Key + TEXT(": ") + Header.Value);
		}
		return Out;
	}
}

const TCHAR* EHttpRequestStatus::ToString(Type Status)
{
	switch (Status)
	{
	case NotStarted: return TEXT("NotStarted");
	case Processing: return TEXT("Processing");
	case Failed: return TEXT("Failed");
	case Failed_ConnectionError: return TEXT("ConnectionError");
	case Succeeded: return TEXT("Succeeded");
	}
	return TEXT("Unknown");
}

const TCHAR* LexToString(EHttpFailureReason Reason)
{
	switch (Reason)
	{
	case EHttpFailureReason::None: return TEXT("None");
	case EHttpFailureReason::ConnectionError: return TEXT("ConnectionError");
	case EHttpFailureReason::Cancelled: return TEXT("Cancelled");
	case EHttpFailureReason::TimedOut: return TEXT("TimedOut");
	case EHttpFailureReason::Other: return TEXT("Other");
	}
	return TEXT("Unknown");
}

// ---------------------------------------------------------------------------------------------
// Request

FString FHttpRequestImpl::GetHeader(const FString& HeaderName) const
{
	return FindHeader(Headers, HeaderName);
}

TArray<FString> FHttpRequestImpl::GetAllHeaders() const
{
	return JoinHeaders(Headers);
}

// Keeps at most one pair per name, ignoring case. Setting "accept" after "Accept" replaces the
// value but keeps the first spelling and position; an empty value removes the header, or does
// nothing if it is not there.
void FHttpRequestImpl::SetHeader(const FString& HeaderName, const FString& HeaderValue)
{
	// A header name or value with a line break would smuggle extra header lines.
	if (HeaderName.IsEmpty() || HeaderName.Contains(TEXT("\r")) || HeaderName.Contains(TEXT("\n")) || HeaderName.Contains(TEXT(":"))
		|| HeaderValue.Contains(TEXT("\r")) || HeaderValue.Contains(TEXT("\n")))
	{
		UE_LOG(LogHttp, Warning, TEXT("Ignoring a malformed header \"%s\""), *HeaderName);
		return;
	}
	for (int32 i = 0; i < Headers.Num(); ++i)
	{
		if (Headers[i].Key.Equals(HeaderName, ESearchCase::IgnoreCase))
		{
			if (HeaderValue.IsEmpty())
			{
				Headers.RemoveAt(i);
			}
			else
			{
				Headers[i].Value = HeaderValue;
			}
			return;
		}
	}
	if (!HeaderValue.IsEmpty())
	{
		Headers.Add(TPair<FString, FString>(HeaderName, HeaderValue));
	}
}

void FHttpRequestImpl::SetContentAsString(const FString& ContentString)
{
	const std::string& Bytes = ContentString.GetStd();
	// Copies the string's bytes without a terminator and replaces earlier content. Content-Type is
	// left as it was.
	Content = TArray<uint8>(reinterpret_cast<const uint8*>(Bytes.data()), int32(Bytes.size()));
}

// Zero, negative, infinite and NaN values clear the request's own time-out, so the module's
// default applies again.
void FHttpRequestImpl::SetTimeout(float InTimeoutSecs)
{
	if (std::isfinite(InTimeoutSecs) && InTimeoutSecs > 0.f)
	{
		Timeout = InTimeoutSecs;
	}
	else
	{
		Timeout.Reset();
	}
}

// A finished request may be started again, but not one still under way. False can also mean that
// the start failed at once; in that case a completion is still queued and its event runs on a
// later Tick. The request must be owned by a shared pointer, as those from CreateRequest are, for
// shared_from_this to work.
bool FHttpRequestImpl::ProcessRequest()
{
	if (Status == EHttpRequestStatus::Processing)
	{
		UE_LOG(LogHttp, Warning, TEXT("ProcessRequest on a request already under way"));
		return false;
	}
	Module.StartRequest(shared_from_this());
	return Status == EHttpRequestStatus::Processing;
}

void FHttpRequestImpl::CancelRequest()
{
	if (Status == EHttpRequestStatus::Processing)
	{
		Module.CancelRequest(*this);
	}
}

// Counts up while a run is under way and stays at the final value once FinishRequest has set it;
// the next start clears it.
float FHttpRequestImpl::GetElapsedTime() const
{
	if (FinalElapsed.IsSet())
	{
		return FinalElapsed.GetValue();
	}
	if (Status == EHttpRequestStatus::NotStarted)
	{
		return 0.f;
	}
	return std::chrono::duration<float>(std::chrono::steady_clock::now() - StartTime).count();
}

// ---------------------------------------------------------------------------------------------
// Response

FString FHttpResponseImpl::GetContentAsString() const
{
	// The length is passed along because the body bytes carry no terminator.
	return FString(reinterpret_cast<const char*>(Content.GetData()), Content.Num());
}

FString FHttpResponseImpl::GetHeader(const FString& HeaderName) const
{
	return FindHeader(Headers, HeaderName);
}

TArray<FString> FHttpResponseImpl::GetAllHeaders() const
{
	return JoinHeaders(Headers);
}

void FHttpResponseImpl::SetContentFromString(const FString& Text)
{
	const std::string& Bytes = Text.GetStd();
	Content = TArray<uint8>(reinterpret_cast<const uint8*>(Bytes.data()), int32(Bytes.size()));
}

// ---------------------------------------------------------------------------------------------
// Module

FHttpModule& FHttpModule::Get()
{
	static FHttpModule Module;
	return Module;
}

FHttpModule::FHttpModule() = default;

FHttpModule::~FHttpModule()
{
	// At program end nobody is left to hear completions: drop everything silently.
	if (Backend)
	{
		Backend->Shutdown();
	}
	Completions.Empty();
	Active.Empty();
}

void FHttpModule::ReadSettings()
{
	bSettingsRead = true;
}

FHttpRequestRef FHttpModule::CreateRequest()
{
	if (!bSettingsRead)
	{
		ReadSettings();
	}
	// The request keeps a reference to this module, so the module must outlive it.
	return MakeShared<FHttpRequestImpl>(*this);
}

// Unusable values leave the current default in place.
void FHttpModule::SetDefaultTimeout(float Seconds)
{
	if (std::isfinite(Seconds) && Seconds > 0.f)
	{
		DefaultTimeout = Seconds;
	}
}

IHttpBackend& FHttpModule::GetBackend()
{
	if (!Backend)
	{
		// Made on first need, so a back-end set beforehand through SetBackend means no curl one is
		// created.
		Backend = MakeUnique<FCurlHttpBackend>();
	}
	return *Backend;
}

void FHttpModule::SetBackend(TUniquePtr<IHttpBackend> InBackend)
{
	// Must come first: cancelling goes through GetBackend, which has to be the old back-end still.
	// The completions queued by it survive the change and run on the next Tick.
	CancelAll();
	if (Backend)
	{
		Backend->Shutdown();
	}
	Backend = MoveTemp(InBackend);
}

void FHttpModule::StartRequest(const TSharedPtr<FHttpRequestImpl>& Request)
{
	// Makes a completion still queued from an earlier run out of date; DeliverCompletions compares
	// the numbers.
	Request->Run++;
	Request->Response.reset();
	Request->FailureReason = EHttpFailureReason::None;
	Request->FinalElapsed.Reset();
	Request->StartTime = std::chrono::steady_clock::now();

	if (!IsHttpUrl(Request->URL))
	{
		UE_LOG(LogHttp, Warning, TEXT("Cannot start a request without an http or https URL"));
		// FinishRequest ignores requests that are not Processing, so without this the bad URL
		// would produce no completion.
		Request->Status = EHttpRequestStatus::Processing;
		FinishRequest(Request, EHttpRequestStatus::Failed, EHttpFailureReason::Other, nullptr);
		Request->Status = EHttpRequestStatus::Failed;
		return;
	}

	Request->Status = EHttpRequestStatus::Processing;
	// Listed before the back-end sees it, so that a back-end finishing the request inside its own
	// StartRequest finds it there to remove.
	Active.Add(Request);
	if (!GetBackend().StartRequest(Request))
	{
		FinishRequest(Request, EHttpRequestStatus::Failed, EHttpFailureReason::Other, nullptr);
	}
}

void FHttpModule::CancelRequest(FHttpRequestImpl& Request)
{
	// The transfer is stopped first. The status is then checked again, in case the back-end
	// finished the request itself during the call.
	GetBackend().CancelRequest(Request);
	if (Request.Status == EHttpRequestStatus::Processing)
	{
		FinishRequest(Request.shared_from_this(), EHttpRequestStatus::Failed, EHttpFailureReason::Cancelled, nullptr);
	}
}

void FHttpModule::CancelAll()
{
	// Works on a copy, because each cancel removes its request from Active.
	TArray<TSharedPtr<FHttpRequestImpl>> Running = Active;
	for (const TSharedPtr<FHttpRequestImpl>& Request : Running)
	{
		Request->CancelRequest();
	}
}

void FHttpModule::FinishRequest(const TSharedPtr<FHttpRequestImpl>& Request, EHttpRequestStatus::Type Status,
	EHttpFailureReason Reason, FHttpResponsePtr Response, TOptional<float> ElapsedOverride)
{
	// Only the first report of a run counts; later ones find the status changed and do nothing.
	if (!Request || Request->Status != EHttpRequestStatus::Processing)
	{
		return;
	}
	Request->FinalElapsed = ElapsedOverride.IsSet()
		? ElapsedOverride.GetValue()
		: std::chrono::duration<float>(std::chrono::steady_clock::now() - Request->StartTime).count();
	Request->Status = Status;
	Request->FailureReason = Status == EHttpRequestStatus::Succeeded ? EHttpFailureReason::None : Reason;
	// A response is kept only on success, so a transfer that broke off halfway leaves null and not
	// a partial body.
	Request->Response = Status == EHttpRequestStatus::Succeeded ? MoveTemp(Response) : FHttpResponsePtr();
	Request->BackendData = nullptr;
	Active.Remove(Request);
	FCompletion Completion;
	Completion.Request = Request;
	Completion.Run = Request->Run;
	Completions.Add(MoveTemp(Completion));
}

void FHttpModule::Tick(float DeltaSeconds)
{
	// The frame loop calls this every frame: with nothing under way and nothing to deliver it is
	// two checks (no back-end is made, no lists are touched).
	if (Active.Num() > 0)
	{
		// Polling before delivery lets a request that finishes in this poll have its event run in
		// the same Tick.
		GetBackend().Poll(*this);
	}
	if (Completions.Num() > 0)
	{
		DeliverCompletions();
	}
}

void FHttpModule::DeliverCompletions()
{
	// Completion events may start new requests (or restart this one); those finish in a later
	// delivery, so take the list as it stands.
	TArray<FCompletion> Ready = MoveTemp(Completions);
	// Leaves the member empty for sure before events run, as they may queue new completions into
	// it.
	Completions.Empty();
	for (const FCompletion& Completion : Ready)
	{
		const TSharedPtr<FHttpRequestImpl>& Request = Completion.Request;
		// If run 1 is queued and the request is started again, Run becomes 2 and the entry for run
		// 1 is dropped without an event.
		if (Request->Run != Completion.Run || !EHttpRequestStatus::IsFinished(Request->Status))
		{
			// Started again before this run was reported.
			continue;
		}
		// True means an answer arrived, not that the server agreed: an event still has to look at
		// the response code.
		const bool bConnected = Request->Status == EHttpRequestStatus::Succeeded && Request->Response != nullptr;
		Request->CompleteDelegate.ExecuteIfBound(Request, Request->Response, bConnected);
	}
}

void FHttpModule::WaitForActivity(int32 MaxWaitMs)
{
	// With completions queued there is work for Tick already, so waiting would only delay them.
	if (Completions.Num() > 0 || Active.Num() == 0 || MaxWaitMs <= 0)
	{
		return;
	}
	GetBackend().Wait(MaxWaitMs);
}

int32 FHttpModule::GetNumPendingRequests() const
{
	// A request restarted before its earlier completion was delivered counts twice, once in each
	// list.
	return Active.Num() + Completions.Num();
}
