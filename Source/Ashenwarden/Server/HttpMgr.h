// UHttpMgr: plain HTTP requests to endpoints other than the game server (the Sign in with Apple
// token and revoke endpoints, the login's network probe), without cipher or queue. The caller
// gets exactly one callback, on the game thread, with the HTTP status and the answer as a JSON
// object, or -200 (no connection), -100 (time-out) or -1 (other failure) and an empty object.
//
// Form keys and values are percent-encoded, so a value holding "&" or "=" cannot add or change
// fields. Every request carries its own time-out; the game server's requests keep theirs.
#pragma once

#include "Ashenwarden/Core/ManagerBase.h"
#include "Ashenwarden/Server/ServerTypes.h"
#include "Engine/Http/HttpModule.h"

class UHttpMgr : public UManagerBase
{
	AW_CLASS(UHttpMgr, UManagerBase)

public:
	static TWeakObjectPtr<UHttpMgr> Instance;

	// Creates every request; taken in OnPostInitialize.
	FHttpModule* HttpModule_ = nullptr;
	// Time-out of one request in seconds (the network settings may shorten it).
	float TimeOut_ = 10.f;

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;
	void OnPostInitialize() override;

	// Appends "key=value" (percent-encoded) to a form text, after "&" when the text is not empty.
	// An empty key adds nothing.
	static void SetDataParam(FString& Form, const FString& Key, const FString& Value);

	// A form post. False when the request could not be made (no HTTP module yet); the callback
	// then still comes, with -1.
	bool Send_Request(const FString& URL, const FString& Form, FServerResponseDelegate Callback);
	// A request with a chosen verb ("POST" when empty) and content type
	// ("application/x-www-form-urlencoded" when empty). A GET carries its content in the URL.
	bool Send_Request_Detail(FString URL, const FString& Content, FServerResponseDelegate Callback, const FString& Verb, const FString& ContentType);

	void OnHttpRequestCompleteDelegate(FHttpRequestPtr Request, FHttpResponsePtr Response, bool bConnectedSuccessfully, FServerResponseDelegate Callback);
	void OnHttpRequestWillRetryDelegate(FHttpRequestPtr Request, FHttpResponsePtr Response, float SecondsToRetry) {}

	// The answer object of a finished request: JSON when the answer says so, else "key=value"
	// pairs joined by "&" as string members. Exposed for tests.
	static TSharedPtr<FJsonObject> ReadAnswer(const FHttpResponsePtr& Response);

private:
	bool Start(const FString& URL, const FString& Verb, const FString& ContentType, const FString* Body, FServerResponseDelegate Callback);
	static void Deliver(FServerResponseDelegate Callback, int32 Code, TSharedPtr<FJsonObject> Answer);
};
