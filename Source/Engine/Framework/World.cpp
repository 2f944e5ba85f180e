#include "Engine/Framework/World.h"

#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Config/ConsoleManager.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/WorldTickLists.h"

DEFINE_LOG_CATEGORY_STATIC(LogWorld, Log, All);

FTimerManager& UWorld::GetTimerManager() const
{
	UGameInstance* GameInstance = OwningGameInstance.Get();
	checkf(GameInstance != nullptr, "A world's timer manager is its game instance's; this world has none");
	return GameInstance->GetTimerManager();
}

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
	Actor->bActorInitialized = !SpawnParameters.bDeferConstruction;
	if (USceneComponent* Root = Actor->GetRootComponent())
	{
		if (Location)
		{
			Root->SetWorldLocation(*Location);
		}
		if (Rotation)
		{
			Root->SetWorldRotation(*Rotation);
		}
	}
	if (UWorldTickLists* Lists = UWorldTickLists::Of(this))
	{
		Lists->OnActorSpawned(*Actor);
	}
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
		Count += Weak.Get() ? 1 : 0;
	}
	return Count;
}

void UWorld::SetTimeDilation(float InTimeDilation)
{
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
	const float Scaled = DeltaSeconds * TimeDilation;
	DeltaTimeSeconds = Scaled;
	TimeSeconds += Scaled;
	UnpausedTimeSeconds += DeltaSeconds;
	if (TickType == LEVELTICK_TimeOnly || !bBegunPlay)
	{
		return;
	}

	UWorldTickLists* Lists = UWorldTickLists::Find(this);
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
	// Only the actors with work in the phase; those spawned during the tick first tick in the
	// next phase.
	Lists->ForEachActorInPhase(Phase, [&](AActor& Actor) { Actor.TickActorAndComponentGroups(DeltaSeconds, bActorPhase, First, Last); });
}

void UWorld::RunTickHooks(EWorldTickPhase Phase, float DeltaSeconds)
{
	// By index, so that a hook may add or remove hooks while they run.
	++TickHookRunDepth;
	for (int32 Index = 0; Index < TickHooks.Num(); ++Index)
	{
		const FTickHook& Hook = *TickHooks[Index];
		if (Hook.Phase == Phase)
		{
			Hook.Function(DeltaSeconds);
		}
	}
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
	case EWorldTickPhase::Late: return (Groups & ~((1u << uint32(TG_EndPhysics)) - 1u)) != 0;
	default: return false;
	}
}

bool UWorldTickLists::HasWorkInPhase(const AActor& Actor, EWorldTickPhase Phase)
{
	return Actor.HasActorBegunPlay() && HasWork(Actor, Phase, Actor.IsA(AController::StaticClass()), EnabledComponentGroups(Actor));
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
	const uint32 Groups = bEveryPhase ? ~0u : EnabledComponentGroups(Actor);
	if (bEveryPhase)
	{
		bNeedsPrune = true;
	}
	for (int32 Phase = 0; Phase < NumPhases; ++Phase)
	{
		if (Phase == int32(EWorldTickPhase::Overlaps) || !HasWork(Actor, EWorldTickPhase(Phase), bIsController, Groups))
		{
			continue;
		}
		TArray<FEntry>& List = Lists[Phase];
		// The usual joiner is a recent actor: look from the end.
		int32 Position = List.Num();
		while (Position > 0 && List[Position - 1].SpawnSerial > Serial)
		{
			--Position;
		}
		if (Position > 0 && List[Position - 1].SpawnSerial == Serial)
		{
			continue;
		}
		List.Insert(FEntry{Serial, TWeakObjectPtr<AActor>(&Actor), &Actor}, Position);
		if (Phase == RunningPhase && Position <= RunningIndex)
		{
			++RunningIndex;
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
	}
}

void UWorldTickLists::PruneActors()
{
	bNeedsPrune = false;
	for (int32 Phase = 0; Phase < NumPhases; ++Phase)
	{
		Lists[Phase].RemoveAll([Phase](const FEntry& Entry)
		{
			const AActor* Actor = Entry.Actor.Get();
			return !Actor || !HasWorkInPhase(*Actor, EWorldTickPhase(Phase));
		});
	}
}

void UWorldTickLists::Reset()
{
	for (TArray<FEntry>& List : Lists)
	{
		List.Empty();
	}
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
		UE_LOG(LogConsoleResponse, Display, "Tick lists of %s at %.2f s: controllers %d, pawns %d, movement %d, animation %d, late %d, of %d actors",
			*World->GetMapName(), World->GetTimeSeconds(), Num(EWorldTickPhase::Controllers), Num(EWorldTickPhase::Pawns),
			Num(EWorldTickPhase::Movement), Num(EWorldTickPhase::Animation), Num(EWorldTickPhase::Late), World->GetNumActors());
	}

	const bool GTickListsCommandRegistered = []() {
		FEngineLoop::GetStartupCallbacks().Add([](FEngineLoop&) {
			IConsoleManager& Console = IConsoleManager::Get();
			if (!Console.FindConsoleObject(TEXT("tick.lists")))
			{
				Console.RegisterConsoleCommand(TEXT("tick.lists"), TEXT("tick.lists: the actors each phase of the world's tick calls"),
					FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&TickListsCommand));
			}
		});
		return true;
	}();
}
