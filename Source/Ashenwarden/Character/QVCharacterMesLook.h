// The crowd-control looks of a battle character (AQVCharacter::ShowMesmerizedMaterial): what the
// run's scene lines count and what tests read. Game thread only.
#pragma once

#include "Ashenwarden/Core/QVHitRecords.h"
#include "Engine/Core/CoreMinimal.h"

class AQVCharacter;
class UQVMesLook;

namespace AwMesLook
{
	// One event-log entry per swap to a state's materials ("<state> on <n> slots") and per return
	// of the mesh's own materials ("<state>"), with the character's name as the subject.
	extern const TCHAR* const SwapCategory;
	extern const TCHAR* const RestoreCategory;

	// What the character's looks keep; null before its first look.
	UQVMesLook* Find(const AQVCharacter& Character);
	// The state whose materials the mesh wears (None: its own).
	EMesmerizedState GetShownState(const AQVCharacter& Character);
}
