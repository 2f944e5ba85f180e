// UProxyOnline: the proxy that posts the queue's head to the game server over HTTP and turns the
// outcome into one RecvRespon call: a transport failure, or the server's deciphered answer.
//
// It does not start without the message key and IV (settings with no value in the repository):
// it then refuses every request, and says so once in the log.
#pragma once

#include "Ashenwarden/Server/ProxyServer.h"
#include "Engine/Http/HttpModule.h"

DECLARE_LOG_CATEGORY_EXTERN(QV_NetLog, Log, All);

class FOutputDevice;

class UProxyOnline : public UProxyServer
{
	AW_CLASS(UProxyOnline, UProxyServer)

public:
	UProxyOnline();

	// Creates every request.
	FHttpModule* HttpModule_ = nullptr;

	void Init() override;
	bool OnExecuteRequest(FNetMsgContainer& Container) override;
	void BeginDestroy() override;
	bool IsReady() const override { return bStarted; }

	// Whether the proxy started (its cipher key and IV are set and valid).
	bool IsStarted() const { return bStarted; }
	// Why it did not start ("" once started).
	const FString& GetStartError() const { return StartError; }

	void HttpRetryDelegate(FHttpRequestPtr Request, FHttpResponsePtr Response, float SecondsToRetry) {}
	void HttpRequestFinishDelegate(FHttpRequestPtr Request, FHttpResponsePtr Response, bool bConnectedSuccessfully, int32 ProtocolID, uint64 Serial);

	// The network log ("NetLogs/NLog.log" in the project's log folder, category QV_NetLog only).
	void CreateLog();
	const FString& GetNetLogFilename() const { return NetLogFilename; }

	// The transport outcome of a finished request, in this order: past its time-out without an
	// answer; failed; no connection; no answer object; otherwise Success (the body still has to
	// decode).
	static ENetErrorCode ClassifyTransport(const FHttpRequestPtr& Request, const FHttpResponsePtr& Response, bool bConnectedSuccessfully, float DefaultTimeout);

private:
	void RemoveLog();

	TUniquePtr<FOutputDevice> NetLogDevice_;
	FString NetLogFilename;
	bool bStarted = false;
	FString StartError;
	// The request whose completion ran last (the same-frame wait watches it).
	uint64 LastFinishedSerial_ = 0;
};
