// The camera components register by name wherever their header is included; this unit keeps them
// in the framework's library.
#include "Engine/Framework/CameraComponents.h"

#include "Engine/Framework/GameFramework.h"

FRotator USpringArmComponent::GetTargetRotation() const
{
	if (bUsePawnControlRotation)
	{
		const APawn* Pawn = Cast<APawn>(GetOwner());
		if (const APlayerController* Controller = Pawn ? Cast<APlayerController>(Pawn->GetController()) : nullptr)
		{
			return Controller->GetControlRotation();
		}
	}
	return GetComponentRotation();
}

FVector USpringArmComponent::GetArmEndLocation() const
{
	return GetComponentLocation() - GetTargetRotation().Vector() * double(TargetArmLength);
}

bool USpringArmComponent::GetLocalSocketFrame(FName SocketName, FVector& OutLocation, FRotator& OutRotation) const
{
	// The end in the arm's own frame: unturned from its world rotation, unscaled from its scale.
	const FRotator Own = GetComponentRotation();
	const FRotator Target = GetTargetRotation();
	const FVector Scale = GetComponentScale();
	const FVector Local = Own.UnrotateVector(Target.Vector() * -double(TargetArmLength));
	OutLocation = FVector(Scale.X != 0.0 ? Local.X / Scale.X : 0.0, Scale.Y != 0.0 ? Local.Y / Scale.Y : 0.0,
		Scale.Z != 0.0 ? Local.Z / Scale.Z : 0.0);
	OutRotation = Target - Own;
	return true;
}
