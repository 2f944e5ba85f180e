// The developer console's look at the battle game mode: it enters the current stage's level when
// the world runs another mode, plays a few seconds, prints the mode's state, sends a leave of the
// stage and prints the Victory or Defeat the answer brings.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class UWorld;

namespace AwBattleModeDemo
{
	// The console's form: [seconds, 6] [victory 0/1, 1].
	extern const TCHAR* const BattleModeHelp;
	void BattleModeCommand(const TArray<FString>& Args, TFunction<void(const FString& Line)> Report);
}
