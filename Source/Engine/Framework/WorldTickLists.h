// The world's tick lists: for each phase of UWorld::Tick, the tick functions that run in it, in
// the walk's order (actors in spawn order; for each actor its own tick, then its components in
// creation order). Kept by the framework alone (the world, actors and components tell it what
// changed); nothing above the framework includes this.
//
// An entry is one of
//   - an actor's own tick (the controllers' or the pawns' phase, by its class), listed while it is on;
//   - one component's tick, listed while its actor's gathering (AActor) says it may tick in the
//     phase's groups;
//   - a whole actor: its call AActor::TickActorAndComponentGroups, which gathers its components
//     first. An actor is listed whole from begin play and whenever its components were added,
//     removed or renamed away since their last gathering, in every phase where it has work (or, at
//     begin play and a component change, every phase of its kind); at the start of the next frame
//     with its gathering current it is listed by its single tick functions again.
// A walk calls exactly what the whole-actor call would: single entries are checked (begun play,
// tick on, still alive) when their turn comes, and an entry that joins the running phase ahead
// of the walk is still called in it, one that joins behind it from the next frame. An actor whose
// call is under way when it turns whole finishes that call with its old gathering. Entries whose
// work is gone leave at the start of the next frame (PruneActors), so that pooled actors resting
// with their ticks off cost nothing per frame. Entries are weak: an actor or component destroyed
// by any route is skipped and dropped.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/World.h"
#include "Engine/Object/Object.h"
#include "Engine/Object/ObjectChangeCounts.h"

class UWorldTickLists : public UObject
{
	AW_CLASS(UWorldTickLists, UObject)

public:
	static constexpr int32 NumPhases = int32(EWorldTickPhase::Count);

	// The world's lists, made on first use (a world service).
	static UWorldTickLists* Of(UWorld* World);
	static UWorldTickLists* Find(const UWorld* World);

	// Gives the actor its place in the spawn order; the world calls it when it lists the actor.
	void OnActorSpawned(AActor& Actor);
	// Lists the tick functions of the actor that have work now, or with bEveryPhase (its components
	// changed) the whole actor in every phase of its kind (nothing when it has not begun play).
	void AddActor(AActor& Actor, bool bEveryPhase = false);
	// Some of the actor's work may have gone: its entries are checked at the start of the next frame.
	void MarkForPrune(const AActor& Actor);
	bool NeedsPrune() const { return bNeedsPrune; }
	void PruneActors();
	// Forgets every actor (the world's actors ended play).
	void Reset();

	// Runs the phase's entries that were listed before the walk started (and those joining ahead
	// of it meanwhile); bActorPhase and [First, Last] are the phase's share of a whole actor's call.
	void TickPhase(EWorldTickPhase Phase, float DeltaSeconds, bool bActorPhase, ETickingGroup First, ETickingGroup Last);

	// Whether the actor has work in the phase now.
	static bool HasWorkInPhase(const AActor& Actor, EWorldTickPhase Phase);

	// The actors with an entry in the phase.
	int32 NumActorsInPhase(EWorldTickPhase Phase) const;
	int32 NumEntriesInPhase(EWorldTickPhase Phase) const { return Lists[int32(Phase)].Num(); }

	// Off: every actor stays listed whole (the plain walk over actors, for comparing against).
	static void SetSingleEntriesEnabled(bool bEnabled);

private:
	enum class EEntryKind : uint8
	{
		Dead,
		WholeActor,
		ActorTick,
		Component,
	};
	struct FEntry
	{
		uint64 SpawnSerial = 0;
		// Within the actor: 0 whole, 1 its own tick, 2 + its gathering index for a component.
		uint32 Order = 0;
		EEntryKind Kind = EEntryKind::Dead;
		// The objects while the weak pointers resolve to them, null once they do not; checked
		// again whenever any object has been destroyed since the list's last check
		// (LiveCheckedAt), so that the walk reads them without the object table in between.
		AActor* Live = nullptr;
		UActorComponent* LiveComponent = nullptr;
		TWeakObjectPtr<AActor> Actor;
		TWeakObjectPtr<UActorComponent> Component;
	};
	void RevalidateList(int32 Phase);
	struct FSpawnStamp
	{
		int32 HandleSerial = 0;
		uint64 SpawnSerial = 0;
	};
	uint64 FindSpawnSerial(const AActor& Actor) const;
	static uint32 EnabledComponentGroups(const AActor& Actor);
	static bool HasWork(const AActor& Actor, EWorldTickPhase Phase, bool bIsController, uint32 Groups);
	static uint32 PhaseGroupMask(int32 Phase);
	// The first entry of the actor in the list, or where it would go.
	static int32 LowerBound(const TArray<FEntry>& List, uint64 Serial, uint32 Order);
	void InsertEntry(int32 Phase, FEntry&& Entry);
	bool HasLiveEntry(int32 Phase, uint64 Serial, uint32 Order, EEntryKind Kind) const;
	void ListWhole(AActor& Actor, uint64 Serial, bool bIsController, uint32 Groups);
	// A spawned actor that has begun play listed whole again, in the phases its work asks for.
	void RelistWhole(AActor& Actor);
	void ListSingles(AActor& Actor, uint64 Serial, bool bIsController, int32 Phase);
	// Every actor listed by single entries turns whole (a component was renamed away somewhere).
	void ListEveryActorWhole();
	bool EntryHasWork(const FEntry& Entry, int32 Phase) const;

	TArray<FEntry> Lists[NumPhases];
	// FObjectSystem::GetDestroyCount when each list's Live pointers were last checked.
	uint64 LiveCheckedAt[NumPhases] = {};
	// The rename serial the single entries were made under.
	uint64 SinglesRenameSerial = 0;
	// By the actor's object index; the handle serial tells a reused index apart.
	TArray<FSpawnStamp> SpawnStamps;
	// Actors listed whole, to list by single entries once their gathering is current.
	TArray<TWeakObjectPtr<AActor>> WholeActors;
	// Actors that turned whole while their call in the running phase was under way: listed whole
	// in that phase when its walk is over.
	TArray<TWeakObjectPtr<AActor>> DeferredWhole;
	// Spawn serials of the actors whose entries the next pruning checks.
	TArray<uint64> TouchedSerials;
	// ListSingles' reading of one actor's listed tick functions (kept for its storage).
	TArray<uint32> ListedOrders;
	uint64 NextSpawnSerial = 1;
	int32 RunningPhase = -1;
	int32 RunningIndex = 0;
	bool bNeedsPrune = false;
};
