// The development view of the skills-and-growth controllers: ctrl.dump sections for the active
// skills, the class advancement ladder and the story chapters, printed as their screens read the
// records, and qv.Dev.Ctrl, which acts on the controllers with the real player data as a player's
// taps would (a skill put on a hot-key slot, a slot group chosen, a skill trained), shows a collection through
// the reward collector and its popup, and shows the last content result again.
#pragma once

#include "Engine/Core/CoreMinimal.h"

namespace AwGrowthControllersDev
{
	// Adds the sections to ctrl.dump and registers qv.Dev.Ctrl (once).
	void Register();

	extern const TCHAR* CtrlHelp;
	// Runs qv.Dev.Ctrl; false (with the reason printed) for a refused or unknown action.
	bool CtrlCommand(const TArray<FString>& Args, const TFunction<void(const FString&)>& Print);
}
