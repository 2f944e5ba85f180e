// One HTTP request: set it up, start it with ProcessRequest, and receive its completion event on
// the game thread (from FHttpModule::Tick). A finished request may be started again: the very
// same verb, URL, headers and body go out once more.
#pragma once

#include "Engine/Http/HttpDelegates.h"
#include "Engine/Http/IHttpResponse.h"

class IHttpRequest
{
public:
	virtual ~IHttpRequest() = default;

	virtual FString GetURL() const = 0;
	virtual FString GetVerb() const = 0;
	virtual FString GetHeader(const FString& HeaderName) const = 0;
	virtual TArray<FString> GetAllHeaders() const = 0;
	virtual FString GetContentType() const = 0;
	virtual const TArray<uint8>& GetContent() const = 0;
	virtual int64 GetContentLength() const = 0;

	virtual void SetVerb(const FString& Verb) = 0;
	virtual void SetURL(const FString& URL) = 0;
	// Replaces a header of the same name (ignoring case); an empty value removes it.
	virtual void SetHeader(const FString& HeaderName, const FString& HeaderValue) = 0;
	virtual void SetContent(const TArray<uint8>& ContentPayload) = 0;
	// The text's UTF-8 bytes become the body.
	virtual void SetContentAsString(const FString& ContentString) = 0;

	// This request's own time-out in seconds for the whole exchange. Without one, the module's
	// default applies. Values that are not positive and finite clear it.
	virtual void SetTimeout(float InTimeoutSecs) = 0;
	virtual void ClearTimeout() = 0;
	virtual TOptional<float> GetTimeout() const = 0;
	// The time-out in force: the request's own, else the module's default.
	virtual float GetTimeoutOrDefault() const = 0;

	// Starts the request. Returns false when it cannot start (no URL, a URL that is neither
	// http nor https, or already under way); a request that cannot start still completes, as
	// failed, on the next tick, unless it was already under way.
	virtual bool ProcessRequest() = 0;
	// Stops a request under way; it completes as failed (cancelled) on the next tick.
	virtual void CancelRequest() = 0;

	virtual EHttpRequestStatus::Type GetStatus() const = 0;
	virtual EHttpFailureReason GetFailureReason() const = 0;
	// The answer of the last run, or null when it brought none.
	virtual FHttpResponsePtr GetResponse() const = 0;
	// Seconds since the last start; frozen when it finishes.
	virtual float GetElapsedTime() const = 0;

	virtual FHttpRequestCompleteDelegate& OnProcessRequestComplete() = 0;
	virtual FHttpRequestWillRetryDelegate& OnRequestWillRetry() = 0;
};
