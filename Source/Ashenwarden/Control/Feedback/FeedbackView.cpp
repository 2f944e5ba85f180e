#include "Ashenwarden/Control/Feedback/FeedbackView.h"

#include "Engine/Framework/CameraComponents.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/World.h"

namespace FeedbackView
{
	bool GetCameraTransform(const UWorld* World, FTransform& Out)
	{
		APlayerController* Controller = World ? World->GetFirstPlayerController() : nullptr;
		if (!Controller)
		{
			return false;
		}
		if (APawn* Pawn = Controller->GetPawn())
		{
			if (const UCameraComponent* Camera = Pawn->FindComponentByClass<UCameraComponent>())
			{
				Out = Camera->GetComponentTransform();
				return true;
			}
			Out = FTransform(Pawn->GetActorRotation(), Pawn->GetActorLocation());
			return true;
		}
		Out = FTransform(Controller->GetActorRotation(), Controller->GetActorLocation());
		return true;
	}

	APawn* GetFirstPlayerPawn(const UWorld* World)
	{
		APlayerController* Controller = World ? World->GetFirstPlayerController() : nullptr;
		return Controller ? Controller->GetPawn() : nullptr;
	}

	FString FormatVector(const FVector& V)
	{
		return FString::Printf(TEXT("(%.1f,%.1f,%.1f)"), V.X, V.Y, V.Z);
	}
}
