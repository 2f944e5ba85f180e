// The player's level and figures on their hot paths: one experience grant worth 100 level-ups with
// listeners bound to every event it fires (goal: under 200 us), and the recomputation of every figure
// the hero's status takes, combat power included (goal: under 100 us).
#include <benchmark/benchmark.h>

#include "BenchManagers.h"

#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVPlayerStatusComponent.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVRecordServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Service/AnalyticsManager.h"
#include "Engine/Framework/Subsystem.h"
#include "Engine/Platform/EngineEventLog.h"

namespace
{
	using FClientPlayer = AwBench::FClientManagers;

	void BM_AddExp100Levels(benchmark::State& State)
	{
		FClientPlayer Player{true};
		if (!Player.PlayerData)
		{
			State.SkipWithError("no player data manager");
			return;
		}
		UQVPlayerDataManager& PlayerData = *Player.PlayerData;
		int64 Fired = 0;
		PlayerData.OnLevelChanged.AddLambda([&] { ++Fired; });
		PlayerData.OnMoneyChanged.AddLambda([&](EMoneyKind) { ++Fired; });
		PlayerData.OnSkillPointChanged.AddLambda([&](int64) { ++Fired; });
		PlayerData.OnSkillPointUpdated.AddLambda([&] { ++Fired; });
		FMoneyInfo& Money = PlayerData.GetGameData().PlayerInfo_.Money;
		// Levels 1 to 100 need 1,108,650 together.
		const FBigInteger Grant(1108650);
		for (auto _ : State)
		{
			Money.Level = 1;
			Money.Exp = FBigInteger();
			benchmark::DoNotOptimize(PlayerData.AddExp(Grant, false));
		}
		if (Money.Level != 101)
		{
			State.SkipWithError("the grant did not pay for 100 levels");
		}
		State.counters["events"] = benchmark::Counter(double(Fired) / double(State.iterations()));
		FEngineEventLog::Get().Clear();
	}
	BENCHMARK(BM_AddExp100Levels)->Unit(benchmark::kMicrosecond);

	// Every figure the hero's status takes, and the combat power from them, with the hero's status
	// component bound.
	void BM_WholeStatRecomputation(benchmark::State& State)
	{
		FClientPlayer Player{true};
		UQVPlayerStatusComponent* Status = NewObject<UQVPlayerStatusComponent>();
		Player.PlayerData->CharacterStatus_ = Status;
		Player.PlayerData->GetGameData().PlayerInfo_.Money.Level = 250;
		FQVPlayerStats Stats;
		for (auto _ : State)
		{
			Player.PlayerData->Calcul_PlayerStats(Stats);
			benchmark::DoNotOptimize(Stats.CombatPower);
		}
		Status->MarkAsGarbage();
	}
	BENCHMARK(BM_WholeStatRecomputation)->Unit(benchmark::kMicrosecond);
}
