// UFloorDecalComponent: the decal under a battle character (its ring and shadow). Headless: it
// only holds its placement under the character's root; effects may be attached to it.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/ActorComponent.h"

class UFloorDecalComponent : public USceneComponent
{
	AW_CLASS(UFloorDecalComponent, USceneComponent)
};
