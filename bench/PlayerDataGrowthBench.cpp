// The recomputation of every figure the hero's status takes (the combat power included) for a grown
// player on the sample tables, as after a load: every growth getter reads its rows (goal: under
// 100 us).
#include <benchmark/benchmark.h>

#include "BenchManagers.h"
#include "BenchRecords.h"
#include "Support/SourceTree.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVPlayerStatusComponent.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVRecordServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Service/AnalyticsManager.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/Subsystem.h"

namespace
{
	void BM_GrownPlayerWholeStatRecomputation(benchmark::State& State)
	{
		if (!AwTest::HasGameContent())
		{
			State.SkipWithError("no sample content");
			return;
		}
		GLog->SetConsoleVerbosity(ELogVerbosity::Fatal);
		AwBench::FClientManagers Managers(true);
		UQVPlayerDataManager& PlayerData = *Managers.PlayerData;

		// The grown record with some of everything trained, worn and learnt.
		FGameData& Record = PlayerData.GetGameData();
		Record = AwBench::GrownPlayer();
		Record.PlayerInfo_.Money.Level = 250;
		TArray<int32>& Trained = Record.StatLevelInfo_.EnhanceLevel_;
		Trained.SetNum(int32(EEnhanceLevel::Max));
		for (int32 Kind = 1; Kind < int32(EEnhanceLevel::Max); ++Kind)
		{
			Trained[Kind] = 40 * Kind;
		}
		Record.EquipInfo_.Equip_WeaponItemID = 1010;
		UQVPlayerStatusComponent* Status = NewObject<UQVPlayerStatusComponent>();
		PlayerData.CharacterStatus_ = Status;

		FQVPlayerStats Stats;
		for (auto _ : State)
		{
			PlayerData.Calcul_PlayerStats(Stats);
			benchmark::DoNotOptimize(Stats.CombatPower);
		}
		State.counters["combat_power"] = double(Stats.CombatPower.GetInt64());
		Status->MarkAsGarbage();
	}
	BENCHMARK(BM_GrownPlayerWholeStatRecomputation)->Unit(benchmark::kMicrosecond);
}
