// The developer console's look at the skill objects: on a level of its own world, a hero takes the
// skill object that skill 11's DataTable row names, plays that row's montage, and the montage's
// skill notify lands the hit on a monster of team 99 through the object; every hit is printed.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class UWorld;

namespace AwSkillObjectDemo
{
	// The console's form: [skill id, 11] [level, stage_Forest].
	extern const TCHAR* const SkillObjectHelp;
	void SkillObjectCommand(const TArray<FString>& Args, UWorld* RunningWorld, TFunction<void(const FString& Line)> Report);
}
