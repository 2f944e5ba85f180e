// A back-end for tests: requests wait until the test answers or fails them; the completions run
// in the module's next Tick like real ones. An optional handler answers each request as it
// starts.
#pragma once

#include "Engine/Http/HttpModule.h"

class FScriptedHttpBackend final : public IHttpBackend
{
public:
	// Called when a request starts; it may answer it at once through the back-end.
	using FHandler = TFunction<void(FScriptedHttpBackend& Backend, const FHttpRequestPtr& Request)>;

	bool StartRequest(const TSharedPtr<FHttpRequestImpl>& Request) override;
	void CancelRequest(FHttpRequestImpl& Request) override;
	void Poll(FHttpModule& Module) override;
	int32 GetNumActive() const override { return Pending.Num(); }
	void Shutdown() override;

	void SetHandler(FHandler InHandler) { Handler = MoveTemp(InHandler); }

	// Requests started and not answered yet, oldest first.
	TArray<FHttpRequestPtr> GetPendingRequests() const;
	// Every start of a request, in order (a restart appears again).
	const TArray<FHttpRequestPtr>& GetStartedRequests() const { return Started; }
	// The body of the n-th start as it went out.
	const TArray<FString>& GetSentBodies() const { return SentBodies; }
	// Forgets the starts recorded so far (pending requests stay).
	void ClearHistory() { Started.Empty(); SentBodies.Empty(); }

	// Answers a pending request (it completes on the next Tick).
	bool Respond(const FHttpRequestPtr& Request, int32 ResponseCode, const FString& Body,
		const FString& ContentType = FString(), const TArray<TPair<FString, FString>>& Headers = TArray<TPair<FString, FString>>());
	// Fails a pending request with a status, reason and (optionally) the time the run took.
	bool Fail(const FHttpRequestPtr& Request, EHttpRequestStatus::Type Status, EHttpFailureReason Reason,
		TOptional<float> Elapsed = TOptional<float>());

private:
	struct FOutcome
	{
		TSharedPtr<FHttpRequestImpl> Request;
		EHttpRequestStatus::Type Status = EHttpRequestStatus::Failed;
		EHttpFailureReason Reason = EHttpFailureReason::Other;
		TSharedPtr<FHttpResponseImpl> Response;
		TOptional<float> Elapsed;
	};

	TSharedPtr<FHttpRequestImpl> FindPending(const FHttpRequestPtr& Request) const;

	FHandler Handler;
	TArray<TSharedPtr<FHttpRequestImpl>> Pending;
	TArray<FOutcome> Outcomes;
	TArray<FHttpRequestPtr> Started;
	TArray<FString> SentBodies;
};
