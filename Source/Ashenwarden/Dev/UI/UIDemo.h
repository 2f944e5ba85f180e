// qv.UI.Demo: drives the message widgets and a popup headless and prints the viewport (z, name)
// after each step; it leaves the level-up popup, the wait lock and a network box over it on
// screen, for a following "ui.dump" to show.
#pragma once

#include "Engine/Core/CoreMinimal.h"

namespace AwUIDemo
{
	extern const TCHAR* const UIDemoHelp;
	void RunUIDemo(const TArray<FString>& Args);
}
