// The player-facing text checks and the player database save: the forbidden-word check of a chat
// line against 300 and 1200 words (one and four patterns), with the patterns compiled once and kept
// as the word table does, and, for comparison, compiled again on every check as the filter once
// did; the clock text; writing and reading a complete player database slot.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "Ashenwarden/Manager/Ctrl_StringData.h"
#include "Ashenwarden/Manager/PlayerDBSaveData.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/Abuse_NewTable.h"
#include "Engine/Config/Paths.h"
#include "Engine/SaveGame/SaveGameSystem.h"
#include "Engine/Text/Regex.h"

namespace
{
	TArray<FString> MakePatterns(int32 WordCount)
	{
		// Words of three to eight letters, Latin and Hangul in turn, from a fixed seed: as varied in
		// their first letters as a real list (which keeps the matcher from skipping ahead cheaply).
		TArray<FString> Words;
		uint32 Seed = 7;
		auto Next = [&Seed](uint32 Range)
		{
			Seed = Seed * 1103515245u + 12345u;
			return (Seed >> 16) % Range;
		};
		for (int32 I = 0; I < WordCount; ++I)
		{
			std::string Word;
			const int32 Letters = 3 + I % 6;
			for (int32 L = 0; L < Letters; ++L)
			{
				if (I % 2 == 0)
				{
					Word += char('a' + Next(26));
				}
				else
				{
					// A Hangul syllable (U+AC00 to U+D7A3) in UTF-8.
					const uint32 Code = 0xAC00u + Next(11172);
					Word += char(0xE0 | (Code >> 12));
					Word += char(0x80 | ((Code >> 6) & 0x3F));
					Word += char(0x80 | (Code & 0x3F));
				}
			}
			Words.Add(FString(Word));
		}
		TArray<FString> Patterns;
		for (int32 First = 0; First < WordCount; First += UAbuse_NewTable::WordsPerPattern)
		{
			Patterns.Add(UAbuse_NewTable::BuildPattern(Words, First, FMath::Min(UAbuse_NewTable::WordsPerPattern, WordCount - First)));
		}
		return Patterns;
	}

	const TCHAR* const ChatLine = TEXT("a perfectly ordinary chat line about the raid boss tonight at nine");

	// The game's check: the patterns compiled once (at the word table's load) and kept.
	void BM_ForbiddenWordCheck(benchmark::State& State)
	{
		TArray<FRegexPattern> Compiled;
		for (const FString& Pattern : MakePatterns(int32(State.range(0))))
		{
			Compiled.Add(FRegexPattern(Pattern, ERegexPatternFlags::CaseInsensitive));
		}
		const FString Line = ChatLine;
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(UStringMgr::ProfanityFilter_Check(Line, Compiled));
		}
	}
	BENCHMARK(BM_ForbiddenWordCheck)->Arg(300)->Arg(1200)->Unit(benchmark::kMicrosecond);

	// The same check compiling every pattern again on each call.
	void BM_ForbiddenWordCheck_CompiledOnEveryCheck(benchmark::State& State)
	{
		const TArray<FString> Patterns = MakePatterns(int32(State.range(0)));
		const FString Line = ChatLine;
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(UStringMgr::ProfanityFilter_Check(Line, Patterns));
		}
	}
	BENCHMARK(BM_ForbiddenWordCheck_CompiledOnEveryCheck)->Arg(300)->Arg(1200)->Unit(benchmark::kMicrosecond);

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
