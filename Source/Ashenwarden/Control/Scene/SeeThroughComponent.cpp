/*
 * Fades scenery that stands between a camera and its view target. Each tick the camera component
 * traces a line, compares the see-through components it meets with those of the tick before, and
 * starts a fade on the ones that changed sides. A fade swaps see-through materials into the mesh
 * slots and turns on the scenery component's own tick, which moves the opacity until FadeTime is
 * reached and then turns itself off. RefreshMeshData must have prepared the materials before a
 * fade can show.
 */
#include "Ashenwarden/Control/Scene/SeeThroughComponent.h"

#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/GameplayStatics.h"
#include "Engine/Framework/MaterialInterface.h"
#include "Engine/Framework/World.h"
#include "Engine/Physics/CollisionGeometry.h"
#include "Engine/Physics/CollisionTypes.h"
#include "Engine/Physics/PhysicsScene.h"
#include "Engine/Physics/StaticMeshComponent.h"
#include "Engine/Platform/EngineEventLog.h"

const FName USeeThroughComponent::OpacityParameterName = FName(TEXT("Opacity"));

namespace
{
	// The trace channel of the see-through scenery (the project's game channel 14).
	constexpr ECollisionChannel SeeThroughChannel = ECC_GameTraceChannel14;
	static_assert(int32(SeeThroughChannel) == 27, "see-through traces run on collision channel 27");

	// Shared by all camera components and never reset here, so the figures are totals over every
	// world of the run.
	int64 GTraceCount = 0;
	int64 GFreshTraceCount = 0;

	// The owner's name as the log keeps it ("None" without an owner).
	FName OwnerFName(const UActorComponent* Component)
	{
		const AActor* Owner = Component ? Component->GetOwner() : nullptr;
		return Owner ? Owner->GetFName() : FName(NAME_None);
	}

	FString OwnerName(const UActorComponent* Component) { return OwnerFName(Component).ToString(); }

	// The opacity and fade entries are written every frame of a fade: they keep the raw values and
	// are formatted when the log is read.
	FString DescribeOpacity(const FEngineEventArgs& Args) { return FString::Printf(TEXT("Opacity=%.4f"), Args.Numbers[0]); }
	// Reads the numbers by position as StartFade stores them: first the elapsed time, then 1 for a
	// fade in or 0 for a fade out. Change both places together.
	FString DescribeFade(const FEngineEventArgs& Args)
	{
		return FString::Printf(TEXT("%s Elapsed=%.4f"), Args.Numbers[1] != 0.0 ? TEXT("In") : TEXT("Out"), Args.Numbers[0]);
	}

	// With bSkipKnown a mesh already in the list is not added again, which covers an extra actor
	// named twice or one that is the owner itself. The owner's own meshes go into an empty list
	// and need no such check.
	void AddMeshesOf(const AActor* Actor, TArray<TWeakObjectPtr<UStaticMeshComponent>>& Out, bool bSkipKnown)
	{
		TArray<UStaticMeshComponent*> Found;
		Actor->GetComponents(Found);
		for (UStaticMeshComponent* Mesh : Found)
		{
			if (!bSkipKnown || !Out.Contains(TWeakObjectPtr<UStaticMeshComponent>(Mesh)))
			{
				Out.Add(Mesh);
			}
		}
	}
}

// ---- USeeThroughComponent -----------------------------------------------------------------------

USeeThroughComponent::USeeThroughComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	// The tick runs only during a fade: StartFade turns it on and TickComponent turns it off at
	// the end, so idle scenery costs no ticks.
	PrimaryComponentTick.bStartWithTickEnabled = false;
}

void USeeThroughComponent::BeginPlay()
{
	Super::BeginPlay();
	RefreshMeshData();
}

// Rebuilds the mesh list and both material maps from what the slots hold at this moment. Call it
// while the meshes show their own materials, because whatever is in a slot now is what a finished
// fade in puts back. It creates instances but sets none on a mesh, so calling it again before any
// fade, as when extra actors are added, changes nothing on screen.
void USeeThroughComponent::RefreshMeshData()
{
	const AActor* Owner = GetOwner();
	if (!Owner)
	{
		return;
	}
	SeeingThroughMeshs.Reset();
	AddMeshesOf(Owner, SeeingThroughMeshs, false);
	// Marks the scenery as fully shown, the state from which the camera component will start a
	// fade out.
	bFadeIn = true;
	for (const TWeakObjectPtr<AActor>& Extra : AddSeeingThroughActors)
	{
		if (const AActor* Actor = Extra.Get())
		{
			AddMeshesOf(Actor, SeeingThroughMeshs, true);
		}
	}
	OrignalMaterials.Empty(SeeingThroughMeshs.Num());
	ThroughMaterials.Empty(SeeingThroughMeshs.Num());
	UMaterialInterface* SeeThrough = SeeThroughMatInterface.Get();
	for (const TWeakObjectPtr<UStaticMeshComponent>& Weak : SeeingThroughMeshs)
	{
		UStaticMeshComponent* Mesh = Weak.Get();
		if (!Mesh)
		{
			continue;
		}
		FMaterialContainer Restore;
		FMaterialContainer Through;
		const int32 Slots = Mesh->GetNumMaterials();
		for (int32 Slot = 0; Slot < Slots; ++Slot)
		{
			UMaterialInterface* Material = Mesh->GetMaterial(Slot);
			if (!Material)
			{
				// An empty slot still takes a place in both arrays, since the index in them is the
				// slot number used when materials are put on the mesh. The loops that do so skip
				// empty entries.
				Restore.Materials.Add(nullptr);
				Through.Materials.Add(nullptr);
				continue;
			}
			UMaterialInstanceDynamic* Own = Cast<UMaterialInstanceDynamic>(Material);
			if (!Own)
			{
				Own = UMaterialInstanceDynamic::Create(Material, Mesh);
			}
			Restore.Materials.Add(Own);
			// Without a see-through material the slot has nothing to fade to and is left alone.
			UMaterialInstanceDynamic* Faded = SeeThrough ? UMaterialInstanceDynamic::Create(SeeThrough, this) : nullptr;
			if (Faded)
			{
				Faded->CopyInterpParameters(Own);
			}
			Through.Materials.Add(Faded);
		}
		OrignalMaterials.Add(Mesh, MoveTemp(Restore));
		ThroughMaterials.Add(Mesh, MoveTemp(Through));
	}
}

void USeeThroughComponent::ApplyReversal()
{
	// Keeps the opacity steady when a fade turns round. With FadeTime 0.25, a fade out turned at
	// 0.1 shows 1 - 0.4 = 0.6; elapsed becomes 0.15, and a fade in at 0.15 / 0.25 also shows 0.6.
	// A fade that had finished, or never ran, starts from 0.
	FadeElapsed = FadeElapsed <= 0.0f || FadeElapsed >= FadeTime ? 0.0f : FadeTime - FadeElapsed;
}

void USeeThroughComponent::PutThroughMaterials()
{
	for (const TPair<TWeakObjectPtr<UStaticMeshComponent>, FMaterialContainer>& Entry : ThroughMaterials)
	{
		UStaticMeshComponent* Mesh = Entry.Key.Get();
		if (!Mesh)
		{
			continue;
		}
		for (int32 Slot = 0; Slot < Entry.Value.Materials.Num(); ++Slot)
		{
			if (UMaterialInterface* Material = Entry.Value.Materials[Slot].Get())
			{
				Mesh->CreateAndSetMaterialInstanceDynamicFromMaterial(Slot, Material);
			}
		}
	}
}

// Works on the see-through materials in both directions; the slots' own return only once a fade in
// has finished. It does not check the current direction and mirrors the elapsed time on each call,
// so callers must call it only when the direction really changes.
void USeeThroughComponent::StartFade(bool bIn)
{
	bFadeIn = bIn;
	ApplyReversal();
	PutThroughMaterials();
	SetComponentTickEnabled(true);
	FEngineEventArgs Args;
	Args.Numbers[0] = double(FadeElapsed);
	Args.Numbers[1] = bIn ? 1.0 : 0.0;
	FEngineEventLog::Get().AddDeferred(FadeCategory, OwnerFName(this), &DescribeFade, Args);
}

void USeeThroughComponent::FadeOut()
{
	StartFade(false);
}

void USeeThroughComponent::FadeIn()
{
	StartFade(true);
}

void USeeThroughComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	FadeElapsed += DeltaTime;
	const float Progress = FadeTime > 9.99999994e-9f ? FadeElapsed / FadeTime : 0.0f;
	// At elapsed 0.1 of 0.25 a fade in writes 0.4 and a fade out 0.6.
	const float Opacity = bFadeIn ? Progress : 1.0f - Progress;
	for (const TWeakObjectPtr<UStaticMeshComponent>& Weak : SeeingThroughMeshs)
	{
		if (UStaticMeshComponent* Mesh = Weak.Get())
		{
			Mesh->SetScalarParameterValueOnMaterials(OpacityParameterName, Opacity);
		}
	}
	LastOpacity = Opacity;
	FEngineEventArgs Args;
	Args.Numbers[0] = double(Opacity);
	FEngineEventLog::Get().AddDeferred(OpacityCategory, OwnerFName(this), &DescribeOpacity, Args);
	if (FadeElapsed < FadeTime)
	{
		return;
	}
	// A finished fade out stops here and leaves the see-through materials on the meshes.
	// FadeElapsed stays at or above FadeTime, which lets the next fade start from 0.
	SetComponentTickEnabled(false);
	if (!bFadeIn)
	{
		return;
	}
	// Only a finished fade in gets this far. Meshes that are gone and slots without a material are
	// skipped and do not count as restored.
	int32 Restored = 0;
	for (const TPair<TWeakObjectPtr<UStaticMeshComponent>, FMaterialContainer>& Entry : OrignalMaterials)
	{
		UStaticMeshComponent* Mesh = Entry.Key.Get();
		if (!Mesh)
		{
			continue;
		}
		for (int32 Slot = 0; Slot < Entry.Value.Materials.Num(); ++Slot)
		{
			if (UMaterialInterface* Material = Entry.Value.Materials[Slot].Get())
			{
				Mesh->CreateAndSetMaterialInstanceDynamicFromMaterial(Slot, Material);
				++Restored;
			}
		}
	}
	FEngineEventLog::Get().Add(RestoreCategory, OwnerName(this), FString::Printf(TEXT("%d"), Restored));
}

int32 USeeThroughComponent::CountLive(const UWorld* World, int32* OutFaded)
{
	int32 Live = 0;
	int32 Faded = 0;
	for (TActorIterator<AActor> It(World); It; ++It)
	{
		TArray<USeeThroughComponent*> Found;
		It->GetComponents(Found);
		for (const USeeThroughComponent* Component : Found)
		{
			++Live;
			// Only a component that is set to fade in and no longer ticks counts as fully shown.
			// One still fading in, fading out or resting faded out adds 1.
			Faded += Component->IsFadeIn() && !Component->IsComponentTickEnabled() ? 0 : 1;
		}
	}
	if (OutFaded)
	{
		*OutFaded = Faded;
	}
	return Live;
}

// ---- UCameraSeeThroughComponent -----------------------------------------------------------------

UCameraSeeThroughComponent::UCameraSeeThroughComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
}

void UCameraSeeThroughComponent::BeginPlay()
{
	Super::BeginPlay();
	TraceParams = FCollisionQueryParams(FName(TEXT("CameraSeeThrough")), false, GetOwner());
	Memo = FTraceMemo();
}

int64 UCameraSeeThroughComponent::GetFreshTraceCount()
{
	return GFreshTraceCount;
}

void UCameraSeeThroughComponent::TraceLine(UWorld* World, const FVector& Start, const FVector& End)
{
	IPhysicsScene* Scene = FPhysicsScenes::Get(World);
	// The box the line's trace gathers its bodies from (the segment's bounds widened by the sweep's
	// skin), widened once more so that no rounding of the box's corners can leave a body out.
	const FVector Low(FMath::Min(Start.X, End.X), FMath::Min(Start.Y, End.Y), FMath::Min(Start.Z, End.Z));
	const FVector High(FMath::Max(Start.X, End.X), FMath::Max(Start.Y, End.Y), FMath::Max(Start.Z, End.Z));
	const FBox Box = FBox(Low, High).ExpandBy(2.0 * CollisionGeometry::Skin + 1e-3);
	uint64 Region = 0;
	// The stamp is taken before the trace and stored with its hits, and a later call compares it
	// with a new one. Without a scene or a stamp bStamped is false and the memo cannot match.
	const bool bStamped = Scene && Scene->GetWatchedRegionStamp(~0u, SeeThroughChannel, ECR_Overlap, Box, GetOwner(), Region);
	// Compared by value: a start or end that is not a number never matches, and traces afresh.
	if (bStamped && Memo.bValid && Memo.Scene == Scene && Memo.Start == Start && Memo.End == End && Memo.Region == Region)
	{
		return;
	}
	Hits.Reset();
	World->LineTraceMultiByChannel(Hits, Start, End, SeeThroughChannel, TraceParams);
	++GFreshTraceCount;
	// A trace without a stamp is stored as invalid, so the next call traces again even if both
	// ends are the same.
	Memo.bValid = bStamped;
	Memo.Start = Start;
	Memo.End = End;
	Memo.Scene = Scene;
	Memo.Region = Region;
}

int64 UCameraSeeThroughComponent::GetTraceCount()
{
	return GTraceCount;
}

// A component whose actor the line hit more than once appears once per hit; callers that need
// distinct components must filter them.
TArray<USeeThroughComponent*> UCameraSeeThroughComponent::GetFadedComponents() const
{
	TArray<USeeThroughComponent*> Out;
	for (const TWeakObjectPtr<USeeThroughComponent>& Weak : FadedComponents)
	{
		if (USeeThroughComponent* Component = Weak.Get())
		{
			Out.Add(Component);
		}
	}
	return Out;
}

void UCameraSeeThroughComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	UWorld* World = GetWorld();
	if (!World)
	{
		return;
	}
	// The controller is looked up only while none is held, and again after the held one has gone.
	// If there is none, the tick ends before the comparison and earlier fades stay as they are.
	if (!CachedPlayerController.IsValid())
	{
		CachedPlayerController = UGameplayStatics::GetPlayerController(World, 0);
	}
	APlayerController* Controller = CachedPlayerController.Get();
	if (!Controller)
	{
		return;
	}
	// The view target: the controller's pawn; while an AI controller drives the hero instead, the
	// pawn whose camera rig this component rides on.
	const AActor* ViewTarget = Controller->GetPawn();
	if (!ViewTarget)
	{
		ViewTarget = Cast<APawn>(GetOwner());
	}
	if (!ViewTarget)
	{
		return;
	}
	const USceneComponent* TargetRoot = ViewTarget->GetRootComponent();
	const FVector End = TargetRoot ? TargetRoot->GetComponentLocation() : FVector::ZeroVector;
	TraceLine(World, GetComponentLocation(), End);
	++GTraceCount;

	NewFaded.Reset();
	for (const FHitResult& Hit : Hits)
	{
		const AActor* HitActor = Hit.GetActor();
		if (!HitActor)
		{
			continue;
		}
		// The component must sit on the actor that was hit. An actor merely named in another
		// component's AddSeeingThroughActors fades along with that one, but does not start the
		// fade when the line meets it.
		if (USeeThroughComponent* Component = HitActor->FindComponentByClass<USeeThroughComponent>())
		{
			NewFaded.Add(Component);
		}
	}
	// Runs before the swap, while FadedComponents still holds the last tick's hits. For example,
	// with Wall, Tree, Wall before and only Tree now, Wall fades in at index 0, is passed over at
	// index 2, and Tree is left alone.
	for (int32 Index = 0; Index < FadedComponents.Num(); ++Index)
	{
		const TWeakObjectPtr<USeeThroughComponent>& Old = FadedComponents[Index];
		USeeThroughComponent* Component = Old.Get();
		// A component the last trace met twice fades back in once: a second call would reverse
		// the fade it just started.
		if (Component && !NewFaded.Contains(Old) && FadedComponents.Find(Old) == Index)
		{
			Component->FadeIn();
		}
	}
	// Exchanges the two arrays instead of copying; the old list becomes the buffer that the next
	// tick resets and refills.
	Swap(FadedComponents, NewFaded);
	for (const TWeakObjectPtr<USeeThroughComponent>& Entry : FadedComponents)
	{
		USeeThroughComponent* Component = Entry.Get();
		// FadeOut clears the fade-in flag, so this test passes over components already faded out
		// as well as the second entry of one hit twice. A component still on its way back in
		// passes the test and turns round from the opacity it shows.
		if (Component && Component->IsFadeIn())
		{
			Component->FadeOut();
		}
	}
}
