// The battle simulated headless, as the program runs it: the whole game (its game instance, every
// manager and the embedded offline server) boots on the sample content with a fixed seed, the
// headless player logs in as a new guest, and once the story stage plays (the hero with its skills,
// the spawn zone's monsters, kills, drops and pick-ups, idle syncs answered in process) each
// iteration runs one simulated second in frames of 1/60 s on this one thread.
//
// Figure: SimSecondsPerSecond, simulated seconds per wall second (the goal is 1000 or more in a
// Release build). Monsters is the number alive at the end, Kills the kills counted while measured.
// The offline server writes its database through its file store in a temporary folder (the store's
// own cost is measured by the offline server's benchmark).
#include <benchmark/benchmark.h>

#include "Ashenwarden/Battle/BattleGameMode.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Game/QVGameInstance.h"
#include "Ashenwarden/Game/QVRunTrace.h"
#include "BenchSeededGame.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Config/Paths.h"
#include "Engine/Core/Logging.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/World.h"
#include "Support/SourceTree.h"

namespace
{
	constexpr float FrameDelta = 1.0f / 60.0f;

	void BM_BattleSim(benchmark::State& State)
	{
		AwBench::PlaySeededGame(State, "aw_battlesim_", [&State](FEngineLoop& Loop)
			{
				FQVRunTrace Trace;
				// The login and the first stage's set-up: at most two simulated minutes.
				for (int32 Frame = 0; Frame < 7200; ++Frame)
				{
					const UWorld* World = Loop.GetWorld();
					const ABattleGameMode* Mode = World ? World->GetAuthGameMode<ABattleGameMode>() : nullptr;
					if (Mode && Mode->GetBattleGameState() == EBattleGameState::Playing && Trace.GetStages().Num() > 0)
					{
						break;
					}
					Loop.RunFrames(1, FrameDelta);
				}
				const int64 KillsBefore = Trace.GetTotalKills();
				int64 Seconds = 0;
				for (auto _ : State)
				{
					Loop.RunFrames(60, FrameDelta);
					++Seconds;
				}
				const UTeamManager* Teams = UTeamManager::Get();
				State.counters["SimSecondsPerSecond"] = benchmark::Counter(double(Seconds), benchmark::Counter::kIsRate);
				State.counters["Monsters"] = double(Teams ? Teams->GetMonsterNum() : 0);
				State.counters["Kills"] = double(Trace.GetTotalKills() - KillsBefore);
				Trace.Finish();
			});
	}
	BENCHMARK(BM_BattleSim)->Unit(benchmark::kMillisecond)->MinTime(2.0);
}
