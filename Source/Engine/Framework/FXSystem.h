// Effect systems: the asset of a particle or Niagara effect, and how a Niagara effect component
// returns to its pool.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Enum.h"
#include "Engine/Object/Object.h"

// The base of the effect assets (particle systems and Niagara systems).
class UFXSystemAsset : public UObject
{
	AW_CLASS(UFXSystemAsset, UObject)
};

AW_ENUM(ENCPoolMethod, uint8,
	None,
	AutoRelease,
	ManualRelease,
	ManualRelease_OnComplete,
	FreeInPool)
