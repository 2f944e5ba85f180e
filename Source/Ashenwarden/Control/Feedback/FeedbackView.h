// What the world feedback reads of the view: the camera transform of the first local player (its
// pawn's camera component, else the pawn itself; the controller's own transform without a pawn)
// and the first player pawn.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Core/Transform.h"

class APawn;
class UWorld;

namespace FeedbackView
{
	// False without a world or a local player controller (no camera: nothing faces it this frame).
	bool GetCameraTransform(const UWorld* World, FTransform& Out);
	// The location of that camera transform alone, bit for bit, without making its rotation.
	bool GetCameraLocation(const UWorld* World, FVector& Out);
	APawn* GetFirstPlayerPawn(const UWorld* World);
	// "(x,y,z)" with one decimal, for the records.
	FString FormatVector(const FVector& V);
}
