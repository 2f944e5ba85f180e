// The world's tick lists: for each phase of UWorld::Tick, the actors that have work in it, in
// spawn order. Kept by the framework alone (the world, actors and components tell it what
// changed); nothing above the framework includes this.
//
// An actor has work in a phase while it has begun play and
//   - in the controllers' or the pawns' phase (by its class): its own tick is enabled or one of
//     its components of group TG_PrePhysics has its tick enabled;
//   - in the movement, animation or late phase: one of its components of that phase's groups has
//     its tick enabled.
// An actor joins a list as soon as work appears (a tick enabled); at begin play and when a
// component is added or removed it joins every list of its kind until the next pruning, since its
// components are gathered, with the groups they have then, at its next call (AActor);
// when it joins the running phase's list ahead of the walk it is still called in that phase, as
// it would be by a walk over every actor. It leaves a list at the start of the next frame after
// its work is gone (PruneActors), so that pooled actors resting with their ticks off cost nothing
// per frame. Entries are weak: an actor destroyed by any route is skipped and dropped.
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
	// Puts the actor in every list where it has work now, or with bEveryPhase in every list of its
	// kind (nothing when it has not begun play).
	void AddActor(AActor& Actor, bool bEveryPhase = false);
	// Work may have gone: the lists are pruned at the start of the next frame.
	void MarkForPrune() { bNeedsPrune = true; }
	bool NeedsPrune() const { return bNeedsPrune; }
	void PruneActors();
	// Forgets every actor (the world's actors ended play).
	void Reset();

	// Calls Visit(Actor) for each listed actor of the phase that has begun play and was spawned
	// before the walk started, in spawn order; actors joining meanwhile ahead of the walk are
	// visited too.
	template <typename FunctionType>
	void ForEachActorInPhase(EWorldTickPhase Phase, FunctionType&& Visit);

	// Whether the actor has work in the phase now.
	static bool HasWorkInPhase(const AActor& Actor, EWorldTickPhase Phase);

	int32 NumActorsInPhase(EWorldTickPhase Phase) const { return Lists[int32(Phase)].Num(); }

private:
	struct FEntry
	{
		uint64 SpawnSerial = 0;
		TWeakObjectPtr<AActor> Actor;
		// The actor while Actor resolves to it, null once it does not; checked again whenever any
		// object has been destroyed since the list's last check (LiveCheckedAt), so that the walk reads
		// the actor without the object table in between.
		AActor* Live = nullptr;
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

	TArray<FEntry> Lists[NumPhases];
	// FObjectSystem::GetDestroyCount when each list's Live pointers were last checked.
	uint64 LiveCheckedAt[NumPhases] = {};
	// By the actor's object index; the handle serial tells a reused index apart.
	TArray<FSpawnStamp> SpawnStamps;
	uint64 NextSpawnSerial = 1;
	int32 RunningPhase = -1;
	int32 RunningIndex = 0;
	bool bNeedsPrune = false;
};

template <typename FunctionType>
void UWorldTickLists::ForEachActorInPhase(EWorldTickPhase Phase, FunctionType&& Visit)
{
	const uint64 SerialLimit = NextSpawnSerial;
	const int32 PreviousPhase = RunningPhase;
	const int32 PreviousIndex = RunningIndex;
	RunningPhase = int32(Phase);
	TArray<FEntry>& List = Lists[int32(Phase)];
	// By index: AddActor moves RunningIndex on when an actor joins before it.
	for (RunningIndex = 0; RunningIndex < List.Num(); ++RunningIndex)
	{
		if (List[RunningIndex].SpawnSerial >= SerialLimit)
		{
			break;
		}
		// A visit (or anything since the last walk) may have destroyed an object.
		if (LiveCheckedAt[int32(Phase)] != AwObject::ReadDestroyCount())
		{
			RevalidateList(int32(Phase));
		}
		AActor* Actor = List[RunningIndex].Live;
		if (!Actor)
		{
			bNeedsPrune = true;
			continue;
		}
		if (Actor->HasActorBegunPlay())
		{
			Visit(*Actor);
		}
	}
	RunningPhase = PreviousPhase;
	RunningIndex = PreviousIndex;
}
