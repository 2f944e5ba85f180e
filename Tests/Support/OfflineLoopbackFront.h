// The offline server's front (Program/ServerFront) answering over HTTP on the loopback interface,
// for integration tests of the network proxy against a server that keeps a real record.
//
// It listens on 127.0.0.1 with a port of the system's choice and takes POST /Main.php; the
// accounts answer on the game thread (the game-thread task queue, run by the frames the test
// pumps) unless bCoreOnServerThread is set. See FOfflineServerFront for the routing by user key
// and session, the "SessionSeq" and the stored answers of resends.
//
// Tests can script faults for the next requests: HTTP 500, a garbled body or a delay (the request
// is not applied), or a dropped connection after the request was applied (its resend gets the
// stored answer). A resend of an answered request gets its stored answer before any fault. A
// request waits at most three seconds for the game thread; the destructor stops the server.
#pragma once

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Ashenwarden/Server/ServerMessageCodec.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Runtime/Async.h"
#include "Program/ServerFront/HttpServerLoop.h"
#include "Program/ServerFront/OfflineServerFront.h"

class FOfflineLoopbackFront : public FOfflineServerFront
{
public:
	enum class EFault
	{
		// HTTP 500 with a plain body; nothing applied.
		ServerError500,
		// Status 200 with a body that is no envelope; nothing applied.
		Garbled,
		// Applied, then the connection closes before the answer.
		DropAfterApply,
		// Answered normally after a delay (capped at three seconds).
		Delay,
	};

	FOfflineLoopbackFront(const FServerCipherKey& InCipher, const FOfflineServerOptions& InOptions)
		: FOfflineServerFront(InCipher, InOptions)
	{
		Loop.Routes().Post("/Main.php", [this](const httplib::Request& Req, httplib::Response& Res) { Handle(Req, Res); });
		Loop.Start(FHttpServerLoop::FOptions());
	}
	~FOfflineLoopbackFront() { Loop.Stop(); }

	bool IsListening() const { return Loop.IsListening(); }
	int GetPort() const { return Loop.GetPort(); }
	std::string GetUrl() const { return Loop.GetBaseUrl() + "/Main.php"; }

	// Scripts a fault for the next request that arrives.
	void PushFault(EFault Fault, int DelayMs = 0)
	{
		std::lock_guard<std::mutex> Lock(FaultMutex);
		Faults.push_back({Fault, std::clamp(DelayMs, 0, 3000)});
	}

private:
	struct FScriptedFault
	{
		EFault Fault;
		int DelayMs;
	};

	void Handle(const httplib::Request& Req, httplib::Response& Res)
	{
		FScriptedFault Fault{EFault::Delay, 0};
		if (!IsRepeat(Req.body))
		{
			std::lock_guard<std::mutex> Lock(FaultMutex);
			if (!Faults.empty())
			{
				Fault = Faults.front();
				Faults.pop_front();
			}
		}
		switch (Fault.Fault)
		{
		case EFault::ServerError500:
			Res.status = 500;
			Res.set_content("server error", "text/plain");
			return;
		case EFault::Garbled:
			Res.set_content("%%not an envelope%%", "text/html; charset=UTF-8");
			return;
		case EFault::Delay:
			std::this_thread::sleep_for(std::chrono::milliseconds(Fault.DelayMs));
			break;
		case EFault::DropAfterApply:
			break;
		}
		const FReply Reply = Answer(Req.body);
		Res.status = Reply.Status;
		if (Fault.Fault == EFault::DropAfterApply && Reply.Status == 200)
		{
			// Headers promise a body that never comes.
			Res.set_content_provider(Reply.Body.size() + 1, "text/html", [](size_t, size_t, httplib::DataSink&) { return false; });
			return;
		}
		Res.set_content(Reply.Body, Reply.ContentType);
	}

	std::mutex FaultMutex;
	std::deque<FScriptedFault> Faults;
	// Last, so that it stops before the front goes.
	FHttpServerLoop Loop;
};
