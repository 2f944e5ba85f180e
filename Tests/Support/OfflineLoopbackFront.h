// The offline server's core answering over HTTP on the loopback interface, for integration tests
// of the network proxy against a server that keeps a real record.
//
// It listens on 127.0.0.1 with a port of the system's choice and takes POST /Main.php with the
// form fields "Msg" and "seq". The request is deciphered with the real codec and handed to the
// core on the game thread (the game-thread task queue, run by the frames the test pumps); the
// answer goes back in the enciphered envelope with the next "SessionSeq". A repeated "seq" gets
// the stored answer again instead of being applied twice. A request waits at most three seconds
// for the game thread; the destructor stops the server.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Ashenwarden/Server/ServerMessageCodec.h"
#include "Engine/Runtime/Async.h"

class FOfflineLoopbackFront
{
public:
	FOfflineLoopbackFront(const FServerCipherKey& InCipher, const FOfflineServerOptions& Options)
		: Cipher(InCipher), Core(std::make_shared<FOfflineServer>(Options))
	{
		Server.set_tcp_nodelay(true);
		Server.set_read_timeout(3, 0);
		Server.set_write_timeout(3, 0);
		Server.Post("/Main.php", [this](const httplib::Request& Req, httplib::Response& Res) { Handle(Req, Res); });
		Port = Server.bind_to_any_port("127.0.0.1");
		if (Port < 0)
		{
			return;
		}
		Thread = std::thread([this] { Server.listen_after_bind(); });
		for (int i = 0; i < 2000 && !Server.is_running(); ++i)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
	}

	~FOfflineLoopbackFront()
	{
		Server.stop();
		if (Thread.joinable())
		{
			Thread.join();
		}
	}

	FOfflineLoopbackFront(const FOfflineLoopbackFront&) = delete;
	FOfflineLoopbackFront& operator=(const FOfflineLoopbackFront&) = delete;

	bool IsListening() const { return Port > 0; }
	int GetPort() const { return Port; }
	std::string GetUrl() const { return "http://127.0.0.1:" + std::to_string(Port) + "/Main.php"; }
	// The core (game thread only).
	FOfflineServer& GetCore() const { return *Core; }
	int GetApplied() const
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		return Applied;
	}

private:
	static std::string FormField(const std::string& Body, const std::string& Name)
	{
		size_t Start = 0;
		while (Start <= Body.size())
		{
			size_t End = Body.find('&', Start);
			End = End == std::string::npos ? Body.size() : End;
			const std::string Part = Body.substr(Start, End - Start);
			if (Part.size() > Name.size() && Part.compare(0, Name.size(), Name) == 0 && Part[Name.size()] == '=')
			{
				return Part.substr(Name.size() + 1);
			}
			Start = End + 1;
		}
		return std::string();
	}

	void Handle(const httplib::Request& Req, httplib::Response& Res)
	{
		const std::string Seq = FormField(Req.body, "seq");
		const std::string Msg = FormField(Req.body, "Msg");
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			if (const auto Found = Answered.find(Seq); !Seq.empty() && Found != Answered.end())
			{
				Res.set_content(Found->second, "text/html; charset=UTF-8");
				return;
			}
		}
		// The core runs on the game thread; this thread waits for its answer.
		struct FSlot
		{
			std::mutex Mutex;
			std::condition_variable Done;
			bool bDone = false;
			bool bOk = false;
			std::string Body;
		};
		auto Slot = std::make_shared<FSlot>();
		std::weak_ptr<FOfflineServer> WeakCore = Core;
		const FServerCipherKey Key = Cipher;
		int NextSeq = 0;
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			NextSeq = SessionSeq;
		}
		FGameThreadTaskQueue::Get().Enqueue([Slot, WeakCore, Key, Msg, NextSeq]()
			{
				std::string Body;
				bool bOk = false;
				if (const std::shared_ptr<FOfflineServer> Locked = WeakCore.lock())
				{
					FString Json;
					if (ServerMessageCodec::DecodeRequest(FString(Msg), Key, Json))
					{
						const FOfflineServerResult Result = Locked->Handle(Json);
						FString Out;
						bOk = ServerMessageCodec::EncodeAnswer(Result.Code, NextSeq, Result.Answer, Key, Out);
						Body = Out.GetStd();
					}
				}
				std::lock_guard<std::mutex> Lock(Slot->Mutex);
				Slot->bOk = bOk;
				Slot->Body = std::move(Body);
				Slot->bDone = true;
				Slot->Done.notify_all();
			});
		std::unique_lock<std::mutex> Wait(Slot->Mutex);
		if (!Slot->Done.wait_for(Wait, std::chrono::seconds(3), [&] { return Slot->bDone; }) || !Slot->bOk)
		{
			Res.status = 400;
			Res.set_content("bad request", "text/plain");
			return;
		}
		std::lock_guard<std::mutex> Lock(Mutex);
		++Applied;
		++SessionSeq;
		Answered[Seq] = Slot->Body;
		Res.set_content(Slot->Body, "text/html; charset=UTF-8");
	}

	FServerCipherKey Cipher;
	std::shared_ptr<FOfflineServer> Core;
	httplib::Server Server;
	std::thread Thread;
	int Port = -1;
	mutable std::mutex Mutex;
	int SessionSeq = 1;
	int Applied = 0;
	std::map<std::string, std::string> Answered;
};
