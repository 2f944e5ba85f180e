// Requests per second through ashenwarden-server itself on the loopback interface: the program is
// started once on a free port with a scratch database folder, every client thread signs up an
// account of its own and then posts idle syncs one after another over a kept-alive connection
// (the real codec both ways). One client and eight; the rate is the requests answered per second
// by all clients together.
#include <benchmark/benchmark.h>

#include <httplib.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Ashenwarden/Server/ServerMessageCodec.h"
#include "Engine/Json/JsonObject.h"
#include "Support/SourceTree.h"
#include "Support/TempDir.h"

extern char** environ;

namespace
{
	const char* const Key = "01234567890123456789012345678901";
	const char* const IV = "0123456789012345";

	FServerCipherKey Cipher()
	{
		FServerCipherKey Made;
		Made.Key = Key;
		Made.IV = IV;
		return Made;
	}

	// The server program for the whole run.
	class FServerProgram
	{
	public:
		static FServerProgram& Get()
		{
			static FServerProgram Program;
			return Program;
		}
		int GetPort() const { return Port; }

		~FServerProgram()
		{
			if (Pid > 0)
			{
				kill(Pid, SIGTERM);
				for (int I = 0; I < 300 && waitpid(Pid, nullptr, WNOHANG) != Pid; ++I)
				{
					std::this_thread::sleep_for(std::chrono::milliseconds(50));
				}
			}
			AwTest::RemoveTempDir(Work);
		}

	private:
		FServerProgram()
		{
			Work = AwTest::MakeTempDir("aw_server_bench");
			const std::filesystem::path Out = Work / "server.out";
			std::vector<std::string> Args = {AW_SERVER_PROGRAM_FILE, "--root", AwTest::SourceRoot().string(), "--data", (Work / "data").string(),
				"--port", "0", "--threads", "16", "--connections-per-address", "0", "--new-accounts-per-address", "0"};
			std::vector<char*> Argv;
			for (std::string& Arg : Args)
			{
				Argv.push_back(Arg.data());
			}
			Argv.push_back(nullptr);
			std::vector<std::string> Env = {std::string("AW_GAME_SERVER_CIPHERKEY=") + Key, std::string("AW_GAME_SERVER_CIPHERIV=") + IV};
			for (char** At = environ; *At; ++At)
			{
				Env.push_back(*At);
			}
			std::vector<char*> Envp;
			for (std::string& Entry : Env)
			{
				Envp.push_back(Entry.data());
			}
			Envp.push_back(nullptr);
			posix_spawn_file_actions_t Actions;
			posix_spawn_file_actions_init(&Actions);
			posix_spawn_file_actions_addopen(&Actions, STDOUT_FILENO, Out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
			posix_spawn_file_actions_adddup2(&Actions, STDOUT_FILENO, STDERR_FILENO);
			if (posix_spawn(&Pid, Argv[0], &Actions, nullptr, Argv.data(), Envp.data()) != 0)
			{
				Pid = -1;
			}
			posix_spawn_file_actions_destroy(&Actions);
			for (int I = 0; I < 600 && Pid > 0 && Port == 0; ++I)
			{
				std::this_thread::sleep_for(std::chrono::milliseconds(50));
				std::ifstream In(Out);
				std::stringstream Text;
				Text << In.rdbuf();
				std::smatch Match;
				const std::string All = Text.str();
				if (std::regex_search(All, Match, std::regex("  port: +([0-9]+)")))
				{
					Port = std::stoi(Match[1]);
				}
			}
		}

		std::filesystem::path Work;
		pid_t Pid = -1;
		int Port = 0;
	};

	// One client: its own account, session and connection.
	struct FClient
	{
		httplib::Client Http;
		FServerCipherKey Codec = Cipher();
		int32 Seq = 0;
		FString Sync;

		explicit FClient(int Port, int Number) : Http("127.0.0.1", Port)
		{
			Http.set_tcp_nodelay(true);
			Http.set_keep_alive(true);
			const FString UserKey = FString::Printf(TEXT("bench_%d_%d"), Number, int(getpid()));
			Post(FString::Printf(TEXT("{\"action\": 1000, \"UserKey\": \"%s\", \"NickName\": \"Bench%d\"}"), *UserKey, Number));
			FServerAnswer Login;
			Post(FString::Printf(TEXT("{\"action\": 1010, \"UserKey\": \"%s\"}"), *UserKey), &Login);
			const FString Session = Login.Payload ? Login.Payload->GetStringField(TEXT("session_id")) : FString();
			FString Msg;
			ServerMessageCodec::EncodeRequest(FString::Printf(TEXT("{\"action\": 2000, \"PlayerID\": \"111\", \"SessionID\": \"%s\", "
				"\"step_seconds\": 180, \"monster_hunt\": \"1:3\", \"stage_id\": \"101\", \"add_exp\": \"10\", \"add_money\": \"20,0,0,0,0\"}"),
				*Session), Codec, Msg);
			Sync = Msg;
		}
		bool Post(const FString& Json, FServerAnswer* Out = nullptr)
		{
			FString Msg;
			ServerMessageCodec::EncodeRequest(Json, Codec, Msg);
			return PostMsg(Msg, Out);
		}
		bool PostMsg(const FString& Msg, FServerAnswer* Out = nullptr)
		{
			const std::string Body = ServerMessageCodec::MakeFormBody(Msg, ++Seq, FDateTime(2027, 1, 4)).GetStd();
			const httplib::Result Res = Http.Post("/Main.php", Body, "application/x-www-form-urlencoded; charset=UTF-8");
			FServerAnswer Answer;
			const bool bOk = Res && Res->status == 200 && ServerMessageCodec::DecodeAnswer(FString(Res->body), Codec, Answer) && Answer.Errors == 0;
			if (Out)
			{
				*Out = Answer;
			}
			return bOk;
		}
	};

	void BM_ServerProgram_IdleSync(benchmark::State& State)
	{
		const int Port = FServerProgram::Get().GetPort();
		if (Port <= 0)
		{
			State.SkipWithError("ashenwarden-server did not start");
			return;
		}
		FClient Client(Port, State.thread_index());
		int64 Failed = 0;
		for (auto _ : State)
		{
			Failed += Client.PostMsg(Client.Sync) ? 0 : 1;
		}
		State.counters["failed"] = double(Failed);
		State.SetItemsProcessed(State.iterations());
	}
	BENCHMARK(BM_ServerProgram_IdleSync)->UseRealTime()->Threads(1)->Threads(8);
}
