// The developer console's look at the movement notifies and the range guide actor. On a level of
// its own world (with a spawn object of its own), a hero faces a monster of team 99:
//   qv.Dev.MoveNotify plays a skill's montage whose window dashes the hero toward the monster with
//   root motion and prints the hero's path frame by frame;
//   qv.Dev.RangeGuideActor opens a range-guide window on the hero's mesh and prints the pooled guide
//   actor's place, its drawn shape and its return to the pool when the window's time is up.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class UWorld;

namespace AwMoveNotifyDemo
{
	// [skill id, 201] [monster distance, 600] [level, stage_Forest].
	extern const TCHAR* const MoveNotifyHelp;
	void MoveNotifyCommand(const TArray<FString>& Args, UWorld* RunningWorld, TFunction<void(const FString& Line)> Report);
	// [shape, Sector] [angle, 90] [radius, 300] [socket, none] [window seconds, 1.2] [level, stage_Forest].
	extern const TCHAR* const RangeGuideActorHelp;
	void RangeGuideActorCommand(const TArray<FString>& Args, UWorld* RunningWorld, TFunction<void(const FString& Line)> Report);
}
