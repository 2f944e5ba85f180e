// UQVUtil: static combat helpers of the game. This file holds the integer-to-name cache that the
// table manager uses to name the rows of the battle stage DataTable by stage number, the daily
// reset time, the free-spot search and the effect spawns.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Core/CoreMinimal.h"

class AActor;
class UObject;

class UQVUtil
{
public:
	// The name of an integer's decimal text (42 gives "42", -7 gives "-7"), cached: each distinct
	// value builds its name once and keeps it for the rest of the run. Game thread only.
	static FName GetNameToInt(int32 Value);
	// Number of values cached so far.
	static int32 GetNameToIntCacheNum();
	// A free spot for the actor near TestLocation: true with the location unchanged when it fits
	// there (or cannot be tested), true with a nearby spot built from the overlap's push-out, or
	// false with the location as it came.
	static bool FindTeleportSpot_Custom(const AActor* TestActor, FVector& TestLocation, FRotator TestRotation);
	// A particle or Niagara effect on the component's owner: attached to the component at the socket
	// when bAttach is set, otherwise placed at Location in the component's frame; scaled; recorded as
	// "Effect.Spawn". Null for a missing asset, an asset of neither kind, or no component owner.
	static UFXSystemComponent* SpawnEmitterAttached(UFXSystemAsset* Asset, USceneComponent* Component, FName Socket, FVector Location,
		FRotator Rotation, FVector Scale, bool bAttach, EAttachLocation::Type AttachRule, bool bAutoDestroy, EPSCPoolMethod PoolMethod,
		bool bAutoActivate);
	// The object that the object's reflected object field of that name holds (a widget blueprint's
	// animations count as fields of its class); null for a null object, a missing field or a field
	// of another kind. The engine's reflection does not tell weak references apart: those count too.
	static UObject* GetBlueprintVariable(UObject* Object, const FString& Name);
	// The next daily reset at or after the time: its own midnight when it is exactly midnight, else
	// the following midnight (the reset offset is zero). The zero time stays zero.
	static FDateTime Calc_DailyResetTime(const FDateTime& Time);
};
