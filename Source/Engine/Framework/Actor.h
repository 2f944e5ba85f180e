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

class UGameInstance;
class UWorld;
struct FHitResult;

enum class ETeleportType : uint8
{
	None,
	TeleportPhysics,
	ResetPhysics,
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

	void SetActorHiddenInGame(bool bNewHidden) { bHidden = bNewHidden; }
	bool IsHidden() const { return bHidden; }
	void SetActorEnableCollision(bool bNewActorEnableCollision) { bActorEnableCollision = bNewActorEnableCollision; }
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
		for (UActorComponent* Component : GetLiveComponents())
		{
			if (T* Typed = Cast<T>(Component))
			{
				Out.Add(Typed);
			}
		}
	}
	template <typename T>
	T* FindComponentByClass() const
	{
		for (UActorComponent* Component : GetLiveComponents())
		{
			if (T* Typed = Cast<T>(Component))
			{
				return Typed;
			}
		}
		return nullptr;
	}
	TArray<UActorComponent*> GetLiveComponents() const;

	// The world ticks the actor, then its ticking components.
	void TickActorAndComponents(float DeltaSeconds);

private:
	TWeakObjectPtr<USceneComponent> RootComponent;
	TWeakObjectPtr<AActor> Owner;
	TArray<TWeakObjectPtr<UActorComponent>> OwnedComponents;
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
