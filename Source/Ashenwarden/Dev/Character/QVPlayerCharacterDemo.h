// qv.Dev.Hero: the hero of the player's record in the running level, through the team manager:
// its skill set, its status and looks once its assets are in, then a teleport to the start "Pre".
// Given a held class id, the class is equipped first and the hero wears it.
#pragma once

#include "Engine/Core/CoreMinimal.h"

namespace AwHeroDemo
{
	extern const TCHAR* const HeroHelp;
	void HeroCommand(const TArray<FString>& Args, TFunction<void(const FString& Line)> Report);
}
