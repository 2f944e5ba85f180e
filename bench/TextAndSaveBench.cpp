// The player-facing text checks and the player database save: the forbidden-word check of a chat
// line against 1200 words (four patterns, compiled on each check), the clock text, and writing and
// reading a complete player database slot.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Ashenwarden/Manager/Ctrl_StringData.h"
#include "Ashenwarden/Manager/PlayerDBSaveData.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/Abuse_NewTable.h"
#include "Engine/Config/Paths.h"
#include "Engine/SaveGame/SaveGameSystem.h"

namespace
{
	TArray<FString> MakePatterns(int32 WordCount)
	{
		TArray<FString> Words;
		for (int32 I = 0; I < WordCount; ++I)
		{
			Words.Add(FString::Printf(TEXT("word%dx"), I));
		}
		TArray<FString> Patterns;
		for (int32 First = 0; First < WordCount; First += UAbuse_NewTable::WordsPerPattern)
		{
			Patterns.Add(UAbuse_NewTable::BuildPattern(Words, First, FMath::Min(UAbuse_NewTable::WordsPerPattern, WordCount - First)));
		}
		return Patterns;
	}

	void BM_ForbiddenWordCheck(benchmark::State& State)
	{
		const TArray<FString> Patterns = MakePatterns(int32(State.range(0)));
		const FString Line = TEXT("a perfectly ordinary chat line about the raid boss tonight at nine");
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(UStringMgr::ProfanityFilter_Check(Line, Patterns));
		}
	}
	BENCHMARK(BM_ForbiddenWordCheck)->Arg(300)->Arg(1200);

	void BM_ClockText(benchmark::State& State)
	{
		float Seconds = 0.0f;
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(UCtrl_StringData::GetTimeText(Seconds).ToString());
			Seconds += 37.0f;
		}
	}
	BENCHMARK(BM_ClockText);

	void BM_PlayerDBWriteAndRead(benchmark::State& State)
	{
		const std::filesystem::path Dir = std::filesystem::temp_directory_path() / "aw_bench_textandsave";
		std::filesystem::create_directories(Dir);
		FPaths::SetProjectSavedDir(FString(Dir.string()));
		UPlayerDBSaveData* Save = NewObject<UPlayerDBSaveData>();
		Save->CreateData();
		Save->Check_Data();
		for (auto _ : State)
		{
			FSaveGameSystem::SaveGameToSlot(Save, TEXT("BenchDB"), 12);
			USaveGame* Loaded = FSaveGameSystem::LoadGameFromSlot(TEXT("BenchDB"), 12);
			benchmark::DoNotOptimize(Loaded);
			Loaded->MarkAsGarbage();
			FObjectSystem::CollectGarbage();
		}
		Save->MarkAsGarbage();
		std::error_code Ignored;
		std::filesystem::remove_all(Dir, Ignored);
	}
	BENCHMARK(BM_PlayerDBWriteAndRead)->Unit(benchmark::kMicrosecond);
}
