/*
 * Plays the server side of HTTP exchanges in memory. A started request waits in Pending; Respond
 * or Fail queues an outcome for it, and Poll later hands that outcome to the module. An answered
 * request therefore stays in Pending, and counts as active, until Poll takes it. Started and
 * SentBodies grow in step, one entry per start, and neither cancelling nor shutting down clears
 * them.
 */
#include "Engine/Http/ScriptedHttpBackend.h"

bool FScriptedHttpBackend::StartRequest(const TSharedPtr<FHttpRequestImpl>& Request)
{
	Pending.Add(Request);
	Started.Add(Request);
	const TArray<uint8>& Content = Request->GetContent();
	SentBodies.Add(FString(reinterpret_cast<const char*>(Content.GetData()), Content.Num()));
	// The handler runs last because Respond and Fail look the request up in Pending; called any
	// earlier, they would return false.
	if (Handler)
	{
		Handler(*this, Request);
	}
	return true;
}

void FScriptedHttpBackend::CancelRequest(FHttpRequestImpl& Request)
{
	Pending.RemoveAll([&Request](const TSharedPtr<FHttpRequestImpl>& P) { return P.get() == &Request; });
	// An answer already queued is dropped too, so a later Poll cannot finish the cancelled request
	// with it.
	Outcomes.RemoveAll([&Request](const FOutcome& O) { return O.Request.get() == &Request; });
}

void FScriptedHttpBackend::Shutdown()
{
	Pending.Empty();
	Outcomes.Empty();
}

TArray<FHttpRequestPtr> FScriptedHttpBackend::GetPendingRequests() const
{
	TArray<FHttpRequestPtr> Out;
	for (const TSharedPtr<FHttpRequestImpl>& Request : Pending)
	{
		const bool bAnswered = Outcomes.ContainsByPredicate([&Request](const FOutcome& O) { return O.Request == Request; });
		if (!bAnswered)
		{
			Out.Add(Request);
		}
	}
	return Out;
}

// Gives null for an unknown request and for one that already has an outcome, so the first answer
// wins and a second Respond or Fail returns false.
TSharedPtr<FHttpRequestImpl> FScriptedHttpBackend::FindPending(const FHttpRequestPtr& Request) const
{
	for (const TSharedPtr<FHttpRequestImpl>& P : Pending)
	{
		if (P.get() == Request.get())
		{
			const bool bAnswered = Outcomes.ContainsByPredicate([&P](const FOutcome& O) { return O.Request == P; });
			return bAnswered ? nullptr : P;
		}
	}
	return nullptr;
}

bool FScriptedHttpBackend::Respond(const FHttpRequestPtr& Request, int32 ResponseCode, const FString& Body,
	const FString& ContentType, const TArray<TPair<FString, FString>>& Headers)
{
	TSharedPtr<FHttpRequestImpl> Impl = FindPending(Request);
	if (!Impl)
	{
		return false;
	}
	FOutcome Outcome;
	Outcome.Request = Impl;
	Outcome.Status = EHttpRequestStatus::Succeeded;
	Outcome.Reason = EHttpFailureReason::None;
	Outcome.Response = MakeShared<FHttpResponseImpl>();
	Outcome.Response->URL = Impl->GetURL();
	Outcome.Response->ResponseCode = ResponseCode;
	Outcome.Response->SetContentFromString(Body);
	Outcome.Response->Headers = Headers;
	if (!ContentType.IsEmpty())
	{
		Outcome.Response->Headers.Add(TPair<FString, FString>(FString(TEXT("Content-Type")), ContentType));
	}
	Outcomes.Add(MoveTemp(Outcome));
	return true;
}

bool FScriptedHttpBackend::Fail(const FHttpRequestPtr& Request, EHttpRequestStatus::Type Status, EHttpFailureReason Reason,
	TOptional<float> Elapsed)
{
	TSharedPtr<FHttpRequestImpl> Impl = FindPending(Request);
	// Only Failed and Failed_ConnectionError pass: NotStarted and Processing are not finished, and
	// a success needs the response that Respond builds.
	if (!Impl || Status == EHttpRequestStatus::Succeeded || !EHttpRequestStatus::IsFinished(Status))
	{
		return false;
	}
	FOutcome Outcome;
	Outcome.Request = Impl;
	Outcome.Status = Status;
	Outcome.Reason = Reason;
	Outcome.Elapsed = Elapsed;
	Outcomes.Add(MoveTemp(Outcome));
	return true;
}

void FScriptedHttpBackend::Poll(FHttpModule& Module)
{
	// The queue is taken whole first, so outcomes added while FinishRequest runs wait for the next
	// Poll and do not disturb this loop.
	TArray<FOutcome> Ready = MoveTemp(Outcomes);
	Outcomes.Empty();
	for (FOutcome& Outcome : Ready)
	{
		// Removed before finishing, so a request started again during FinishRequest keeps its new
		// Pending entry.
		Pending.Remove(Outcome.Request);
		Module.FinishRequest(Outcome.Request, Outcome.Status, Outcome.Reason, Outcome.Response, Outcome.Elapsed);
	}
}
