/*
 * Runs an actor's life from spawning through play and ticking to destruction, and passes moves on
 * to its root component. Components are held by weak pointers, so code that walks them has to
 * expect some to be gone. Group ticking works from a cached list of tickable components, which is
 * gathered again when the component set changes or an object is renamed to another outer, and
 * checked again when an object has been destroyed. Changes of tick work are also reported to the
 * world's tick lists, so code that alters components or tick switches must keep both the cache and
 * those lists informed.
 */
#include "Engine/Framework/Actor.h"

#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/World.h"
#include "Engine/Framework/WorldTickLists.h"
#include "Engine/Object/ObjectChangeCounts.h"

// The world's tick lists hear of every change of this actor's tick work (WorldTickLists.h). Until
// its components are gathered again the actor is called in every phase of its kind.
static void TickWorkAdded(AActor& Actor, bool bComponentsChanged = false)
{
	if (UWorldTickLists* Lists = UWorldTickLists::Find(Actor.GetWorld()))
	{
		Lists->AddActor(Actor, bComponentsChanged);
	}
}

// Only marks the actor for pruning, which leaves the list itself untouched by this call.
static void TickWorkRemoved(const AActor& Actor)
{
	if (UWorldTickLists* Lists = UWorldTickLists::Find(Actor.GetWorld()))
	{
		Lists->MarkForPrune(Actor);
	}
}

UWorld* AActor::GetWorld() const
{
	// The usual case, a world as the direct outer, without walking the class chain.
	UObject* Outer = GetOuter();
	// An exact class match, so a world of a derived class takes the slower route below.
	if (Outer && Outer->GetClass() == UWorld::StaticClass())
	{
		return static_cast<UWorld*>(Outer);
	}
	return GetTypedOuter<UWorld>();
}

UGameInstance* AActor::GetGameInstance() const
{
	UWorld* World = GetWorld();
	return World ? World->GetGameInstance() : nullptr;
}

void AActor::BeginPlay()
{
}

void AActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
}

void AActor::DispatchBeginPlay()
{
	if (bActorHasBegunPlay || !IsValid(this))
	{
		return;
	}
	// Set before any component starts: a nested call then returns at once, and a component created
	// from here on is started by CreateComponent.
	bActorHasBegunPlay = true;
	// The loop walks a copy, so a component's BeginPlay may add or remove components. One already
	// started on the way is skipped by the test below.
	for (UActorComponent* Component : GetLiveComponents())
	{
		if (!Component->HasBegunPlay())
		{
			Component->BeginPlay();
		}
	}
	if (PrimaryActorTick.bCanEverTick && PrimaryActorTick.bStartWithTickEnabled)
	{
		PrimaryActorTick.SetTickFunctionEnable(true);
	}
	TickWorkAdded(*this, true);
	// The actor's own BeginPlay comes last and finds its components started.
	BeginPlay();
}

void AActor::DispatchEndPlay(EEndPlayReason::Type Reason)
{
	if (!bActorHasBegunPlay)
	{
		return;
	}
	bActorHasBegunPlay = false;
	PrimaryActorTick.SetTickFunctionEnable(false);
	TickWorkRemoved(*this);
	// The reverse of the start: the actor ends first, while its components are still in play, and
	// they follow.
	EndPlay(Reason);
	for (UActorComponent* Component : GetLiveComponents())
	{
		if (Component->HasBegunPlay())
		{
			Component->EndPlay(Reason);
		}
	}
}

bool AActor::Destroy()
{
	if (IsActorBeingDestroyed())
	{
		return false;
	}
	// Raised before any EndPlay code can run, so that code already sees the destruction under way.
	bActorIsBeingDestroyed = true;
	if (UWorld* World = GetWorld())
	{
		World->DestroyActor(this);
	}
	else
	{
		DispatchEndPlay(EEndPlayReason::Destroyed);
		MarkAsGarbage();
	}
	return true;
}

void AActor::SetActorTickEnabled(bool bEnabled)
{
	const bool bWasEnabled = PrimaryActorTick.IsTickFunctionEnabled();
	// An actor that can never tick stays off whatever is asked. The state is read back afterwards
	// so that only a real change reaches the tick lists.
	PrimaryActorTick.SetTickFunctionEnable(bEnabled && PrimaryActorTick.bCanEverTick);
	const bool bNowEnabled = PrimaryActorTick.IsTickFunctionEnabled();
	if (bNowEnabled && !bWasEnabled)
	{
		TickWorkAdded(*this);
	}
	else if (bWasEnabled && !bNowEnabled)
	{
		TickWorkRemoved(*this);
	}
}

bool AActor::SetRootComponent(USceneComponent* NewRootComponent)
{
	// A component of another actor is refused, while null is accepted and leaves the actor without
	// a root.
	if (NewRootComponent && NewRootComponent->GetOwner() != this)
	{
		return false;
	}
	RootComponent = NewRootComponent;
	return true;
}

FVector AActor::GetActorLocation() const
{
	const USceneComponent* Root = RootComponent.Get();
	return Root ? Root->GetComponentLocation() : FVector::ZeroVector;
}

FRotator AActor::GetActorRotation() const
{
	const USceneComponent* Root = RootComponent.Get();
	return Root ? Root->GetComponentRotation() : FRotator::ZeroRotator;
}

FVector AActor::GetActorScale3D() const
{
	const USceneComponent* Root = RootComponent.Get();
	return Root ? Root->GetComponentScale() : FVector::OneVector;
}

FVector AActor::GetActorForwardVector() const
{
	return GetActorRotation().Vector();
}

bool AActor::SetActorLocation(const FVector& NewLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	USceneComponent* Root = RootComponent.Get();
	if (!Root)
	{
		return false;
	}
	if (!bSweep)
	{
		Root->SetWorldLocation(NewLocation);
		// The position is already set; this move of zero length carries the Teleport mode, which
		// SetWorldLocation is not given.
		Root->MoveComponent(FVector::ZeroVector, Root->GetComponentRotation(), false, nullptr, Teleport);
		return true;
	}
	// MoveComponent takes an offset, not a target: going from X = 100 to X = 250 passes 150. A
	// sweep returns its result, whereas the unswept path above always reports success.
	return Root->MoveComponent(NewLocation - Root->GetComponentLocation(), Root->GetComponentRotation(), true, OutSweepHitResult, Teleport);
}

bool AActor::SetActorRotation(const FRotator& NewRotation, ETeleportType Teleport)
{
	USceneComponent* Root = RootComponent.Get();
	if (!Root)
	{
		return false;
	}
	Root->SetWorldRotation(NewRotation);
	return true;
}

bool AActor::SetActorLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep,
	FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	USceneComponent* Root = RootComponent.Get();
	if (!Root)
	{
		return false;
	}
	if (!bSweep)
	{
		Root->SetWorldLocationAndRotation(NewLocation, NewRotation);
		Root->MoveComponent(FVector::ZeroVector, NewRotation, false, nullptr, Teleport);
		return true;
	}
	return Root->MoveComponent(NewLocation - Root->GetComponentLocation(), NewRotation, true, OutSweepHitResult, Teleport);
}

void AActor::SetActorScale3D(const FVector& NewScale)
{
	if (USceneComponent* Root = RootComponent.Get())
	{
		Root->SetRelativeScale3D(NewScale);
	}
}

UActorComponent* AActor::CreateComponent(UClass* ComponentClass, FName ComponentName)
{
	if (!ComponentClass || !ComponentClass->IsChildOf(UActorComponent::StaticClass()) || ComponentClass->IsAbstract())
	{
		return nullptr;
	}
	UActorComponent* Component = NewObject<UActorComponent>(this, ComponentClass, ComponentName);
	if (!Component)
	{
		return nullptr;
	}
	AddOwnedComponent(Component);
	// The first scene component becomes the root when the actor has none yet.
	if (!RootComponent.Get())
	{
		if (USceneComponent* Scene = Cast<USceneComponent>(Component))
		{
			RootComponent = Scene;
		}
	}
	// During play the component starts at once, after it is registered and possibly made root.
	// Before play it waits for DispatchBeginPlay.
	if (bActorHasBegunPlay)
	{
		Component->BeginPlay();
	}
	return Component;
}

void AActor::AddOwnedComponent(UActorComponent* Component)
{
	if (!IsValid(Component))
	{
		return;
	}
	const TWeakObjectPtr<UActorComponent> Weak(Component);
	// Adding a component twice has no effect, so it is not ticked twice.
	if (!OwnedComponents.Contains(Weak))
	{
		OwnedComponents.Add(Weak);
		bTickableComponentsDirty = true;
		TickWorkAdded(*this, true);
	}
}

void AActor::RemoveOwnedComponent(UActorComponent* Component)
{
	const TWeakObjectPtr<UActorComponent> Weak(Component);
	OwnedComponents.RemoveAll([&Weak](const TWeakObjectPtr<UActorComponent>& C) { return C == Weak; });
	bTickableComponentsDirty = true;
	// A removal is reported as added work too, because the flag tells the lists that the component
	// set changed.
	TickWorkAdded(*this, true);
	if (RootComponent.Get() == Component)
	{
		// No other scene component is promoted; the actor has no root until one is set or
		// CreateComponent makes one.
		RootComponent.Reset();
	}
}

TArray<UActorComponent*> AActor::GetLiveComponents() const
{
	TArray<UActorComponent*> Result;
	Result.Reserve(OwnedComponents.Num());
	for (const TWeakObjectPtr<UActorComponent>& Weak : OwnedComponents)
	{
		if (UActorComponent* Component = Weak.Get())
		{
			Result.Add(Component);
		}
	}
	return Result;
}

// Ticks the actor and then its enabled components regardless of tick group. It reads the owned
// list directly, so a component appended by a tick is still reached in this pass, and the loop
// stops once the actor is no longer valid.
void AActor::TickActorAndComponents(float DeltaSeconds)
{
	if (PrimaryActorTick.IsTickFunctionEnabled())
	{
		Tick(DeltaSeconds);
	}
	for (int32 Index = 0; Index < OwnedComponents.Num() && IsValid(this); ++Index)
	{
		UActorComponent* Component = OwnedComponents[Index].Get();
		if (Component && Component->IsComponentTickEnabled())
		{
			Component->TickComponent(DeltaSeconds, LEVELTICK_All, &Component->PrimaryComponentTick);
		}
	}
}

void AActor::GatherTickableComponents()
{
	// The flag is cleared and the two counters are read before the walk, so they describe the
	// state this list is built from.
	bTickableComponentsDirty = false;
	TickableComponents.Reset();
	TickableGroupMask = 0;
	TickableRenameSerial = AwObject::ReadRenameToOuterSerial();
	TickableDestroyCount = AwObject::ReadDestroyCount();
	for (const TWeakObjectPtr<UActorComponent>& Weak : OwnedComponents)
	{
		UActorComponent* Component = Weak.Get();
		if (Component && Component->PrimaryComponentTick.bCanEverTick)
		{
			const ETickingGroup Group = Component->PrimaryComponentTick.TickGroup;
			// A hint, not the final answer: a component with another outer is kept as a candidate
			// even when disabled, since its switches may not be reported here. The real switch is
			// read again just before ticking.
			const bool bMayTick = Component->IsComponentTickEnabled() || Component->GetOuter() != this;
			TickableComponents.Add(FTickableComponent{Weak, Component, Group, bMayTick});
			TickableGroupMask |= 1u << uint32(Group);
		}
	}
}

void AActor::RevalidateTickableComponents()
{
	// A weak pointer turns null only when its object is destroyed, and each destruction moves the
	// count on: with the count unchanged since the last check, every Live pointer is still exact.
	TickableDestroyCount = AwObject::ReadDestroyCount();
	for (FTickableComponent& Entry : TickableComponents)
	{
		// An entry that has become null stays null until the next gathering.
		if (Entry.Live)
		{
			Entry.Live = Entry.Component.Get();
		}
	}
}

void AActor::TickActorAndComponentGroups(float DeltaSeconds, bool bTickActor, ETickingGroup First, ETickingGroup Last)
{
	if (bTickActor && PrimaryActorTick.IsTickFunctionEnabled())
	{
		Tick(DeltaSeconds);
	}
	// A component renamed away from this actor would no longer report its tick switches here.
	if (bTickableComponentsDirty || TickableRenameSerial != AwObject::ReadRenameToOuterSerial())
	{
		GatherTickableComponents();
	}
	// Sets the bits First to Last inclusive. For groups 1 to 3: (2 << 3) - 1 = 15, less (1 << 1) -
	// 1 = 1, leaves 14, which is bits 1, 2 and 3.
	const uint32 RangeMask = ((2u << uint32(Last)) - 1u) & ~((1u << uint32(First)) - 1u);
	if ((TickableGroupMask & RangeMask) == 0)
	{
		return;
	}
	// By index: a component added meanwhile waits for the next gathering; one destroyed is skipped.
	const int32 Count = TickableComponents.Num();
	// The second bound matters when a tick causes a new gathering that leaves the list shorter
	// than Count.
	for (int32 Index = 0; Index < Count && Index < TickableComponents.Num() && IsValid(this); ++Index)
	{
		if (!TickableComponents[Index].bMayTick || (RangeMask & (1u << uint32(TickableComponents[Index].Group))) == 0)
		{
			continue;
		}
		// An earlier tick (or anything since the last frame) may have destroyed an object.
		if (TickableDestroyCount != AwObject::ReadDestroyCount())
		{
			RevalidateTickableComponents();
		}
		// Live is a raw pointer, so it may be read only after the destroy count check above.
		UActorComponent* Component = TickableComponents[Index].Live;
		if (Component && Component->IsComponentTickEnabled())
		{
			Component->TickComponent(DeltaSeconds, LEVELTICK_All, &Component->PrimaryComponentTick);
		}
	}
}

void AActor::NoteComponentTickEnabled(const UActorComponent& Component, bool bEnabled)
{
	// The coming gathering will read the current switch itself, so there is nothing to patch.
	if (bTickableComponentsDirty)
	{
		return;
	}
	const TWeakObjectPtr<UActorComponent> Weak(&Component);
	for (FTickableComponent& Entry : TickableComponents)
	{
		if (Entry.Component == Weak)
		{
			// Must stay the same rule as in GatherTickableComponents, or a component with another
			// outer could be skipped while enabled.
			Entry.bMayTick = bEnabled || Component.GetOuter() != this;
			return;
		}
	}
}

APawn* AActor::GetInstigator() const
{
	return Instigator.Get();
}

void AActor::SetInstigator(APawn* InInstigator)
{
	Instigator = InInstigator;
}

void AActor::SetLifeSpan(float InLifespan)
{
	// Stored even when there is no world or game instance to run a timer; in that case no
	// countdown starts here.
	InitialLifeSpan = InLifespan;
	UWorld* World = GetWorld();
	if (!World || !World->GetGameInstance())
	{
		return;
	}
	FTimerManager& Timers = World->GetTimerManager();
	if (InLifespan > 0.0f)
	{
		Timers.SetTimer(LifeSpanTimerHandle, this, &AActor::LifeSpanExpired, InLifespan);
	}
	else
	{
		// A span of zero or less means no expiry, not immediate destruction.
		Timers.ClearTimer(LifeSpanTimerHandle);
	}
}

float AActor::GetLifeSpan() const
{
	UWorld* World = GetWorld();
	if (!World || !World->GetGameInstance())
	{
		return 0.0f;
	}
	const float Remaining = World->GetTimerManager().GetTimerRemaining(LifeSpanTimerHandle);
	// Zero or a negative remainder, as with no running timer, reads as 0.
	return Remaining > 0.0f ? Remaining : 0.0f;
}

void AActor::LifeSpanExpired()
{
	Destroy();
}

void AActor::FinishSpawning(const FTransform& Transform)
{
	if (bActorInitialized || !IsValid(this))
	{
		return;
	}
	// Set first, so the transform is applied and the world told once; a second call would multiply
	// the scale again.
	bActorInitialized = true;
	if (USceneComponent* Root = GetRootComponent())
	{
		Root->SetWorldLocationAndRotation(Transform.GetLocation(), Transform.Rotator());
		const FVector RootScale = Root->GetRelativeScale3D();
		const FVector Scale = Transform.GetScale3D();
		// Location and rotation replace the root's own, but scale multiplies: a root scale of 2
		// spawned at 1.5 ends at 3.
		Root->SetRelativeScale3D(FVector(RootScale.X * Scale.X, RootScale.Y * Scale.Y, RootScale.Z * Scale.Z));
	}
	if (UWorld* World = GetWorld())
	{
		// Comes after the placement, so whatever the world does to finish the spawn finds the
		// actor in position.
		World->FinishSpawningActor(this);
	}
}

void AActor::SetActorEnableCollision(bool bNewActorEnableCollision)
{
	if (bActorEnableCollision == bNewActorEnableCollision)
	{
		return;
	}
	// Stored before the components are told, so their handlers can read the new value from the
	// actor.
	bActorEnableCollision = bNewActorEnableCollision;
	ForEachLiveComponent([](UActorComponent* Component) { Component->OnOwnerCollisionChanged(); });
}
