// FKinematicPhysicsScene: the collision scene of a world without a physics engine (see
// PhysicsScene.h and CollisionGeometry.h for the rules it follows).
#pragma once

#include "Engine/Physics/CollisionGeometry.h"
#include "Engine/Physics/PhysicsScene.h"

class FKinematicPhysicsScene : public IPhysicsScene
{
public:
	explicit FKinematicPhysicsScene(UWorld* InWorld) : World(InWorld) {}

	void AddPrimitive(UPrimitiveComponent* Component) override;
	void RemovePrimitive(UPrimitiveComponent* Component) override;
	int32 GetNumPrimitives() const override { return Bodies.Num(); }
	bool Trace(const FCollisionShape& Shape, const FQuat& Rotation, const FVector& Start, const FVector& End,
		const FCollisionQuerySpec& Spec, bool bMulti, TArray<FHitResult>& OutHits) override;
	bool Overlap(const FCollisionShape& Shape, const FVector& Position, const FQuat& Rotation, const FCollisionQuerySpec& Spec,
		bool bAnyOnly, bool bBlockingOnly, TArray<FOverlapResult>& OutOverlaps) override;
	bool ComponentEncroachesBlocking(const UPrimitiveComponent* Component, const FVector& Location, const FQuat& Rotation,
		FVector* OutAdjustment) override;
	void UpdateOverlaps(UPrimitiveComponent* Only) override;
	void RecordEvent(const FRecordedPhysicsEvent& Event) override;
	const TArray<FRecordedPhysicsEvent>& GetRecordedEvents() const override { return Events; }
	void ClearRecordedEvents() override { Events.Reset(); }

private:
	// What a query ignores, resolved once per query (the pointers are only compared).
	struct FIgnoreSet
	{
		TArray<const AActor*> Actors;
		TArray<const UPrimitiveComponent*> Components;
		explicit FIgnoreSet(const FCollisionQueryParams* Params);
		bool Contains(const AActor* Actor, const UPrimitiveComponent* Component) const;
	};
	// Query collision of the body at Index (and of its owner).
	bool QueryEnabled(int32 Index) const;
	// The response of a body (at Index) to a query, Ignore when it does not take part.
	ECollisionResponse ResponseTo(int32 Index, const FCollisionQuerySpec& Spec, const FIgnoreSet& Ignored) const;
	bool WantsOverlapEvents(const UPrimitiveComponent* Body) const;
	static bool PairOverlaps(const UPrimitiveComponent* A, const UPrimitiveComponent* B);
	void EndPair(UPrimitiveComponent* A, UPrimitiveComponent* B);
	void BeginPair(UPrimitiveComponent* A, UPrimitiveComponent* B);

	UWorld* World = nullptr;
	// In registration order.
	TArray<UPrimitiveComponent*> Bodies;
	// Each body's owner, kept beside it (a component's owner never changes).
	TArray<AActor*> BodyOwners;
	TArray<FRecordedPhysicsEvent> Events;
	// Scratch for the overlap update.
	TArray<UPrimitiveComponent*> Scratch;
};
