/*
 * Each tick keeps the X and Y that the attachment gives the component and overwrites its world Z
 * alone, so it slides along under its parent.
 */
#include "Ashenwarden/Skill/FloorDecalComponent.h"

UFloorDecalComponent::UFloorDecalComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
}

void UFloorDecalComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	const FVector Location = GetComponentLocation();
	SetWorldLocation(FVector(Location.X, Location.Y, WantHeight_));
}
