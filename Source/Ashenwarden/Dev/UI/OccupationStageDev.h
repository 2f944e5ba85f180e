// qv.Dev.OccupationStage: the client's occupation stage set, so that a run can look at the screens
// and tabs a player reaches only far into the story (the bag's treasure tab opens at stage 2001).
// The client's record only: the server keeps its own, so a run sets the stage back before its
// closing record.
#pragma once

#include "Engine/Core/CoreMinimal.h"

namespace AwOccupationStageDev
{
	extern const TCHAR* const Help;
	void Run(const TArray<FString>& Args);
}
