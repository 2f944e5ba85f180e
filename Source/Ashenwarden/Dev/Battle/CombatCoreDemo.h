// The developer command of the battle's range hits:
//   qv.Dev.HitRange [level]: a hero and a ring of monsters on the forest stage; range hits of each
//              shape kind (and a swept sphere) land on them and the targets are printed.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class UWorld;

namespace AwCombatCoreDemo
{
	extern const TCHAR* const HitRangeHelp;
	void HitRangeCommand(const TArray<FString>& Args, UWorld* RunningWorld, TFunction<void(const FString& Line)> Report);
}
