// See-through fading: scenery between the camera and the hero fades out so that the hero stays in
// view, and fades back in once the view is clear.
//
// USeeThroughComponent sits on a piece of scenery (and names further actors that fade with it). At
// BeginPlay it prepares, per material slot of every static mesh, a dynamic instance of the scenery's
// own material (to restore) and one of the see-through material carrying the slot's values (to
// fade); the fades then only switch slots between those instances and set "Opacity" on them, over
// FadeTime in either direction. A fade reversed half-way continues from the opacity shown.
//
// UCameraSeeThroughComponent sits on the camera side. Each frame it traces collision channel 27
// from its own place to the first player controller's view target (its pawn, or while an AI
// controller drives the hero, the pawn this component rides on) and fades
// out every see-through component the line meets, and back in every one it no longer meets.
//
// Records (FEngineEventLog):
//   "SeeThrough.Fade"     owner  "Out" | "In", with "Elapsed=e" after the reversal rule
//   "SeeThrough.Opacity"  owner  "Opacity=o"  (each fading frame)
//   "SeeThrough.Restore"  owner  the number of slots given back their own materials
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/ActorComponent.h"
#include "Engine/Object/Reflection.h"
#include "Engine/Physics/CollisionTypes.h"
#include "Engine/Physics/PhysicsScene.h"

class APlayerController;
class UMaterialInterface;
class UStaticMeshComponent;

struct FMaterialContainer
{
	// One entry per material slot of one mesh, in slot order; an entry may be empty.
	TArray<TWeakObjectPtr<UMaterialInterface>> Materials;
};

class USeeThroughComponent : public UActorComponent
{
	AW_CLASS(USeeThroughComponent, UActorComponent)

public:
	static constexpr const TCHAR* FadeCategory = TEXT("SeeThrough.Fade");
	static constexpr const TCHAR* OpacityCategory = TEXT("SeeThrough.Opacity");
	static constexpr const TCHAR* RestoreCategory = TEXT("SeeThrough.Restore");
	static const FName OpacityParameterName;

	USeeThroughComponent();

	void BeginPlay() override;
	void RefreshMeshData();
	void FadeOut();
	void FadeIn();
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	bool IsFadeIn() const { return bFadeIn; }
	float GetFadeElapsed() const { return FadeElapsed; }
	// The opacity the last fading frame wrote (1 before any fade).
	float GetLastOpacity() const { return LastOpacity; }

	// The designer's settings; the meshes and materials below are built by RefreshMeshData. Scenery
	// can go before its component does, so everything is held weakly.
	TWeakObjectPtr<UMaterialInterface> SeeThroughMatInterface;
	TArray<TWeakObjectPtr<AActor>> AddSeeingThroughActors;
	TArray<TWeakObjectPtr<UStaticMeshComponent>> SeeingThroughMeshs;
	TMap<TWeakObjectPtr<UStaticMeshComponent>, FMaterialContainer> OrignalMaterials;
	TMap<TWeakObjectPtr<UStaticMeshComponent>, FMaterialContainer> ThroughMaterials;
	float FadeTime = 0.25f;

	AW_REFLECT(FadeTime)

	// Live components and those faded out or fading (control.dump).
	static int32 CountLive(const UWorld* World, int32* OutFaded = nullptr);

private:
	// Elapsed at or below 0, or at or above FadeTime, becomes 0; otherwise FadeTime - elapsed.
	void ApplyReversal();
	void PutThroughMaterials();
	void StartFade(bool bIn);

	float FadeElapsed = 0.0f;
	bool bFadeIn = true;
	float LastOpacity = 1.0f;
};

class UCameraSeeThroughComponent : public USceneComponent
{
	AW_CLASS(UCameraSeeThroughComponent, USceneComponent)

public:
	static constexpr const TCHAR* TraceCategory = TEXT("SeeThrough.Trace");

	UCameraSeeThroughComponent();

	void BeginPlay() override;
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// The see-through components the last trace met, in hit order (gone ones skipped).
	TArray<USeeThroughComponent*> GetFadedComponents() const;
	// The last trace's hits (as a fresh trace from this tick's ends gives them).
	const TArray<FHitResult>& GetLastHits() const { return Hits; }

	// Traces run since the start of the run (control.dump): every tick that asked the line, whether
	// the scene was traced afresh or the kept hits still held; and of those, the ones traced afresh.
	static int64 GetTraceCount();
	static int64 GetFreshTraceCount();

private:
	// The last trace's hits are kept while nothing the trace reads changed. The memo is keyed on
	// its start and end, the scene it ran in, the trace's parameters (set once, at BeginPlay, which
	// drops the memo) and the scene's watched-region stamp over the segment's box, which follows
	// every body that overlaps or blocks the see-through channel outside the owner: equal keys mean
	// the same bodies in the box, none changed, so a fresh trace would give the same hits, in the
	// same order. The fades are worked out from the hits every tick, as from a fresh trace's.
	struct FTraceMemo
	{
		bool bValid = false;
		FVector Start = FVector::ZeroVector;
		FVector End = FVector::ZeroVector;
		const void* Scene = nullptr;
		uint64 Region = 0;
	};
	// Fills Hits with the trace from Start to End, from the memo when its key holds.
	void TraceLine(UWorld* World, const FVector& Start, const FVector& End);
	FTraceMemo Memo;

	TWeakObjectPtr<APlayerController> CachedPlayerController;
	TArray<TWeakObjectPtr<USeeThroughComponent>> FadedComponents;
	// Reused each frame so that a trace allocates nothing once warm.
	TArray<TWeakObjectPtr<USeeThroughComponent>> NewFaded;
	TArray<FHitResult> Hits;
	// Simple collision, the owner ignored (set at BeginPlay).
	FCollisionQueryParams TraceParams;
};
