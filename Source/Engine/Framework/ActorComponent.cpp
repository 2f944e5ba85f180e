/*
 * Runs the life, tick switch and attachment of components. Tick changes from BeginPlay, EndPlay
 * and SetComponentTickEnabled pass through one helper, which tells the outer actor and the world's
 * tick lists. A scene component stores relative values; world values are worked out on request by
 * walking up its parents, and the world setters convert back through the parent's frame. Parent
 * and child hold weak links to each other, which attaching, detaching and BeginDestroy keep in
 * step, and transform changes are announced downward through NotifyTransformChanged.
 */
#include "Engine/Framework/ActorComponent.h"

#include "Engine/Framework/Actor.h"
#include "Engine/Framework/World.h"
#include "Engine/Framework/WorldTickLists.h"

// The owner's world keeps its tick lists by the components' enabled ticks (WorldTickLists.h).
static void OwnerTickWorkChanged(const UActorComponent& Component, bool bAdded)
{
	// The direct outer and the owner can differ: a component nested in another component has an
	// owning actor further up but no actor as its outer, so this step passes it by. Callers switch
	// the tick first, because the state sent here is read from the component.
	if (AActor* Outer = Cast<AActor>(Component.GetOuter()))
	{
		Outer->NoteComponentTickEnabled(Component, Component.IsComponentTickEnabled());
	}
	AActor* Owner = Component.GetOwner();
	UWorldTickLists* Lists = Owner ? UWorldTickLists::Find(Owner->GetWorld()) : nullptr;
	if (!Lists)
	{
		return;
	}
	if (bAdded)
	{
		Lists->AddActor(*Owner);
	}
	else
	{
		// The actor is marked rather than taken out, since one component going quiet says nothing
		// about its other ticks.
		Lists->MarkForPrune(*Owner);
	}
}

const FAttachmentTransformRules FAttachmentTransformRules::KeepRelativeTransform(EAttachmentRule::KeepRelative, false);
const FAttachmentTransformRules FAttachmentTransformRules::KeepWorldTransform(EAttachmentRule::KeepWorld, false);
// The constructor gives all three rules the same value, so the different scale rule has to be set
// afterwards.
const FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetNotIncludingScale = [] {
	FAttachmentTransformRules Rules(EAttachmentRule::SnapToTarget, false);
	Rules.ScaleRule = EAttachmentRule::KeepWorld;
	return Rules;
}();
const FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetIncludingScale(EAttachmentRule::SnapToTarget, false);

AActor* UActorComponent::FindOwner(uint64 Serial) const
{
	// A null result is kept too, so a component without an owner is not searched again until the
	// serial moves on.
	CachedOwner = GetTypedOuter<AActor>();
	OwnerSerial = Serial;
	return CachedOwner;
}

UWorld* UActorComponent::GetWorld() const
{
	AActor* Owner = GetOwner();
	return Owner ? Owner->GetWorld() : UObject::GetWorld();
}

void UActorComponent::BeginPlay()
{
	// Set before Activate, so that an override of it already sees HasBegunPlay as true.
	bHasBegunPlay = true;
	if (bAutoActivate && !bIsActive)
	{
		Activate(false);
	}
	// The last test keeps a tick that was switched on before play from being reported twice. One
	// switched off before play comes on here if bStartWithTickEnabled is set.
	if (PrimaryComponentTick.bCanEverTick && PrimaryComponentTick.bStartWithTickEnabled && !IsComponentTickEnabled())
	{
		PrimaryComponentTick.SetTickFunctionEnable(true);
		OwnerTickWorkChanged(*this, true);
	}
}

void UActorComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	bHasBegunPlay = false;
	if (IsComponentTickEnabled())
	{
		PrimaryComponentTick.SetTickFunctionEnable(false);
		OwnerTickWorkChanged(*this, false);
	}
}

void UActorComponent::Activate(bool bReset)
{
	bIsActive = true;
}

void UActorComponent::Deactivate()
{
	bIsActive = false;
}

void UActorComponent::SetActive(bool bNewActive, bool bReset)
{
	if (bNewActive)
	{
		Activate(bReset);
	}
	else
	{
		Deactivate();
	}
}

void UActorComponent::SetComponentTickEnabled(bool bEnabled)
{
	const bool bWasEnabled = IsComponentTickEnabled();
	// Asking for a tick on a component that can never tick leaves it off; the comparison below
	// then finds no change and nobody is told.
	PrimaryComponentTick.SetTickFunctionEnable(bEnabled && PrimaryComponentTick.bCanEverTick);
	if (bWasEnabled != IsComponentTickEnabled())
	{
		OwnerTickWorkChanged(*this, !bWasEnabled);
	}
}

void UActorComponent::DestroyComponent()
{
	if (!IsValid(this))
	{
		return;
	}
	if (bHasBegunPlay)
	{
		// Play ends while the component is still valid and owned, so the tick switch inside can
		// still reach the owner and its world.
		EndPlay(EEndPlayReason::Destroyed);
	}
	if (AActor* Owner = GetOwner())
	{
		Owner->RemoveOwnedComponent(this);
	}
	MarkAsGarbage();
}

namespace
{
	struct FWorldFrame
	{
		FVector Location;
		FRotator Rotation;
		FVector Scale;
	};

	// A component's world location, rotation and scale in one walk up its attachment chain: at
	// each level the parent's frame (with its socket's) carries the component's relative values,
	// the same sums and products as asking for each of the three alone.
	FWorldFrame WorldFrameOf(const USceneComponent& Component);

	// The frame a component attached to Parent at Socket hangs from.
	FWorldFrame ParentFrameOf(const USceneComponent& Parent, FName Socket)
	{
		FWorldFrame Frame = WorldFrameOf(Parent);
		FVector SocketLocation;
		FRotator SocketRotation;
		// A parent may hold its children at a frame of its own even without a socket name (a spring
		// arm holds them at its end); a plain component has no frames and says so.
		if (Parent.GetLocalSocketFrame(Socket, SocketLocation, SocketRotation))
		{
			// The offset is scaled, turned, then added, and this must precede the rotation update
			// because the offset lies in the parent's unturned frame. With the parent at (100, 0,
			// 0), yaw 180 and scale 2, a socket at (10, 0, 0) becomes (20, 0, 0), then (-20, 0,
			// 0), and ends at (80, 0, 0).
			Frame.Location = Frame.Location + Frame.Rotation.RotateVector(SocketLocation * Frame.Scale);
			Frame.Rotation = Frame.Rotation + SocketRotation;
		}
		return Frame;
	}

	FWorldFrame WorldFrameOf(const USceneComponent& Component)
	{
		const USceneComponent* Parent = Component.GetAttachParent();
		if (!Parent)
		{
			return FWorldFrame{Component.GetRelativeLocation(), Component.GetRelativeRotation(), Component.GetRelativeScale3D()};
		}
		// These two functions call each other once per level until a component without a parent
		// ends the walk, so the chain must never loop.
		const FWorldFrame Frame = ParentFrameOf(*Parent, Component.GetAttachSocketName());
		return FWorldFrame{Frame.Location + Frame.Rotation.RotateVector(Component.GetRelativeLocation() * Frame.Scale),
			Frame.Rotation + Component.GetRelativeRotation(), Frame.Scale * Component.GetRelativeScale3D()};
	}
}

void USceneComponent::GetParentFrame(FVector& OutLocation, FRotator& OutRotation, FVector& OutScale) const
{
	// The parent is dereferenced unchecked: callers must first make sure that AttachParent
	// resolves.
	const FWorldFrame Frame = ParentFrameOf(*AttachParent.Get(), AttachSocketName);
	OutLocation = Frame.Location;
	OutRotation = Frame.Rotation;
	OutScale = Frame.Scale;
}

FVector USceneComponent::GetComponentLocation() const
{
	if (!AttachParent.Get())
	{
		return RelativeLocation;
	}
	return WorldFrameOf(*this).Location;
}

// Rotations compose by adding their angles, which is exact for rotations about one axis (the yaw
// turns every game object makes).
FRotator USceneComponent::GetComponentRotation() const
{
	if (!AttachParent.Get())
	{
		return RelativeRotation;
	}
	return WorldFrameOf(*this).Rotation;
}

FVector USceneComponent::GetComponentScale() const
{
	// Scale needs no full frame, because a socket changes only location and rotation.
	const USceneComponent* Parent = AttachParent.Get();
	return Parent ? Parent->GetComponentScale() * RelativeScale3D : RelativeScale3D;
}

FTransform USceneComponent::GetComponentTransform() const
{
	const FWorldFrame Frame = WorldFrameOf(*this);
	return FTransform(Frame.Rotation, Frame.Location, Frame.Scale);
}

void USceneComponent::SetWorldLocation(const FVector& NewLocation)
{
	if (!AttachParent.Get())
	{
		SetRelativeLocation(NewLocation);
		return;
	}
	FVector Location, Scale;
	FRotator Rotation;
	GetParentFrame(Location, Rotation, Scale);
	// Undoes WorldFrameOf in reverse order: subtract, unrotate, divide by scale. Under an unturned
	// parent at (100, 0, 0) with scale 2, a target of (140, 0, 0) gives 40, stored as 20.
	const FVector Local = Rotation.UnrotateVector(NewLocation - Location);
	// On an axis with zero scale no relative value can change the world position, so 0 is stored
	// instead of dividing by zero.
	SetRelativeLocation(FVector(Scale.X != 0.0 ? Local.X / Scale.X : 0.0, Scale.Y != 0.0 ? Local.Y / Scale.Y : 0.0,
		Scale.Z != 0.0 ? Local.Z / Scale.Z : 0.0));
}

void USceneComponent::SetWorldRotation(const FRotator& NewRotation)
{
	if (!AttachParent.Get())
	{
		SetRelativeRotation(NewRotation);
		return;
	}
	FVector Location, Scale;
	FRotator Rotation;
	GetParentFrame(Location, Rotation, Scale);
	// Mirrors the adding of angles: a yaw of 90 under a parent at 30 is stored as 60.
	SetRelativeRotation(NewRotation - Rotation);
}

void USceneComponent::SetWorldLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation)
{
	// Each call may send its own notice, so a listener can see the new location with the old
	// rotation in between.
	SetWorldLocation(NewLocation);
	SetWorldRotation(NewRotation);
}

FVector USceneComponent::GetForwardVector() const
{
	return GetComponentRotation().Vector();
}

bool USceneComponent::MoveComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep, FHitResult* OutHit, ETeleportType Teleport)
{
	SetWorldLocationAndRotation(GetComponentLocation() + Delta, NewRotation);
	return true;
}

FVector USceneComponent::GetSocketLocation(FName SocketName) const
{
	FVector Location;
	FRotator Rotation;
	if (!GetLocalSocketFrame(SocketName, Location, Rotation))
	{
		return GetComponentLocation();
	}
	return GetComponentLocation() + GetComponentRotation().RotateVector(Location * GetComponentScale());
}

FRotator USceneComponent::GetSocketRotation(FName SocketName) const
{
	FVector Location;
	FRotator Rotation;
	if (!GetLocalSocketFrame(SocketName, Location, Rotation))
	{
		return GetComponentRotation();
	}
	return GetComponentRotation() + Rotation;
}

FTransform USceneComponent::GetSocketTransform(FName SocketName) const
{
	return FTransform(GetSocketRotation(SocketName), GetSocketLocation(SocketName), GetComponentScale());
}

bool USceneComponent::AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& Rules, FName SocketName)
{
	if (!IsValid(Parent) || Parent == this)
	{
		return false;
	}
	// Walks up from the new parent. Meeting this component there would close a loop, and the frame
	// walk and the notices would recurse without end.
	for (const USceneComponent* P = Parent; P; P = P->GetAttachParent())
	{
		if (P == this)
		{
			return false;
		}
	}
	// Read before detaching, since without a parent the relative values would be returned as world
	// values.
	const FVector WorldLocation = GetComponentLocation();
	const FRotator WorldRotation = GetComponentRotation();
	// Also removes the old child entry when attaching again to the same parent, so the list gets
	// no duplicate.
	DetachFromComponent();
	AttachParent = Parent;
	AttachSocketName = SocketName;
	Parent->AttachChildren.Add(TWeakObjectPtr<USceneComponent>(this));
	if (Rules.LocationRule == EAttachmentRule::KeepWorld)
	{
		// Works against the new parent, so the links above must already be set. KeepRelative has
		// no branch: the stored numbers stay and the world position follows the new parent.
		SetWorldLocation(WorldLocation);
	}
	else if (Rules.LocationRule == EAttachmentRule::SnapToTarget)
	{
		RelativeLocation = FVector::ZeroVector;
	}
	if (Rules.RotationRule == EAttachmentRule::KeepWorld)
	{
		SetWorldRotation(WorldRotation);
	}
	else if (Rules.RotationRule == EAttachmentRule::SnapToTarget)
	{
		RelativeRotation = FRotator::ZeroRotator;
	}
	// The snap branches write the fields directly and KeepRelative writes nothing, so this notice
	// is what reports those moves.
	NotifyTransformChanged();
	return true;
}

void USceneComponent::SetupAttachment(USceneComponent* Parent, FName SocketName)
{
	AttachToComponent(Parent, FAttachmentTransformRules::KeepRelativeTransform, SocketName);
}

TArray<USceneComponent*> USceneComponent::GetAttachChildren() const
{
	TArray<USceneComponent*> Result;
	for (const TWeakObjectPtr<USceneComponent>& Child : AttachChildren)
	{
		if (USceneComponent* C = Child.Get())
		{
			Result.Add(C);
		}
	}
	return Result;
}

void USceneComponent::DetachFromComponent()
{
	// Also while either side is being destroyed: the link must not outlive the memory.
	if (USceneComponent* Parent = AttachParent.Get(true))
	{
		const TWeakObjectPtr<USceneComponent> Self(this);
		// Entries whose component no longer exists are swept out along with this one.
		Parent->AttachChildren.RemoveAll([&Self](const TWeakObjectPtr<USceneComponent>& C) { return C == Self || !C.Get(true); });
	}
	const bool bWasAttached = AttachParent.Get(true) != nullptr;
	// Relative values are not converted: a component at relative (10, 0, 0) under an unturned,
	// unscaled parent at (100, 0, 0) goes from world 110 to 10 on X.
	AttachParent.Reset();
	AttachSocketName = NAME_None;
	if (bWasAttached)
	{
		NotifyTransformChanged();
	}
}

void USceneComponent::NotifyTransformChanged()
{
	OnUpdateTransform();
	// The list is walked in place, so hooks run by the children must not attach to or detach from
	// this component.
	for (const TWeakObjectPtr<USceneComponent>& Child : AttachChildren)
	{
		if (USceneComponent* C = Child.Get())
		{
			C->NotifyTransformChanged();
		}
	}
}

void USceneComponent::BeginDestroy()
{
	DetachFromComponent();
	for (const TWeakObjectPtr<USceneComponent>& Child : AttachChildren)
	{
		if (USceneComponent* C = Child.Get(true))
		{
			// The child's link is cleared directly, because its DetachFromComponent would remove
			// entries from the list being walked.
			C->AttachParent.Reset();
			C->AttachSocketName = NAME_None;
			C->NotifyTransformChanged();
		}
	}
	AttachChildren.Empty();
	Super::BeginDestroy();
}

void USceneComponent::SetVisibility(bool bNewVisibility, bool bPropagateToChildren)
{
	bVisible = bNewVisibility;
	if (bPropagateToChildren)
	{
		for (USceneComponent* Child : GetAttachChildren())
		{
			Child->SetVisibility(bNewVisibility, true);
		}
	}
}
