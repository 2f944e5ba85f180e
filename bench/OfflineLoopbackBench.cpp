// Idle-sync round trips to the offline server, one after another: in process (the core alone),
// over HTTP on loopback (a cpp-httplib client, the real codec both ways, the front handing each
// request to a thread that stands for the game thread), and through the game's own HTTP client
// (libcurl behind FHttpModule) to the front and, for reference in the same run, to the scripted
// loopback server that answers without a core. Reports the median and the 99th percentile of the
// round trip in microseconds; the rate is the items per second.
#include <benchmark/benchmark.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "BenchManagers.h"
#include "Support/LoopbackGameServer.h"
#include "Support/OfflineLoopbackFront.h"
#include "Engine/Http/HttpModule.h"
#include "Engine/Core/Logging.h"

namespace
{
	const TCHAR* const IdleSync = TEXT("{\"action\": 2000, \"PlayerID\": \"111\", \"SessionID\": \"s\", \"step_seconds\": 180, "
		"\"monster_hunt\": \"1:45,2:30\", \"stage_id\": \"101\", \"add_exp\": \"1500\", \"add_money\": \"12000,30,0,2,0\"}");

	FOfflineServerOptions MakeOptions()
	{
		FOfflineServerOptions Options;
		Options.Store = MakeShared<FOfflineMemoryStore>();
		Options.StartTime = FDateTime(2027, 1, 4, 10, 0, 0);
		return Options;
	}

	void SignUp(FOfflineServer& Server)
	{
		Server.Handle(TEXT("{\"action\": 1000, \"UserKey\": \"bench\", \"NickName\": \"Bench\"}"));
		Server.Handle(TEXT("{\"action\": 1010, \"UserKey\": \"bench\"}"));
	}

	// The idle sync with the session of the login answer.
	FString WithSession(const FString& Session)
	{
		FString Text(IdleSync);
		return Text.Replace(TEXT("\"SessionID\": \"s\""), *(FString(TEXT("\"SessionID\": \"")) + Session + TEXT("\"")));
	}

	FServerCipherKey BenchCipher()
	{
		FServerCipherKey Cipher;
		Cipher.Key = TEXT("01234567890123456789012345678901");
		Cipher.IV = TEXT("0123456789012345");
		return Cipher;
	}

	// The front on the sample tables, a thread that stands for the game thread and runs the core, and
	// the bench player signed up and logged in through the front; Msg is the idle sync of its session.
	struct FFrontSession
	{
		AwBench::FClientManagers Managers{true};
		FServerCipherKey Cipher = BenchCipher();
		FOfflineLoopbackFront Front{Cipher, MakeOptions()};
		std::atomic<bool> bStop = false;
		std::thread Game;
		int32 Seq = 0;
		FString Msg;

		FFrontSession()
		{
			Game = std::thread([this] {
				while (!bStop)
				{
					if (FGameThreadTaskQueue::Get().ProcessTasks() == 0)
					{
						std::this_thread::yield();
					}
				}
			});
			// The account and the login through the front: later requests are routed by the session.
			httplib::Client SignUpHttp("127.0.0.1", Front.GetPort());
			for (const TCHAR* SignUpText : {TEXT("{\"action\": 1000, \"UserKey\": \"bench\", \"NickName\": \"Bench\"}"),
					 TEXT("{\"action\": 1010, \"UserKey\": \"bench\"}")})
			{
				FString SignUpMsg;
				ServerMessageCodec::EncodeRequest(SignUpText, Cipher, SignUpMsg);
				SignUpHttp.Post("/Main.php", ServerMessageCodec::MakeFormBody(SignUpMsg, ++Seq, FDateTime(2027, 1, 4)).GetStd(),
					"application/x-www-form-urlencoded");
			}
			const FOfflineServer* Core = Front.GetCore(TEXT("bench"));
			ServerMessageCodec::EncodeRequest(WithSession(Core ? Core->GetSessionID() : FString()), Cipher, Msg);
		}
		~FFrontSession()
		{
			bStop = true;
			Game.join();
		}
		FString NextBody() { return ServerMessageCodec::MakeFormBody(Msg, ++Seq, FDateTime(2027, 1, 4)); }
	};

	void Report(benchmark::State& State, std::vector<double>& Micros, int64 Failed)
	{
		std::sort(Micros.begin(), Micros.end());
		if (!Micros.empty())
		{
			State.counters["p50_us"] = Micros[Micros.size() / 2];
			State.counters["p99_us"] = Micros[std::min(Micros.size() - 1, Micros.size() * 99 / 100)];
		}
		State.counters["failed"] = double(Failed);
		State.SetItemsProcessed(State.iterations());
	}

	void BM_SyncRoundTrip_InProcess(benchmark::State& State)
	{
		GLog->SetConsoleVerbosity(ELogVerbosity::Fatal);
		AwBench::FClientManagers Managers{true};
		FOfflineServer Server(MakeOptions());
		SignUp(Server);
		const FString Sync = WithSession(Server.GetSessionID());
		std::vector<double> Micros;
		int64 Failed = 0;
		for (auto _ : State)
		{
			const auto Start = std::chrono::steady_clock::now();
			const FOfflineServerResult Result = Server.Handle(Sync);
			Micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - Start).count());
			Failed += Result.Code != 0 ? 1 : 0;
		}
		Report(State, Micros, Failed);
	}
	BENCHMARK(BM_SyncRoundTrip_InProcess)->UseRealTime();

	void BM_SyncRoundTrip_Http(benchmark::State& State)
	{
		GLog->SetConsoleVerbosity(ELogVerbosity::Fatal);
		FFrontSession Session;
		httplib::Client Http("127.0.0.1", Session.Front.GetPort());
		Http.set_tcp_nodelay(true);
		std::vector<double> Micros;
		int64 Failed = 0;
		for (auto _ : State)
		{
			const auto Start = std::chrono::steady_clock::now();
			const std::string Body = Session.NextBody().GetStd();
			const httplib::Result Res = Http.Post("/Main.php", Body, "application/x-www-form-urlencoded");
			FServerAnswer Answer;
			const bool bOk = Res && Res->status == 200 && ServerMessageCodec::DecodeAnswer(FString(Res->body), Session.Cipher, Answer) &&
				Answer.Errors == 0;
			Micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - Start).count());
			Failed += bOk ? 0 : 1;
		}
		Report(State, Micros, Failed);
	}
	BENCHMARK(BM_SyncRoundTrip_Http)->UseRealTime();

	// Sequential POSTs of Body (its "seq" made by MakeBody) through FHttpModule, timed one by one.
	template <typename FMakeBody>
	void GameHttpRoundTrips(benchmark::State& State, const FString& Url, FMakeBody&& MakeBody, const TFunction<bool(const FString&)>& Check)
	{
		FHttpModule& Http = FHttpModule::Get();
		Http.SetBackend(nullptr);
		std::vector<double> Micros;
		int64 Failed = 0;
		for (auto _ : State)
		{
			bool bDone = false;
			bool bOk = false;
			const auto Start = std::chrono::steady_clock::now();
			FHttpRequestRef Request = Http.CreateRequest();
			Request->SetURL(Url);
			Request->SetVerb(TEXT("POST"));
			Request->SetHeader(TEXT("Content-Type"), TEXT("application/x-www-form-urlencoded; charset=UTF-8"));
			Request->SetContentAsString(MakeBody());
			Request->SetTimeout(5.f);
			Request->OnProcessRequestComplete().BindLambda([&](FHttpRequestPtr, FHttpResponsePtr Response, bool bConnected)
				{
					bDone = true;
					bOk = bConnected && Response && Response->GetResponseCode() == 200 && Check(Response->GetContentAsString());
				});
			Request->ProcessRequest();
			while (!bDone)
			{
				Http.WaitForActivity(5);
				Http.Tick(0.f);
			}
			Micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - Start).count());
			Failed += bOk ? 0 : 1;
		}
		Report(State, Micros, Failed);
	}

	void BM_SyncRoundTrip_GameHttp_Front(benchmark::State& State)
	{
		GLog->SetConsoleVerbosity(ELogVerbosity::Fatal);
		FFrontSession Session;
		GameHttpRoundTrips(State, FString(Session.Front.GetUrl()), [&] { return Session.NextBody(); },
			[&](const FString& Body)
			{
				FServerAnswer Answer;
				return ServerMessageCodec::DecodeAnswer(Body, Session.Cipher, Answer) && Answer.Errors == 0;
			});
	}
	BENCHMARK(BM_SyncRoundTrip_GameHttp_Front)->UseRealTime();

	// The same request to the scripted server, which deciphers, records and answers "{}".
	void BM_SyncRoundTrip_GameHttp_Scripted(benchmark::State& State)
	{
		GLog->SetConsoleVerbosity(ELogVerbosity::Fatal);
		const FServerCipherKey Cipher = BenchCipher();
		FLoopbackGameServer Server(Cipher.Key.GetStd(), Cipher.IV.GetStd());
		FString Msg;
		ServerMessageCodec::EncodeRequest(WithSession(TEXT("s")), Cipher, Msg);
		int32 Seq = 0;
		GameHttpRoundTrips(State, FString(Server.GetUrl()),
			[&] { return ServerMessageCodec::MakeFormBody(Msg, ++Seq, FDateTime(2027, 1, 4)); },
			[&](const FString& Body)
			{
				FServerAnswer Answer;
				return ServerMessageCodec::DecodeAnswer(Body, Cipher, Answer) && Answer.Errors == 0;
			});
	}
	BENCHMARK(BM_SyncRoundTrip_GameHttp_Scripted)->UseRealTime();
}
