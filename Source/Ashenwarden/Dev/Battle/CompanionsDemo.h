// qv.Dev.Companions: the hero with an equipped pet and souls on the forest stage, in a world of its
// own: where the team manager puts the companions, one push-apart step, the stage teleport moving
// them along, and the souls' automatic extra attacks on a monster. The player's record is put back
// as it was afterwards.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class UWorld;

namespace AwCompanionsDemo
{
	extern const TCHAR* const CompanionsHelp;
	void CompanionsCommand(const TArray<FString>& Args, UWorld* RunningWorld, TFunction<void(const FString& Line)> Report);
}
