// The offline server's core answering over HTTP on the loopback interface, for integration tests
// of the network proxy against a server that keeps a real record.
//
// It listens on 127.0.0.1 with a port of the system's choice and takes POST /Main.php with the
// form fields "Msg" and "seq". The request is deciphered with the real codec and handed to a core
// on the game thread (the game-thread task queue, run by the frames the test pumps); the answer
// goes back in the enciphered envelope with that session's next "SessionSeq".
//
// Each "UserKey" has its own core (session, record and database slot; all cores share the store
// and the options, the n-th user's seed moved on by n, so the first user's rolls match those of an
// in-process server of the same options). The account creation and
// the login are routed by their "UserKey"; every later request by its "SessionID", the session the
// user's last login answered. A request with neither a known key nor a known session is answered
// -1 and applied nowhere. A repeated "seq" with the same message gets the stored answer again
// instead of being applied twice.
//
// Tests can script faults for the next requests, as the scripted loopback server offers them: HTTP
// 500, a garbled body or a delay (the request is not applied), or a dropped connection after the
// request was applied (its resend gets the stored answer). A request waits at most three seconds
// for the game thread; the destructor stops the server.
#pragma once

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Ashenwarden/Server/ServerMessageCodec.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Runtime/Async.h"

class FOfflineLoopbackFront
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
		: Cipher(InCipher), Options(InOptions)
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
		// The cores belong to the game thread: the waiting tasks hold only weak references.
	}

	FOfflineLoopbackFront(const FOfflineLoopbackFront&) = delete;
	FOfflineLoopbackFront& operator=(const FOfflineLoopbackFront&) = delete;

	bool IsListening() const { return Port > 0; }
	int GetPort() const { return Port; }
	std::string GetUrl() const { return "http://127.0.0.1:" + std::to_string(Port) + "/Main.php"; }

	// The core of a user key (game thread only; null before the key was seen). Without a key: the
	// first user's.
	FOfflineServer* GetCore(const FString& UserKey = FString()) const
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		if (UserKey.IsEmpty())
		{
			return FirstUser.empty() ? nullptr : Users.at(FirstUser).Core.get();
		}
		const auto Found = Users.find(UserKey.GetStd());
		return Found == Users.end() ? nullptr : Found->second.Core.get();
	}
	int GetNumUsers() const
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		return int(Users.size());
	}
	int GetApplied() const
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		return Applied;
	}
	// Requests answered -1 because neither their user key nor their session was known.
	int GetUnrouted() const
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		return Unrouted;
	}
	// For a game that waits for each answer in the frame that sent its request: the game thread
	// then runs no tasks while a request is out, so the cores answer on the server's thread instead
	// (the waiting game thread does not touch them meanwhile).
	bool bCoreOnServerThread = false;

	// Moves every user's server clock (game thread only).
	void Tick(float DeltaTime)
	{
		std::lock_guard<std::mutex> CoreLock(CoreMutex);
		std::lock_guard<std::mutex> Lock(Mutex);
		for (auto& Pair : Users)
		{
			Pair.second.Core->Tick(DeltaTime);
		}
	}
	// Scripts a fault for the next request that arrives.
	void PushFault(EFault Fault, int DelayMs = 0)
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		Faults.push_back({Fault, std::clamp(DelayMs, 0, 3000)});
	}

private:
	struct FUser
	{
		std::shared_ptr<FOfflineServer> Core;
		int SessionSeq = 1;
	};
	struct FScriptedFault
	{
		EFault Fault;
		int DelayMs;
	};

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

	// The user a request belongs to ("" when none): by "UserKey" for the account creation and the
	// login (a new key gets its own core), by "SessionID" otherwise. Takes the mutex.
	std::string Route(const FString& Json)
	{
		TSharedPtr<FJsonObject> Request;
		if (!FJsonSerializer::DeserializeObject(Json, Request) || !Request)
		{
			return std::string();
		}
		const int32 Action = FOfflineServer::ReadAction(*Request);
		std::lock_guard<std::mutex> Lock(Mutex);
		if (Action == EServerAction::CreateAccount || Action == EServerAction::Login)
		{
			FString UserKey;
			if (!FOfflineServer::ReadText(*Request, TEXT("UserKey"), UserKey) || UserKey.IsEmpty())
			{
				return std::string();
			}
			const std::string Key = UserKey.GetStd();
			if (!Users.count(Key))
			{
				// The first user rolls as an in-process server of the same options; the later
				// ones draw other streams (and so other session ids).
				FOfflineServerOptions Own = Options;
				Own.Seed = Options.Seed + int32(Users.size());
				Users[Key].Core = std::make_shared<FOfflineServer>(Own);
				if (FirstUser.empty())
				{
					FirstUser = Key;
				}
			}
			return Key;
		}
		FString Session;
		if (FOfflineServer::ReadText(*Request, TEXT("SessionID"), Session) && !Session.IsEmpty())
		{
			if (const auto Found = Sessions.find(Session.GetStd()); Found != Sessions.end())
			{
				return Found->second;
			}
		}
		return std::string();
	}

	void Handle(const httplib::Request& Req, httplib::Response& Res)
	{
		const std::string Seq = FormField(Req.body, "seq");
		const std::string Msg = FormField(Req.body, "Msg");
		// A resend carries the same message and "seq"; another user's request with the same "seq"
		// carries another message.
		const std::string Repeat = Seq + '\n' + Msg;
		FScriptedFault Fault{EFault::Delay, 0};
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			if (const auto Found = Answered.find(Repeat); !Seq.empty() && Found != Answered.end())
			{
				Res.set_content(Found->second, "text/html; charset=UTF-8");
				return;
			}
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

		FString Json;
		if (!ServerMessageCodec::DecodeRequest(FString(Msg), Cipher, Json))
		{
			Res.status = 400;
			Res.set_content("bad request", "text/plain");
			return;
		}
		const std::string UserKey = Route(Json);
		std::weak_ptr<FOfflineServer> WeakCore;
		int NextSeq = 0;
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			if (UserKey.empty())
			{
				++Unrouted;
				FString Out;
				ServerMessageCodec::EncodeAnswer(EOfflineResult::Refused, 0, TEXT("{}"), Cipher, Out);
				Res.set_content(Out.GetStd(), "text/html; charset=UTF-8");
				return;
			}
			WeakCore = Users[UserKey].Core;
			NextSeq = Users[UserKey].SessionSeq;
		}

		// The core runs on the game thread; this thread waits for its answer.
		struct FSlot
		{
			std::mutex Mutex;
			std::condition_variable Done;
			bool bDone = false;
			bool bOk = false;
			std::string Body;
			std::string Session;
		};
		auto Slot = std::make_shared<FSlot>();
		const FServerCipherKey Key = Cipher;
		auto Answer = [Slot, WeakCore, Key, Json, NextSeq]()
			{
				std::string Body;
				std::string Session;
				bool bOk = false;
				if (const std::shared_ptr<FOfflineServer> Locked = WeakCore.lock())
				{
					const FOfflineServerResult Result = Locked->Handle(Json);
					FString Out;
					bOk = ServerMessageCodec::EncodeAnswer(Result.Code, NextSeq, Result.Answer, Key, Out);
					Body = Out.GetStd();
					Session = Locked->GetSessionID().GetStd();
				}
				std::lock_guard<std::mutex> Lock(Slot->Mutex);
				Slot->bOk = bOk;
				Slot->Body = std::move(Body);
				Slot->Session = std::move(Session);
				Slot->bDone = true;
				Slot->Done.notify_all();
			};
		if (bCoreOnServerThread)
		{
			std::lock_guard<std::mutex> CoreLock(CoreMutex);
			Answer();
		}
		else
		{
			FGameThreadTaskQueue::Get().Enqueue(MoveTemp(Answer));
		}
		std::unique_lock<std::mutex> Wait(Slot->Mutex);
		if (!Slot->Done.wait_for(Wait, std::chrono::seconds(3), [&] { return Slot->bDone; }) || !Slot->bOk)
		{
			Res.status = 400;
			Res.set_content("bad request", "text/plain");
			return;
		}
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			++Applied;
			++Users[UserKey].SessionSeq;
			if (!Slot->Session.empty())
			{
				Sessions[Slot->Session] = UserKey;
			}
			Answered[Repeat] = Slot->Body;
		}
		if (Fault.Fault == EFault::DropAfterApply)
		{
			// Headers promise a body that never comes.
			Res.set_content_provider(Slot->Body.size() + 1, "text/html",
				[](size_t, size_t, httplib::DataSink&) { return false; });
			return;
		}
		Res.set_content(Slot->Body, "text/html; charset=UTF-8");
	}

	FServerCipherKey Cipher;
	FOfflineServerOptions Options;
	httplib::Server Server;
	std::thread Thread;
	int Port = -1;
	mutable std::mutex Mutex;
	// Held while a core answers or ticks.
	std::mutex CoreMutex;
	std::map<std::string, FUser> Users;
	std::string FirstUser;
	std::map<std::string, std::string> Sessions;
	std::deque<FScriptedFault> Faults;
	int Applied = 0;
	int Unrouted = 0;
	std::map<std::string, std::string> Answered;
};
