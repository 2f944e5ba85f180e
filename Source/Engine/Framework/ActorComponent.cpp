#include "Engine/Framework/ActorComponent.h"

#include "Engine/Framework/Actor.h"

const FAttachmentTransformRules FAttachmentTransformRules::KeepRelativeTransform(EAttachmentRule::KeepRelative, false);
const FAttachmentTransformRules FAttachmentTransformRules::KeepWorldTransform(EAttachmentRule::KeepWorld, false);
const FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetNotIncludingScale = [] {
	FAttachmentTransformRules Rules(EAttachmentRule::SnapToTarget, false);
	Rules.ScaleRule = EAttachmentRule::KeepWorld;
	return Rules;
}();
const FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetIncludingScale(EAttachmentRule::SnapToTarget, false);

AActor* UActorComponent::GetOwner() const
{
	return GetTypedOuter<AActor>();
}

UWorld* UActorComponent::GetWorld() const
{
	AActor* Owner = GetOwner();
	return Owner ? Owner->GetWorld() : UObject::GetWorld();
}

void UActorComponent::BeginPlay()
{
	bHasBegunPlay = true;
	if (bAutoActivate && !bIsActive)
	{
		Activate(false);
	}
	if (PrimaryComponentTick.bCanEverTick && PrimaryComponentTick.bStartWithTickEnabled)
	{
		PrimaryComponentTick.SetTickFunctionEnable(true);
	}
}

void UActorComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	bHasBegunPlay = false;
	PrimaryComponentTick.SetTickFunctionEnable(false);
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
	PrimaryComponentTick.SetTickFunctionEnable(bEnabled && PrimaryComponentTick.bCanEverTick);
}

void UActorComponent::DestroyComponent()
{
	if (!IsValid(this))
	{
		return;
	}
	if (bHasBegunPlay)
	{
		EndPlay(EEndPlayReason::Destroyed);
	}
	if (AActor* Owner = GetOwner())
	{
		Owner->RemoveOwnedComponent(this);
	}
	MarkAsGarbage();
}

void USceneComponent::GetParentFrame(FVector& OutLocation, FRotator& OutRotation, FVector& OutScale) const
{
	const USceneComponent* Parent = AttachParent.Get();
	OutLocation = Parent->GetComponentLocation();
	OutRotation = Parent->GetComponentRotation();
	OutScale = Parent->GetComponentScale();
	FVector SocketLocation;
	FRotator SocketRotation;
	// A parent may hold its children at a frame of its own even without a socket name (a spring
	// arm holds them at its end); a plain component has no frames and says so.
	if (Parent->GetLocalSocketFrame(AttachSocketName, SocketLocation, SocketRotation))
	{
		OutLocation = OutLocation + OutRotation.RotateVector(SocketLocation * OutScale);
		OutRotation = OutRotation + SocketRotation;
	}
}

FVector USceneComponent::GetComponentLocation() const
{
	if (!AttachParent.Get())
	{
		return RelativeLocation;
	}
	FVector Location, Scale;
	FRotator Rotation;
	GetParentFrame(Location, Rotation, Scale);
	return Location + Rotation.RotateVector(RelativeLocation * Scale);
}

// Rotations compose by adding their angles, which is exact for rotations about one axis (the yaw
// turns every game object makes).
FRotator USceneComponent::GetComponentRotation() const
{
	if (!AttachParent.Get())
	{
		return RelativeRotation;
	}
	FVector Location, Scale;
	FRotator Rotation;
	GetParentFrame(Location, Rotation, Scale);
	return Rotation + RelativeRotation;
}

FVector USceneComponent::GetComponentScale() const
{
	const USceneComponent* Parent = AttachParent.Get();
	return Parent ? Parent->GetComponentScale() * RelativeScale3D : RelativeScale3D;
}

FTransform USceneComponent::GetComponentTransform() const
{
	return FTransform(GetComponentRotation(), GetComponentLocation(), GetComponentScale());
}

void USceneComponent::SetWorldLocation(const FVector& NewLocation)
{
	if (!AttachParent.Get())
	{
		RelativeLocation = NewLocation;
		NotifyTransformChanged();
		return;
	}
	FVector Location, Scale;
	FRotator Rotation;
	GetParentFrame(Location, Rotation, Scale);
	const FVector Local = Rotation.UnrotateVector(NewLocation - Location);
	RelativeLocation = FVector(Scale.X != 0.0 ? Local.X / Scale.X : 0.0, Scale.Y != 0.0 ? Local.Y / Scale.Y : 0.0,
		Scale.Z != 0.0 ? Local.Z / Scale.Z : 0.0);
	NotifyTransformChanged();
}

void USceneComponent::SetWorldRotation(const FRotator& NewRotation)
{
	if (!AttachParent.Get())
	{
		RelativeRotation = NewRotation;
		NotifyTransformChanged();
		return;
	}
	FVector Location, Scale;
	FRotator Rotation;
	GetParentFrame(Location, Rotation, Scale);
	RelativeRotation = NewRotation - Rotation;
	NotifyTransformChanged();
}

void USceneComponent::SetWorldLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation)
{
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
	for (const USceneComponent* P = Parent; P; P = P->GetAttachParent())
	{
		if (P == this)
		{
			return false;
		}
	}
	const FVector WorldLocation = GetComponentLocation();
	const FRotator WorldRotation = GetComponentRotation();
	DetachFromComponent();
	AttachParent = Parent;
	AttachSocketName = SocketName;
	Parent->AttachChildren.Add(TWeakObjectPtr<USceneComponent>(this));
	if (Rules.LocationRule == EAttachmentRule::KeepWorld)
	{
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
		Parent->AttachChildren.RemoveAll([&Self](const TWeakObjectPtr<USceneComponent>& C) { return C == Self || !C.Get(true); });
	}
	const bool bWasAttached = AttachParent.Get(true) != nullptr;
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
