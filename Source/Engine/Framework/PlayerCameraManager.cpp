/*
 * Places the camera for the current view target: behind its spring arm if it has one, else at the
 * actor's own location. A live ForcedTarget wins over the controller's view target.
 */
#include "Engine/Framework/PlayerCameraManager.h"

#include "Engine/Framework/CameraComponents.h"
#include "Engine/Framework/GameFramework.h"

USpringArmComponent* APlayerCameraManager::FindSpringArm(const AActor* Actor)
{
	return IsValid(Actor) ? Actor->FindComponentByClass<USpringArmComponent>() : nullptr;
}

void APlayerCameraManager::UpdateCamera(const APlayerController* Controller)
{
	AActor* Target = ForcedTarget.Get();
	if (!Target)
	{
		Target = Controller ? Controller->GetViewTarget() : nullptr;
	}
	ViewTarget = Target;
	if (!Target)
	{
		// Without a target only ViewTarget changes; the camera keeps its last place.
		return;
	}
	if (const USpringArmComponent* Arm = FindSpringArm(Target))
	{
		const FRotator Rotation = Arm->bUsePawnControlRotation ? Controller->GetControlRotation() : Arm->GetComponentRotation();
		ArmLength = Arm->TargetArmLength;
		CameraRotation = Rotation;
		// Steps back along the view direction: an arm at X 0 with length 300 and zero rotation
		// puts the camera at X -300.
		CameraLocation = Arm->GetComponentLocation() - Rotation.Vector() * double(ArmLength);
		return;
	}
	ArmLength = 0.0f;
	CameraRotation = Controller->GetControlRotation();
	CameraLocation = Target->GetActorLocation();
}
