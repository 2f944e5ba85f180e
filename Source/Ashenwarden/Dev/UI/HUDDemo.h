// qv.UI.HUD: parts of the main screen's HUD that a run seldom shows, shown on the main screen for
// the pictures of ui.snapshot: the gold gauge (the main screen keeps it collapsed; shown, it runs its
// own test ladder) and a burst of acquire icons from the boss view's gold icon up to the top bar.
#pragma once

#include "Engine/Core/CoreMinimal.h"

namespace AwHUDDemo
{
	extern const TCHAR* const Help;
	void Run(const TArray<FString>& Args);
}
