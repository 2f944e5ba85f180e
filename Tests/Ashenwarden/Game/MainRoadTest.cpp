// The main road end to end: the ashenwarden program itself, started twice on a fresh save folder
// with the embedded offline server, then twice with the same seed through the network proxy against
// the offline server's core on the loopback interface (started and stopped here). Both roads must
// log in (a new account, then straight in), play the story on their own, print their trace and save
// the record; and both must give the same trace and the same record, the clock-bound fields (when a
// stage was entered, how long it ran) excepted.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Ashenwarden/Game/QVRunEnd.h"
#include "Ashenwarden/Server/Offline/OfflineDatabase.h"
#include "Support/ContentFixture.h"
#include "Support/OfflineLoopbackFront.h"
#include "Support/TempDir.h"

extern char** environ;

namespace
{
	struct FProgramRun
	{
		int Status = -1;
		std::string Out;

		bool Has(const std::string& Text) const { return Out.find(Text) != std::string::npos; }
		// The lines that start with Prefix (after the two spaces of the report), in order.
		std::vector<std::string> Lines(const std::string& Prefix) const
		{
			std::vector<std::string> Found;
			size_t Start = 0;
			while (Start < Out.size())
			{
				size_t End = Out.find('\n', Start);
				End = End == std::string::npos ? Out.size() : End;
				const std::string Line = Out.substr(Start, End - Start);
				if (Line.rfind("  " + Prefix, 0) == 0)
				{
					Found.push_back(Line.substr(2 + Prefix.size()));
				}
				Start = End + 1;
			}
			return Found;
		}
		std::string Line(const std::string& Prefix) const
		{
			const std::vector<std::string> Found = Lines(Prefix);
			return Found.empty() ? std::string() : Found.front();
		}
	};

	// "stage 102 OccupationWar: entered at 6.4 s, 0 kills, gold +0, 26.0 s" without the times.
	std::string Timeless(const std::string& StageLine)
	{
		std::string Out = StageLine;
		if (const size_t At = Out.find("entered at "); At != std::string::npos)
		{
			const size_t Comma = Out.find(", ", At);
			Out.erase(At, Comma == std::string::npos ? std::string::npos : Comma + 2 - At);
		}
		if (const size_t Last = Out.rfind(", "); Last != std::string::npos && Out.size() > 2 && Out.compare(Out.size() - 2, 2, " s") == 0)
		{
			Out.erase(Last);
		}
		return Out;
	}

	// The client's half of the "record:" line ("client level 1, ...; server ...").
	std::string ClientRecord(const std::string& RecordLine)
	{
		const size_t Cut = RecordLine.find("; server ");
		return RecordLine.substr(0, Cut);
	}
	std::string ServerRecord(const std::string& RecordLine)
	{
		const size_t Cut = RecordLine.find("; server ");
		return Cut == std::string::npos ? std::string() : RecordLine.substr(Cut + 9);
	}

	class MainRoadTest : public FGameContentTest
	{
	protected:
		static constexpr const char* Seed = "20270101";
		static constexpr const char* Minutes = "2";

		void SetUp() override
		{
			FGameContentTest::SetUp();
			if (IsSkipped())
			{
				return;
			}
			OfflineSaved = AwTest::MakeTempDir("aw_mainroad_offline");
			OnlineSaved = AwTest::MakeTempDir("aw_mainroad_online");
		}

		void TearDown() override
		{
			AwTest::RemoveTempDir(OfflineSaved);
			AwTest::RemoveTempDir(OnlineSaved);
			FGameContentTest::TearDown();
		}

		// Runs the program to its end; meanwhile this thread runs the front's game-thread work.
		FProgramRun Run(const std::filesystem::path& Saved, const std::vector<std::string>& Extra, FOfflineLoopbackFront* Front)
		{
			FProgramRun Result;
			std::vector<std::string> Args = {AW_PROGRAM_FILE, "--root", AwTest::SourceRoot().string(), "--saved", Saved.string(),
				"--seed", Seed, "--minutes", Minutes};
			Args.insert(Args.end(), Extra.begin(), Extra.end());
			std::vector<char*> Argv;
			for (std::string& Arg : Args)
			{
				Argv.push_back(Arg.data());
			}
			Argv.push_back(nullptr);
			int Pipe[2];
			if (pipe(Pipe) != 0)
			{
				ADD_FAILURE() << "no pipe";
				return Result;
			}
			posix_spawn_file_actions_t Actions;
			posix_spawn_file_actions_init(&Actions);
			posix_spawn_file_actions_adddup2(&Actions, Pipe[1], STDOUT_FILENO);
			posix_spawn_file_actions_adddup2(&Actions, Pipe[1], STDERR_FILENO);
			posix_spawn_file_actions_addclose(&Actions, Pipe[0]);
			pid_t Child = -1;
			const int Spawned = posix_spawn(&Child, Argv[0], &Actions, nullptr, Argv.data(), environ);
			posix_spawn_file_actions_destroy(&Actions);
			close(Pipe[1]);
			if (Spawned != 0)
			{
				close(Pipe[0]);
				ADD_FAILURE() << "cannot start " << AW_PROGRAM_FILE;
				return Result;
			}
			std::atomic<bool> bRead = false;
			std::thread Reader([&] {
				char Buffer[4096];
				ssize_t N = 0;
				while ((N = read(Pipe[0], Buffer, sizeof(Buffer))) > 0)
				{
					Result.Out.append(Buffer, size_t(N));
				}
				bRead = true;
			});
			const auto Deadline = std::chrono::steady_clock::now() + std::chrono::minutes(4);
			while (!bRead && std::chrono::steady_clock::now() < Deadline)
			{
				if (Front)
				{
					FGameThreadTaskQueue::Get().ProcessTasks();
				}
				std::this_thread::sleep_for(std::chrono::microseconds(200));
			}
			if (!bRead)
			{
				kill(Child, SIGKILL);
				ADD_FAILURE() << "the program did not end in time";
			}
			Reader.join();
			close(Pipe[0]);
			int Status = 0;
			waitpid(Child, &Status, 0);
			Result.Status = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
			return Result;
		}

		// A road's two starts, each checked on its own.
		void ExpectRoad(const FProgramRun& First, const FProgramRun& Second)
		{
			ASSERT_EQ(First.Status, 0) << First.Out;
			ASSERT_EQ(Second.Status, 0) << Second.Out;
			EXPECT_TRUE(First.Has("new player: account created")) << First.Line("login:   ");
			EXPECT_FALSE(Second.Has("new player")) << Second.Line("login:   ");
			EXPECT_TRUE(First.Has("seed 20270101")) << First.Line("run:     ");
			const std::vector<std::string> Stages = First.Lines("stage:   ");
			ASSERT_GE(Stages.size(), 2u) << First.Out;
			EXPECT_EQ(Stages[0].rfind("stage 101 StoryStage", 0), 0u) << Stages[0];
			EXPECT_EQ(Stages[1].rfind("stage 102 OccupationWar", 0), 0u) << Stages[1];
			// The occupation war ran in the level (restarted in place) and its end went out as a
			// dungeon leave that the server answered.
			EXPECT_TRUE(Stages[1].find("; leave ") != std::string::npos &&
				(Stages[1].find("-> Victory") != std::string::npos || Stages[1].find("-> Defeat") != std::string::npos)) << Stages[1];
			for (const FProgramRun* Run : {&First, &Second})
			{
				EXPECT_TRUE(Run->Has("client saves written")) << Run->Line("run:     ");
				EXPECT_FALSE(Run->Has("still unanswered")) << Run->Line("run:     ");
				// Each stage's entry went out as the run went, and its line again in the report.
				size_t Entered = 0;
				for (const std::string& Line : Run->Lines("trace:   "))
				{
					Entered += Line.find(" entered at ") != std::string::npos && Line.find(", ") == std::string::npos ? 1 : 0;
				}
				EXPECT_EQ(Entered, Run->Lines("stage:   ").size()) << Run->Out;
			}
			// The second start goes on from the saved record: its first stage is the one the first
			// start's record ended on.
			const std::string Record = First.Line("record:  ");
			const size_t Last = Record.find("stages last ");
			ASSERT_NE(Last, std::string::npos) << Record;
			const std::string LastStage = Record.substr(Last + 12, Record.find(' ', Last + 12) - Last - 12);
			const std::vector<std::string> Resumed = Second.Lines("stage:   ");
			ASSERT_FALSE(Resumed.empty()) << Second.Out;
			EXPECT_EQ(Resumed[0].rfind("stage " + LastStage + " ", 0), 0u) << Resumed[0] << " after " << Record;
		}

		std::filesystem::path OfflineSaved;
		std::filesystem::path OnlineSaved;
	};

	TEST_F(MainRoadTest, OfflineThenOnlineGiveTheSameTraceAndRecord)
	{
		// Every start's clocks, the game's and the server's, begin at the same moments on both roads:
		// noon of today (UTC), then three minutes later, never across a day's reset.
		const FDateTime FirstStart = FDateTime::RealUtcNow().GetDate() + FTimespan::FromHours(12.0);
		const FDateTime SecondStart = FirstStart + FTimespan::FromMinutes(3.0);
		const auto Clock = [](const FDateTime& Start) { return std::vector<std::string>{"--clock", Start.ToIso8601().GetStd()}; };
		const FProgramRun OfflineFirst = Run(OfflineSaved, Clock(FirstStart), nullptr);
		const FProgramRun OfflineSecond = Run(OfflineSaved, Clock(SecondStart), nullptr);
		ASSERT_NO_FATAL_FAILURE(ExpectRoad(OfflineFirst, OfflineSecond));

		// The network road: the offline server's core behind HTTP on 127.0.0.1, the game's proxy
		// pointed at it with a test key and IV, both by settings. Each start meets a front started for
		// it (a server restarted between the two), over the same database store.
		FServerCipherKey Cipher;
		Cipher.Key = TEXT("31415926535897932384626433832795");
		Cipher.IV = TEXT("2718281828459045");
		FOfflineServerOptions Options;
		Options.Store = MakeShared<FOfflineMemoryStore>();
		Options.StartTime = FirstStart;
		auto Online = [&Cipher, &Clock](const FOfflineLoopbackFront& Front, const FDateTime& Start) {
			std::vector<std::string> Args = Clock(Start);
			const std::vector<std::string> Net = {"--ini", "Server:ServerProxy=Online", "--ini", "Server:Server_Korea=" + Front.GetUrl(),
				"--ini", "Server:CipherKey=" + Cipher.Key.GetStd(), "--ini", "Server:CipherIV=" + Cipher.IV.GetStd(),
				// Each answer in the frame that sent its request, as the in-process server answers.
				"--ini", "Server:bAnswerInSendingFrame=True"};
			Args.insert(Args.end(), Net.begin(), Net.end());
			return Args;
		};
		FProgramRun OnlineFirst;
		{
			FOfflineLoopbackFront Front(Cipher, Options);
			ASSERT_TRUE(Front.IsListening());
			OnlineFirst = Run(OnlineSaved, Online(Front, FirstStart), &Front);
			EXPECT_EQ(Front.GetNumUsers(), 1);
		}
		Options.StartTime = SecondStart;
		FOfflineLoopbackFront Front(Cipher, Options);
		ASSERT_TRUE(Front.IsListening());
		const FProgramRun OnlineSecond = Run(OnlineSaved, Online(Front, SecondStart), &Front);
		ASSERT_NO_FATAL_FAILURE(ExpectRoad(OnlineFirst, OnlineSecond));
		EXPECT_TRUE(OnlineFirst.Has("online proxy")) << OnlineFirst.Line("server:  ");
		EXPECT_EQ(Front.GetNumUsers(), 1) << "the second start logs in as the same guest";
		EXPECT_EQ(Front.GetUnrouted(), 0);

		// Both roads, start by start: the same stages with the same kinds, kills, gold and leaves,
		// and the same record on the client and on the server.
		for (const auto& [Offline, Network] : {std::pair<const FProgramRun*, const FProgramRun*>{&OfflineFirst, &OnlineFirst}, {&OfflineSecond, &OnlineSecond}})
		{
			const std::vector<std::string> A = Offline->Lines("stage:   ");
			const std::vector<std::string> B = Network->Lines("stage:   ");
			ASSERT_EQ(A.size(), B.size()) << Offline->Out << "\n----\n" << Network->Out;
			for (size_t I = 0; I < A.size(); ++I)
			{
				EXPECT_EQ(Timeless(A[I]), Timeless(B[I])) << "stage " << I;
			}
			EXPECT_EQ(ClientRecord(Offline->Line("record:  ")), ClientRecord(Network->Line("record:  ")));
		}
		const FOfflineServer* Core = Front.GetCore();
		ASSERT_TRUE(Core);
		EXPECT_EQ(ServerRecord(OfflineSecond.Line("record:  ")), FQVRunEnd::DescribeRecord(Core->GetRecord()).GetStd());
	}
}
