// The offline server in process, one request at a time, on the sample content: the database in
// memory (the server's own cost) and, beside it, on disk through the atomic save layer (each
// accepted request is written and flushed before its answer).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchManagers.h"
#include "Support/TempDir.h"
#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Engine/Config/Paths.h"
#include "Engine/Core/Logging.h"

namespace
{
	// The step_seconds of 180 is the same stretch that BM_IdleSync ticks the server clock before
	// each send. Change the two together, or the request claims more or less time than the clock
	// has passed.
	const TCHAR* const IdleSync180 = TEXT("{\"action\": 2000, \"PlayerID\": \"111\", \"SessionID\": \"s\", \"step_seconds\": 180, "
		"\"monster_hunt\": \"101:45,102:30\", \"stage_id\": \"101\", \"open_offline_stage_id\": \"101\", \"auto_skill_on\": \"1\", "
		"\"add_exp\": \"1500\", \"add_money\": \"12000,30,0,2,0\", \"add_expendable\": \"3001:1\", \"buff\": \"120,0,60,0,0\"}");

	// A signed-up and logged-in server over the store that bFiles picks. Members are built in
	// declaration order and destroyed in reverse, so Managers exists before the constructor body
	// makes the server and outlives it. Dir stays empty in memory mode, which is how the
	// destructor tells the modes apart.
	struct FServerFixture
	{
		explicit FServerFixture(bool bFiles)
		{
			GLog->SetConsoleVerbosity(ELogVerbosity::Fatal);
			if (bFiles)
			{
				// The saved directory is redirected before the file store and the server are made,
				// so that what they put under it lands in the temporary directory.
				Dir = AwTest::MakeTempDir("aw_offline_bench");
				FPaths::SetProjectSavedDir(FString(Dir.string()));
			}
			FOfflineServerOptions Options;
			if (bFiles)
			{
				Options.Store = MakeShared<FOfflineFileStore>();
			}
			else
			{
				Options.Store = MakeShared<FOfflineMemoryStore>();
			}
			// A fixed start keeps the server's clock independent of the day the benchmark is run.
			Options.StartTime = FDateTime(2027, 1, 4, 10, 0, 0);
			Server = MakeUnique<FOfflineServer>(Options);
			// Sign-up (1000) has to come before login (1010), since both name the same UserKey.
			Server->Handle(TEXT("{\"action\": 1000, \"UserKey\": \"bench\", \"NickName\": \"Bench\"}"));
			Server->Handle(TEXT("{\"action\": 1010, \"UserKey\": \"bench\"}"));
			// The tickets are written straight into the record and never topped up, so the stock
			// has to last through all the iterations of BM_DungeonEnterLeave.
			Server->MutableRecord().PlayerInfo_.Money.SetMoney(EMoneyKind::TICKET_GOLD_DUNGEON, QVUnitCount(int64(1000000000)));
		}
		~FServerFixture()
		{
			// The server goes first, while its directory still exists; only then are the roots put
			// back and the directory removed.
			Server.reset();
			if (!Dir.empty())
			{
				FPaths::ResetRoots();
				AwTest::RemoveTempDir(Dir);
			}
		}
		AwBench::FClientManagers Managers{true};
		std::filesystem::path Dir;
		TUniquePtr<FOfflineServer> Server;
	};

	// TickSeconds moves the server clock before each round, as play does between idle syncs.
	void Run(benchmark::State& State, FOfflineServer& Server, const TArray<FString>& Requests, float TickSeconds = 0.0f)
	{
		// A refused request does not stop the run, it only raises this count. A result with
		// "failed" above zero has timed refusals as well as real work.
		int64 Failed = 0;
		for (auto _ : State)
		{
			if (TickSeconds > 0.0f)
			{
				Server.Tick(TickSeconds);
			}
			for (const FString& Request : Requests)
			{
				const FOfflineServerResult Result = Server.Handle(Request);
				Failed += Result.Code != 0 ? 1 : 0;
				benchmark::DoNotOptimize(Result.Answer);
			}
		}
		// The rate counts requests, not rounds: 1000 iterations over two requests give 2000 items.
		State.SetItemsProcessed(State.iterations() * Requests.Num());
		State.counters["failed"] = double(Failed);
	}

	void BM_IdleSync(benchmark::State& State)
	{
		// The "file" argument selects the store: 0 is memory, 1 is disk. The benchmarks below read
		// it the same way.
		FServerFixture Fixture(State.range(0) != 0);
		Run(State, *Fixture.Server, {FString(IdleSync180)}, 180.0f);
	}
	BENCHMARK(BM_IdleSync)->ArgName("file")->Arg(0)->Arg(1);

	void BM_MailList(benchmark::State& State)
	{
		FServerFixture Fixture(State.range(0) != 0);
		for (int32 I = 0; I < 10; ++I)
		{
			FMailInfo Mail;
			Mail.MailTitle_ = TEXT("Gift");
			Mail.send_Date_ = FDateTime(2027, 1, 4);
			Mail.Item_List_.Add(FItemCount(3001, QVUnitCount(int64(5))));
			Fixture.Server->AddMail(Mail);
		}
		Run(State, *Fixture.Server, {FString(TEXT("{\"action\": 4000, \"check_time\": \"\"}"))});
	}
	BENCHMARK(BM_MailList)->ArgName("file")->Arg(0)->Arg(1);

	void BM_RankingList(benchmark::State& State)
	{
		FServerFixture Fixture(State.range(0) != 0);
		Run(State, *Fixture.Server, {FString(TEXT("{\"action\": 5000, \"type\": 5}"))});
	}
	BENCHMARK(BM_RankingList)->ArgName("file")->Arg(0)->Arg(1);

	// A 30-item weapon summon, paid from a large balance.
	void BM_Summon30(benchmark::State& State)
	{
		FServerFixture Fixture(State.range(0) != 0);
		// Set once before the loop, so this balance must cover every summon of the run; running
		// dry would show up in "failed".
		Fixture.Server->MutableRecord().PlayerInfo_.Money.SetMoney(EMoneyKind::SAPPHIRE, QVUnitCount(int64(4000000000000LL)));
		Run(State, *Fixture.Server, {FString(TEXT("{\"action\": 2300, \"kind\": \"1\", \"summon_kind\": \"1\"}"))});
	}
	BENCHMARK(BM_Summon30)->ArgName("file")->Arg(0)->Arg(1);

	// One enter and one leave of the gold dungeon (stage 400000) per iteration (two requests).
	void BM_DungeonEnterLeave(benchmark::State& State)
	{
		FServerFixture Fixture(State.range(0) != 0);
		// The order matters: the enter request comes first, and the leave names the same type and
		// id.
		Run(State, *Fixture.Server, {FString(TEXT("{\"action\": 2700, \"type\": 3, \"id\": 400000, \"content_setting\": \"0,0,0\"}")),
			FString(TEXT("{\"action\": 2710, \"type\": 3, \"id\": 400000, \"victory\": 1, \"total_damage\": \"1234567\"}"))});
	}
	BENCHMARK(BM_DungeonEnterLeave)->ArgName("file")->Arg(0)->Arg(1);

	// The fixture has already logged this account in, so each round times a repeated login and not
	// the making of an account.
	void BM_Login(benchmark::State& State)
	{
		FServerFixture Fixture(State.range(0) != 0);
		Run(State, *Fixture.Server, {FString(TEXT("{\"action\": 1010, \"UserKey\": \"bench\"}"))});
	}
	BENCHMARK(BM_Login)->ArgName("file")->Arg(0)->Arg(1);
}
