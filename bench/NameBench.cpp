// The cost of names: objects made and freed (each named after its class and a count), names made
// of numbered texts, and numbered names written out. No goal of their own: they show where the
// screens' object names go.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string_view>

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

namespace
{
	class UNameBenchThing : public UObject
	{
		AW_CLASS(UNameBenchThing, UObject)
	};

	// 256 objects made under one outer (named as NewObject names them), then freed.
	void BM_NameObjectsMadeAndFreed(benchmark::State& State)
	{
		UObject* Outer = NewObject<UNameBenchThing>();
		TArray<UObject*> Made;
		Made.Reserve(256);
		for (auto _ : State)
		{
			for (int32 I = 0; I < 256; ++I)
			{
				Made.Add(NewObject<UNameBenchThing>(Outer));
			}
			for (UObject* Object : Made)
			{
				Object->MarkAsGarbage();
			}
			Made.Reset();
			FObjectSystem::CollectGarbage();
		}
		State.SetItemsProcessed(int64(State.iterations()) * 256);
		Outer->MarkAsGarbage();
		FObjectSystem::CollectGarbage();
	}

	// "Thing_N" texts never seen before, made into names (as a layout's or a table's names are).
	void BM_NameFromNumberedText(benchmark::State& State)
	{
		static int32 Next = 0;
		char Buffer[64];
		for (auto _ : State)
		{
			const int Length = std::snprintf(Buffer, sizeof(Buffer), "NameBenchText_%d", Next++);
			benchmark::DoNotOptimize(FName(std::string_view(Buffer, size_t(Length))));
		}
	}

	// One text made into a name again and again (found, not added).
	void BM_NameFromKnownText(benchmark::State& State)
	{
		const FName First("NameBenchKnown_12");
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(FName("NameBenchKnown_12"));
		}
		benchmark::DoNotOptimize(First);
	}

	// A class's name and a fresh count made into a name (as NewObject names an object).
	void BM_NameFromBaseAndNumber(benchmark::State& State)
	{
		const FName Base("NameBenchBase");
		uint32 Next = 0;
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(FName(Base, int32(Next++ & 0x3FFFFFFFu)));
		}
	}

	// An object's name written out.
	void BM_NameObjectNameToString(benchmark::State& State)
	{
		UObject* Object = NewObject<UNameBenchThing>();
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(Object->GetName());
		}
		Object->MarkAsGarbage();
		FObjectSystem::CollectGarbage();
	}
}

BENCHMARK(BM_NameObjectsMadeAndFreed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NameFromNumberedText);
BENCHMARK(BM_NameFromKnownText);
BENCHMARK(BM_NameFromBaseAndNumber);
BENCHMARK(BM_NameObjectNameToString);
