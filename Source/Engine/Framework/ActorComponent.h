// Components: the parts an actor is built from. UActorComponent carries behaviour and an optional
// tick; USceneComponent adds a transform and attachment to a parent component.
#pragma once

#include <cstring>

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Core/Transform.h"
#include "Engine/Object/Enum.h"
#include "Engine/Object/Object.h"

class AActor;
struct FHitResult;

enum class ETeleportType : uint8
{
	None,
	TeleportPhysics,
	ResetPhysics,
};

enum ELevelTick
{
	LEVELTICK_TimeOnly = 0,
	LEVELTICK_ViewportsOnly = 1,
	LEVELTICK_All = 2,
	LEVELTICK_PauseTick = 3,
};

enum ETickingGroup : uint8
{
	TG_PrePhysics,
	TG_StartPhysics,
	TG_DuringPhysics,
	TG_EndPhysics,
	TG_PostPhysics,
	TG_PostUpdateWork,
	TG_LastDemotable,
	TG_NewlySpawned,
};

// The switchable tick of an actor or a component.
struct FTickFunction
{
	// Whether the object may tick at all; fixed at construction.
	bool bCanEverTick = false;
	// Whether it ticks from BeginPlay on (when it can tick).
	bool bStartWithTickEnabled = true;
	bool bTickEvenWhenPaused = false;
	ETickingGroup TickGroup = TG_PrePhysics;

	bool IsTickFunctionEnabled() const { return bEnabled; }
	void SetTickFunctionEnable(bool bInEnabled) { bEnabled = bInEnabled; }

private:
	bool bEnabled = false;
};

struct FActorTickFunction : FTickFunction
{
};

struct FActorComponentTickFunction : FTickFunction
{
};

namespace EEndPlayReason
{
	enum Type : uint8
	{
		Destroyed,
		LevelTransition,
		EndPlayInEditor,
		RemovedFromWorld,
		Quit,
	};
}

class UActorComponent : public UObject
{
	AW_CLASS(UActorComponent, UObject)

public:
	FActorComponentTickFunction PrimaryComponentTick;
	TArray<FName> ComponentTags;

	// The first actor up the outer chain. Kept in the component and looked up again only after an
	// outer anywhere has changed (the object system counts those changes).
	AActor* GetOwner() const
	{
		const uint64 Serial = AwObject::GetOuterChangeSerial();
		return OwnerSerial == Serial ? CachedOwner : FindOwner(Serial);
	}
	UWorld* GetWorld() const override;

	virtual void BeginPlay();
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) {}

	virtual void Activate(bool bReset = false);
	virtual void Deactivate();
	// The owner's collision switch (AActor::SetActorEnableCollision) changed.
	virtual void OnOwnerCollisionChanged() {}
	bool IsActive() const { return bIsActive; }
	void SetActive(bool bNewActive, bool bReset = false);
	// Components start active unless this is cleared before BeginPlay.
	bool bAutoActivate = true;

	void SetComponentTickEnabled(bool bEnabled);
	bool IsComponentTickEnabled() const { return PrimaryComponentTick.IsTickFunctionEnabled(); }
	bool HasBegunPlay() const { return bHasBegunPlay; }
	bool ComponentHasTag(FName Tag) const { return ComponentTags.Contains(Tag); }

	// Removes the component from its owner and destroys it.
	void DestroyComponent();

private:
	bool bIsActive = false;
	bool bHasBegunPlay = false;
	AActor* FindOwner(uint64 Serial) const;

	mutable AActor* CachedOwner = nullptr;
	// One past any serial, so that the first call looks the owner up.
	mutable uint64 OwnerSerial = ~uint64(0);
};

// Where an attached component's transform comes from.
enum class EAttachmentRule : uint8
{
	KeepRelative,
	KeepWorld,
	SnapToTarget,
};
AW_ENUM_TABLE(EAttachmentRule, KeepRelative, KeepWorld, SnapToTarget)

struct FAttachmentTransformRules
{
	EAttachmentRule LocationRule = EAttachmentRule::KeepRelative;
	EAttachmentRule RotationRule = EAttachmentRule::KeepRelative;
	EAttachmentRule ScaleRule = EAttachmentRule::KeepRelative;
	bool bWeldSimulatedBodies = false;

	FAttachmentTransformRules() = default;
	FAttachmentTransformRules(EAttachmentRule InRule, bool bInWeld)
		: LocationRule(InRule), RotationRule(InRule), ScaleRule(InRule), bWeldSimulatedBodies(bInWeld)
	{
	}

	static const FAttachmentTransformRules KeepRelativeTransform;
	static const FAttachmentTransformRules KeepWorldTransform;
	static const FAttachmentTransformRules SnapToTargetNotIncludingScale;
	static const FAttachmentTransformRules SnapToTargetIncludingScale;
};

// Whether a component may move while the game plays (recorded; nothing is baked headless).
namespace EComponentMobility
{
	enum Type : uint8
	{
		Static,
		Stationary,
		Movable,
	};
}

class USceneComponent : public UActorComponent
{
	AW_CLASS(USceneComponent, UActorComponent)

public:
	EComponentMobility::Type Mobility = EComponentMobility::Movable;
	void SetMobility(EComponentMobility::Type NewMobility) { Mobility = NewMobility; }
	// Relative to the parent (or the world, for a root without parent).
	const FVector& GetRelativeLocation() const { return RelativeLocation; }
	const FRotator& GetRelativeRotation() const { return RelativeRotation; }
	const FVector& GetRelativeScale3D() const { return RelativeScale3D; }
	// A setter given the value the component already holds (bit for bit) changes nothing and tells
	// nobody: no transform notice, so the physics scene neither refreshes the body nor stamps a change.
	void SetRelativeLocation(const FVector& NewLocation)
	{
		if (SameBits(RelativeLocation, NewLocation))
		{
			return;
		}
		RelativeLocation = NewLocation;
		NotifyTransformChanged();
	}
	void SetRelativeRotation(const FRotator& NewRotation)
	{
		if (SameBits(RelativeRotation, NewRotation))
		{
			return;
		}
		RelativeRotation = NewRotation;
		NotifyTransformChanged();
	}
	void SetRelativeScale3D(const FVector& NewScale)
	{
		if (SameBits(RelativeScale3D, NewScale))
		{
			return;
		}
		RelativeScale3D = NewScale;
		NotifyTransformChanged();
	}
	void SetRelativeLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation)
	{
		if (SameBits(RelativeLocation, NewLocation) && SameBits(RelativeRotation, NewRotation))
		{
			return;
		}
		RelativeLocation = NewLocation;
		RelativeRotation = NewRotation;
		NotifyTransformChanged();
	}

	// World space.
	FVector GetComponentLocation() const;
	FRotator GetComponentRotation() const;
	FVector GetComponentScale() const;
	void SetWorldLocation(const FVector& NewLocation);
	void SetWorldRotation(const FRotator& NewRotation);
	void SetWorldLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation);
	FVector GetForwardVector() const;
	FTransform GetComponentTransform() const;

	// Moves the component by Delta and turns it to NewRotation. This plain component just moves
	// (a sweep has nothing to hit) and returns true; a primitive component sweeps its shape when
	// asked and stops at the first blocking hit (Engine/Physics). A root component moves its actor.
	virtual bool MoveComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep, FHitResult* OutHit = nullptr,
		ETeleportType Teleport = ETeleportType::None);

	// Sockets: named frames of a component that children attach to (a skeletal mesh's bones). The
	// offset is in the component's local space; false when the component has no such socket.
	virtual bool GetLocalSocketFrame(FName SocketName, FVector& OutLocation, FRotator& OutRotation) const { return false; }
	virtual bool DoesSocketExist(FName SocketName) const { return false; }
	FVector GetSocketLocation(FName SocketName) const;
	FRotator GetSocketRotation(FName SocketName) const;
	FTransform GetSocketTransform(FName SocketName) const;

	USceneComponent* GetAttachParent() const { return AttachParent.Get(); }
	// The live components attached to this one, in attachment order.
	TArray<USceneComponent*> GetAttachChildren() const;
	FName GetAttachSocketName() const { return AttachSocketName; }
	// Attaches to Parent (a component of any actor). Refuses itself and cycles.
	bool AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& Rules, FName SocketName = NAME_None);
	void SetupAttachment(USceneComponent* Parent, FName SocketName = NAME_None);
	void DetachFromComponent();

	bool IsVisible() const { return bVisible; }
	void SetVisibility(bool bNewVisibility) { bVisible = bNewVisibility; }
	// With bPropagateToChildren the attached components (all the way down) take it too.
	void SetVisibility(bool bNewVisibility, bool bPropagateToChildren);
	bool bHiddenInGame = false;
	void SetHiddenInGame(bool bNewHidden) { bHiddenInGame = bNewHidden; }

	void BeginDestroy() override;

	// Tells this component and everything attached below it that their world transform may have
	// changed (every transform setter that changes a value, attachment and detachment call it; so
	// does a component whose socket frames change). OnUpdateTransform is the hook.
	void NotifyTransformChanged();

protected:
	virtual void OnUpdateTransform() {}

private:
	// Equal to the last bit (so -0 differs from 0, and a NaN equals the same NaN).
	template <typename T>
	static bool SameBits(const T& A, const T& B)
	{
		return std::memcmp(&A, &B, sizeof(T)) == 0;
	}
	// The frame a child's relative transform is in: the parent's world frame, moved to the
	// socket's frame when the child is attached to one.
	void GetParentFrame(FVector& OutLocation, FRotator& OutRotation, FVector& OutScale) const;

	FVector RelativeLocation = FVector::ZeroVector;
	FRotator RelativeRotation = FRotator::ZeroRotator;
	FVector RelativeScale3D = FVector::OneVector;
	TWeakObjectPtr<USceneComponent> AttachParent;
	TArray<TWeakObjectPtr<USceneComponent>> AttachChildren;
	FName AttachSocketName;
	bool bVisible = true;
};
