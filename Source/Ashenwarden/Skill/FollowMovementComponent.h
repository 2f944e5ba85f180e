// UFollowMovementComponent: moves its updated component onto a target actor every frame, either at
// a fixed world-space offset (None) or orbiting the target while spinning (Satellite: the offset
// turns with the spin, so the component circles the target with its own X axis pointing away from
// it). Actor assets add it where they need it; the game's classes never create it.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Navigation/NavMovementComponent.h"

AW_ENUM(EFollowType, uint8,
	None = 0,
	Satellite = 1)

class UFollowMovementComponent : public UMovementComponent
{
	AW_CLASS(UFollowMovementComponent, UMovementComponent)

public:
	UFollowMovementComponent();

	EFollowType FollowType_ = EFollowType::None;
	// The actor to follow; nothing moves without it.
	TWeakObjectPtr<AActor> TargetActor_;
	// Offset from the target's root location (cm).
	FVector LocationOffset_ = FVector::ZeroVector;
	// Degrees per second of spin (Satellite).
	FRotator RotationRate = FRotator(0.0, 180.0, 0.0);
	// Spin about the component's own axes instead of the world axes.
	bool bRotationInLocalSpace = true;
	AW_REFLECT(FollowType_, LocationOffset_, RotationRate, bRotationInLocalSpace)

	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// The skip test of the movement component: nothing to update, or it is on its way out.
	bool ShouldSkipUpdate(float DeltaTime) const;
};
