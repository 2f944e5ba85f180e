// The player data's state on its hot paths: ranking a received list of 1,000 players (the ranking
// answer's sort and ranks), against sorting the same scores as plain int64 in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <random>

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Engine/Object/Object.h"

namespace
{
	constexpr int32 RankedPlayers = 1000;

	// Scores of a ranking page: seeded, with about one score in ten shared by several players.
	TArray<int64> Scores()
	{
		std::mt19937 Random(20260301);
		std::uniform_int_distribution<int64> Score(0, 5000000);
		TArray<int64> Out;
		for (int32 Index = 0; Index < RankedPlayers; ++Index)
		{
			Out.Add(Index % 10 == 9 ? Out[Index - 1 - int32(Random() % 8)] : Score(Random));
		}
		return Out;
	}

	void BM_UpdateRankingData(benchmark::State& State)
	{
		UQVPlayerDataManager* PlayerData = NewObject<UQVPlayerDataManager>();
		TArray<FRankInfo> Received;
		const TArray<int64> Values = Scores();
		for (int32 Index = 0; Index < Values.Num(); ++Index)
		{
			FRankInfo Info;
			Info.PlayerID = 100000 + Index;
			Info.Score = QVUnitCount(Values[Index]);
			Info.NickName = FString::Printf(TEXT("Player%d"), Index);
			Received.Add(Info);
		}
		TArray<FRankInfo>& List = PlayerData->GetRankingList_ContainerRef(ERankContent::PVP_Weekly).RankList;
		for (auto _ : State)
		{
			State.PauseTiming();
			List = Received;
			State.ResumeTiming();
			PlayerData->Update_RankingData(ERankContent::PVP_Weekly);
			benchmark::DoNotOptimize(List.GetData());
		}
		State.SetItemsProcessed(State.iterations() * RankedPlayers);
		PlayerData->MarkAsGarbage();
	}
	BENCHMARK(BM_UpdateRankingData);

	// The reference: the same scores as int64, sorted highest first.
	void BM_SortScoresInt64(benchmark::State& State)
	{
		const TArray<int64> Values = Scores();
		TArray<int64> List;
		for (auto _ : State)
		{
			State.PauseTiming();
			List = Values;
			State.ResumeTiming();
			std::sort(List.GetData(), List.GetData() + List.Num(), std::greater<int64>());
			benchmark::DoNotOptimize(List.GetData());
		}
		State.SetItemsProcessed(State.iterations() * RankedPlayers);
	}
	BENCHMARK(BM_SortScoresInt64);
}
