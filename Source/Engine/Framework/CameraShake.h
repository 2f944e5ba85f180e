// Camera shakes: a shake is a class (ULegacyCameraShake or a subclass) started on the camera of a
// world's first player. Headless, nothing moves: a start is one FEngineEventLog entry
// ("CameraShake.Start", the class name, "Scale=<scale>").
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class UWorld;

class ULegacyCameraShake : public UObject
{
	AW_CLASS(ULegacyCameraShake, UObject)

public:
	// Starts the shake class on the world's player camera; nothing for a null world or a class that
	// is no camera shake. True when it started.
	static bool StartLegacyCameraShake(UWorld* World, UClass* ShakeClass, float Scale = 1.0f);
};
