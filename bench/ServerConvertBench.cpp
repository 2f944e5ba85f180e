// The readers of the server's list texts on lists of 1,000 entries; bytes per second is the text read.
#include <benchmark/benchmark.h>

#include <string>

#include "Ashenwarden/Server/QVSDataConvert.h"

namespace
{
	constexpr int32 EntryCount = 1000;

	// Entries of Fields numbers joined by ":", the first an id counting up from First.
	FString MakeRecords(int32 First, int32 Fields)
	{
		// The text depends on the arguments alone, so runs compare: MakeRecords(1001, 4) starts
		// "1001:1:2:3,1002:8:9:10".
		std::string Text;
		for (int32 I = 0; I < EntryCount; ++I)
		{
			// The separator goes before each entry but the first, so the text never ends in an
			// empty entry.
			if (I > 0)
			{
				Text += ',';
			}
			Text += std::to_string(First + I);
			for (int32 F = 1; F < Fields; ++F)
			{
				Text += ':';
				// The remainder keeps these numbers between 0 and 99: for I = 14 and F = 2, (98 +
				// 2) % 100 gives 0.
				Text += std::to_string((I * 7 + F) % 100);
			}
		}
		return FString(Text);
	}

	// Text is built by the caller before the loop starts, so only Read is timed. A temporary
	// passed as Text lives until this call returns, which keeps the reference valid throughout.
	template <typename FRead>
	void RunReader(benchmark::State& State, const FString& Text, FRead&& Read)
	{
		for (auto _ : State)
		{
			// Result is made and destroyed inside the iteration, so releasing what the reader
			// returned is part of the measured time.
			auto Result = Read(Text);
			benchmark::DoNotOptimize(Result);
		}
		State.SetBytesProcessed(int64_t(State.iterations()) * Text.Len());
	}
}

static void BM_WeaponInfoFromJson(benchmark::State& State)
{
	RunReader(State, MakeRecords(1001, 4), [](const FString& T) { return UQVSDataConvert::WeaponInfoFromJson(T); });
}
BENCHMARK(BM_WeaponInfoFromJson);

static void BM_SkillInfoFromJson(benchmark::State& State)
{
	RunReader(State, MakeRecords(1, 4), [](const FString& T) { return UQVSDataConvert::SkillInfoFromJson(T); });
}
BENCHMARK(BM_SkillInfoFromJson);

static void BM_SoulInfoFromJson(benchmark::State& State)
{
	// Without a table manager: the text reading alone.
	RunReader(State, MakeRecords(2101, 4), [](const FString& T) { return UQVSDataConvert::SoulInfoFromJson(T); });
}
BENCHMARK(BM_SoulInfoFromJson);

static void BM_RuneInfoFromJson(benchmark::State& State)
{
	RunReader(State, MakeRecords(30001, 3), [](const FString& T) { return UQVSDataConvert::RuneInfoFromJson(T); });
}
BENCHMARK(BM_RuneInfoFromJson);

static void BM_PetInfoFromJson(benchmark::State& State)
{
	RunReader(State, MakeRecords(8001, 3), [](const FString& T) { return UQVSDataConvert::PetInfoFromJson(T); });
}
BENCHMARK(BM_PetInfoFromJson);

static void BM_ArtifactInfoFromJson(benchmark::State& State)
{
	RunReader(State, MakeRecords(1, 3), [](const FString& T) { return UQVSDataConvert::ArtifactInfoFromJson(T); });
}
BENCHMARK(BM_ArtifactInfoFromJson);

static void BM_BootyInfoFromJson(benchmark::State& State)
{
	RunReader(State, MakeRecords(1, 3), [](const FString& T) { return UQVSDataConvert::BootyInfoFromJson(T); });
}
BENCHMARK(BM_BootyInfoFromJson);

static void BM_GetIntArrayByString(benchmark::State& State)
{
	// With one field no ":" is written: the ids 100000 to 100999 and 999 commas make 6,999
	// characters.
	RunReader(State, MakeRecords(100000, 1), [](const FString& T) { return UQVSDataConvert::GetIntArrayByString(T, TEXT(",")); });
}
BENCHMARK(BM_GetIntArrayByString);

static void BM_GetItemCountArrayByString(benchmark::State& State)
{
	// Two fields make id and count pairs, "6001:1,6002:8" and so on.
	RunReader(State, MakeRecords(6001, 2), [](const FString& T) { return UQVSDataConvert::GetItemCountArrayByString(T, TEXT(",")); });
}
BENCHMARK(BM_GetItemCountArrayByString);

static void BM_GetAddAbilityGroup(benchmark::State& State)
{
	FAddAbilityGroup Group;
	for (int32 I = 0; I < EntryCount; ++I)
	{
		// Kinds cycle through 1 to 10 and never take 0. Entry 13, for example, gets kind 4, value
		// 6.5, 3 and false.
		Group.AddAbilities.Add(FAddAbility{EAddAbilityKind(1 + I % 10), float(I) * 0.5f, I % 5, I % 2 == 0});
	}
	// The two calls share a name but are different overloads: the one taking the group writes the
	// text once, before timing, and the one taking the text is measured. The input therefore
	// follows the writer's own format.
	RunReader(State, UQVSDataConvert::GetAddAbilityGroupToString(Group), [](const FString& T) { return UQVSDataConvert::GetAddAbilityGroupToString(T); });
}
BENCHMARK(BM_GetAddAbilityGroup);
