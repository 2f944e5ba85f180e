/*
 * Validates a shake request and records it in the event log; the world is only tested for null and
 * no shake state is kept.
 */
#include "Engine/Framework/CameraShake.h"

#include "Engine/Framework/World.h"
#include "Engine/Platform/EngineEventLog.h"

bool ULegacyCameraShake::StartLegacyCameraShake(UWorld* World, UClass* ShakeClass, float Scale)
{
	if (!World || !ShakeClass || !ShakeClass->IsChildOf(ULegacyCameraShake::StaticClass()))
	{
		return false;
	}
	FEngineEventLog::Get().Add(TEXT("CameraShake.Start"), ShakeClass->GetName(), FString::Printf(TEXT("Scale=%g"), double(Scale)));
	return true;
}
