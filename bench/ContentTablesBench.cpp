// The imports that grow rows (advancement opponents to step 1500 with big-number health, advancement
// levels to 1500, the gold ladder to rank 5000) and the lookups the offline server and the battle
// make on them.
#include <benchmark/benchmark.h>

#include <string>

#include "Ashenwarden/Table/AdvancementPlayersTable.h"
#include "Ashenwarden/Table/AdvancementsInfoTable.h"
#include "Ashenwarden/Table/GoldStageInfosTable.h"
#include "Ashenwarden/Table/TableAssetLoader.h"
#include "Ashenwarden/Table/TestOpponentPlayersTable.h"

namespace
{
	// Writes a table file as text with one row per ID, both ends included. Extra is pasted after
	// the ID of every row, so it must start with a comma or be empty. If Last is below First, the
	// row list is empty.
	std::string TableText(const char* ClassName, int First, int Last, const char* Extra)
	{
		std::string Rows;
		for (int ID = First; ID <= Last; ++ID)
		{
			// Rows is empty only before the first row, so every later row is preceded by a comma
			// and none trails at the end.
			Rows += Rows.empty() ? "{\"nID\": " : ",{\"nID\": ";
			Rows += std::to_string(ID);
			Rows += Extra;
			Rows += "}";
		}
		return std::string("{ \"Class\": \"") + ClassName + "\", \"Rows\": [" + Rows + "] }";
	}

	template <typename T>
	T* ImportOnce(const std::string& Text)
	{
		// The report is dropped on return, so a failed import shows only as a null table or a null
		// cast.
		FTableImportReport Report;
		return Cast<T>(FTableAssetLoader::ImportText(FString(Text), TEXT("bench.json"), FName(TEXT("bench")), Report));
	}

	// Times the import together with the conversion of the text to FString. The text itself is
	// built once by the caller and stays out of the measurement.
	void ImportTable(benchmark::State& State, const std::string& Text)
	{
		for (auto _ : State)
		{
			FTableImportReport Report;
			UQVTableBase* Table = FTableAssetLoader::ImportText(FString(Text), TEXT("bench.json"), FName(TEXT("bench")), Report);
			benchmark::DoNotOptimize(Table);
			State.PauseTiming();
			// Each import creates a new table object; marking and collecting it every round keeps
			// grown tables from piling up, and the pause keeps that work out of the time.
			Table->MarkAsGarbage();
			FObjectSystem::CollectGarbage();
			State.ResumeTiming();
		}
	}

	void BM_ImportAdvancementPlayers(benchmark::State& State)
	{
		// The text holds only 10 rows; the import grows the rest, and that growth is what
		// dominates the rows handled.
		ImportTable(State, TableText("AdvancementPlayersTable", 1, 10,
			", \"HP\": \"2E6\", \"AttackPower\": \"5000\", \"MP\": \"500\", \"Accuracy\": \"200\", \"Dodge\": \"100\""));
	}
	BENCHMARK(BM_ImportAdvancementPlayers)->Unit(benchmark::kMillisecond);

	void BM_ImportAdvancementsInfo(benchmark::State& State)
	{
		ImportTable(State, TableText("AdvancementsInfoTable", 1, 10, ", \"OpenStage\": 150, \"Value\": 11"));
	}
	BENCHMARK(BM_ImportAdvancementsInfo)->Unit(benchmark::kMillisecond);

	void BM_ImportGoldLadder(benchmark::State& State)
	{
		ImportTable(State, TableText("GoldStageInfosTable", 1, 10, ", \"szTargetHp\": \"10000\", \"szRewardGold\": \"1E7\""));
	}
	BENCHMARK(BM_ImportGoldLadder)->Unit(benchmark::kMillisecond);

	void BM_GoldRankOfDamage(benchmark::State& State)
	{
		// The offline server's pick: the first rank whose running sum exceeds the damage.
		const UGoldStageInfosTable* Table = ImportOnce<UGoldStageInfosTable>(TableText("GoldStageInfosTable", 1, 10, ", \"szTargetHp\": \"10000\""));
		// Row 2500 is not in the text of 10 rows, so it exists only because the import grew the
		// ladder. Its sum puts the answer near the middle of 5000 ranks.
		const FBigInteger Damage = Table->FindRow(2500)->AccHp;
		for (auto _ : State)
		{
			int32 Rank = 0;
			for (const FGoldStageInfoRow* Row : Table->GetTableList())
			{
				// Strictly greater: damage equal to the sum of rank 2500 does not stop there, so
				// with rising sums the pick is 2501. If no sum exceeds the damage, Rank stays 0.
				if (Row->AccHp > Damage)
				{
					Rank = Row->ID;
					break;
				}
			}
			benchmark::DoNotOptimize(Rank);
		}
	}
	BENCHMARK(BM_GoldRankOfDamage)->Unit(benchmark::kMicrosecond);

	void BM_TestOpponentNearRank(benchmark::State& State)
	{
		const UTestOpponentPlayersTable* Table = ImportOnce<UTestOpponentPlayersTable>(TableText("TestOpponentPlayersTable", 1, 100, ", \"HP\": \"1E5\""));
		int32 Rank = 0;
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(Table->FindNearRank(Rank));
			// Steps 0, 37, 74, 111, 148, 185, 22 and so on. As 37 and 200 share no factor, all 200
			// values come up before one repeats, including 0 and those above the 100 ranks in the
			// text.
			Rank = (Rank + 37) % 200;
		}
	}
	BENCHMARK(BM_TestOpponentNearRank);

	void BM_MemoryOfGrownTables(benchmark::State& State)
	{
		for (auto _ : State)
		{
			const UAdvancementPlayersTable* Players = ImportOnce<UAdvancementPlayersTable>(TableText("AdvancementPlayersTable", 1, 10, ", \"HP\": \"2E6\", \"AttackPower\": \"5000\""));
			size_t Bytes = 0;
			for (const TPair<int32, FAdvancementPlayerRow>& Pair : Players->GetTables())
			{
				// An estimate from the elements in use, without spare container room. With two
				// blocks of health and one of attack power, the number part is (2 + 1 * 2) * 4 =
				// 16 bytes.
				Bytes += sizeof(Pair) + Pair.Value.Skills.Num() * sizeof(FSkillInfoRow) + Pair.Value.PlayerName.Len() +
					(Pair.Value.HP.getMagnitude().NumBlocks() + Pair.Value.AttackPower.getMagnitude().NumBlocks() * 2) * sizeof(uint32);
			}
			State.counters["AdvancementPlayersKiB"] = double(Bytes) / 1024.0;
			// Measures the health at step 1500, the last one grown, by the length of its decimal
			// text.
			State.counters["LargestHPDigits"] = double(Players->FindRow(1500)->HP.ToString().Len());
		}
	}
	// One iteration is enough, because the result lies in the counters and not in the time.
	BENCHMARK(BM_MemoryOfGrownTables)->Iterations(1)->Unit(benchmark::kMillisecond);
}
