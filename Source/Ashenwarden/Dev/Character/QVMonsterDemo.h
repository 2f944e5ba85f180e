// The developer console's look at monsters and bosses: a monster and a boss made by the team
// manager on a level of their own world fight a test character for a few seconds under their AI
// controllers; the boss's detachable weapon falls off when it dies. One line for each of them.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class UWorld;

namespace AwMonsterDemo
{
	// The console's form: [monster id] [boss id] [seconds] — 103 (ForestWolf), 201 (KingSlime) and
	// 40 simulated seconds by default (it stops once both died and the weapon fell), on the level stage_Forest.
	extern const TCHAR* const MonsterHelp;
	void MonsterCommand(const TArray<FString>& Args, UWorld* RunningWorld, TFunction<void(const FString& Line)> Report);
}
