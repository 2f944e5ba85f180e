// UWorld: one loaded level with its actors, its time and its game mode.
//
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

	bool HasBegunPlay() const { return bBegunPlay; }
	// Runs every actor's BeginPlay (the game mode's StartPlay calls this).
	void BeginPlayOfActors();
	// Ends play of every actor (level change or shut-down) and destroys them.
	void EndPlayOfActors(EEndPlayReason::Type Reason);

private:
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
