// qv.UI.WaitOverlay: the time-out overlay of a long wait shown headless. "start" makes it (once)
// and starts a wait, "repeat" repeats it, "stop" ends it, "state" prints it; a later frame past
// 5 s shows the retry question in the common message box.
#pragma once

#include "Engine/Core/CoreMinimal.h"

namespace AwWaitOverlayDemo
{
	extern const TCHAR* const Help;
	void Run(const TArray<FString>& Args);
}
