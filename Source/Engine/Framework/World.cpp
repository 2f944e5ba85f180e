/*
 * Runs a world: it spawns, begins, ticks, ends and destroys actors, and keeps lists of the tick
 * functions with work. SpawnActor stamps each actor with a rising serial; the lists are sorted by
 * that serial, so actors tick in spawn order. Tick advances the clocks, prunes the lists when
 * needed, then for each phase walks that phase's list and runs its hooks. An actor is listed by
 * single tick functions while its gathering is current, otherwise as one whole entry until pruning
 * can split it. While TickDepth is above zero, destroyed actors only leave empty slots in Actors.
 */
#include "Engine/Framework/World.h"

#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Config/ConsoleManager.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/StartupConsoleCommand.h"
#include "Engine/Framework/WorldTickLists.h"

#include <algorithm>

DEFINE_LOG_CATEGORY_STATIC(LogWorld, Log, All);

FTimerManager& UWorld::GetTimerManager() const
{
	UGameInstance* GameInstance = OwningGameInstance.Get();
	checkf(GameInstance != nullptr, "A world's timer manager is its game instance's; this world has none");
	return GameInstance->GetTimerManager();
}

// Controllers are held weakly and in the order they were added; a destroyed one is passed over, so
// the next takes its place as first.
APlayerController* UWorld::GetFirstPlayerController() const
{
	for (const TWeakObjectPtr<APlayerController>& Weak : PlayerControllers)
	{
		if (APlayerController* Controller = Weak.Get())
		{
			return Controller;
		}
	}
	return nullptr;
}

void UWorld::AddPlayerController(APlayerController* Controller)
{
	if (IsValid(Controller))
	{
		PlayerControllers.Add(TWeakObjectPtr<APlayerController>(Controller));
	}
}

TArray<APlayerController*> UWorld::GetPlayerControllers() const
{
	TArray<APlayerController*> Result;
	for (const TWeakObjectPtr<APlayerController>& Weak : PlayerControllers)
	{
		if (APlayerController* Controller = Weak.Get())
		{
			Result.Add(Controller);
		}
	}
	return Result;
}

AActor* UWorld::SpawnActor(UClass* Class, const FVector* Location, const FRotator* Rotation, const FActorSpawnParameters& SpawnParameters)
{
	if (!Class || !Class->IsChildOf(AActor::StaticClass()))
	{
		UE_LOG(LogWorld, Warning, TEXT("SpawnActor failed: %s is not an actor class"), Class ? *Class->GetName() : TEXT("null"));
		return nullptr;
	}
	if (Class->IsAbstract())
	{
		UE_LOG(LogWorld, Warning, TEXT("SpawnActor failed: class %s is abstract"), *Class->GetName());
		return nullptr;
	}
	if (IsGarbage())
	{
		return nullptr;
	}
	AActor* Actor = NewObject<AActor>(this, Class, SpawnParameters.Name, SpawnParameters.ObjectFlags);
	if (!Actor)
	{
		return nullptr;
	}
	if (SpawnParameters.Owner)
	{
		Actor->SetOwner(SpawnParameters.Owner);
	}
	if (SpawnParameters.Instigator)
	{
		Actor->SetInstigator(SpawnParameters.Instigator);
	}
	if (SpawnParameters.SpawnCollisionHandlingOverride != ESpawnActorCollisionHandlingMethod::Undefined)
	{
		Actor->SpawnCollisionHandlingMethod = SpawnParameters.SpawnCollisionHandlingOverride;
	}
	// A deferred actor stays uninitialised until FinishSpawningActor, which also runs its
	// BeginPlay if the world has begun play.
	Actor->bActorInitialized = !SpawnParameters.bDeferConstruction;
	if (USceneComponent* Root = Actor->GetRootComponent())
	{
		// A null location or rotation leaves the root's own; both are set before BeginPlay can
		// read them.
		if (Location)
		{
			Root->SetWorldLocation(*Location);
		}
		if (Rotation)
		{
			Root->SetWorldRotation(*Rotation);
		}
	}
	// The stamp has to come before BeginPlay: AddActor turns away an actor that has no spawn
	// serial.
	if (UWorldTickLists* Lists = UWorldTickLists::Of(this))
	{
		Lists->OnActorSpawned(*Actor);
	}
	// Joined before BeginPlay, so that an actor destroying itself there is found by DestroyActor.
	Actors.Add(TWeakObjectPtr<AActor>(Actor));
	if (!SpawnParameters.bDeferConstruction && bBegunPlay)
	{
		Actor->DispatchBeginPlay();
	}
	return Actor;
}

void UWorld::FinishSpawningActor(AActor* Actor)
{
	if (IsValid(Actor))
	{
		Actor->bActorInitialized = true;
	}
	if (IsValid(Actor) && Actor->GetWorld() == this && bBegunPlay && !Actor->HasActorBegunPlay())
	{
		Actor->DispatchBeginPlay();
	}
}

bool UWorld::DestroyActor(AActor* Actor, bool bNetForce, bool bShouldModifyLevel)
{
	if (!Actor || Actor->GetWorld() != this)
	{
		return false;
	}
	const TWeakObjectPtr<AActor> Weak(Actor);
	const int32 Index = Actors.Find(Weak);
	if (Index == INDEX_NONE)
	{
		return false;
	}
	Actor->DispatchEndPlay(EEndPlayReason::Destroyed);
	// A walk over Actors may be under way, in EndPlayOfActors for one, and removal would shift the
	// indices it uses. The slot is emptied instead and dropped later.
	if (TickDepth > 0)
	{
		Actors[Index].Reset();
		bNeedsCompaction = true;
	}
	else
	{
		Actors.RemoveAt(Index);
	}
	Actor->MarkAsGarbage();
	return true;
}

TArray<AActor*> UWorld::GetActors() const
{
	TArray<AActor*> Result;
	Result.Reserve(Actors.Num());
	for (const TWeakObjectPtr<AActor>& Weak : Actors)
	{
		if (AActor* Actor = Weak.Get())
		{
			Result.Add(Actor);
		}
	}
	return Result;
}

int32 UWorld::GetNumActors() const
{
	int32 Count = 0;
	for (const TWeakObjectPtr<AActor>& Weak : Actors)
	{
		// Slots emptied by DestroyActor stay in Actors until compaction, so Num() would count too
		// many.
		Count += Weak.Get() ? 1 : 0;
	}
	return Count;
}

void UWorld::SetTimeDilation(float InTimeDilation)
{
	// A dilation of 0 becomes 0.0001, so time creeps on; standing still is left to bPaused.
	TimeDilation = FMath::Clamp(InTimeDilation, 0.0001f, 20.0f);
}

void UWorld::Tick(ELevelTick TickType, float DeltaSeconds)
{
	RealTimeSeconds += DeltaSeconds;
	if (bPaused)
	{
		DeltaTimeSeconds = 0.0f;
		return;
	}
	// With a step of 0.1 s and a dilation of 0.5, TimeSeconds grows by 0.05 and
	// UnpausedTimeSeconds by 0.1.
	const float Scaled = DeltaSeconds * TimeDilation;
	DeltaTimeSeconds = Scaled;
	TimeSeconds += Scaled;
	UnpausedTimeSeconds += DeltaSeconds;
	if (TickType == LEVELTICK_TimeOnly || !bBegunPlay)
	{
		return;
	}

	UWorldTickLists* Lists = UWorldTickLists::Find(this);
	// Only at depth 0: pruning takes entries out of the lists, and a Tick called from within a
	// tick would shift them under the outer walk's index.
	if (TickDepth == 0 && Lists && Lists->NeedsPrune())
	{
		Lists->PruneActors();
	}
	++TickDepth;
	for (uint8 Phase = 0; Phase < uint8(EWorldTickPhase::Count); ++Phase)
	{
		TickActorsOfPhase(EWorldTickPhase(Phase), Scaled);
		RunTickHooks(EWorldTickPhase(Phase), Scaled);
	}
	--TickDepth;
	if (TickDepth == 0 && bNeedsCompaction)
	{
		Actors.RemoveAll([](const TWeakObjectPtr<AActor>& Weak) { return !Weak.Get(); });
		bNeedsCompaction = false;
	}
}

void UWorld::TickActorsOfPhase(EWorldTickPhase Phase, float DeltaSeconds)
{
	if (Phase == EWorldTickPhase::Overlaps)
	{
		return;
	}
	ETickingGroup First = TG_PrePhysics;
	ETickingGroup Last = TG_PrePhysics;
	switch (Phase)
	{
	case EWorldTickPhase::Movement: First = Last = TG_StartPhysics; break;
	case EWorldTickPhase::Animation: First = Last = TG_DuringPhysics; break;
	case EWorldTickPhase::Late: First = TG_EndPhysics; Last = TG_NewlySpawned; break;
	default: break;
	}
	const bool bActorPhase = Phase == EWorldTickPhase::Controllers || Phase == EWorldTickPhase::Pawns;
	UWorldTickLists* Lists = UWorldTickLists::Find(this);
	if (!Lists)
	{
		return;
	}
	// Only the tick functions with work in the phase; actors spawned during the tick first tick in
	// the next phase.
	Lists->TickPhase(Phase, DeltaSeconds, bActorPhase, First, Last);
}

void UWorld::RunTickHooks(EWorldTickPhase Phase, float DeltaSeconds)
{
	// By index, so that a hook may add or remove hooks while they run.
	++TickHookRunDepth;
	// Num() is read on each turn, so a hook added during the run to the same phase is still called
	// in it.
	for (int32 Index = 0; Index < TickHooks.Num(); ++Index)
	{
		const FTickHook& Hook = *TickHooks[Index];
		if (Hook.Phase == Phase)
		{
			Hook.Function(DeltaSeconds);
		}
	}
	// Only the outermost run frees the removed hooks: until then one of them may still be
	// executing.
	if (--TickHookRunDepth == 0)
	{
		RemovedTickHooks.Reset();
	}
}

int32 UWorld::AddTickPhaseHook(EWorldTickPhase Phase, FTickPhaseHook Hook)
{
	TUniquePtr<FTickHook> Entry = MakeUnique<FTickHook>();
	Entry->Id = NextTickHookId++;
	Entry->Phase = Phase;
	Entry->Function = MoveTemp(Hook);
	const int32 Id = Entry->Id;
	TickHooks.Add(MoveTemp(Entry));
	return Id;
}

void UWorld::RemoveTickPhaseHook(int32 HookId)
{
	for (int32 Index = 0; Index < TickHooks.Num(); ++Index)
	{
		if (TickHooks[Index]->Id == HookId)
		{
			if (TickHookRunDepth > 0)
			{
				// Destroying the entry would destroy the function that may be running right now,
				// so ownership moves to RemovedTickHooks until the run ends.
				RemovedTickHooks.Add(MoveTemp(TickHooks[Index]));
			}
			TickHooks.RemoveAt(Index);
			--Index;
		}
	}
}

UObject* UWorld::FindWorldService(UClass* Class) const
{
	for (const TPair<UClass*, TWeakObjectPtr<UObject>>& Entry : Services)
	{
		// Exact class only: a service of a derived class is no match, and a destroyed one gives
		// null.
		if (Entry.Key == Class)
		{
			return Entry.Value.Get();
		}
	}
	return nullptr;
}

UObject* UWorld::FindOrAddWorldService(UClass* Class)
{
	if (!Class || IsGarbage())
	{
		return nullptr;
	}
	if (UObject* Found = FindWorldService(Class))
	{
		return Found;
	}
	// An entry whose service was destroyed would be found first and hide the new one, so it goes.
	Services.RemoveAll([Class](const TPair<UClass*, TWeakObjectPtr<UObject>>& Entry) { return Entry.Key == Class; });
	UObject* Service = NewObject<UObject>(this, Class);
	if (Service)
	{
		Services.Add(TPair<UClass*, TWeakObjectPtr<UObject>>(Class, TWeakObjectPtr<UObject>(Service)));
	}
	return Service;
}

void UWorld::BeginPlayOfActors()
{
	if (bBegunPlay)
	{
		return;
	}
	bBegunPlay = true;
	// Actors spawned by a BeginPlay are begun by SpawnActor itself.
	const int32 Count = Actors.Num();
	for (int32 Index = 0; Index < Count; ++Index)
	{
		AActor* Actor = Actors[Index].Get();
		if (Actor && !Actor->HasActorBegunPlay())
		{
			Actor->DispatchBeginPlay();
		}
	}
}

void UWorld::EndPlayOfActors(EEndPlayReason::Type Reason)
{
	// Makes DestroyActor empty slots instead of removing them, which keeps Index right when an
	// EndPlay destroys other actors.
	++TickDepth;
	const int32 Count = Actors.Num();
	for (int32 Index = 0; Index < Count; ++Index)
	{
		if (AActor* Actor = Actors[Index].Get())
		{
			Actor->DispatchEndPlay(Reason);
		}
	}
	--TickDepth;
	// A second pass, so that during each EndPlay the other actors have not yet been marked as
	// garbage by this method.
	for (const TWeakObjectPtr<AActor>& Weak : Actors)
	{
		if (AActor* Actor = Weak.Get())
		{
			Actor->MarkAsGarbage();
		}
	}
	Actors.Empty();
	if (UWorldTickLists* Lists = UWorldTickLists::Find(this))
	{
		Lists->Reset();
	}
	PlayerControllers.Empty();
	GameMode.Reset();
	bNeedsCompaction = false;
	bBegunPlay = false;
}

// ---- Tick lists -----------------------------------------------------------------------------------

UWorldTickLists* UWorldTickLists::Of(UWorld* World)
{
	// Makes the lists when the world has none; Find only looks, so reading or ticking creates
	// nothing.
	return World && !World->IsGarbage() ? World->FindOrAddWorldService<UWorldTickLists>() : nullptr;
}

UWorldTickLists* UWorldTickLists::Find(const UWorld* World)
{
	return World ? World->GetWorldService<UWorldTickLists>() : nullptr;
}

void UWorldTickLists::OnActorSpawned(AActor& Actor)
{
	const int32 Index = Actor.GetUniqueID();
	if (Index < 0)
	{
		return;
	}
	if (Index >= SpawnStamps.Num())
	{
		SpawnStamps.SetNum(Index + 1);
	}
	// An object index can be used again by a later object, so the stamp records the handle serial
	// too; FindSpawnSerial answers 0 when the two differ.
	SpawnStamps[Index] = FSpawnStamp{FObjectSystem::GetSerial(Index), NextSpawnSerial++};
}

uint64 UWorldTickLists::FindSpawnSerial(const AActor& Actor) const
{
	const int32 Index = Actor.GetUniqueID();
	if (Index < 0 || Index >= SpawnStamps.Num() || SpawnStamps[Index].HandleSerial != FObjectSystem::GetSerial(Index))
	{
		return 0;
	}
	return SpawnStamps[Index].SpawnSerial;
}

uint32 UWorldTickLists::EnabledComponentGroups(const AActor& Actor)
{
	uint32 Groups = 0;
	Actor.ForEachLiveComponent([&Groups](const UActorComponent* Component) {
		if (Component->IsComponentTickEnabled())
		{
			// One bit per group: components in groups 0 and 2 give 1 | 4 = 5.
			Groups |= 1u << uint32(Component->PrimaryComponentTick.TickGroup);
		}
	});
	return Groups;
}

bool UWorldTickLists::HasWork(const AActor& Actor, EWorldTickPhase Phase, bool bIsController, uint32 Groups)
{
	switch (Phase)
	{
	case EWorldTickPhase::Controllers:
	case EWorldTickPhase::Pawns:
		return bIsController == (Phase == EWorldTickPhase::Controllers)
			&& (Actor.PrimaryActorTick.IsTickFunctionEnabled() || (Groups & (1u << uint32(TG_PrePhysics))) != 0);
	case EWorldTickPhase::Movement: return (Groups & (1u << uint32(TG_StartPhysics))) != 0;
	case EWorldTickPhase::Animation: return (Groups & (1u << uint32(TG_DuringPhysics))) != 0;
	// Keeps the bits from TG_EndPhysics up: were that group 3, (1 << 3) - 1 is 7, and ~7 clears
	// bits 0 to 2.
	case EWorldTickPhase::Late: return (Groups & ~((1u << uint32(TG_EndPhysics)) - 1u)) != 0;
	default: return false;
	}
}

bool UWorldTickLists::HasWorkInPhase(const AActor& Actor, EWorldTickPhase Phase)
{
	return Actor.HasActorBegunPlay() && HasWork(Actor, Phase, Actor.IsA(AController::StaticClass()), EnabledComponentGroups(Actor));
}

namespace
{
	// Off only in tests that compare the single entries with the plain walk over actors.
	bool GSingleTickEntries = true;
}

void UWorldTickLists::SetSingleEntriesEnabled(bool bEnabled)
{
	// One flag for all worlds. Entries already listed stay as they are; AddActor and PruneActors
	// read the flag when they next run.
	GSingleTickEntries = bEnabled;
}

uint32 UWorldTickLists::PhaseGroupMask(int32 Phase)
{
	switch (EWorldTickPhase(Phase))
	{
	case EWorldTickPhase::Controllers:
	case EWorldTickPhase::Pawns: return 1u << uint32(TG_PrePhysics);
	case EWorldTickPhase::Movement: return 1u << uint32(TG_StartPhysics);
	case EWorldTickPhase::Animation: return 1u << uint32(TG_DuringPhysics);
	// Bits TG_EndPhysics to TG_NewlySpawned, both included: for groups 3 and 6 it would be 127 &
	// ~7 = 120, bits 3 to 6.
	case EWorldTickPhase::Late: return ((2u << uint32(TG_NewlySpawned)) - 1u) & ~((1u << uint32(TG_EndPhysics)) - 1u);
	default: return 0;
	}
}

// Binary search for the first entry not below (Serial, Order), or Num() when all are below. With
// (5,0), (7,1), (7,3), a search for (7,2) moves Low to 2, then High to 2, and returns 2.
int32 UWorldTickLists::LowerBound(const TArray<FEntry>& List, uint64 Serial, uint32 Order)
{
	int32 Low = 0;
	int32 High = List.Num();
	while (Low < High)
	{
		const int32 Mid = Low + (High - Low) / 2;
		const FEntry& Entry = List[Mid];
		if (Entry.SpawnSerial < Serial || (Entry.SpawnSerial == Serial && Entry.Order < Order))
		{
			Low = Mid + 1;
		}
		else
		{
			High = Mid;
		}
	}
	return Low;
}

void UWorldTickLists::InsertEntry(int32 Phase, FEntry&& Entry)
{
	TArray<FEntry>& List = Lists[Phase];
	// The usual joiner is a recent actor: look from the end first.
	int32 Position = List.Num();
	// The list must stay sorted by spawn serial, then order. When the last entry is below the new
	// one, it is simply appended; otherwise its place is searched for.
	if (Position > 0 && (List[Position - 1].SpawnSerial > Entry.SpawnSerial
		|| (List[Position - 1].SpawnSerial == Entry.SpawnSerial && List[Position - 1].Order >= Entry.Order)))
	{
		Position = LowerBound(List, Entry.SpawnSerial, Entry.Order);
	}
	List.Insert(MoveTemp(Entry), Position);
	// The entry being ticked has moved up by one. With RunningIndex 4 and an insertion at 2 it now
	// sits at 5; without the step it would be ticked twice.
	if (Phase == RunningPhase && Position <= RunningIndex)
	{
		++RunningIndex;
	}
}

bool UWorldTickLists::HasLiveEntry(int32 Phase, uint64 Serial, uint32 Order, EEntryKind Kind) const
{
	const TArray<FEntry>& List = Lists[Phase];
	// Several entries may share a key, such as dead ones beside a live one, so the whole run of
	// equal keys is looked at.
	for (int32 Index = LowerBound(List, Serial, Order); Index < List.Num() && List[Index].SpawnSerial == Serial && List[Index].Order == Order; ++Index)
	{
		if (List[Index].Kind == Kind)
		{
			return true;
		}
	}
	return false;
}

void UWorldTickLists::AddActor(AActor& Actor, bool bEveryPhase)
{
	if (!IsValid(&Actor) || !Actor.HasActorBegunPlay())
	{
		return;
	}
	const uint64 Serial = FindSpawnSerial(Actor);
	if (Serial == 0)
	{
		return;
	}
	const bool bIsController = Actor.IsA(AController::StaticClass());
	// Single entries rest on the actor's gathered tick functions, so they are made only while that
	// gathering is current; otherwise the whole actor is listed and TickActorAndComponentGroups
	// decides what ticks.
	if (!bEveryPhase && GSingleTickEntries && Actor.IsTickGatheringCurrent())
	{
		for (int32 Phase = 0; Phase < NumPhases; ++Phase)
		{
			ListSingles(Actor, Serial, bIsController, Phase);
		}
		return;
	}
	// Every phase of its kind: with all groups it has work in each.
	ListWhole(Actor, Serial, bIsController, bEveryPhase ? ~0u : EnabledComponentGroups(Actor));
}

// Adds the tick functions of one phase that are not listed yet, so calling it again adds no
// duplicates. Order 0 is a whole actor, 1 the actor's own tick and 2 plus the index a component,
// which puts the actor's tick ahead of its components.
void UWorldTickLists::ListSingles(AActor& Actor, uint64 Serial, bool bIsController, int32 Phase)
{
	if (Phase == int32(EWorldTickPhase::Overlaps))
	{
		return;
	}
	const bool bActorPhase = Phase == int32(EWorldTickPhase::Controllers) || Phase == int32(EWorldTickPhase::Pawns);
	if (bActorPhase && bIsController != (Phase == int32(EWorldTickPhase::Controllers)))
	{
		return;
	}
	// The actor's entries in the phase, read once (in their order): each of its tick functions is
	// looked up among them, not searched for in the whole list again.
	TArray<FEntry>& List = Lists[Phase];
	TArray<uint32>& Listed = ListedOrders;
	Listed.Reset();
	for (int32 Index = LowerBound(List, Serial, 0); Index < List.Num() && List[Index].SpawnSerial == Serial; ++Index)
	{
		const FEntry& Entry = List[Index];
		if (Entry.Kind == EEntryKind::WholeActor)
		{
			return;
		}
		// Dead entries fail this test, so a tick function whose entry died can be listed again.
		// Orders arrive ascending, as IsListed's binary search needs.
		if (Entry.Kind == (Entry.Order == 1 ? EEntryKind::ActorTick : EEntryKind::Component))
		{
			Listed.Add(Entry.Order);
		}
	}
	const auto IsListed = [&Listed](uint32 Order) { return std::binary_search(Listed.GetData(), Listed.GetData() + Listed.Num(), Order); };
	if (bActorPhase && Actor.PrimaryActorTick.IsTickFunctionEnabled() && !IsListed(1))
	{
		InsertEntry(Phase, FEntry{Serial, 1, EEntryKind::ActorTick, &Actor, nullptr, TWeakObjectPtr<AActor>(&Actor), TWeakObjectPtr<UActorComponent>()});
	}
	const uint32 Mask = PhaseGroupMask(Phase);
	if ((Actor.TickableGroupMask & Mask) == 0)
	{
		return;
	}
	for (int32 Index = 0; Index < Actor.TickableComponents.Num(); ++Index)
	{
		const AActor::FTickableComponent& Tickable = Actor.TickableComponents[Index];
		const uint32 Order = 2u + uint32(Index);
		if (!Tickable.bMayTick || (Mask & (1u << uint32(Tickable.Group))) == 0)
		{
			continue;
		}
		UActorComponent* Component = Tickable.Component.Get();
		if (Component && !IsListed(Order))
		{
			InsertEntry(Phase, FEntry{Serial, Order, EEntryKind::Component, &Actor, Component, TWeakObjectPtr<AActor>(&Actor), Tickable.Component});
		}
	}
}

void UWorldTickLists::RelistWhole(AActor& Actor)
{
	const uint64 Serial = FindSpawnSerial(Actor);
	if (Serial != 0 && Actor.HasActorBegunPlay())
	{
		ListWhole(Actor, Serial, Actor.IsA(AController::StaticClass()), EnabledComponentGroups(Actor));
	}
}

// Replaces the actor's single entries by one whole entry in each phase where it has live entries
// or work, and notes it in WholeActors so that PruneActors can split it again.
void UWorldTickLists::ListWhole(AActor& Actor, uint64 Serial, bool bIsController, uint32 Groups)
{
	bNeedsPrune = true;
	bool bListedWhole = false;
	for (int32 Phase = 0; Phase < NumPhases; ++Phase)
	{
		if (Phase == int32(EWorldTickPhase::Overlaps) || HasLiveEntry(Phase, Serial, 0, EEntryKind::WholeActor))
		{
			continue;
		}
		TArray<FEntry>& List = Lists[Phase];
		const int32 Begin = LowerBound(List, Serial, 0);
		int32 End = Begin;
		bool bAnyLive = false;
		while (End < List.Num() && List[End].SpawnSerial == Serial)
		{
			bAnyLive = bAnyLive || List[End].Kind != EEntryKind::Dead;
			++End;
		}
		// Single entries stand for an old gathering: they give way to the whole actor, unless the
		// actor's turn in the running phase has come (that call ends with its old gathering).
		if (!bAnyLive && !HasWork(Actor, EWorldTickPhase(Phase), bIsController, Groups))
		{
			continue;
		}
		// Killing the remaining single entries now would lose their calls, and the whole entry
		// would land behind the walk, so the change waits until TickPhase is done.
		if (Phase == RunningPhase && Begin < End && Begin <= RunningIndex)
		{
			// Whole in this phase too once its walk is over.
			DeferredWhole.Add(TWeakObjectPtr<AActor>(&Actor));
			continue;
		}
		for (int32 Index = Begin; Index < End; ++Index)
		{
			// Marked dead, not removed, so that the indices of a walk in progress hold;
			// PruneActors drops entries with no Live.
			List[Index].Kind = EEntryKind::Dead;
			List[Index].Live = nullptr;
			List[Index].LiveComponent = nullptr;
		}
		InsertEntry(Phase, FEntry{Serial, 0, EEntryKind::WholeActor, &Actor, nullptr, TWeakObjectPtr<AActor>(&Actor), TWeakObjectPtr<UActorComponent>()});
		bListedWhole = true;
	}
	if (bListedWhole)
	{
		WholeActors.Add(TWeakObjectPtr<AActor>(&Actor));
	}
}

void UWorldTickLists::ListEveryActorWhole()
{
	// Taken first, so that TickPhase does not come back here for the same rename.
	SinglesRenameSerial = AwObject::ReadRenameToOuterSerial();
	TArray<AActor*> Actors;
	for (const TArray<FEntry>& List : Lists)
	{
		for (const FEntry& Entry : List)
		{
			if (Entry.Live && (Entry.Kind == EEntryKind::ActorTick || Entry.Kind == EEntryKind::Component) && !Actors.Contains(Entry.Live))
			{
				Actors.Add(Entry.Live);
			}
		}
	}
	// Actors are collected before relisting, since RelistWhole inserts into the very lists walked
	// above.
	for (AActor* Actor : Actors)
	{
		RelistWhole(*Actor);
	}
}

void UWorldTickLists::TickPhase(EWorldTickPhase Phase, float DeltaSeconds, bool bActorPhase, ETickingGroup First, ETickingGroup Last)
{
	// Actors spawned during the walk get this serial or a higher one. With 12 here, the first of
	// them is stamped 12, and as the list is sorted the walk can stop at it.
	const uint64 SerialLimit = NextSpawnSerial;
	const int32 PreviousPhase = RunningPhase;
	const int32 PreviousIndex = RunningIndex;
	RunningPhase = int32(Phase);
	TArray<FEntry>& List = Lists[int32(Phase)];
	// By index: InsertEntry moves RunningIndex on when an entry joins before it.
	for (RunningIndex = 0; RunningIndex < List.Num(); ++RunningIndex)
	{
		if (List[RunningIndex].SpawnSerial >= SerialLimit)
		{
			break;
		}
		// A call (or anything since the last walk) may have destroyed an object.
		if (LiveCheckedAt[int32(Phase)] != AwObject::ReadDestroyCount())
		{
			RevalidateList(int32(Phase));
		}
		// A component renamed away from its actor leaves that actor's gathering behind.
		if (SinglesRenameSerial != AwObject::ReadRenameToOuterSerial())
		{
			ListEveryActorWhole();
		}
		// Taken after both checks, as relisting can insert entries and move the array's storage.
		// For the same reason the entry is not read again once a tick call has been made.
		const FEntry& Entry = List[RunningIndex];
		AActor* Actor = Entry.Live;
		if (!Actor)
		{
			bNeedsPrune = true;
			continue;
		}
		switch (Entry.Kind)
		{
		case EEntryKind::WholeActor:
			if (Actor->HasActorBegunPlay())
			{
				Actor->TickActorAndComponentGroups(DeltaSeconds, bActorPhase, First, Last);
			}
			break;
		case EEntryKind::ActorTick:
			if (Actor->HasActorBegunPlay() && Actor->PrimaryActorTick.IsTickFunctionEnabled())
			{
				Actor->Tick(DeltaSeconds);
			}
			break;
		case EEntryKind::Component:
		{
			UActorComponent* Component = Entry.LiveComponent;
			if (Component && Actor->HasActorBegunPlay() && IsValid(Actor) && Component->IsComponentTickEnabled())
			{
				Component->TickComponent(DeltaSeconds, LEVELTICK_All, &Component->PrimaryComponentTick);
			}
			break;
		}
		default: break;
		}
	}
	RunningPhase = PreviousPhase;
	RunningIndex = PreviousIndex;
	if (!DeferredWhole.IsEmpty())
	{
		// Runs after RunningPhase is restored, so that ListWhole no longer defers the actors for
		// the walk just ended. Moved to a local first, because a relisting can add to
		// DeferredWhole while an outer walk of the same phase goes on.
		TArray<TWeakObjectPtr<AActor>> Deferred = MoveTemp(DeferredWhole);
		DeferredWhole.Reset();
		for (const TWeakObjectPtr<AActor>& Weak : Deferred)
		{
			if (AActor* Actor = Weak.Get())
			{
				RelistWhole(*Actor);
			}
		}
	}
}

void UWorldTickLists::RevalidateList(int32 Phase)
{
	// A weak pointer turns null only when its object is destroyed, and each destruction moves the
	// count on: with the count unchanged since the last check, every Live pointer is still exact.
	LiveCheckedAt[Phase] = AwObject::ReadDestroyCount();
	for (FEntry& Entry : Lists[Phase])
	{
		if (Entry.Live)
		{
			Entry.Live = Entry.Actor.Get();
		}
		if (Entry.LiveComponent)
		{
			Entry.LiveComponent = Entry.Component.Get();
		}
	}
}

void UWorldTickLists::MarkForPrune(const AActor& Actor)
{
	bNeedsPrune = true;
	// Stored by serial, which the entries carry too, so pruning can match them without the actor;
	// a serial added twice changes nothing in the search.
	if (const uint64 Serial = FindSpawnSerial(Actor))
	{
		TouchedSerials.Add(Serial);
	}
}

bool UWorldTickLists::EntryHasWork(const FEntry& Entry, int32 Phase) const
{
	const AActor* Actor = Entry.Actor.Get();
	if (!Actor)
	{
		return false;
	}
	switch (Entry.Kind)
	{
	case EEntryKind::WholeActor: return HasWorkInPhase(*Actor, EWorldTickPhase(Phase));
	case EEntryKind::ActorTick: return Actor->HasActorBegunPlay() && Actor->PrimaryActorTick.IsTickFunctionEnabled();
	case EEntryKind::Component:
	{
		const UActorComponent* Component = Entry.Component.Get();
		return Component && Actor->HasActorBegunPlay() && Component->IsComponentTickEnabled();
	}
	default: return false;
	}
}

void UWorldTickLists::PruneActors()
{
	// Cleared at the start because the steps below may set it again, through ListWhole or for
	// whole actors still waiting.
	bNeedsPrune = false;
	// Renamed components leave gatherings behind that the single entries were made from.
	if (SinglesRenameSerial != AwObject::ReadRenameToOuterSerial())
	{
		ListEveryActorWhole();
	}
	TouchedSerials.Sort();
	for (int32 Phase = 0; Phase < NumPhases; ++Phase)
	{
		if (LiveCheckedAt[Phase] != AwObject::ReadDestroyCount())
		{
			RevalidateList(Phase);
		}
		Lists[Phase].RemoveAll([this, Phase](const FEntry& Entry)
		{
			if (!Entry.Live || (Entry.Kind == EEntryKind::Component && !Entry.LiveComponent))
			{
				return true;
			}
			// Whole actors are few (they wait for a gathering); single entries are checked only for
			// the actors whose work may have gone.
			return (Entry.Kind == EEntryKind::WholeActor
					   || std::binary_search(TouchedSerials.GetData(), TouchedSerials.GetData() + TouchedSerials.Num(), Entry.SpawnSerial))
				&& !EntryHasWork(Entry, Phase);
		});
	}
	TouchedSerials.Reset();

	// Whole actors whose gathering is current are listed by their single tick functions again;
	// the others wait for their next call, as long as they are listed.
	TArray<TWeakObjectPtr<AActor>> Whole = MoveTemp(WholeActors);
	WholeActors.Reset();
	for (const TWeakObjectPtr<AActor>& Weak : Whole)
	{
		AActor* Actor = Weak.Get();
		const uint64 Serial = Actor ? FindSpawnSerial(*Actor) : 0;
		if (Serial == 0 || !Actor->HasActorBegunPlay() || WholeActors.Contains(Weak))
		{
			continue;
		}
		const bool bCurrent = GSingleTickEntries && Actor->IsTickGatheringCurrent();
		bool bListedWhole = false;
		for (int32 Phase = 0; Phase < NumPhases && !bListedWhole; ++Phase)
		{
			bListedWhole = HasLiveEntry(Phase, Serial, 0, EEntryKind::WholeActor);
		}
		// Its whole entries were pruned for want of work, so it needs no more waiting.
		if (!bListedWhole)
		{
			continue;
		}
		if (!bCurrent)
		{
			WholeActors.Add(Weak);
			continue;
		}
		const bool bIsController = Actor->IsA(AController::StaticClass());
		// All the actor's entries go first, since ListSingles adds nothing while a whole entry
		// stands. Entries of one serial are adjacent, so each phase loses a single range.
		for (int32 Phase = 0; Phase < NumPhases; ++Phase)
		{
			TArray<FEntry>& List = Lists[Phase];
			const int32 Begin = LowerBound(List, Serial, 0);
			int32 End = Begin;
			while (End < List.Num() && List[End].SpawnSerial == Serial)
			{
				++End;
			}
			if (Begin < End)
			{
				List.RemoveAt(Begin, End - Begin);
			}
			ListSingles(*Actor, Serial, bIsController, Phase);
		}
	}
	// Tried again next frame, after their calls have gathered them.
	bNeedsPrune = bNeedsPrune || (GSingleTickEntries && !WholeActors.IsEmpty());
	// The entries now match the gatherings as of this serial; a later rename makes the two differ
	// and relists the actors whole.
	SinglesRenameSerial = AwObject::ReadRenameToOuterSerial();
}

int32 UWorldTickLists::NumActorsInPhase(EWorldTickPhase Phase) const
{
	int32 Count = 0;
	uint64 Last = 0;
	for (const FEntry& Entry : Lists[int32(Phase)])
	{
		// Entries of one actor lie side by side, so comparing with the previous serial counts it
		// once: serials 3, 3, 8 give 2. Zero can start it, as AddActor lists no actor with serial
		// 0.
		if (Entry.Kind != EEntryKind::Dead && Entry.SpawnSerial != Last)
		{
			++Count;
			Last = Entry.SpawnSerial;
		}
	}
	return Count;
}

// Stamps and the next spawn serial are kept, so actors spawned after a reset get higher serials
// than those before.
void UWorldTickLists::Reset()
{
	for (TArray<FEntry>& List : Lists)
	{
		List.Empty();
	}
	WholeActors.Empty();
	DeferredWhole.Empty();
	TouchedSerials.Empty();
	bNeedsPrune = false;
}

namespace
{
	// "tick.lists": how many actors each phase of the world's tick calls, of the live actors.
	void TickListsCommand(const TArray<FString>& Args, UWorld* World)
	{
		const UWorldTickLists* Lists = UWorldTickLists::Find(World);
		if (!World || !Lists)
		{
			UE_LOG(LogConsoleResponse, Display, "tick.lists: no world ticks actors");
			return;
		}
		const auto Num = [Lists](EWorldTickPhase Phase) { return Lists->NumActorsInPhase(Phase); };
		const auto Entries = [Lists](EWorldTickPhase Phase) { return Lists->NumEntriesInPhase(Phase); };
		UE_LOG(LogConsoleResponse, Display,
			"Tick lists of %s at %.2f s: controllers %d, pawns %d, movement %d, animation %d, late %d, of %d actors; "
			"tick functions listed %d, %d, %d, %d, %d",
			*World->GetMapName(), World->GetTimeSeconds(), Num(EWorldTickPhase::Controllers), Num(EWorldTickPhase::Pawns),
			Num(EWorldTickPhase::Movement), Num(EWorldTickPhase::Animation), Num(EWorldTickPhase::Late), World->GetNumActors(),
			Entries(EWorldTickPhase::Controllers), Entries(EWorldTickPhase::Pawns), Entries(EWorldTickPhase::Movement),
			Entries(EWorldTickPhase::Animation), Entries(EWorldTickPhase::Late));
	}

	// Initialising this flag only queues the command; it reaches the console when the engine loop
	// starts.
	const bool GTickListsCommandRegistered = AwConsole::RegisterAtStartup(TEXT("tick.lists"), TEXT("tick.lists: the actors each phase of the world's tick calls"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&TickListsCommand));
}
