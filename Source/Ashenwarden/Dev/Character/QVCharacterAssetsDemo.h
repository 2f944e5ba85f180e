// The developer console's look at a battle character's asset load and skill choice: a character of
// the given table id is handed out in the running world and initialised as the team manager does;
// each load is reported as it completes, then the character's skills with their cool-downs, the
// target each one would aim at (an opponent stands in reach) and the forced use of the first that
// can be used. Both characters go back after a few seconds.
#pragma once

#include "Engine/Core/CoreMinimal.h"

namespace AwCharacterAssetsDemo
{
	// The console's form: <character id> [opponent character id] (the hero, 1, by default).
	extern const TCHAR* const CharAssetsHelp;
	void CharAssetsCommand(const TArray<FString>& Args, TFunction<void(const FString& Line)> Report);
}
