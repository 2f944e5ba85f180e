// The camera rig of a pawn: a spring arm that holds its children at TargetArmLength behind its own
// place, and the camera at its end. Headless: nothing is rendered; the settings are kept as the
// game sets them. The arm is a plain rigid rod: no collision test pulls it in and no lag eases it.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/ActorComponent.h"
#include "Engine/Object/Reflection.h"

class USpringArmComponent : public USceneComponent
{
	AW_CLASS(USpringArmComponent, USceneComponent)

public:
	float TargetArmLength = 300.0f;
	bool bUsePawnControlRotation = false;
	bool bUseAbsoluteRotation = false;
	bool bDoCollisionTest = true;

	// The rotation the arm points along: the owning pawn's control rotation (from its player
	// controller) with bUsePawnControlRotation, else the arm's own world rotation.
	FRotator GetTargetRotation() const;
	// Where the arm ends, in the world: TargetArmLength back from the arm along GetTargetRotation.
	FVector GetArmEndLocation() const;

	// Every child rides at the arm's end, turned to GetTargetRotation, whatever socket name it was
	// attached with (none included).
	bool GetLocalSocketFrame(FName SocketName, FVector& OutLocation, FRotator& OutRotation) const override;
	bool DoesSocketExist(FName SocketName) const override { return true; }

	AW_REFLECT(TargetArmLength, bUsePawnControlRotation, bUseAbsoluteRotation, bDoCollisionTest)
};

class UCameraComponent : public USceneComponent
{
	AW_CLASS(UCameraComponent, USceneComponent)

public:
	float FieldOfView = 90.0f;
	bool bUsePawnControlRotation = false;

	AW_REFLECT(FieldOfView, bUsePawnControlRotation)
};

// A post-process volume; bUnbound false limits it to its bounds. Nothing is rendered headless.
class UPostProcessComponent : public USceneComponent
{
	AW_CLASS(UPostProcessComponent, USceneComponent)

public:
	bool bUnbound = true;

	AW_REFLECT(bUnbound)
};
