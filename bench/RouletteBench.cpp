// The ad roulette on the booted game: the screen opened (made, its eight slots filled from the
// roulette table, its spin button set up, laid out) and closed; a spin's answer read into its slot;
// and one second of the wheel slowing down onto it (64 frames of its own motion). No speed goal is
// set for these: the figures show what a spin costs next to the other screens' goals (3 ms).
#include <benchmark/benchmark.h>

#include "Ashenwarden/UI/MainMenu/Roulette/WL_Roulette.h"
#include "Ashenwarden/UI/UIManager.h"
#include "BenchBootedGame.h"
#include "Engine/Object/Object.h"
#include "Engine/UMG/WidgetViewport.h"

namespace
{
	UWL_Roulette* OpenRoulette()
	{
		UUIManager* UI = UUIManager::_Instance.Get();
		UWL_Roulette* Screen = UI ? Cast<UWL_Roulette>(UI->MakeDefaultWidget(UWL_Roulette::GetResourcePath(), nullptr, 0)) : nullptr;
		if (Screen)
		{
			FWidgetViewport::Get().RunLayoutPass();
		}
		return Screen;
	}

	void BM_RouletteOpenedAndFilled(benchmark::State& State)
	{
		if (!FBenchBootedGame::Once("aw_bench_roulette").bUp)
		{
			State.SkipWithError("the game did not start");
			return;
		}
		for (auto _ : State)
		{
			UWL_Roulette* Screen = OpenRoulette();
			if (!Screen)
			{
				State.SkipWithError("no roulette screen");
				return;
			}
			benchmark::DoNotOptimize(Screen);
			State.PauseTiming();
			Screen->Close(true);
			State.ResumeTiming();
		}
	}
	BENCHMARK(BM_RouletteOpenedAndFilled)->Unit(benchmark::kMicrosecond);

	void BM_RouletteAnswerReadIntoItsSlot(benchmark::State& State)
	{
		if (!FBenchBootedGame::Once("aw_bench_roulette").bUp)
		{
			State.SkipWithError("the game did not start");
			return;
		}
		const FString Results(TEXT("6001:100,6020:200,6002:1:1,1005:1"));
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(UWL_Roulette::FindWonSlot(Results));
		}
	}
	BENCHMARK(BM_RouletteAnswerReadIntoItsSlot);

	void BM_RouletteWheelSlowingDownForASecond(benchmark::State& State)
	{
		if (!FBenchBootedGame::Once("aw_bench_roulette").bUp)
		{
			State.SkipWithError("the game did not start");
			return;
		}
		UWL_Roulette* Screen = OpenRoulette();
		if (!Screen)
		{
			State.SkipWithError("no roulette screen");
			return;
		}
		const FGeometry Geometry;
		for (auto _ : State)
		{
			Screen->StartLoopSpin();
			Screen->ReceivedSpin(2);
			for (int32 Frame = 0; Frame < 64; ++Frame)
			{
				Screen->NativeTick(Geometry, 1.f / 64.f);
			}
			benchmark::DoNotOptimize(Screen->WheelAngle);
		}
		Screen->RouletteState = ERouletteState::None;
		Screen->bPlaySpin = false;
		Screen->Close(true);
	}
	BENCHMARK(BM_RouletteWheelSlowingDownForASecond)->Unit(benchmark::kMicrosecond);
}
