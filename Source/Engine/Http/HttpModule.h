// The engine's HTTP client. Requests run on a back-end (libcurl's multi interface by default)
// that has no threads of its own: the frame loop calls Tick in its HTTP phase, which moves the
// transfers on and delivers every completion there, on the game thread.
//
// Every request carries its own time-out (IHttpRequest::SetTimeout); the module's default
// applies only to requests that set none, so one caller's time-out never changes another's.
#pragma once

#include <chrono>

#include "Engine/Http/IHttpRequest.h"

class FHttpModule;
class FHttpRequestImpl;

// Where requests actually go. The curl back-end talks to the network; tests may put a scripted
// back-end in its place (FScriptedHttpBackend).
class IHttpBackend
{
public:
	virtual ~IHttpBackend() = default;
	// Begins the transfer of a request that the module has marked as under way. Returns false
	// when it cannot (the module then completes the request as failed).
	virtual bool StartRequest(const TSharedPtr<FHttpRequestImpl>& Request) = 0;
	// Stops the transfer of a request; the module completes it.
	virtual void CancelRequest(FHttpRequestImpl& Request) = 0;
	// Moves transfers on and reports finished ones with FHttpModule::FinishRequest.
	virtual void Poll(FHttpModule& Module) = 0;
	// Waits at most MaxWaitMs for network activity; returns at once when nothing is under way.
	virtual void Wait(int32 MaxWaitMs) {}
	virtual int32 GetNumActive() const = 0;
	// Drops every transfer without reporting it.
	virtual void Shutdown() {}
};

class FHttpModule
{
public:
	static FHttpModule& Get();

	FHttpModule();
	~FHttpModule();
	FHttpModule(const FHttpModule&) = delete;
	FHttpModule& operator=(const FHttpModule&) = delete;

	FHttpRequestRef CreateRequest();

	// The HTTP phase of a frame (FEngineLoop::Tick calls it): moves transfers on and runs the
	// completion events of the requests that finished. With nothing under way and nothing to
	// deliver it only checks two counts. DeltaSeconds is not needed (time-outs follow the real
	// clock).
	void Tick(float DeltaSeconds = 0.f);
	// Blocks at most MaxWaitMs until a transfer has something to do (never when none is under
	// way). For real-time pacing and tests; the game loop itself never waits.
	void WaitForActivity(int32 MaxWaitMs);
	// Requests under way plus completions not yet delivered.
	int32 GetNumPendingRequests() const;

	// The time-out of requests that set none (seconds; 180 unless a setting says otherwise).
	float GetDefaultTimeout() const { return DefaultTimeout; }
	void SetDefaultTimeout(float Seconds);
	// The largest answer body accepted; a larger one fails the request.
	int64 GetMaxResponseSize() const { return MaxResponseSize; }
	void SetMaxResponseSize(int64 Bytes) { MaxResponseSize = Bytes > 0 ? Bytes : MaxResponseSize; }

	// Puts a back-end in place (null: the curl back-end). Requests under way on the old one are
	// completed as cancelled.
	void SetBackend(TUniquePtr<IHttpBackend> Backend);
	IHttpBackend& GetBackend();

	// Cancels every request under way (their completions run on the next Tick).
	void CancelAll();

	// For back-ends and requests: records the end of one run of a request; its completion event
	// runs in the next delivery of Tick. ElapsedOverride lets a scripted back-end say how long
	// the run took.
	void FinishRequest(const TSharedPtr<FHttpRequestImpl>& Request, EHttpRequestStatus::Type Status,
		EHttpFailureReason Reason, FHttpResponsePtr Response, TOptional<float> ElapsedOverride = TOptional<float>());
	void StartRequest(const TSharedPtr<FHttpRequestImpl>& Request);
	void CancelRequest(FHttpRequestImpl& Request);

private:
	void DeliverCompletions();
	void ReadSettings();

	struct FCompletion
	{
		TSharedPtr<FHttpRequestImpl> Request;
		uint64 Run = 0;
	};

	TUniquePtr<IHttpBackend> Backend;
	TArray<TSharedPtr<FHttpRequestImpl>> Active;
	TArray<FCompletion> Completions;
	float DefaultTimeout = 180.f;
	int64 MaxResponseSize = 64 * 1024 * 1024;
	bool bSettingsRead = false;
};

// The request object the module hands out. Back-ends read its set-up and fill its answer.
class FHttpRequestImpl final : public IHttpRequest, public std::enable_shared_from_this<FHttpRequestImpl>
{
public:
	explicit FHttpRequestImpl(FHttpModule& InModule) : Module(InModule) {}

	// IHttpRequest
	FString GetURL() const override { return URL; }
	FString GetVerb() const override { return Verb; }
	FString GetHeader(const FString& HeaderName) const override;
	TArray<FString> GetAllHeaders() const override;
	FString GetContentType() const override { return GetHeader(TEXT("Content-Type")); }
	const TArray<uint8>& GetContent() const override { return Content; }
	int64 GetContentLength() const override { return Content.Num(); }
	void SetVerb(const FString& InVerb) override { Verb = InVerb.ToUpper(); }
	void SetURL(const FString& InURL) override { URL = InURL; }
	void SetHeader(const FString& HeaderName, const FString& HeaderValue) override;
	void SetContent(const TArray<uint8>& ContentPayload) override { Content = ContentPayload; }
	void SetContentAsString(const FString& ContentString) override;
	void SetTimeout(float InTimeoutSecs) override;
	void ClearTimeout() override { Timeout.Reset(); }
	TOptional<float> GetTimeout() const override { return Timeout; }
	float GetTimeoutOrDefault() const override { return Timeout.IsSet() ? Timeout.GetValue() : Module.GetDefaultTimeout(); }
	bool ProcessRequest() override;
	void CancelRequest() override;
	EHttpRequestStatus::Type GetStatus() const override { return Status; }
	EHttpFailureReason GetFailureReason() const override { return FailureReason; }
	FHttpResponsePtr GetResponse() const override { return Response; }
	float GetElapsedTime() const override;
	FHttpRequestCompleteDelegate& OnProcessRequestComplete() override { return CompleteDelegate; }
	FHttpRequestWillRetryDelegate& OnRequestWillRetry() override { return WillRetryDelegate; }

	// For the module and back-ends
	const TArray<TPair<FString, FString>>& GetHeaderPairs() const { return Headers; }
	uint64 GetRun() const { return Run; }
	FHttpModule& GetModule() const { return Module; }
	void* BackendData = nullptr;

private:
	friend class FHttpModule;

	FHttpModule& Module;
	FString Verb = TEXT("GET");
	FString URL;
	TArray<TPair<FString, FString>> Headers;
	TArray<uint8> Content;
	TOptional<float> Timeout;
	EHttpRequestStatus::Type Status = EHttpRequestStatus::NotStarted;
	EHttpFailureReason FailureReason = EHttpFailureReason::None;
	FHttpResponsePtr Response;
	std::chrono::steady_clock::time_point StartTime{};
	TOptional<float> FinalElapsed;
	uint64 Run = 0;
	FHttpRequestCompleteDelegate CompleteDelegate;
	FHttpRequestWillRetryDelegate WillRetryDelegate;
};

// A plain answer record, filled by back-ends.
class FHttpResponseImpl final : public IHttpResponse
{
public:
	FString URL;
	int32 ResponseCode = 0;
	TArray<uint8> Content;
	TArray<TPair<FString, FString>> Headers;

	FString GetURL() const override { return URL; }
	int32 GetResponseCode() const override { return ResponseCode; }
	FString GetContentAsString() const override;
	const TArray<uint8>& GetContent() const override { return Content; }
	FString GetContentType() const override { return GetHeader(TEXT("Content-Type")); }
	int64 GetContentLength() const override { return Content.Num(); }
	FString GetHeader(const FString& HeaderName) const override;
	TArray<FString> GetAllHeaders() const override;

	void SetContentFromString(const FString& Text);
};
