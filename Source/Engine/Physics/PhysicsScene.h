// IPhysicsScene: the one interface between the world and whatever answers its collision queries.
// FKinematicPhysicsScene is ours: exact queries over the registered shapes, overlap bookkeeping and
// records of the simulation calls (no body moves by itself). A real physics engine could stand
// behind the same interface. Each world has one, made on first use (FPhysicsScenes::Get), which
// updates overlaps in the world's overlap phase.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/CollisionShape.h"
#include "Engine/Object/Object.h"
#include "Engine/Physics/CollisionTypes.h"

class UPrimitiveComponent;
class UWorld;

// What a query looks for (see CollisionTypes.h for the rules).
struct FCollisionQuerySpec
{
	bool bByObjectType = false;
	ECollisionChannel Channel = ECC_Visibility;
	FCollisionResponseContainer QueryResponses = FCollisionResponseContainer(ECR_Block);
	FCollisionObjectQueryParams ObjectParams;
	const FCollisionQueryParams* Params = nullptr;
};

// A simulation call, as recorded.
struct FRecordedPhysicsEvent
{
	enum class EKind : uint8
	{
		SimulatePhysics,
		StopSimulating,
		Impulse,
		Force,
		Wake,
		Sleep,
		MassOverride,
		Torque,
	};
	EKind Kind = EKind::Impulse;
	TWeakObjectPtr<UPrimitiveComponent> Component;
	FVector Vector = FVector::ZeroVector;
	FName BoneName;
	bool bVelChange = false;
	double WorldTime = 0.0;
};

class IPhysicsScene
{
public:
	virtual ~IPhysicsScene() = default;

	virtual void AddPrimitive(UPrimitiveComponent* Component) = 0;
	virtual void RemovePrimitive(UPrimitiveComponent* Component) = 0;
	virtual int32 GetNumPrimitives() const = 0;
	// A registered component's world transform, shape or collision settings changed (before its
	// next query).
	virtual void OnPrimitiveMoved(UPrimitiveComponent* Component) {}

	// A line (Shape a line) or a shape moved from Start to End. Single: the first blocking hit (by
	// time, ties in registration order). Multi: the touches before the first block, then the block,
	// by time. Returns whether a blocking hit was found (any hit, for object-type queries).
	virtual bool Trace(const FCollisionShape& Shape, const FQuat& Rotation, const FVector& Start, const FVector& End,
		const FCollisionQuerySpec& Spec, bool bMulti, TArray<FHitResult>& OutHits) = 0;
	// The components the shape overlaps, in registration order, one result each. bAnyOnly stops at
	// the first (a blocking one when bBlockingOnly). Returns whether a blocking overlap was found
	// (any overlap, for object-type queries and bAnyOnly without bBlockingOnly).
	virtual bool Overlap(const FCollisionShape& Shape, const FVector& Position, const FQuat& Rotation, const FCollisionQuerySpec& Spec,
		bool bAnyOnly, bool bBlockingOnly, TArray<FOverlapResult>& OutOverlaps) = 0;

	// Whether Component, placed at Location, overlaps something it blocks both ways (outside its own
	// actor); OutAdjustment gets a push that would free it.
	virtual bool ComponentEncroachesBlocking(const UPrimitiveComponent* Component, const FVector& Location, const FQuat& Rotation,
		FVector* OutAdjustment) = 0;

	// Begin and end overlap events: of every component with overlap events (Only null), or of one.
	virtual void UpdateOverlaps(UPrimitiveComponent* Only) = 0;
	// A registered component's overlap list was just handed out for a change (every such hand).
	virtual void OnOverlapListChanged(UPrimitiveComponent* Component) {}

	// A stamp of the bodies of the object types in ObjectTypes (a bit per type): it changes whenever
	// such a body that answers queries is added or removed, moves, changes shape or has its collision
	// settings changed (a move or a setting that leaves everything a query reads as it was, such as a
	// move to the same place, leaves it). An equal stamp means every query over those types answers
	// as before. False:
	// the scene keeps no stamps, and every query must be asked afresh.
	virtual bool GetChangeStamp(uint32 ObjectTypes, uint64& OutStamp) { return false; }
	// A finer stamp over one region: of the bodies of the object types in ObjectTypes that block
	// Channel and whose bounds now touch Box, leaving out those of IgnoredOwner, how many there are
	// and the latest change stamp among them (each body keeps the stamp of its own last change, from
	// the same counter). Equal answers mean the same bodies, none changed since: a single trace on
	// Channel whose bounds lie inside Box and that ignores IgnoredOwner answers as before. (Whether
	// a body counts follows from its own state alone, so one that came to count changed since and
	// raises the latest stamp; one that ceased to lowers the count or comes with one that raised it.)
	// False: the scene keeps no stamps.
	struct FRegionStamp
	{
		int32 Num = 0;
		uint64 Latest = 0;
		bool operator==(const FRegionStamp&) const = default;
	};
	virtual bool GetRegionStamp(uint32 ObjectTypes, ECollisionChannel Channel, const FBox& Box, const AActor* IgnoredOwner, FRegionStamp& OutStamp) { return false; }
	// A watched region: from the first time a region is asked for, the scene follows every change
	// to the bodies that count in it (of the object types in ObjectTypes, responding to Channel at
	// least with MinResponse, their bounds touching Box, not of IgnoredOwner): each change to such a
	// body (or to a body that came to count, or ceased to) gives the region a new stamp. Asked again
	// for the same region (every argument equal), it answers the stamp it had unless such a change
	// came between, so an equal stamp means the same bodies, none changed: a trace on Channel whose
	// bounds lie inside Box and that ignores IgnoredOwner answers as before (with MinResponse
	// ECR_Overlap, a multi trace, whose touches count too). Asking costs no search: a region asked
	// for the first time, or again after the scene stopped following it (it follows the few asked
	// for last), gets a stamp never given before. False: the scene keeps no stamps.
	virtual bool GetWatchedRegionStamp(uint32 ObjectTypes, ECollisionChannel Channel, ECollisionResponse MinResponse, const FBox& Box,
		const AActor* IgnoredOwner, uint64& OutStamp)
	{
		return false;
	}

	// Simulation records.
	virtual void RecordEvent(const FRecordedPhysicsEvent& Event) = 0;
	virtual const TArray<FRecordedPhysicsEvent>& GetRecordedEvents() const = 0;
	virtual void ClearRecordedEvents() = 0;
};

class UPhysicsSceneService : public UObject
{
	AW_CLASS(UPhysicsSceneService, UObject)

public:
	void PostInitProperties() override;
	void BeginDestroy() override;
	IPhysicsScene* GetScene() const { return Scene.get(); }

private:
	TUniquePtr<IPhysicsScene> Scene;
	int32 HookId = 0;
};

struct FPhysicsScenes
{
	// The world's scene, made on first use; null without a world.
	static IPhysicsScene* Get(const UWorld* World);
	// Without making one.
	static IPhysicsScene* Find(const UWorld* World);
};
