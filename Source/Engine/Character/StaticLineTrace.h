// The line down that the floor probes trace: world-static geometry only, so pawns and moving
// objects are never met, with the tracing character's owner left out.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Physics/CollisionTypes.h"

class AActor;
class UWorld;

// Traces from Start to End on Channel; Params is the caller's scratch (its tag names the trace),
// kept between traces so that a trace allocates nothing. True with a blocking hit in OutHit.
bool TraceWorldStaticLine(UWorld& World, FCollisionQueryParams& Params, AActor* Owner, ECollisionChannel Channel, const FVector& Start,
	const FVector& End, FHitResult& OutHit);
