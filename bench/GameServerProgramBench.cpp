// Accepted idle syncs per second through ashenwarden-server itself on the loopback interface: the
// program is started once on a free port with a scratch database folder; every repetition signs up
// new accounts (one per client, fresh keys, so every request is new work and none is answered from
// the resend store), and each client then posts idle syncs one after another over a kept-alive
// connection (the real codec both ways). 1, 8 and 32 clients, with the 99th percentile of a
// request's time over all clients.
//
// Anchors measured in the same run with the same clients and a record of the same size: the same
// durable write alone (each client its own file: written, flushed, renamed, folder flushed), the
// group-commit anchor (every client appends to one log and one flush covers all waiting: the
// program's own way of writing, without its work on the record) and no write (the program
// answering a request that changes nothing, the mail list, from memory).
// AW_BENCH_SERVER_PROGRAM runs another build of the program (an earlier commit's) against this
// run's anchors, for figures side by side.
//
// The text of an account's record as the program writes it (a database the program wrote, read
// back): straight from the object's fields, as the store makes it, and through a JSON object, the
// way it was made before (the same bytes).
#include <benchmark/benchmark.h>

#include <httplib.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Ashenwarden/Server/ServerMessageCodec.h"
#include "Engine/Config/FileHelper.h"
#include "Engine/Config/GroupFlush.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonObjectConverter.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/SaveGame/SaveGameSystem.h"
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
		const std::filesystem::path& GetWork() const { return Work; }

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
			// AW_BENCH_SERVER_PROGRAM: another build of the program, measured side by side with this one's anchors.
			const char* const Other = std::getenv("AW_BENCH_SERVER_PROGRAM");
			std::vector<std::string> Args = {Other && *Other ? Other : AW_SERVER_PROGRAM_FILE, "--root", AwTest::SourceRoot().string(), "--data", (Work / "data").string(),
				"--port", "0", "--threads", "48", "--connections-per-address", "0", "--new-accounts-per-address", "0",
				"--ini", "Server:bAllowDeveloperRequests=True"};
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

	// Keys and sequence numbers are never reused across repetitions.
	std::atomic<int> NextClient{0};

	// One client: its own account, session and connection.
	struct FClient
	{
		httplib::Client Http;
		FServerCipherKey Codec = Cipher();
		int32 Seq = 0;
		FString Session;
		// A request the server answers from memory, writing nothing.
		FString MailList;

		explicit FClient(int Port) : Http("127.0.0.1", Port)
		{
			const int Number = NextClient++;
			Http.set_tcp_nodelay(true);
			Http.set_keep_alive(true);
			const FString UserKey = FString::Printf(TEXT("bench_%d_%d"), Number, int(getpid()));
			Post(FString::Printf(TEXT("{\"action\": 1000, \"UserKey\": \"%s\", \"NickName\": \"Bench%d\"}"), *UserKey, Number));
			FServerAnswer Login;
			Post(FString::Printf(TEXT("{\"action\": 1010, \"UserKey\": \"%s\"}"), *UserKey), &Login);
			Session = Login.Payload ? Login.Payload->GetStringField(TEXT("session_id")) : FString();
			FString Msg;
			ServerMessageCodec::EncodeRequest(FString::Printf(TEXT("{\"action\": 4000, \"SessionID\": \"%s\"}"), *Session), Codec, Msg);
			MailList = Msg;
		}
		// The next idle sync: a developer's batch, which claims no play time (the server clock's
		// budget pays no kill to a run this fast); the experience and gold still change the record,
		// so each sync is written, and each says something of its own (the time left on a buff), as
		// the game's do: the server applies one message once.
		FString NextSync() const
		{
			FString Msg;
			ServerMessageCodec::EncodeRequest(FString::Printf(TEXT("{\"action\": 2000, \"PlayerID\": \"111\", \"SessionID\": \"%s\", \"developer\": 1, "
				"\"step_seconds\": 0, \"monster_hunt\": \"1:3\", \"stage_id\": \"101\", \"add_exp\": \"10\", \"add_money\": \"20,0,0,0,0\", "
				"\"buff\": \"0,0,0,0,%d\"}"), *Session, Seq), Codec, Msg);
			return Msg;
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

	// Requests each client sends in one timed round.
	constexpr int PerRound = 16;

	// Runs Clients threads of PerRound calls of Call(client) per iteration; the rate of calls that
	// returned true, and the 99th percentile of a call's time over all of them.
	template <typename F>
	void RunRounds(benchmark::State& State, int Clients, F&& Call)
	{
		std::vector<double> Times;
		int64 Accepted = 0;
		int64 Failed = 0;
		double Seconds = 0.0;
		for (auto _ : State)
		{
			std::vector<std::vector<double>> Each(static_cast<size_t>(Clients));
			std::vector<int64> Good(static_cast<size_t>(Clients), 0);
			std::vector<std::thread> Threads;
			const auto Start = std::chrono::steady_clock::now();
			for (int C = 0; C < Clients; ++C)
			{
				Threads.emplace_back([&, C]
					{
						for (int I = 0; I < PerRound; ++I)
						{
							const auto Before = std::chrono::steady_clock::now();
							Good[size_t(C)] += Call(C) ? 1 : 0;
							Each[size_t(C)].push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - Before).count());
						}
					});
			}
			for (std::thread& Thread : Threads)
			{
				Thread.join();
			}
			const double Elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
			State.SetIterationTime(Elapsed);
			Seconds += Elapsed;
			for (int C = 0; C < Clients; ++C)
			{
				Times.insert(Times.end(), Each[size_t(C)].begin(), Each[size_t(C)].end());
				Accepted += Good[size_t(C)];
				Failed += PerRound - Good[size_t(C)];
			}
		}
		std::sort(Times.begin(), Times.end());
		State.counters["accepted_per_s"] = Seconds > 0.0 ? double(Accepted) / Seconds : 0.0;
		State.counters["failed"] = double(Failed);
		const auto Percentile = [&](size_t Part) { return Times.empty() ? 0.0 : 1000.0 * Times[std::min(Times.size() - 1, Times.size() * Part / 100)]; };
		State.counters["p50_ms"] = Percentile(50);
		State.counters["p99_ms"] = Percentile(99);
		State.SetItemsProcessed(Accepted);
	}

	// Each of the range's clients, one connection each, posts its own message of the kind Pick names
	// to the program in rounds.
	template <typename FPick>
	void PostFromClients(benchmark::State& State, FPick Pick)
	{
		const int Port = FServerProgram::Get().GetPort();
		if (Port <= 0)
		{
			State.SkipWithError("ashenwarden-server did not start");
			return;
		}
		const int Clients = int(State.range(0));
		std::vector<std::unique_ptr<FClient>> Each;
		for (int C = 0; C < Clients; ++C)
		{
			Each.push_back(std::make_unique<FClient>(Port));
		}
		RunRounds(State, Clients, [&](int C) { return Each[size_t(C)]->PostMsg(Pick(*Each[size_t(C)])); });
	}

	void BM_ServerProgram_IdleSync(benchmark::State& State)
	{
		PostFromClients(State, [](FClient& Client) { return Client.NextSync(); });
	}

	// The size of an account's record as the program writes it (a fresh account's, at least).
	size_t RecordBytes()
	{
		std::error_code Ignored;
		for (const auto& Entry : std::filesystem::recursive_directory_iterator(FServerProgram::Get().GetWork() / "data", Ignored))
		{
			if (Entry.path().extension() == ".sav" && Entry.is_regular_file(Ignored))
			{
				return size_t(Entry.file_size(Ignored));
			}
		}
		return 61 * 1024;
	}

	// A scratch folder beside the program's databases (the same disk).
	std::filesystem::path AnchorFolder(const char* Name)
	{
		const std::filesystem::path Folder = FServerProgram::Get().GetWork() / Name;
		std::filesystem::create_directories(Folder);
		return Folder;
	}

	void BM_Anchor_DurableWriteAlone(benchmark::State& State)
	{
		const std::string Record(RecordBytes(), 'x');
		const std::filesystem::path Folder = AnchorFolder("alone");
		RunRounds(State, int(State.range(0)), [&](int C)
			{ return FFileHelper::WriteFileAtomically(Record, FString((Folder / ("client" + std::to_string(C) + ".sav")).string())); });
	}

	// Appends to one log; a writer waits for a flush begun after its append (the server's own group
	// flush over the log's fdatasync).
	class FGroupLog
	{
	public:
		explicit FGroupLog(const std::filesystem::path& File)
		{
			Descriptor = ::open(File.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
		}
		~FGroupLog()
		{
			if (Descriptor >= 0)
			{
				::close(Descriptor);
			}
		}
		bool Append(const std::string& Record)
		{
			const off_t At = Offset.fetch_add(off_t(Record.size()));
			if (Descriptor < 0 || ::pwrite(Descriptor, Record.data(), Record.size(), At) != ssize_t(Record.size()))
			{
				return false;
			}
			return Flushes.Flush([this](FString*) { return ::fdatasync(Descriptor) == 0; }, nullptr);
		}

	private:
		int Descriptor = -1;
		std::atomic<off_t> Offset{0};
		FGroupFlush Flushes;
	};

	void BM_Anchor_GroupCommit(benchmark::State& State)
	{
		const std::string Record(RecordBytes(), 'x');
		FGroupLog Log(AnchorFolder("group") / "log");
		RunRounds(State, int(State.range(0)), [&](int) { return Log.Append(Record); });
	}

	void BM_Anchor_NoWrite(benchmark::State& State)
	{
		PostFromClients(State, [](FClient& Client) -> const FString& { return Client.MailList; });
	}

	// A database the program wrote, read back (null before its first checkpoint wrote one).
	USaveGame* WrittenDatabase()
	{
		std::error_code Ignored;
		for (const auto& Entry : std::filesystem::recursive_directory_iterator(FServerProgram::Get().GetWork() / "data", Ignored))
		{
			if (Entry.path().extension() == ".sav" && Entry.is_regular_file(Ignored))
			{
				FString Text;
				if (FFileHelper::LoadFileToString(Text, *FString(Entry.path().string())))
				{
					return FSaveGameSystem::SaveGameFromText(Text);
				}
			}
		}
		return nullptr;
	}

	template <typename FMake>
	void RecordText(benchmark::State& State, FMake Make)
	{
		// The program's own syncs leave databases behind.
		FServerProgram::Get();
		USaveGame* Database = nullptr;
		for (int Try = 0; Try < 100 && !Database; ++Try)
		{
			if (Try == 1)
			{
				FClient Client(FServerProgram::Get().GetPort());
				Client.PostMsg(Client.NextSync());
			}
			Database = WrittenDatabase();
			if (!Database)
			{
				std::this_thread::sleep_for(std::chrono::milliseconds(100));
			}
		}
		if (!Database)
		{
			State.SkipWithError("no database of the program's to read");
			return;
		}
		size_t Bytes = 0;
		for (auto _ : State)
		{
			const FString Text = Make(Database);
			Bytes = Text.GetStd().size();
			benchmark::DoNotOptimize(Text.GetStd().data());
		}
		State.SetBytesProcessed(int64(State.iterations()) * int64(Bytes));
		State.counters["record_bytes"] = double(Bytes);
		Database->MarkAsGarbage();
		FObjectSystem::CollectGarbage();
	}

	void BM_RecordText_Straight(benchmark::State& State)
	{
		RecordText(State, [](const USaveGame* Database) { return FSaveGameSystem::SaveGameToText(Database); });
	}

	void BM_RecordText_ThroughJsonObject(benchmark::State& State)
	{
		RecordText(State, [](const USaveGame* Database)
			{
				TSharedPtr<FJsonObject> Document = MakeShared<FJsonObject>();
				Document->SetNumberField(TEXT("format"), FSaveGameSystem::FormatVersion);
				Document->SetStringField(TEXT("class"), Database->GetClass()->GetName());
				Document->SetObjectField(TEXT("fields"), FJsonObjectConverter::ObjectToJsonObject(Database));
				FString Text = FJsonSerializer::ToPrettyString(Document);
				Text.AppendChar('\n');
				return Text;
			});
	}

	void Clients(benchmark::internal::Benchmark* Bench)
	{
		Bench->ArgName("clients")->Arg(1)->Arg(8)->Arg(32)->UseManualTime();
	}
	BENCHMARK(BM_ServerProgram_IdleSync)->Apply(Clients);
	BENCHMARK(BM_Anchor_DurableWriteAlone)->Apply(Clients);
	BENCHMARK(BM_Anchor_GroupCommit)->Apply(Clients);
	BENCHMARK(BM_Anchor_NoWrite)->Apply(Clients);
	BENCHMARK(BM_RecordText_Straight)->Unit(benchmark::kMicrosecond);
	BENCHMARK(BM_RecordText_ThroughJsonObject)->Unit(benchmark::kMicrosecond);
}
