// Idle-sync round trips to the offline server, one after another: in process (the core alone)
// and over HTTP on loopback (a cpp-httplib client, the real codec both ways, the
// front handing each request to a thread that stands for the game thread). Reports the median
// and the 99th percentile of the round trip in microseconds.
#include <benchmark/benchmark.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "BenchManagers.h"
#include "Support/OfflineLoopbackFront.h"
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
		AwBench::FClientManagers Managers{true};
		FServerCipherKey Cipher;
		Cipher.Key = TEXT("01234567890123456789012345678901");
		Cipher.IV = TEXT("0123456789012345");
		FOfflineLoopbackFront Front(Cipher, MakeOptions());
		// The thread that runs the core from here on.
		std::atomic<bool> bStop = false;
		std::thread Game([&] {
			while (!bStop)
			{
				if (FGameThreadTaskQueue::Get().ProcessTasks() == 0)
				{
					std::this_thread::yield();
				}
			}
		});
		httplib::Client Http("127.0.0.1", Front.GetPort());
		Http.set_tcp_nodelay(true);
		int32 Seq = 0;
		// The account and the login through the front: later requests are routed by the session.
		for (const TCHAR* SignUpText : {TEXT("{\"action\": 1000, \"UserKey\": \"bench\", \"NickName\": \"Bench\"}"),
				 TEXT("{\"action\": 1010, \"UserKey\": \"bench\"}")})
		{
			FString SignUpMsg;
			ServerMessageCodec::EncodeRequest(SignUpText, Cipher, SignUpMsg);
			Http.Post("/Main.php", ServerMessageCodec::MakeFormBody(SignUpMsg, ++Seq, FDateTime(2027, 1, 4)).GetStd(),
				"application/x-www-form-urlencoded");
		}
		const FOfflineServer* Core = Front.GetCore(TEXT("bench"));
		FString Msg;
		ServerMessageCodec::EncodeRequest(WithSession(Core ? Core->GetSessionID() : FString()), Cipher, Msg);
		std::vector<double> Micros;
		int64 Failed = 0;
		for (auto _ : State)
		{
			const auto Start = std::chrono::steady_clock::now();
			const std::string Body = ServerMessageCodec::MakeFormBody(Msg, ++Seq, FDateTime(2027, 1, 4)).GetStd();
			const httplib::Result Res = Http.Post("/Main.php", Body, "application/x-www-form-urlencoded");
			FServerAnswer Answer;
			const bool bOk = Res && Res->status == 200 && ServerMessageCodec::DecodeAnswer(FString(Res->body), Cipher, Answer) && Answer.Errors == 0;
			Micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - Start).count());
			Failed += bOk ? 0 : 1;
		}
		bStop = true;
		Game.join();
		Report(State, Micros, Failed);
	}
	BENCHMARK(BM_SyncRoundTrip_Http)->UseRealTime();
}
