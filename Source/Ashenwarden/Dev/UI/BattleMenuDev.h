// Development view of the battle menu's sweep popup: opens it over the topmost screen for a content
// kind as that content's page does, so that its count, hold-to-repeat and checks can be driven.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Delegate.h"

namespace AwBattleMenuDev
{
	extern const TCHAR* const SweepHelp;
	void SweepCommand(const TArray<FString>& Args, const TFunction<void(const FString&)>& Print);
}
