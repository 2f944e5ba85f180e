#include "Ashenwarden/Control/Feedback/FeedbackView.h"

#include "Engine/Framework/CameraComponents.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/World.h"
#include "Engine/Platform/EngineEventLog.h"

#include <cstring>

namespace
{
	// The camera component found on the viewed pawn, kept for the rest of the engine frame: every
	// text of the frame asks for the same camera, and a search walks the pawn's components.
	struct FCameraLookup
	{
		TWeakObjectPtr<APawn> Pawn;
		TWeakObjectPtr<UCameraComponent> Camera;
		uint64 Frame = ~uint64(0);
		bool bHasCamera = false;
	};
	FCameraLookup GCameraLookup;

	const UCameraComponent* FindCamera(APawn* Pawn)
	{
		const uint64 Frame = FEngineEventLog::Get().GetFrame();
		FCameraLookup& Lookup = GCameraLookup;
		if (Lookup.Frame == Frame && Lookup.Pawn.Get() == Pawn)
		{
			if (!Lookup.bHasCamera)
			{
				return nullptr;
			}
			if (const UCameraComponent* Camera = Lookup.Camera.Get())
			{
				return Camera;
			}
		}
		UCameraComponent* Camera = Pawn->FindComponentByClass<UCameraComponent>();
		Lookup.Pawn = Pawn;
		Lookup.Camera = Camera;
		Lookup.Frame = Frame;
		Lookup.bHasCamera = Camera != nullptr;
		return Camera;
	}

	// The transform of a view without a camera component, kept with the rotation and location it
	// was made from: made again only when their bits differ (the quaternion costs a sincos per
	// axis, and every text asks for the same view each frame).
	struct FViewTransformMemo
	{
		FRotator Rotation;
		FVector Location;
		FTransform Transform;
		bool bKnown = false;
	};
	FViewTransformMemo GViewTransformMemo;

	const FTransform& ViewTransform(const FRotator& Rotation, const FVector& Location)
	{
		FViewTransformMemo& Memo = GViewTransformMemo;
		if (!Memo.bKnown || std::memcmp(&Memo.Rotation, &Rotation, sizeof(FRotator)) != 0
			|| std::memcmp(&Memo.Location, &Location, sizeof(FVector)) != 0)
		{
			Memo.Rotation = Rotation;
			Memo.Location = Location;
			Memo.Transform = FTransform(Rotation, Location);
			Memo.bKnown = true;
		}
		return Memo.Transform;
	}
}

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
			if (const UCameraComponent* Camera = FindCamera(Pawn))
			{
				Out = Camera->GetComponentTransform();
				return true;
			}
			Out = ViewTransform(Pawn->GetActorRotation(), Pawn->GetActorLocation());
			return true;
		}
		Out = ViewTransform(Controller->GetActorRotation(), Controller->GetActorLocation());
		return true;
	}

	bool GetCameraLocation(const UWorld* World, FVector& Out)
	{
		// The transform keeps the location it is made from as it is, and the camera's world
		// location is the one its transform is built on.
		APlayerController* Controller = World ? World->GetFirstPlayerController() : nullptr;
		if (!Controller)
		{
			return false;
		}
		if (APawn* Pawn = Controller->GetPawn())
		{
			if (const UCameraComponent* Camera = FindCamera(Pawn))
			{
				Out = Camera->GetComponentLocation();
				return true;
			}
			Out = Pawn->GetActorLocation();
			return true;
		}
		Out = Controller->GetActorLocation();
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
