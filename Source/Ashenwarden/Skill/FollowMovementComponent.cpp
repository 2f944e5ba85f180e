/*
 * Places the updated component anew from the target's root on each tick, so no position error
 * builds up. Only the rotation carries over between ticks, and in Satellite mode it also turns the
 * offset.
 */
#include "Ashenwarden/Skill/FollowMovementComponent.h"

#include "Engine/Framework/Actor.h"

UFollowMovementComponent::UFollowMovementComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.TickGroup = TG_StartPhysics;
}

bool UFollowMovementComponent::ShouldSkipUpdate(float DeltaTime) const
{
	const USceneComponent* Updated = UpdatedComponent.Get();
	return !Updated || !IsValid(Updated);
}

void UFollowMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	if (ShouldSkipUpdate(DeltaTime))
	{
		return;
	}
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	AActor* Target = TargetActor_.Get();
	USceneComponent* Updated = UpdatedComponent.Get();
	if (!Target || !Updated || !IsValid(Updated))
	{
		return;
	}
	const USceneComponent* TargetRoot = Target->GetRootComponent();
	// A target without a root component counts as standing at the world origin.
	const FVector TargetLocation = TargetRoot ? TargetRoot->GetComponentLocation() : FVector::ZeroVector;
	const FQuat Current = Updated->GetComponentRotation().Quaternion();
	FQuat NewRotation = Current;
	FVector NewLocation = TargetLocation;
	if (FollowType_ == EFollowType::Satellite)
	{
		const FQuat Spin = (RotationRate * double(DeltaTime)).Quaternion();
		// The right-hand quaternion applies first: Current * Spin turns about the component's own
		// axes, Spin * Current about the world's. At the default 180 degrees of yaw per second, a
		// 0.1 s frame adds 18 degrees.
		NewRotation = bRotationInLocalSpace ? Current * Spin : Spin * Current;
		if (!LocationOffset_.IsZero())
		{
			NewLocation = TargetLocation + NewRotation.RotateVector(LocationOffset_);
		}
	}
	else
	{
		NewLocation = TargetLocation + LocationOffset_;
	}
	Updated->SetWorldLocationAndRotation(NewLocation, NewRotation.Rotator());
}
