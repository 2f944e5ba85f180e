// AActor: an object placed in a world. It has tags, an optional tick, a root component that holds
// its transform, the components it owns, and a life from BeginPlay to EndPlay.
//
// Actors are made only by UWorld::SpawnActor (or a level's list). Components are created with
// CreateDefaultSubobject from PostInitProperties (the actor's outer and name are set by then) or at
// any later time.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/ActorComponent.h"
#include "Engine/Object/Object.h"
#include "Engine/Object/ObjectChangeCounts.h"
#include "Engine/Runtime/TimerManager.h"

class APawn;
class UGameInstance;
class UWorld;
struct FHitResult;
enum class ESpawnActorCollisionHandlingMethod : uint8;

// The fields of a level actor entry beyond class, name, tags and placement: numeric arrays
// ("Extent": [50, 50, 10], "Points": [[0, 0, 0], [100, 0, 0], ...] flattened in order) and strings.
struct FLevelActorProperties
{
	TMap<FString, TArray<double>> Numbers;
	TMap<FString, FString> Strings;

	const TArray<double>* FindNumbers(const FString& Key) const { return Numbers.Find(Key); }
	bool GetVector(const FString& Key, FVector& Out) const
	{
		const TArray<double>* Values = Numbers.Find(Key);
		if (!Values || Values->Num() != 3)
		{
			return false;
		}
		Out = FVector((*Values)[0], (*Values)[1], (*Values)[2]);
		return true;
	}
};

class AActor : public UObject
{
	AW_CLASS(AActor, UObject)

public:
	FActorTickFunction PrimaryActorTick;
	TArray<FName> Tags;

	UWorld* GetWorld() const override;
	UGameInstance* GetGameInstance() const;
	template <typename T>
	T* GetGameInstance() const
	{
		return Cast<T>(GetGameInstance());
	}

	// Life.
	virtual void BeginPlay();
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);
	virtual void Tick(float DeltaSeconds) {}
	// A level file's extra fields for this actor, after it is spawned and placed, before play.
	virtual void ApplyLevelProperties(const FLevelActorProperties& Properties) {}
	// Called by the world: runs BeginPlay once, after the components' BeginPlay.
	void DispatchBeginPlay();
	// Called by the world: ends the components, then the actor (once).
	void DispatchEndPlay(EEndPlayReason::Type Reason);
	bool HasActorBegunPlay() const { return bActorHasBegunPlay; }
	// Removes the actor from its world and destroys it; false when it was already gone.
	virtual bool Destroy();
	bool IsActorBeingDestroyed() const { return bActorIsBeingDestroyed || IsGarbage(); }

	void SetActorTickEnabled(bool bEnabled);
	bool IsActorTickEnabled() const { return PrimaryActorTick.IsTickFunctionEnabled(); }

	bool ActorHasTag(FName Tag) const { return Tags.Contains(Tag); }

	// Transform, through the root component (the origin when there is none).
	USceneComponent* GetRootComponent() const { return RootComponent.Get(); }
	bool SetRootComponent(USceneComponent* NewRootComponent);
	FVector GetActorLocation() const;
	FRotator GetActorRotation() const;
	FVector GetActorScale3D() const;
	FVector GetActorForwardVector() const;
	bool SetActorLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	bool SetActorRotation(const FRotator& NewRotation, ETeleportType Teleport = ETeleportType::None);
	bool SetActorLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep = false,
		FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetActorScale3D(const FVector& NewScale);

	AActor* GetOwner() const { return Owner.Get(); }
	void SetOwner(AActor* NewOwner) { Owner = NewOwner; }
	APawn* GetInstigator() const;
	void SetInstigator(APawn* InInstigator);

	// Spawning and life span. The world copies a spawn's collision handling override here; a
	// deferred spawn is initialised by FinishSpawning. The life span destroys the actor after that
	// many seconds of world time (0: lives until destroyed).
	ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingMethod{};
	float InitialLifeSpan = 0.0f;
	virtual void SetLifeSpan(float InLifespan);
	// Seconds left of the life span, or 0 without one.
	float GetLifeSpan() const;
	bool IsActorInitialized() const { return bActorInitialized; }
	// Completes a deferred spawn at the transform (its scale multiplies the root's).
	void FinishSpawning(const FTransform& Transform);
	// The headless game is its own server: every actor has authority.
	bool HasAuthority() const { return true; }
	// Back to the construction state before the construction script runs again; nothing to reset
	// for a native actor.
	virtual void ResetPropertiesForConstruction() {}

	void SetActorHiddenInGame(bool bNewHidden) { bHidden = bNewHidden; }
	bool IsHidden() const { return bHidden; }
	void SetActorEnableCollision(bool bNewActorEnableCollision);
	bool GetActorEnableCollision() const { return bActorEnableCollision; }

	// Components.
	template <typename T>
	T* CreateDefaultSubobject(FName SubobjectName)
	{
		return Cast<T>(CreateComponent(T::StaticClass(), SubobjectName));
	}
	UActorComponent* CreateComponent(UClass* ComponentClass, FName ComponentName);
	void AddOwnedComponent(UActorComponent* Component);
	void RemoveOwnedComponent(UActorComponent* Component);
	template <typename T>
	void GetComponents(TArray<T*>& Out) const
	{
		Out.Reset();
		ForEachLiveComponent([&Out](UActorComponent* Component) {
			if (T* Typed = Cast<T>(Component))
			{
				Out.Add(Typed);
			}
		});
	}
	template <typename T>
	T* FindComponentByClass() const
	{
		for (int32 Index = 0; Index < OwnedComponents.Num(); ++Index)
		{
			if (T* Typed = Cast<T>(OwnedComponents[Index].Get()))
			{
				return Typed;
			}
		}
		return nullptr;
	}
	// The live components, in creation order, gathered into a new list.
	TArray<UActorComponent*> GetLiveComponents() const;
	// Calls Fn on each live component in creation order without gathering them first. A component
	// that Fn adds is visited too; Fn must not remove one (gather them with GetLiveComponents for that).
	template <typename FnType>
	void ForEachLiveComponent(FnType&& Fn) const
	{
		for (int32 Index = 0; Index < OwnedComponents.Num(); ++Index)
		{
			if (UActorComponent* Component = OwnedComponents[Index].Get())
			{
				Fn(Component);
			}
		}
	}

	// The actor, then its ticking components (every tick group).
	void TickActorAndComponents(float DeltaSeconds);
	// The actor (when bTickActor) and its ticking components whose group lies in [First, Last], in
	// creation order: how the world runs its phases (see UWorld::Tick). The components that can ever
	// tick, with their groups, are gathered when the actor first ticks after a component was added or
	// removed; components set bCanEverTick and their tick group before that (in their constructor or
	// the owner's), as they do in the engine.
	void TickActorAndComponentGroups(float DeltaSeconds, bool bTickActor, ETickingGroup First, ETickingGroup Last);
	// A component of this actor (its outer) switched its tick on or off; called by the component.
	void NoteComponentTickEnabled(const UActorComponent& Component, bool bEnabled);

private:
	// The world's tick lists list this actor's tick functions one by one from its gathering.
	friend class UWorldTickLists;
	// Whether the gathering holds the actor's components as they are now.
	bool IsTickGatheringCurrent() const
	{
		return !bTickableComponentsDirty && TickableRenameSerial == AwObject::ReadRenameToOuterSerial();
	}
	struct FTickableComponent
	{
		TWeakObjectPtr<UActorComponent> Component;
		// The component while Component resolves to it, null once it does not: checked again
		// (RevalidateTickableComponents) whenever any object has been destroyed since the last
		// check, so that the walk reads the component without the object table in between.
		UActorComponent* Live;
		ETickingGroup Group;
		// False only while the component's tick is off and the component is this actor's own
		// (its outer), so that every switch of its tick reaches NoteComponentTickEnabled: the
		// frame's walk then passes it without looking it up.
		bool bMayTick;
	};
	void GatherTickableComponents();
	void RevalidateTickableComponents();
	TArray<FTickableComponent> TickableComponents;
	uint32 TickableGroupMask = 0;
	uint64 TickableRenameSerial = 0;
	// FObjectSystem::GetDestroyCount when every Live pointer was last checked.
	uint64 TickableDestroyCount = 0;
	bool bTickableComponentsDirty = true;

	TWeakObjectPtr<USceneComponent> RootComponent;
	TWeakObjectPtr<AActor> Owner;
	TWeakObjectPtr<APawn> Instigator;
	TArray<TWeakObjectPtr<UActorComponent>> OwnedComponents;
	FTimerHandle LifeSpanTimerHandle;
	bool bActorInitialized = false;
	friend class UWorld;
	void LifeSpanExpired();
	bool bActorHasBegunPlay = false;
	bool bActorIsBeingDestroyed = false;
	bool bHidden = false;
	bool bActorEnableCollision = true;
};

// A scene component that does nothing but hold a transform; the usual root of an actor.
class UDefaultSceneRootComponent : public USceneComponent
{
	AW_CLASS(UDefaultSceneRootComponent, USceneComponent)
};
