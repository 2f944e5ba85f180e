// The camera rig of a pawn: a spring arm that holds its children at TargetArmLength behind its own
// place, and the camera at its end. Headless: nothing is rendered; the settings are kept as the
// game sets them.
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
