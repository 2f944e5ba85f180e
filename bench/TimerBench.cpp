// The timer manager with 100,000 live timers: cost of one set, one clear and one firing.
// Each benchmark reports time_per_op (seconds, with an SI prefix) for the single operation (the manager is O(log n) in all three).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "Engine/Runtime/TimerManager.h"

namespace
{
	constexpr int32 BatchSize = 1000;

	struct FOwner
	{
		int64 Calls = 0;
		void Fire() { ++Calls; }
	};

	// A manager holding Live looping timers with rates and first delays spread over 0.5 .. 1.5 s.
	// With bOwners, the timers belong to 1000 different objects (the per-object index is in use).
	struct FLoadedManager
	{
		FTimerManager Timers;
		std::vector<FTimerHandle> Handles;
		std::vector<FOwner> Owners = std::vector<FOwner>(1000);
		int64 Calls = 0;
		bool bOwners;

		FLoadedManager(int32 Live, bool bInOwners) : bOwners(bInOwners)
		{
			Handles.resize(size_t(Live));
			for (int32 Index = 0; Index < Live; ++Index)
			{
				Set(Handles[size_t(Index)], Index);
			}
		}

		void Set(FTimerHandle& Handle, int32 Seed)
		{
			const float Rate = 0.5f + float((Seed * 7919) % 1000) / 1000.f;
			if (bOwners)
			{
				Timers.SetTimer(Handle, FTimerDelegate::CreateRaw(&Owners[size_t(Seed) % Owners.size()], &FOwner::Fire), Rate, true);
			}
			else
			{
				int64* Counter = &Calls;
				Timers.SetTimer(Handle, [Counter]() { ++*Counter; }, Rate, true);
			}
		}
	};

	double Seconds(std::chrono::steady_clock::time_point Start)
	{
		return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
	}

	void SetNsPerOp(benchmark::State& State, int64 Ops)
	{
		State.counters["time_per_op"] = benchmark::Counter(double(Ops), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
		State.SetItemsProcessed(Ops);
	}

	void BM_TimerSet(benchmark::State& State)
	{
		FLoadedManager M(int32(State.range(0)), State.range(1) != 0);
		std::vector<FTimerHandle> Batch(BatchSize);
		int64 Ops = 0;
		for (auto _ : State)
		{
			const auto Start = std::chrono::steady_clock::now();
			for (int32 Index = 0; Index < BatchSize; ++Index)
			{
				M.Set(Batch[size_t(Index)], Index);
			}
			State.SetIterationTime(Seconds(Start));
			Ops += BatchSize;
			for (FTimerHandle& Handle : Batch)
			{
				M.Timers.ClearTimer(Handle);
			}
		}
		SetNsPerOp(State, Ops);
	}

	void BM_TimerClear(benchmark::State& State)
	{
		FLoadedManager M(int32(State.range(0)), State.range(1) != 0);
		std::vector<FTimerHandle> Batch(BatchSize);
		int64 Ops = 0;
		for (auto _ : State)
		{
			for (int32 Index = 0; Index < BatchSize; ++Index)
			{
				M.Set(Batch[size_t(Index)], Index);
			}
			const auto Start = std::chrono::steady_clock::now();
			for (FTimerHandle& Handle : Batch)
			{
				M.Timers.ClearTimer(Handle);
			}
			State.SetIterationTime(Seconds(Start));
			Ops += BatchSize;
		}
		SetNsPerOp(State, Ops);
	}

	// One tick of 1/64 s fires about 1/64 of the looping timers; each firing is a call and a
	// re-schedule.
	void BM_TimerFire(benchmark::State& State)
	{
		FLoadedManager M(int32(State.range(0)), State.range(1) != 0);
		int64 Fired = 0;
		for (auto _ : State)
		{
			const int64 Before = M.Calls + [&M]()
			{
				int64 Sum = 0;
				for (const FOwner& O : M.Owners)
				{
					Sum += O.Calls;
				}
				return Sum;
			}();
			const auto Start = std::chrono::steady_clock::now();
			M.Timers.Tick(1.f / 64.f);
			State.SetIterationTime(Seconds(Start));
			int64 After = M.Calls;
			for (const FOwner& O : M.Owners)
			{
				After += O.Calls;
			}
			Fired += After - Before;
		}
		SetNsPerOp(State, Fired);
	}
}

BENCHMARK(BM_TimerSet)->ArgNames({"live", "owners"})->Args({100000, 0})->Args({100000, 1})->Args({1000, 0})->UseManualTime();
BENCHMARK(BM_TimerClear)->ArgNames({"live", "owners"})->Args({100000, 0})->Args({100000, 1})->Args({1000, 0})->UseManualTime();
BENCHMARK(BM_TimerFire)->ArgNames({"live", "owners"})->Args({100000, 0})->Args({100000, 1})->Args({1000, 0})->UseManualTime();
