// The player data's hot paths against references measured in the same run:
// - keeping the batch an idle sync carried (goal: at most one copy of a full batch),
// - folding a kept 180-kill batch back after a failed sync (goal: at most BM_BattleSyncPeriod),
// - Money_AddCount(GOLD) with one listener (goal: at most 4x FMoneyInfo::AddMoney),
// - a Process frame with nothing due, red dots excluded (goal: under 1 us).
#include <benchmark/benchmark.h>

#include "BenchManagers.h"

#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Service/AnalyticsManager.h"
#include "BenchRecords.h"
#include "Engine/Framework/Subsystem.h"

namespace
{
	FBattleSyncData FullBatch()
	{
		FBattleSyncData Batch;
		AwBench::RecordPeriod(Batch, AwBench::FPeriodItems());
		return Batch;
	}

	// ---- References ------------------------------------------------------------------------------

	void BM_CopyGrownPlayer(benchmark::State& State)
	{
		const FGameData Player = AwBench::GrownPlayer();
		for (auto _ : State)
		{
			FGameData Copy = Player;
			benchmark::DoNotOptimize(Copy.SoulInfos_.Num());
		}
	}
	BENCHMARK(BM_CopyGrownPlayer);

	void BM_CopyFullBatch(benchmark::State& State)
	{
		const FBattleSyncData Batch = FullBatch();
		for (auto _ : State)
		{
			FBattleSyncData Copy = Batch;
			benchmark::DoNotOptimize(Copy.KillMonsterInfo.Num());
		}
	}
	BENCHMARK(BM_CopyFullBatch);

	void BM_BattleSyncPeriod(benchmark::State& State) { AwBench::RunBattleSyncPeriod(State); }
	BENCHMARK(BM_BattleSyncPeriod);

	// ---- The kept batch --------------------------------------------------------------------------

	// Keeping a full batch, then folding it back with nothing gathered meanwhile (which returns it
	// to the gathering slot, so the next keep finds the same state).
	void BM_KeepSentBatchThenFoldBackNothing(benchmark::State& State)
	{
		FIdleSyncBatches Batches;
		Batches.Batch() = FullBatch();
		for (auto _ : State)
		{
			Batches.KeepSent();
			Batches.FoldKeptBack();
			benchmark::DoNotOptimize(Batches.Batch().KillMonsterInfo.Num());
		}
	}
	BENCHMARK(BM_KeepSentBatchThenFoldBackNothing);

	// A failed sync: the kept 180-kill batch folds back under the few kills made while it was out;
	// then the next send keeps it again and a few more kills come.
	void BM_FoldKeptBatchBack(benchmark::State& State)
	{
		const AwBench::FPeriodItems Items;
		FIdleSyncBatches Batches;
		Batches.Batch() = FullBatch();
		Batches.KeepSent();
		for (auto _ : State)
		{
			AwBench::RecordPeriod(Batches.Batch(), Items, 5);
			Batches.FoldKeptBack();
			Batches.KeepSent();
			benchmark::DoNotOptimize(Batches.Kept());
		}
	}
	BENCHMARK(BM_FoldKeptBatchBack);

	// The worst case: a whole second period gathered while the first was out (the set-up of each
	// round is not timed).
	void BM_FoldKeptBatchBackUnderAFullOne(benchmark::State& State)
	{
		const FBattleSyncData Full = FullBatch();
		FIdleSyncBatches Batches;
		for (auto _ : State)
		{
			State.PauseTiming();
			Batches.DropKept();
			Batches.Batch() = Full;
			Batches.KeepSent();
			Batches.Batch() = Full;
			State.ResumeTiming();
			Batches.FoldKeptBack();
			benchmark::DoNotOptimize(Batches.Batch().KillMonsterInfo.Num());
		}
	}
	BENCHMARK(BM_FoldKeptBatchBackUnderAFullOne);

	// ---- The player data with its managers -------------------------------------------------------

	using FManagers = AwBench::FClientManagers;

	void BM_FMoneyInfo_AddMoney(benchmark::State& State)
	{
		FMoneyInfo Money;
		Money.SetMoney(EMoneyKind::GOLD, QVUnitCount(1000));
		const QVUnitCount Gold(1234567);
		for (auto _ : State)
		{
			Money.AddMoney(EMoneyKind::GOLD, Gold);
			benchmark::DoNotOptimize(Money.MoneyKindCount_.Num());
		}
	}
	BENCHMARK(BM_FMoneyInfo_AddMoney);

	void RunMoneyAddCountGold(benchmark::State& State, bool bAnalytics)
	{
		FManagers Managers{true};
		if (!Managers.PlayerData || (!bAnalytics && !Managers.Analytics))
		{
			State.SkipWithError("no player data or analytics manager");
			return;
		}
		if (!bAnalytics)
		{
			Managers.Analytics->Deinitialize();
		}
		int64 Heard = 0;
		Managers.PlayerData->OnMoneyChanged.AddLambda([&Heard](EMoneyKind) { ++Heard; });
		const QVUnitCount Gold(1234567);
		const FString Reason(TEXT("hunt"));
		Managers.PlayerData->Money_SetCount(EMoneyKind::GOLD, QVUnitCount(1000), Reason);
		for (auto _ : State)
		{
			Managers.PlayerData->Money_AddCount(EMoneyKind::GOLD, Gold, Reason);
		}
		benchmark::DoNotOptimize(Heard);
	}

	void BM_MoneyAddCountGoldOneListener(benchmark::State& State) { RunMoneyAddCountGold(State, true); }
	BENCHMARK(BM_MoneyAddCountGoldOneListener);

	// The same without the analytics manager, whose stand-in files every earning as its own entry:
	// the part of the figure the money operation itself costs.
	void BM_MoneyAddCountGoldOneListenerNoAnalytics(benchmark::State& State) { RunMoneyAddCountGold(State, false); }
	BENCHMARK(BM_MoneyAddCountGoldOneListenerNoAnalytics);

	// A frame of 1/60 s with nothing due: no minute closes and the idle sync is far off.
	void BM_ProcessFrameNothingDue(benchmark::State& State)
	{
		FManagers Managers{true};
		Managers.Client->bInitUIData = true;
		if (!Managers.PlayerData)
		{
			State.SkipWithError("no player data manager");
			return;
		}
		UQVPlayerDataManager& PlayerData = *Managers.PlayerData;
		for (auto _ : State)
		{
			PlayerData.PlayTimeDt_ = 1.0f;
			PlayerData.MinuteDt_ = 1.0f;
			PlayerData.NextIdleSyncTime_ = 100.0f;
			PlayerData.Process(1.0f / 60.0f, false);
		}
		benchmark::DoNotOptimize(PlayerData.LastIdleSyncSendTime_);
	}
	BENCHMARK(BM_ProcessFrameNothingDue);
}
