// UWorld: one loaded level with its actors, its time and its game mode.
//
// One world tick (UWorld::Tick) advances world time, then runs these phases in this fixed order;
// within a phase, actors go in spawn order and each actor's components in creation order:
//   1. Controllers: the Tick of every controller (AController and below) and its components of
//      group TG_PrePhysics (behaviour trees, path following).
//   2. Pawns and the other actors: their Tick and their components of group TG_PrePhysics.
//   3. Movement: components of group TG_StartPhysics, every actor (movement components).
//   4. Animation: components of group TG_DuringPhysics (skeletal meshes: the anim instance's
//      update, then montages and their notifies).
//   5. Overlaps: no components; the hooks of this phase (the collision scene updates the overlaps
//      of the components that moved and sends begin and end overlap events).
//   6. Late: components of group TG_EndPhysics and later.
// After a phase's own work its hooks (AddTickPhaseHook) run in registration order. A component
// keeps the group set in its constructor; the engine's default TG_PrePhysics ticks with its owner.
//
// World services are the per-world objects of the modules above the framework (the collision
// scene, the navigation system): one per class, outer'd to the world, so they end with it.
// The world's name is the map's ("Login"). World time is a double that advances by the frame's
// delta times the time dilation while the world is not paused. The world's timer manager is the
// game instance's, so timers live across level changes.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/Actor.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Object/Object.h"

class FTimerManager;
struct FCollisionQueryParams;
struct FCollisionResponseParams;
struct FCollisionObjectQueryParams;
struct FCollisionShape;
struct FHitResult;
struct FOverlapResult;
enum ECollisionChannel : uint8;

enum class EWorldTickPhase : uint8
{
	Controllers,
	Pawns,
	Movement,
	Animation,
	Overlaps,
	Late,
	Count,
};

enum class ESpawnActorCollisionHandlingMethod : uint8
{
	Undefined,
	AlwaysSpawn,
	AdjustIfPossibleButAlwaysSpawn,
	AdjustIfPossibleButDontSpawnIfColliding,
	DontSpawnIfColliding,
};

struct FActorSpawnParameters
{
	FName Name;
	AActor* Template = nullptr;
	AActor* Owner = nullptr;
	APawn* Instigator = nullptr;
	ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::Undefined;
	// When set, the actor does not begin play until FinishSpawningActor is called for it.
	bool bDeferConstruction = false;
	EObjectFlags ObjectFlags = RF_NoFlags;
};

class UWorld : public UObject
{
	AW_CLASS(UWorld, UObject)

public:
	UWorld* GetWorld() const override { return const_cast<UWorld*>(this); }

	// The map's name, e.g. "Login".
	FString GetMapName() const { return GetName(); }

	double GetTimeSeconds() const { return TimeSeconds; }
	double GetRealTimeSeconds() const { return RealTimeSeconds; }
	double GetUnpausedTimeSeconds() const { return UnpausedTimeSeconds; }
	float GetDeltaSeconds() const { return DeltaTimeSeconds; }
	double TimeSince(double Time) const { return TimeSeconds - Time; }

	// The game instance's timer manager.
	FTimerManager& GetTimerManager() const;
	UGameInstance* GetGameInstance() const { return OwningGameInstance.Get(); }
	template <typename T>
	T* GetGameInstance() const
	{
		return Cast<T>(GetGameInstance());
	}
	void SetGameInstance(UGameInstance* InGameInstance) { OwningGameInstance = InGameInstance; }

	AGameModeBase* GetAuthGameMode() const { return GameMode.Get(); }
	template <typename T>
	T* GetAuthGameMode() const
	{
		return Cast<T>(GetAuthGameMode());
	}
	void SetGameMode(AGameModeBase* InGameMode) { GameMode = InGameMode; }

	APlayerController* GetFirstPlayerController() const;
	template <typename T>
	T* GetFirstPlayerController() const
	{
		return Cast<T>(GetFirstPlayerController());
	}
	void AddPlayerController(APlayerController* Controller);
	TArray<APlayerController*> GetPlayerControllers() const;

	// Spawning.
	AActor* SpawnActor(UClass* Class, const FVector* Location = nullptr, const FRotator* Rotation = nullptr,
		const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
	template <typename T>
	T* SpawnActor(const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(T::StaticClass(), nullptr, nullptr, SpawnParameters));
	}
	template <typename T>
	T* SpawnActor(UClass* Class, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(Class ? Class : T::StaticClass(), nullptr, nullptr, SpawnParameters));
	}
	template <typename T>
	T* SpawnActor(UClass* Class, const FVector& Location, const FRotator& Rotation,
		const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(Class ? Class : T::StaticClass(), &Location, &Rotation, SpawnParameters));
	}
	template <typename T>
	T* SpawnActor(const FVector& Location, const FRotator& Rotation, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(T::StaticClass(), &Location, &Rotation, SpawnParameters));
	}
	// Ends a deferred spawn: the actor begins play when the world already has.
	void FinishSpawningActor(AActor* Actor);

	// Ends the actor's play and destroys it; false when it is not in this world or already gone.
	bool DestroyActor(AActor* Actor, bool bNetForce = false, bool bShouldModifyLevel = true);

	// The live actors, in spawn order.
	TArray<AActor*> GetActors() const;
	int32 GetNumActors() const;

	// One frame: time, then the ticking actors and their components, in spawn order. Actors
	// spawned during the tick first tick in the next frame.
	void Tick(ELevelTick TickType, float DeltaSeconds);

	bool IsPaused() const { return bPaused; }
	void SetPaused(bool bInPaused) { bPaused = bInPaused; }
	float GetTimeDilation() const { return TimeDilation; }
	// Clamped to the engine's range [0.0001, 20].
	void SetTimeDilation(float InTimeDilation);

	// Collision queries, answered by the world's collision scene (Engine/Physics, which defines
	// these; see its CollisionTypes.h for what a query meets). Without a scene nothing is hit.
	static const FCollisionQueryParams& DefaultCollisionQueryParams();
	static const FCollisionResponseParams& DefaultCollisionResponseParams();
	bool LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
		const FCollisionQueryParams& Params = DefaultCollisionQueryParams(),
		const FCollisionResponseParams& ResponseParam = DefaultCollisionResponseParams()) const;
	bool LineTraceMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
		const FCollisionQueryParams& Params = DefaultCollisionQueryParams(),
		const FCollisionResponseParams& ResponseParam = DefaultCollisionResponseParams()) const;
	bool LineTraceSingleByObjectType(FHitResult& OutHit, const FVector& Start, const FVector& End,
		const FCollisionObjectQueryParams& ObjectQueryParams, const FCollisionQueryParams& Params = DefaultCollisionQueryParams()) const;
	bool LineTraceMultiByObjectType(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End,
		const FCollisionObjectQueryParams& ObjectQueryParams, const FCollisionQueryParams& Params = DefaultCollisionQueryParams()) const;
	bool SweepSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot, ECollisionChannel TraceChannel,
		const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params = DefaultCollisionQueryParams(),
		const FCollisionResponseParams& ResponseParam = DefaultCollisionResponseParams()) const;
	bool SweepMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, const FQuat& Rot,
		ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params = DefaultCollisionQueryParams(),
		const FCollisionResponseParams& ResponseParam = DefaultCollisionResponseParams()) const;
	bool SweepSingleByObjectType(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot,
		const FCollisionObjectQueryParams& ObjectQueryParams, const FCollisionShape& CollisionShape,
		const FCollisionQueryParams& Params = DefaultCollisionQueryParams()) const;
	bool SweepMultiByObjectType(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, const FQuat& Rot,
		const FCollisionObjectQueryParams& ObjectQueryParams, const FCollisionShape& CollisionShape,
		const FCollisionQueryParams& Params = DefaultCollisionQueryParams()) const;
	bool OverlapMultiByChannel(TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel,
		const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params = DefaultCollisionQueryParams(),
		const FCollisionResponseParams& ResponseParam = DefaultCollisionResponseParams()) const;
	bool OverlapMultiByObjectType(TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot,
		const FCollisionObjectQueryParams& ObjectQueryParams, const FCollisionShape& CollisionShape,
		const FCollisionQueryParams& Params = DefaultCollisionQueryParams()) const;
	bool OverlapAnyTestByChannel(const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
		const FCollisionQueryParams& Params = DefaultCollisionQueryParams(),
		const FCollisionResponseParams& ResponseParam = DefaultCollisionResponseParams()) const;
	bool OverlapBlockingTestByChannel(const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel,
		const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params = DefaultCollisionQueryParams(),
		const FCollisionResponseParams& ResponseParam = DefaultCollisionResponseParams()) const;
	bool OverlapAnyTestByObjectType(const FVector& Pos, const FQuat& Rot, const FCollisionObjectQueryParams& ObjectQueryParams,
		const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params = DefaultCollisionQueryParams()) const;
	// Whether the actor's colliding components, with the actor moved to TestLocation and turned
	// to TestRotation, overlap geometry they block both ways; ProposedAdjustment gets a push out.
	bool EncroachingBlockingGeometry(const AActor* TestActor, const FVector& TestLocation, const FRotator& TestRotation,
		FVector* ProposedAdjustment = nullptr);
	// Moves TestLocation to a spot where the actor does not encroach: the spot itself, the pushed
	// spot, then rings of eight spots around it (one, two and three capsule diameters out, at the
	// spot's height and one half height above). False (TestLocation unchanged) when none is free.
	bool FindTeleportSpot(const AActor* TestActor, FVector& TestLocation, const FRotator& TestRotation);

	// Hooks run after a tick phase's own work; returns an id for RemoveTickPhaseHook.
	using FTickPhaseHook = TFunction<void(float DeltaSeconds)>;
	int32 AddTickPhaseHook(EWorldTickPhase Phase, FTickPhaseHook Hook);
	void RemoveTickPhaseHook(int32 HookId);

	// The world's service of exactly this class, or null.
	UObject* FindWorldService(UClass* Class) const;
	template <typename T>
	T* GetWorldService() const
	{
		return static_cast<T*>(FindWorldService(T::StaticClass()));
	}
	// The service, made (outer'd to this world) on first request.
	UObject* FindOrAddWorldService(UClass* Class);
	template <typename T>
	T* FindOrAddWorldService()
	{
		return static_cast<T*>(FindOrAddWorldService(T::StaticClass()));
	}

	bool HasBegunPlay() const { return bBegunPlay; }
	// Runs every actor's BeginPlay (the game mode's StartPlay calls this).
	void BeginPlayOfActors();
	// Ends play of every actor (level change or shut-down) and destroys them.
	void EndPlayOfActors(EEndPlayReason::Type Reason);

private:
	struct FTickHook
	{
		int32 Id = 0;
		EWorldTickPhase Phase = EWorldTickPhase::Controllers;
		FTickPhaseHook Function;
	};
	void TickActorsOfPhase(EWorldTickPhase Phase, float DeltaSeconds);
	void RunTickHooks(EWorldTickPhase Phase, float DeltaSeconds);

	// Each hook on its own, so that one running stays in place while hooks are added; one removed
	// while hooks run waits in RemovedTickHooks until they are done.
	TArray<TUniquePtr<FTickHook>> TickHooks;
	TArray<TUniquePtr<FTickHook>> RemovedTickHooks;
	int32 TickHookRunDepth = 0;
	int32 NextTickHookId = 1;
	TArray<TPair<UClass*, TWeakObjectPtr<UObject>>> Services;
	TWeakObjectPtr<UGameInstance> OwningGameInstance;
	TWeakObjectPtr<AGameModeBase> GameMode;
	TArray<TWeakObjectPtr<APlayerController>> PlayerControllers;
	// Weak, so that an actor destroyed by any route reads null here before its memory is freed.
	TArray<TWeakObjectPtr<AActor>> Actors;
	int32 TickDepth = 0;
	bool bNeedsCompaction = false;
	bool bBegunPlay = false;
	bool bPaused = false;
	float TimeDilation = 1.0f;
	float DeltaTimeSeconds = 0.0f;
	double TimeSeconds = 0.0;
	double RealTimeSeconds = 0.0;
	double UnpausedTimeSeconds = 0.0;
};

// Iterates the live actors of a class in a world, in spawn order.
template <typename T>
class TActorIterator
{
public:
	explicit TActorIterator(const UWorld* World)
	{
		if (World)
		{
			for (AActor* Actor : World->GetActors())
			{
				if (T* Typed = Cast<T>(Actor))
				{
					Items.Add(Typed);
				}
			}
		}
		Skip();
	}
	explicit operator bool() const { return Index < Items.Num(); }
	T* operator*() const { return Items[Index]; }
	T* operator->() const { return Items[Index]; }
	TActorIterator& operator++()
	{
		++Index;
		Skip();
		return *this;
	}

private:
	void Skip()
	{
		while (Index < Items.Num() && !IsValid(Items[Index]))
		{
			++Index;
		}
	}
	TArray<T*> Items;
	int32 Index = 0;
};
