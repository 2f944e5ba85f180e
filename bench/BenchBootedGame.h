// The game booted once for a benchmark program, a few frames into its title level, with the
// player's record loaded (the controllers come with it); its saved folder is a temporary one.
#pragma once

#include <cstdio>
#include <filesystem>

#include "Ashenwarden/Game/QVGameInstance.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/EngineLoop.h"
#include "Support/TempDir.h"

struct FBenchBootedGame
{
	std::filesystem::path Saved;
	FEngineLoop Loop;
	bool bUp = false;

	explicit FBenchBootedGame(const char* SavedPrefix) : Saved(AwTest::MakeTempDir(SavedPrefix))
	{
		FEngineLoopSettings Settings;
		Settings.RootDir = AW_SOURCE_DIR;
		Settings.SavedDir = FString(Saved.string());
		Settings.GameInstanceClass = UQVGameInstance::StaticClass();
		Settings.DefaultMap = TEXT("Login");
		FPaths::SetProjectDir(Settings.RootDir);
		GConfig->Reset();
		FString Error;
		bUp = Loop.Init(Settings, &Error);
		if (!bUp)
		{
			std::fprintf(stderr, "the game did not start: %s\n", *Error);
		}
		for (int32 Frame = 0; bUp && Frame < 10; ++Frame)
		{
			Loop.Tick(1.f / 60.f);
		}
		if (UClientDataManager* Client = UClientDataManager::_Instance.Get())
		{
			Client->LoadPlayerInfo();
		}
	}

	~FBenchBootedGame() { AwTest::RemoveTempDir(Saved); }

	// The one game of a benchmark program, booted at its first use.
	static FBenchBootedGame& Once(const char* SavedPrefix)
	{
		static FBenchBootedGame Game(SavedPrefix);
		return Game;
	}
};
