// The development command that opens the screen of a given event, as the main screen's event button
// does for the first running one: ui.event <id>. An event the client does not list yet gets its
// schedule from the offline server in process (only an event that server runs now); a bingo's board
// is asked for first (2800) and the screen opens on the answer, a shop opens at once.
#pragma once

#include "Engine/Core/CoreMinimal.h"

namespace AwEventDev
{
	extern const TCHAR* Help;
	// Runs it; false (with the reason printed) when no screen opens or is asked for.
	bool EventCommand(const TArray<FString>& Args, const TFunction<void(const FString&)>& Print);
	// Registers ui.event (once).
	void Register();
}
