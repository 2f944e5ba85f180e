// The engine's performance-stat names. Nothing is measured here; the types and macros exist so that
// code written for the engine (GetStatId of tickable objects, scope counters) reads as it does there.
#pragma once

#include "Engine/Core/CoreMinimal.h"

struct TStatId
{
	TStatId() = default;
	explicit TStatId(const char* InName) : Name(InName) {}

	bool IsValidStat() const { return Name != nullptr; }
	const char* GetName() const { return Name != nullptr ? Name : ""; }

	const char* Name = nullptr;
};

#define RETURN_QUICK_DECLARE_CYCLE_STAT(StatId, GroupId) return TStatId(#StatId)
#define QUICK_SCOPE_CYCLE_COUNTER(Stat)
#define SCOPE_CYCLE_COUNTER(Stat)
#define DECLARE_CYCLE_STAT(CounterName, StatId, GroupId)
#define DECLARE_STATS_GROUP(GroupDesc, GroupId, GroupCat)
#define TRACE_CPUPROFILER_EVENT_SCOPE(Name)
