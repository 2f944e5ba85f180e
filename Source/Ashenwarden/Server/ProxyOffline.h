// UProxyOffline: the proxy that answers every request inside the process, from the offline server
// and its saved database, instead of posting it over HTTP.
//
// Each queued request is deciphered, handed to the offline server, and its answer delivered
// through RecvRespon before OnExecuteRequest returns (the next queued request is then sent from
// inside that delivery). The client snapshot is saved after every answer. Without a configured
// message key and IV the proxy makes a random pair for the process; it is never stored or logged.
//
// Sign in with Apple's endpoints get a stand-in beside the offline server (GetAppleEndpoints): the
// client secrets the offline server issues are signed under a key only this process knows, so
// no real endpoint could take them.
#pragma once

#include <memory>

#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Ashenwarden/Server/Offline/OfflineSessions.h"
#include "Ashenwarden/Server/ProxyServer.h"
#include "Engine/Platform/AppleAuthEndpoints.h"

class UProxyOffline : public UProxyServer
{
	AW_CLASS(UProxyOffline, UProxyServer)

public:
	// The base start, the cipher, and the offline server (its clock starts at the device's UTC
	// time of this call and then moves only with the frames).
	void Init() override;
	void Tick(float DeltaTime) override;
	// Takes a copy of the queued request, has OfflineServerProcess answer it and reports it taken.
	bool OnExecuteRequest(FNetMsgContainer& Container) override;
	// Deciphers one request, has the offline server answer it, then OfflineServerFinish.
	void OfflineServerProcess(const FNetMsgContainer& Request);
	// Saves the client's snapshot and delivers the answer of the action (an answer that does not
	// parse is delivered as refused, so that the request never stays at the head of the queue).
	void OfflineServerFinish(int32 ResultCode, const FString& AnswerText, int32 Action);
	bool IsReady() const override { return Sessions != nullptr; }
	void BeginDestroy() override;

	// Makes every answer a simulated time-out (tests of the proxy's error paths).
	bool bTestTimeOut = false;
	bool Test_IsTimeOut() const { return bTestTimeOut; }

	// The game's own account on the offline server: the one its last account creation or login
	// reached, the first account before that (null before Init).
	FOfflineServer* GetServer() const;
	// Every account of the offline server (null before Init).
	FOfflineSessions* GetSessions() const { return Sessions.get(); }
	// Replaces the store the server keeps its databases in (tests); the server starts again.
	void ResetServer(const FOfflineServerOptions& Options);

	// Sign in with Apple's token and revocation endpoints as the offline server's stand-in serves
	// them on the loopback interface, trusting the client secrets this server issues: started on
	// first use; null when no port could be bound.
	FAppleAuthEndpoints* GetAppleEndpoints(bool bStart = true);
	// The stand-in of the server manager's offline proxy (null while the online proxy answers, or
	// when it has not started and bStart is false).
	static FAppleAuthEndpoints* FindAppleEndpoints(bool bStart = true);

	// Developer console: hands the words of Args, joined by spaces, to the offline server of the
	// server manager as one request text and prints its action, code, answer size and database. A
	// JSON object without a "SessionID" goes in the game's session (and as its player, without a
	// "PlayerID"), as the game's own requests do.
	static void Developer_Request(const TArray<FString>& Args);

private:
	TUniquePtr<FOfflineSessions> Sessions;
	// The account the game's own login reached.
	int32 ClientAccount = 0;
	FOfflineAppleSignIn AppleSignIn;
	std::unique_ptr<FAppleAuthEndpoints> AppleEndpoints;
	bool bAppleEndpointsTried = false;
};
