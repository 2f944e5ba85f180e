// The item and shop tables: the limited-time import that generates offers up to the ceilings, the
// category walk over the items table, a grade pick from a summon chance row and a product lookup
// that falls back to the event products.
#include <benchmark/benchmark.h>

#include <string>

#include "Ashenwarden/Table/EventShopTables.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/LimitedTimeProductTable.h"
#include "Ashenwarden/Table/SummonTables.h"
#include "Ashenwarden/Table/TableAssetLoader.h"

namespace
{
	// Wraps bare rows in the table's JSON envelope and imports them. ClassName has to name T or a
	// class derived from it, since Cast gives null for an object of another class. Report is local
	// and dropped, so the returned pointer is all a caller learns about the import.
	template <typename T>
	T* ImportOnce(const std::string& ClassName, const std::string& Rows)
	{
		FTableImportReport Report;
		const std::string Text = "{ \"Class\": \"" + ClassName + "\", \"Rows\": [" + Rows + "] }";
		return Cast<T>(FTableAssetLoader::ImportText(FString(Text), TEXT("bench.json"), FName(TEXT("bench")), Report));
	}

	// Rows only, without the surrounding brackets, because ImportOnce adds them.
	const char* const LimitedRows = R"(
		{"nID": 1001, "Kind": "StoryStage", "Target": 1005, "Hours": 6, "ProductID": 26001},
		{"nID": 1002, "Kind": "StoryStage", "Target": 1050, "Hours": 6, "ProductID": 26001},
		{"nID": 20001, "Kind": "GoldStage", "Target": 1, "Hours": 6, "ProductID": 26004},
		{"nID": 30001, "Kind": "WorldBoss", "Target": 1, "Hours": 6, "ProductID": 26003},
		{"nID": 40001, "Kind": "Advancement", "Target": 1, "Hours": 6, "ProductID": 26005})";

	void BM_ImportLimitedTimeWithGeneration(benchmark::State& State)
	{
		for (auto _ : State)
		{
			ULimitedTimeProductTable* Table = ImportOnce<ULimitedTimeProductTable>("LimitedTimeProductTable", LimitedRows);
			benchmark::DoNotOptimize(Table);
			// Five rows are written in the text, so a figure above five counts generated ones. It
			// has to be read before the table is discarded below.
			State.counters["Rows"] = double(Table->GetNumRows());
			State.PauseTiming();
			// Each iteration imports a new table. Marking it first lets the collection free it, so
			// tables do not pile up over the run, and the pause keeps this cleanup out of the
			// import's time.
			Table->MarkAsGarbage();
			FObjectSystem::CollectGarbage();
			State.ResumeTiming();
		}
	}
	BENCHMARK(BM_ImportLimitedTimeWithGeneration)->Unit(benchmark::kMillisecond);

	void BM_LimitedTimeFindMore(benchmark::State& State)
	{
		const ULimitedTimeProductTable* Table = ImportOnce<ULimitedTimeProductTable>("LimitedTimeProductTable", LimitedRows);
		TArray<const FLimitedTimeProductRow*> Out;
		for (auto _ : State)
		{
			// Reset empties the list but keeps its memory, so the loop does not pay for a new
			// allocation on each lookup.
			Out.Reset();
			Table->FindMore(Out, 24000, 24010);
			benchmark::DoNotOptimize(Out.Num());
		}
	}
	BENCHMARK(BM_LimitedTimeFindMore)->Unit(benchmark::kMicrosecond);

	void BM_ItemsByCategory(benchmark::State& State)
	{
		const char* const Categories[] = {"WEAPON", "ACCESSORY", "MONEY", "EXPENDABLE", "STORE"};
		std::string Rows;
		for (int ID = 1; ID <= 400; ++ID)
		{
			// Only the first row finds Rows empty and goes without the leading comma.
			Rows += Rows.empty() ? "{\"nID\": " : ",{\"nID\": ";
			Rows += std::to_string(ID);
			Rows += ", \"szCategory\": \"";
			// ID % 5 spreads the categories evenly, 80 rows each; EXPENDABLE gets the ids 3, 8, 13
			// up to 398.
			Rows += Categories[ID % 5];
			Rows += "\"}";
		}
		const UItemsTable* Table = ImportOnce<UItemsTable>("ItemsTable", Rows);
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(Table->GetTableList_ByCategory(EItemCategory::EXPENDABLE).Num());
		}
	}
	BENCHMARK(BM_ItemsByCategory)->Unit(benchmark::kMicrosecond);

	void BM_SummonPickGrade(benchmark::State& State)
	{
		FSummonChanceRow Row;
		// The six chances add up to 100.
		Row.Level = {60.f, 25.f, 10.f, 4.f, 0.9f, 0.1f};
		float Roll = 0.f;
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(Row.PickGrade(Roll));
			// The roll moves on each time so that the picks are not all for one value. It stays
			// below 1: after 72 steps it is about 0.9864, and the next would reach 1.0001, so it
			// returns to 0 and the same 73 rolls repeat.
			Roll = Roll + 0.0137f >= 1.f ? 0.f : Roll + 0.0137f;
		}
	}
	BENCHMARK(BM_SummonPickGrade);
}
