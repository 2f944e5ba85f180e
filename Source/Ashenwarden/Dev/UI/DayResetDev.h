// The battle mode's attendance commands for development runs. ResetDay shows the new-member popup
// on day 1 with 1000 sapphires (shown only: the server grants attendance) and, with developer
// requests allowed, starts a new day as midnight does: the server moves its day back, the next idle
// sync brings its new day's attendance answer, and the client's day reset runs on it (passes and
// assignments start their new day, the daily attendance popup is queued). NewMember <day> shows the
// new-member popup marked for that day, granting nothing.
#pragma once

#include "Engine/Core/CoreMinimal.h"

namespace AwDayResetDev
{
	extern const TCHAR* ResetDayHelp;
	extern const TCHAR* NewMemberHelp;
	// False (with the reason printed) when neither the popup opened nor the new day was asked for.
	bool ResetDayCommand(const TArray<FString>& Args, const TFunction<void(const FString&)>& Print);
	// Registers ResetDay and NewMember (once).
	void Register();
}
