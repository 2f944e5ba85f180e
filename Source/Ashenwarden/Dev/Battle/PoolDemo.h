// The developer console's look at the pools: a spawn object of its own in the current world, a
// pooled demo actor registered with its shared actor pool, a few takes and hand-backs and a life
// span, with every hook and the pool's sizes reported.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class UWorld;

namespace AwPoolDemo
{
	// The console's form: [instances] [takes] — the shared pool keeps that many instances of the
	// demo class (3 by default) and the demo takes that many (4 by default: one more than are idle,
	// so the pool grows by one), hands two back, takes one again and sets its life span.
	extern const TCHAR* const PoolHelp;
	void PoolCommand(const TArray<FString>& Args, UWorld* World, TFunction<void(const FString& Line)> Report);
}
