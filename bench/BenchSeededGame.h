// The whole game for a benchmark that plays it: the game instance, every manager and the embedded
// offline server boot on the sample content with seed 1 in a fresh saved folder, and the headless
// player logs in as a new guest. The body runs on the started loop; after it the loop shuts down,
// the seed and roots are put back and the folder is removed.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

#include "Ashenwarden/Game/QVGameInstance.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Config/Paths.h"
#include "Engine/Core/Logging.h"
#include "Engine/Framework/EngineLoop.h"
#include "Support/SourceTree.h"

namespace AwBench
{
	template <typename FBody>
	void PlaySeededGame(benchmark::State& State, const char* SavedPrefix, FBody&& Body)
	{
		GLog->SetConsoleVerbosity(ELogVerbosity::Error);
		if (!AwTest::HasGameContent())
		{
			State.SkipWithError("no game content");
			return;
		}
		const std::filesystem::path Saved = std::filesystem::temp_directory_path() / (SavedPrefix + std::to_string(::getpid()));
		GConfig->AddOverride(FString(), UQVGameInstance::SeedSection, TEXT("Seed"), TEXT("1"));
		FEngineLoopSettings Settings;
		Settings.RootDir = FString(AwTest::GameContentDir().parent_path().string());
		Settings.SavedDir = FString(Saved.string());
		Settings.GameInstanceClass = UQVGameInstance::StaticClass();
		Settings.DefaultMap = TEXT("Login");
		FPaths::SetProjectDir(Settings.RootDir);
		FPaths::SetProjectSavedDir(Settings.SavedDir);
		{
			FEngineLoop Loop;
			FString Error;
			if (Loop.Init(Settings, &Error))
			{
				Body(Loop);
				Loop.Shutdown();
			}
			else
			{
				State.SkipWithError(*Error);
			}
		}
		FPaths::ResetRoots();
		GConfig->AddOverride(FString(), UQVGameInstance::SeedSection, TEXT("Seed"), FString());
		std::error_code Ignored;
		std::filesystem::remove_all(Saved, Ignored);
	}
}
