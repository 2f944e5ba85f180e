// qv.UI.RewardPopups: the set-up, reward and result popups shown headless with sample data, for
// the pictures of ui.snapshot and for a look at their dumps. Each form fills the reward controller
// with N sample items (ids 6001 on) and opens its popup the way the game does.
#pragma once

#include "Engine/Core/CoreMinimal.h"

namespace AwRewardPopupsDemo
{
	extern const TCHAR* const Help;
	void Run(const TArray<FString>& Args);
}
