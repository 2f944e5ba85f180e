// Story stages on the game's own content: generating a stage on first demand (in play order and in
// random order), the cached and the authored lookup, and the memory of 100,000 generated stages.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "Support/SourceTree.h"

#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableAssetLoader.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/Paths.h"
#include "Engine/Core/Logging.h"
#include "Engine/Framework/Subsystem.h"

namespace
{
	// Both ends count: the generation benchmarks ask for ids 901 up to and including
	// LastGenerated. The authored ids that Lookup draws end at 850, so the two groups never
	// overlap.
	constexpr int32 FirstGenerated = 901;
	constexpr int32 LastGenerated = UTableManager::MaxGeneratedStageID;

	// One collection serves each manager made here. As a function-local static it is built on
	// first use and outlives the managers initialized with it.
	FSubsystemCollection<UGameInstanceSubsystem>& Collection()
	{
		static FSubsystemCollection<UGameInstanceSubsystem> Instance;
		return Instance;
	}

	// A table manager over the game's content (the tables are read once and shared).
	UTableManager* NewManager()
	{
		// The lambda runs on the first call only, and before Initialize, because the content root
		// has to be in place when the tables are read. Later calls leave the root as it is.
		static const bool bRoots = []
		{
			FPaths::SetProjectContentDir(FString(AwTest::GameContentDir().string()));
			return true;
		}();
		(void)bRoots;
		UTableManager* Manager = NewObject<UTableManager>();
		Manager->Initialize(Collection());
		return Manager;
	}

	// Takes the pointer by reference so the caller's copy is cleared too. Deinitialize comes
	// first, while the manager is still a live object; only then is it marked and collected.
	void DropManager(UTableManager*& Manager)
	{
		Manager->Deinitialize();
		Manager->MarkAsGarbage();
		FObjectSystem::CollectGarbage();
		Manager = nullptr;
	}

	// The fixed seed gives the same shuffled order on each run with the same standard library, so
	// timings of the random order can be compared between runs.
	std::vector<int32> GeneratedIds(bool bShuffled)
	{
		std::vector<int32> Ids;
		for (int32 ID = FirstGenerated; ID <= LastGenerated; ++ID)
		{
			Ids.push_back(ID);
		}
		if (bShuffled)
		{
			std::mt19937 Rng(12345);
			std::shuffle(Ids.begin(), Ids.end(), Rng);
		}
		return Ids;
	}

	// An id is asked for once per manager, so each timed call is a first demand and not a cached
	// lookup. When the ids run out, a fresh manager takes over with the timer paused, and its load
	// and the old one's teardown stay out of the figure.
	void Generate(benchmark::State& State, bool bShuffled)
	{
		const std::vector<int32> Ids = GeneratedIds(bShuffled);
		UTableManager* Manager = NewManager();
		size_t Next = 0;
		for (auto _ : State)
		{
			if (Next == Ids.size())
			{
				State.PauseTiming();
				DropManager(Manager);
				Manager = NewManager();
				Next = 0;
				State.ResumeTiming();
			}
			benchmark::DoNotOptimize(Manager->StageTable_FindOrAdd(Ids[Next++]));
		}
		DropManager(Manager);
	}

	void BM_GenerateStoryStageInPlayOrder(benchmark::State& State)
	{
		Generate(State, false);
	}
	BENCHMARK(BM_GenerateStoryStageInPlayOrder)->Unit(benchmark::kMicrosecond);

	void BM_GenerateStoryStageInRandomOrder(benchmark::State& State)
	{
		Generate(State, true);
	}
	BENCHMARK(BM_GenerateStoryStageInRandomOrder)->Unit(benchmark::kMicrosecond);

	void Lookup(benchmark::State& State, bool bAuthored)
	{
		UTableManager* Manager = NewManager();
		std::vector<int32> Ids;
		std::mt19937 Rng(7);
		for (int32 Index = 0; Index < 4096; ++Index)
		{
			// The modulo binds first, so authored ids fall in 101 to 150, 201 to 250 and so on up
			// to 801 to 850: draws of 3 and 49 give 101 + 300 + 49 = 450. Generated ids run from
			// 901 to one below LastGenerated.
			const int32 ID = bAuthored ? int32(101 + Rng() % 8 * 100 + Rng() % 50) : int32(FirstGenerated + Rng() % (LastGenerated - FirstGenerated));
			Ids.push_back(ID);
			// Asking for each id before the loop leaves only repeat lookups to be timed.
			Manager->StageTable_FindOrAdd(ID);
		}
		size_t Next = 0;
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(Manager->StageTable_FindOrAdd(Ids[Next]));
			// The mask wraps 4095 back to 0. It works because the list holds exactly 4096 ids, a
			// power of two; change both numbers together.
			Next = (Next + 1) & 4095;
		}
		DropManager(Manager);
	}

	void BM_CachedGeneratedStageLookup(benchmark::State& State)
	{
		Lookup(State, false);
	}
	BENCHMARK(BM_CachedGeneratedStageLookup);

	void BM_AuthoredStageLookup(benchmark::State& State)
	{
		Lookup(State, true);
	}
	BENCHMARK(BM_AuthoredStageLookup);

	// The second field of statm is the resident size in pages, turned into bytes for pages of
	// 4096. If the file cannot be read both numbers stay 0, and so does the reported growth.
	size_t ResidentBytes()
	{
		std::ifstream Statm("/proc/self/statm");
		size_t Pages = 0;
		size_t Resident = 0;
		Statm >> Pages >> Resident;
		return Resident * size_t(4096);
	}

	// Generates 100,000 stages (every story id the generator covers, once per manager) and reports
	// what they hold.
	void BM_MemoryOf100000GeneratedStages(benchmark::State& State)
	{
		for (auto _ : State)
		{
			State.PauseTiming();
			UTableManager* Manager = NewManager();
			// Read after the manager has loaded, so the tables themselves are not counted as
			// growth.
			const size_t Before = ResidentBytes();
			State.ResumeTiming();
			int32 Generated = 0;
			for (int32 ID = 100; ID <= LastGenerated && Generated < 100000; ++ID)
			{
				if (Manager->StageTable_FindOrAdd(ID))
				{
					++Generated;
				}
			}
			// The range holds 99,901 ids, the authored ones among them: about 99,500 are generated.
			State.PauseTiming();
			// Has to be read before DropManager, while the stages are still held.
			const size_t After = ResidentBytes();
			State.counters["stages"] = double(Manager->GetNumGeneratedStages());
			State.counters["row_bytes"] = double(Manager->GetGeneratedStagesAllocatedSize());
			State.counters["bytes_per_stage"] = double(Manager->GetGeneratedStagesAllocatedSize()) / double(Manager->GetNumGeneratedStages());
			// The row figures are the manager's own account, while the resident ones cover
			// whatever the process took on meanwhile. The comparison keeps the unsigned
			// subtraction from wrapping to a huge number if the resident size shrank.
			State.counters["rss_per_stage"] = double(After > Before ? After - Before : 0) / double(Manager->GetNumGeneratedStages());
			State.counters["rss_growth_MB"] = double(After > Before ? After - Before : 0) / (1024.0 * 1024.0);
			DropManager(Manager);
			State.ResumeTiming();
		}
	}
	BENCHMARK(BM_MemoryOf100000GeneratedStages)->Unit(benchmark::kMillisecond)->Iterations(1);
}
