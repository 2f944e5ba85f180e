// An engine loop on the game's own content (the forest stage, under a plain game mode) with a table
// manager over it, its
// saved files in a temporary folder of its own. Benchmarks that fight on the sample stage build on it.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Config/Paths.h"
#include "Engine/Core/Logging.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Framework/Subsystem.h"
#include "Support/SourceTree.h"

namespace AwBench
{
	class FContentStage
	{
	public:
		FContentStage() = default;
		FContentStage(const FContentStage&) = delete;
		FContentStage& operator=(const FContentStage&) = delete;
		~FContentStage() { Shutdown(); }

		// Boots the loop on the forest stage; false (the benchmark skipped with the reason) without
		// the game's content or when the loop does not start.
		bool Boot(benchmark::State& State, const char* SavedPrefix)
		{
			GLog->SetConsoleVerbosity(ELogVerbosity::Error);
			if (!AwTest::HasGameContent())
			{
				State.SkipWithError("no game content");
				return false;
			}
			Saved = std::filesystem::temp_directory_path() / (SavedPrefix + std::to_string(::getpid()));
			FEngineLoopSettings Settings;
			Settings.RootDir = FString(AwTest::GameContentDir().parent_path().string());
			Settings.SavedDir = FString(Saved.string());
			Settings.DefaultMap = TEXT("stage_Forest");
			FPaths::SetProjectDir(Settings.RootDir);
			GConfig->Reset();
			FString Error;
			bBooted = true;
			// The stage keeps a plain game mode: the level's battle mode would bring a hero and a team
			// manager of its own, and its team manager would take the character world the bench serves.
			if (!Loop.Init(Settings, &Error) || !Loop.LoadMap(TEXT("stage_Forest"), TEXT("?game=GameMode"), &Error))
			{
				State.SkipWithError(*Error);
				return false;
			}
			Tables = NewObject<UTableManager>();
			Tables->Initialize(Collection);
			return true;
		}
		// Tables, loaded assets, the loop and the saved folder go; a second call does nothing.
		void Shutdown()
		{
			if (!bBooted)
			{
				return;
			}
			bBooted = false;
			if (Tables)
			{
				Tables->Deinitialize();
				Tables->MarkAsGarbage();
				Tables = nullptr;
			}
			AwObjectAssets::UnloadAll();
			Loop.Shutdown();
			FPaths::ResetRoots();
			std::error_code Ignored;
			std::filesystem::remove_all(Saved, Ignored);
		}

		FEngineLoop Loop;
		UTableManager* Tables = nullptr;
		FSubsystemCollection<UGameInstanceSubsystem> Collection;
		std::filesystem::path Saved;

	private:
		bool bBooted = false;
	};
}
