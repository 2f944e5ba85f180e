// The developer console's look at the shooting skills: on a level of its own world (with a spawn
// object and a projectile manager of its own), a hero takes the skill object that a shooting skill's
// DataTable row names and plays that row's montage; the montage's skill notify fires the volley at
// monsters of team 99. Every launch, hit and return to the pool is printed, then a stage clear-up.
// The gimmick form places a gimmick skill's gimmick beside the monsters, lets it fight, and shows it
// go back to the pool at the skill's stop and at a stage change.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class UWorld;

namespace AwSkillShootDemo
{
	// The console's form: [skill id, 204] [level, stage_Forest].
	extern const TCHAR* const ShootHelp;
	void ShootCommand(const TArray<FString>& Args, UWorld* RunningWorld, TFunction<void(const FString& Line)> Report);
	// [skill id, 206] [level, stage_Forest].
	extern const TCHAR* const GimmickHelp;
	void GimmickCommand(const TArray<FString>& Args, UWorld* RunningWorld, TFunction<void(const FString& Line)> Report);
}
