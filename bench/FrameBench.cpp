// One frame of the engine loop on the empty title level: the fixed cost every frame of the game
// pays before any game logic. Goal: under 5 microseconds.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "Ashenwarden/Game/QVGameInstance.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Config/Paths.h"
#include "Engine/Core/Logging.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/GameInstance.h"

namespace
{
	// A content root of its own with nothing but an empty title level.
	class FBenchRoot
	{
	public:
		FBenchRoot()
		{
			Root = std::filesystem::temp_directory_path() / ("aw_frame_bench_" + std::to_string(::getpid()));
			std::filesystem::create_directories(Root / "Content" / "Maps");
			std::filesystem::create_directories(Root / "Config");
			std::ofstream(Root / "Content" / "Maps" / "Login.json") << R"({"Actors": [{"Class": "PlayerStart", "PlayerStartTag": "Pre"}]})";
		}
		~FBenchRoot()
		{
			std::error_code Ignored;
			std::filesystem::remove_all(Root, Ignored);
		}
		FString Get() const { return FString(Root.string()); }

	private:
		std::filesystem::path Root;
	};

	void RunTitleFrames(benchmark::State& State, UClass* GameInstanceClass)
	{
		FBenchRoot Root;
		FEngineLoopSettings Settings;
		Settings.RootDir = Root.Get();
		Settings.GameInstanceClass = GameInstanceClass;
		FPaths::SetProjectDir(Settings.RootDir);
		GConfig->Reset();
		FEngineLoop Loop;
		FString Error;
		if (!Loop.Init(Settings, &Error))
		{
			State.SkipWithError(*Error);
			return;
		}
		for (auto _ : State)
		{
			Loop.Tick(1.0f / 60.0f);
		}
		Loop.Shutdown();
		FPaths::ResetRoots();
	}

	void BM_EmptyTitleFrame_Engine(benchmark::State& State)
	{
		RunTitleFrames(State, UGameInstance::StaticClass());
	}

	void BM_EmptyTitleFrame_Game(benchmark::State& State)
	{
		RunTitleFrames(State, UQVGameInstance::StaticClass());
	}
}

BENCHMARK(BM_EmptyTitleFrame_Engine);
BENCHMARK(BM_EmptyTitleFrame_Game);
