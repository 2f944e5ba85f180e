// UFloorDecalComponent: the point under every battle character that stays on the floor plane (its
// ring, its shadow, the spawn effect and weapons attached to the "Floor" socket hang from it). The
// character core creates it under the root as "FloorDecalComponent".
//
// It can tick but does not start ticking: once an asset switches its tick on it holds its world Z
// at WantHeight_ every frame while the character above it jumps, flies or is knocked up (it does
// not look for the actual ground).
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/ActorComponent.h"

class UFloorDecalComponent : public USceneComponent
{
	AW_CLASS(UFloorDecalComponent, USceneComponent)

public:
	UFloorDecalComponent();

	// World Z (cm) the component is held at.
	float WantHeight_ = 5.0f;
	AW_REFLECT(WantHeight_)

	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
};
