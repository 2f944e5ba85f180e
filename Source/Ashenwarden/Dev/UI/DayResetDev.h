// The battle mode's attendance commands for development runs. ResetDay shows the new-member popup
// on day 1 with 1000 sapphires, which it adds to the bag. qv.Dev.NewDay, with developer requests
// allowed, starts a new day as midnight does: the server moves its day back, the next idle sync
// brings its new day's attendance answer, and the client's day reset runs on it (passes and
// assignments start their new day, the daily attendance popup is queued). NewMember <day> shows the
// new-member popup marked for that day, granting nothing.
#pragma once

#include "Engine/Core/CoreMinimal.h"

namespace AwDayResetDev
{
	extern const TCHAR* ResetDayHelp;
	extern const TCHAR* NewDayHelp;
	extern const TCHAR* NewMemberHelp;
	// False (with the reason printed) when the popup could not be made.
	bool ResetDayCommand(const TArray<FString>& Args, const TFunction<void(const FString&)>& Print);
	// False (with the reason printed) when the new day could not be asked for.
	bool NewDayCommand(const TArray<FString>& Args, const TFunction<void(const FString&)>& Print);
	// Registers ResetDay, qv.Dev.NewDay and NewMember (once).
	void Register();
}
