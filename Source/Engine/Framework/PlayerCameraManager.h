// APlayerCameraManager: where the player's camera is, as a simple model of the engine's.
//
// The camera follows the player controller's view target (the possessed pawn, else the controller),
// or the actor given to SetViewTarget while it lives.
// When the view target has a spring arm (the first USpringArmComponent it owns), the camera sits at
// the end of the arm: the arm's world location, moved TargetArmLength back along the arm's
// rotation, which is the control rotation when the arm uses the pawn's control rotation and the
// arm's own world rotation otherwise. Without an arm the camera is at the view target, turned by
// the control rotation. There is no lag, no collision test and no blending: the camera manager
// is updated once per player tick and keeps what it computed for the queries below.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/Actor.h"

class APlayerController;
class USpringArmComponent;

class APlayerCameraManager : public AActor
{
	AW_CLASS(APlayerCameraManager, AActor)

public:
	// Moves the camera after the controller's view target.
	void UpdateCamera(const APlayerController* Controller);

	AActor* GetViewTarget() const { return ViewTarget.Get(); }
	// Follows this actor while it lives, whatever the controller possesses (null: the controller's
	// view target again).
	void SetViewTarget(AActor* NewViewTarget) { ForcedTarget = NewViewTarget; ViewTarget = NewViewTarget; }
	FVector GetCameraLocation() const { return CameraLocation; }
	FRotator GetCameraRotation() const { return CameraRotation; }
	// The spring arm's length at the last update; 0 without an arm.
	float GetArmLength() const { return ArmLength; }
	// The first spring arm of an actor, or null.
	static USpringArmComponent* FindSpringArm(const AActor* Actor);

	// The limits of the view's pitch, in degrees: the controller keeps its control rotation's pitch
	// between them when it turns.
	float ViewPitchMin = -89.0f;
	float ViewPitchMax = 89.0f;

private:
	TWeakObjectPtr<AActor> ViewTarget;
	TWeakObjectPtr<AActor> ForcedTarget;
	FVector CameraLocation = FVector::ZeroVector;
	FRotator CameraRotation = FRotator::ZeroRotator;
	float ArmLength = 0.0f;
};
