// Development view of the added-ability dice screen: opens it on a set as its buttons do (the
// growth menu's for the skills; the advancement panel's button is not in the game yet), so that its
// rolls, locks and auto roll can be driven in a run.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Delegate.h"

class UWorld;

namespace AwAddAbilityDev
{
	extern const TCHAR* const AddAbilityHelp;
	void AddAbilityCommand(const TArray<FString>& Args, UWorld* World, const TFunction<void(const FString&)>& Print);
}
