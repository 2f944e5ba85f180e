// The world's collision queries: each builds a query for the world's collision scene.
#include "Engine/Framework/World.h"
#include "Engine/Physics/PhysicsScene.h"
#include "Engine/Physics/PrimitiveComponent.h"

namespace
{
	// Builds a spec that selects by trace channel and response table. bByObjectType is left at its
	// default here, while ObjectSpec sets it.
	FCollisionQuerySpec ChannelSpec(ECollisionChannel Channel, const FCollisionQueryParams& Params, const FCollisionResponseParams& Response)
	{
		FCollisionQuerySpec Spec;
		Spec.Channel = Channel;
		Spec.QueryResponses = Response.CollisionResponse;
		// The spec holds only a pointer to the caller's Params, so it must not outlive them. The
		// callers below build it inside the query call, which keeps both alive until the query
		// returns.
		Spec.Params = &Params;
		return Spec;
	}

	// Selects by the object types in Objects instead of by a channel, so there is no response
	// table to pass. Params is held by pointer here too.
	FCollisionQuerySpec ObjectSpec(const FCollisionObjectQueryParams& Objects, const FCollisionQueryParams& Params)
	{
		FCollisionQuerySpec Spec;
		Spec.bByObjectType = true;
		Spec.ObjectParams = Objects;
		Spec.Params = &Params;
		return Spec;
	}

	// Shared by the single line traces and sweeps. The scene fills an array, and its first entry
	// becomes the caller's hit.
	bool TraceSingle(const UWorld* World, FHitResult& OutHit, const FCollisionShape& Shape, const FQuat& Rot, const FVector& Start,
		const FVector& End, const FCollisionQuerySpec& Spec)
	{
		// Set before the scene lookup, so that a miss or a world without a scene still leaves a
		// result carrying this trace's start and end, not data from an earlier query.
		OutHit = FHitResult(Start, End);
		IPhysicsScene* Scene = FPhysicsScenes::Get(World);
		if (!Scene)
		{
			return false;
		}
		// Scratch kept between queries (a query never runs inside another), so that a single
		// trace allocates nothing.
		static TArray<FHitResult> Hits;
		const bool bHit = Scene->Trace(Shape, Rot, Start, End, Spec, false, Hits);
		// The copy depends on the array and not on bHit, so the return value, and not a filled
		// OutHit, tells whether the scene reported a hit.
		if (Hits.Num() > 0)
		{
			OutHit = Hits[0];
		}
		return bHit;
	}

	// Passes true where TraceSingle passes false, and lets the scene write straight into the
	// caller's array.
	bool TraceMulti(const UWorld* World, TArray<FHitResult>& OutHits, const FCollisionShape& Shape, const FQuat& Rot,
		const FVector& Start, const FVector& End, const FCollisionQuerySpec& Spec)
	{
		// Cleared first, so that a world without a scene gives an empty array along with false.
		OutHits.Reset();
		IPhysicsScene* Scene = FPhysicsScenes::Get(World);
		return Scene && Scene->Trace(Shape, Rot, Start, End, Spec, true, OutHits);
	}

	// Serves the full overlap queries and the yes-or-no tests alike. The multi queries pass false
	// for both flags; the tests set bAny, and the blocking test sets bBlockingOnly as well.
	bool OverlapQuery(const UWorld* World, TArray<FOverlapResult>& Out, const FCollisionShape& Shape, const FVector& Pos, const FQuat& Rot,
		const FCollisionQuerySpec& Spec, bool bAny, bool bBlockingOnly)
	{
		Out.Reset();
		IPhysicsScene* Scene = FPhysicsScenes::Get(World);
		return Scene && Scene->Overlap(Shape, Pos, Rot, Spec, bAny, bBlockingOnly, Out);
	}

	// A default-constructed shape that the line traces pass with an identity rotation, so that
	// lines and sweeps share the same helpers.
	const FCollisionShape LineShape;

	// The results of the yes-or-no overlap tests, kept between them.
	TArray<FOverlapResult>& TestScratch()
	{
		// One array serves all the tests, and OverlapQuery resets it on entry. Its contents are
		// valid only until the next test, which is enough because the callers use just the
		// returned bool.
		static TArray<FOverlapResult> Out;
		return Out;
	}
}

const FCollisionQueryParams& UWorld::DefaultCollisionQueryParams()
{
	return FCollisionQueryParams::DefaultQueryParam;
}

const FCollisionResponseParams& UWorld::DefaultCollisionResponseParams()
{
	return FCollisionResponseParams::DefaultResponseParam;
}

bool UWorld::LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
	const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const
{
	return TraceSingle(this, OutHit, LineShape, FQuat::Identity, Start, End, ChannelSpec(TraceChannel, Params, ResponseParam));
}

bool UWorld::LineTraceMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
	const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const
{
	return TraceMulti(this, OutHits, LineShape, FQuat::Identity, Start, End, ChannelSpec(TraceChannel, Params, ResponseParam));
}

bool UWorld::LineTraceSingleByObjectType(FHitResult& OutHit, const FVector& Start, const FVector& End,
	const FCollisionObjectQueryParams& ObjectQueryParams, const FCollisionQueryParams& Params) const
{
	return TraceSingle(this, OutHit, LineShape, FQuat::Identity, Start, End, ObjectSpec(ObjectQueryParams, Params));
}

bool UWorld::LineTraceMultiByObjectType(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End,
	const FCollisionObjectQueryParams& ObjectQueryParams, const FCollisionQueryParams& Params) const
{
	return TraceMulti(this, OutHits, LineShape, FQuat::Identity, Start, End, ObjectSpec(ObjectQueryParams, Params));
}

bool UWorld::SweepSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot, ECollisionChannel TraceChannel,
	const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const
{
	return TraceSingle(this, OutHit, CollisionShape, Rot, Start, End, ChannelSpec(TraceChannel, Params, ResponseParam));
}

bool UWorld::SweepMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, const FQuat& Rot,
	ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params,
	const FCollisionResponseParams& ResponseParam) const
{
	return TraceMulti(this, OutHits, CollisionShape, Rot, Start, End, ChannelSpec(TraceChannel, Params, ResponseParam));
}

bool UWorld::SweepSingleByObjectType(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot,
	const FCollisionObjectQueryParams& ObjectQueryParams, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params) const
{
	return TraceSingle(this, OutHit, CollisionShape, Rot, Start, End, ObjectSpec(ObjectQueryParams, Params));
}

bool UWorld::SweepMultiByObjectType(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, const FQuat& Rot,
	const FCollisionObjectQueryParams& ObjectQueryParams, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params) const
{
	return TraceMulti(this, OutHits, CollisionShape, Rot, Start, End, ObjectSpec(ObjectQueryParams, Params));
}

bool UWorld::OverlapMultiByChannel(TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel,
	const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const
{
	return OverlapQuery(this, OutOverlaps, CollisionShape, Pos, Rot, ChannelSpec(TraceChannel, Params, ResponseParam), false, false);
}

bool UWorld::OverlapMultiByObjectType(TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot,
	const FCollisionObjectQueryParams& ObjectQueryParams, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params) const
{
	return OverlapQuery(this, OutOverlaps, CollisionShape, Pos, Rot, ObjectSpec(ObjectQueryParams, Params), false, false);
}

bool UWorld::OverlapAnyTestByChannel(const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
	const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const
{
	return OverlapQuery(this, TestScratch(), CollisionShape, Pos, Rot, ChannelSpec(TraceChannel, Params, ResponseParam), true, false);
}

bool UWorld::OverlapBlockingTestByChannel(const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel,
	const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const
{
	return OverlapQuery(this, TestScratch(), CollisionShape, Pos, Rot, ChannelSpec(TraceChannel, Params, ResponseParam), true, true);
}

bool UWorld::OverlapAnyTestByObjectType(const FVector& Pos, const FQuat& Rot, const FCollisionObjectQueryParams& ObjectQueryParams,
	const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params) const
{
	return OverlapQuery(this, TestScratch(), CollisionShape, Pos, Rot, ObjectSpec(ObjectQueryParams, Params), true, false);
}

// Tests the actor as if it stood at TestLocation with TestRotation, without moving it. Returns
// true when at least one of its query-enabled primitives encroaches on blocking geometry there.
bool UWorld::EncroachingBlockingGeometry(const AActor* TestActor, const FVector& TestLocation, const FRotator& TestRotation,
	FVector* ProposedAdjustment)
{
	// Zeroed before the early exit, so that the caller reads no adjustment when nothing could be
	// tested.
	if (ProposedAdjustment)
	{
		*ProposedAdjustment = FVector::ZeroVector;
	}
	IPhysicsScene* Scene = FPhysicsScenes::Get(this);
	if (!Scene || !IsValid(TestActor) || !TestActor->GetActorEnableCollision())
	{
		return false;
	}
	// Each component keeps its offset from the actor, rotated by the test rotation's change.
	const FVector ActorLocation = TestActor->GetActorLocation();
	const FRotator ActorRotation = TestActor->GetActorRotation();
	bool bEncroaches = false;
	FVector Total = FVector::ZeroVector;
	TestActor->ForEachLiveComponent([&](UActorComponent* Component) {
		UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component);
		if (!Primitive || !Primitive->IsQueryCollisionEnabled())
		{
			// Leaves only this call of the lambda; the remaining components are still tested.
			return;
		}
		// Undoing the actor's rotation gives the offset in the actor's own frame. For an actor at
		// (100, 0, 0) with yaw 90 and a component at (100, 50, 0), the offset is (50, 0, 0);
		// testing at the origin with no rotation then places the component at (50, 0, 0).
		const FVector Offset = ActorRotation.UnrotateVector(Primitive->GetComponentLocation() - ActorLocation);
		const FVector Location = TestLocation + TestRotation.RotateVector(Offset);
		const FRotator Rotation = TestRotation + (Primitive->GetComponentRotation() - ActorRotation);
		FVector Adjustment;
		if (Scene->ComponentEncroachesBlocking(Primitive, Location, Rotation.Quaternion(), &Adjustment))
		{
			bEncroaches = true;
			// Adjustments add up over the components: two that each ask for 10 along X give 20.
			// The summed move is not tested here, which is why FindTeleportSpot checks it before
			// use.
			Total += Adjustment;
		}
	});
	if (ProposedAdjustment)
	{
		*ProposedAdjustment = Total;
	}
	return bEncroaches;
}

// Looks for a free place at or near TestLocation: first the spot itself, then the proposed
// adjustment, then rings of candidates around it. TestLocation changes only when another spot is
// found, and false leaves it as it was.
bool UWorld::FindTeleportSpot(const AActor* TestActor, FVector& TestLocation, const FRotator& TestRotation)
{
	FVector Adjustment;
	// An invalid actor counts as fitting, so the location is returned unchanged with true.
	if (!IsValid(TestActor) || !EncroachingBlockingGeometry(TestActor, TestLocation, TestRotation, &Adjustment))
	{
		return true;
	}
	// A near-zero adjustment would only test the same blocked place again, so the search goes
	// straight to the rings.
	if (!Adjustment.IsNearlyZero() && !EncroachingBlockingGeometry(TestActor, TestLocation + Adjustment, TestRotation))
	{
		TestLocation += Adjustment;
		return true;
	}
	// Used for an actor whose root is not a capsule; a capsule root supplies its own scaled size.
	double Radius = 50.0, HalfHeight = 50.0;
	if (const UCapsuleComponent* Capsule = Cast<UCapsuleComponent>(TestActor->GetRootComponent()))
	{
		Radius = Capsule->GetScaledCapsuleRadius();
		HalfHeight = Capsule->GetScaledCapsuleHalfHeight();
	}
	// One step is the actor's full width. The minimum of 1 keeps the candidates apart from the
	// start when the radius is zero.
	const double Step = FMath::Max(1.0, 2.0 * Radius);
	for (int32 Ring = 1; Ring <= 3; ++Ring)
	{
		// Each ring is tried at the original height before it is tried half a height up, so a
		// level spot wins over a raised one at the same distance.
		for (const double Up : {0.0, HalfHeight})
		{
			for (int32 Dir = 0; Dir < 8; ++Dir)
			{
				const double Angle = Dir * (DOUBLE_PI / 4.0);
				// Eight directions, 45 degrees apart, at equal distance. With radius 34 the step
				// is 68, so ring 1 starts at 68 along +X and ring 3 lies 204 away. Three rings,
				// two heights and eight directions make at most 48 tests.
				const FVector Candidate = TestLocation + FVector(std::cos(Angle) * Step * Ring, std::sin(Angle) * Step * Ring, Up);
				if (!EncroachingBlockingGeometry(TestActor, Candidate, TestRotation))
				{
					TestLocation = Candidate;
					return true;
				}
			}
		}
	}
	return false;
}
