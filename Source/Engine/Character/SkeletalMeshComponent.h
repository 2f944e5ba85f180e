// Skeletal meshes without skinning: the asset gives sockets, local bounds and material slots; the
// component adds the global animation rate and the slot of its anim instance.
//
// A mesh asset (JSON under the content folder):
//     { "Class": "SkeletalMesh", "MaterialSlotNames": ["Body", "Face"],
//       "Materials": ["/Game/X/MI_Body.MI_Body", "/Game/X/MI_Face.MI_Face"],
//       "Bounds": {"Min": {"X": -40, "Y": -40, "Z": 0}, "Max": {"X": 40, "Y": 40, "Z": 180}},
//       "Sockets": [{"SocketName": "Head", "BoneName": "head", "RelativeLocation": {"X": 0, "Y": 0, "Z": 170}}] }
// A material that does not load leaves its slot empty (with a warning); bounds whose Min is not
// below Max keep the default.
//
// The mesh ticks in the world's animation phase (TG_DuringPhysics): TickAnimation, which runs the
// animation ticker when one is installed (the animation module installs it to update the anim
// instance and advance its montages), then the post-animation callbacks (OnBoneTransformsFinalized,
// for updates that must follow the pose). Ragdoll and other simulation are the primitive's flags
// and records; no bone moves.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Object/Reflection.h"
#include "Engine/Physics/PrimitiveComponent.h"

class UAnimInstance;

struct FMeshSocket
{
	FName SocketName;
	FName BoneName;
	FVector RelativeLocation = FVector::ZeroVector;
	FRotator RelativeRotation = FRotator::ZeroRotator;
	FVector RelativeScale = FVector::OneVector;

	AW_REFLECT(SocketName, BoneName, RelativeLocation, RelativeRotation, RelativeScale)
};

class USkeletalMesh : public UObject, public IJsonAssetReader
{
	AW_CLASS(USkeletalMesh, UObject)

public:
	TArray<FMeshSocket> Sockets;
	// Bounds in the mesh's local space.
	FBox Bounds = FBox(FVector(-50.0, -50.0, 0.0), FVector(50.0, 50.0, 180.0));
	TArray<FName> MaterialSlotNames;
	TArray<TWeakObjectPtr<UMaterialInterface>> Materials;
	FName PhysicsAssetName;

	AW_REFLECT(Sockets, MaterialSlotNames, PhysicsAssetName)

	const FMeshSocket* FindSocket(FName SocketName) const;
	// "Bounds" and "Materials" (paths, loaded here).
	void ReadAssetJson(const FJsonObject& Json, const FString& AssetPath, TArray<FString>& OutProblems) override;
};

using FOnBoneTransformsFinalized = TMulticastDelegate<void()>;

// When a mesh that is not seen still animates. Nothing is drawn headless, so every mesh ticks its
// pose whatever the option says; the option is kept for the code and assets that set it.
enum class EVisibilityBasedAnimTickOption : uint8
{
	AlwaysTickPoseAndRefreshBones,
	AlwaysTickPose,
	OnlyTickMontagesWhenNotRendered,
	OnlyTickPoseWhenRendered,
};

class USkeletalMeshComponent : public UPrimitiveComponent
{
	AW_CLASS(USkeletalMeshComponent, UPrimitiveComponent)

public:
	USkeletalMeshComponent();

	// Runs after the animation of each tick, in binding order.
	FOnBoneTransformsFinalized OnBoneTransformsFinalized;
	// Scales every animation of the mesh (0 freezes it).
	float GlobalAnimRateScale = 1.0f;
	bool bPauseAnims = false;
	EVisibilityBasedAnimTickOption VisibilityBasedAnimTickOption = EVisibilityBasedAnimTickOption::AlwaysTickPoseAndRefreshBones;

	// The animation module sets this once: it ticks a mesh's anim instance (update, then montages).
	using FAnimationTicker = void (*)(USkeletalMeshComponent& Mesh, float DeltaSeconds);
	static void SetAnimationTicker(FAnimationTicker Ticker);
	static FAnimationTicker GetAnimationTicker();

	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual void TickAnimation(float DeltaTime);

	void SetSkeletalMesh(USkeletalMesh* NewMesh, bool bReinitPose = true);
	void SetSkeletalMeshAsset(USkeletalMesh* NewMesh) { SetSkeletalMesh(NewMesh); }
	USkeletalMesh* GetSkeletalMeshAsset() const { return SkeletalMesh.Get(); }

	// The anim instance: the class to instantiate, and the instance (made by the animation module's
	// classes; this component only holds it, outer'd to itself).
	void SetAnimInstanceClass(UClass* NewClass);
	UClass* GetAnimClass() const { return AnimClass; }
	void SetAnimInstanceObject(UObject* Instance);
	UObject* GetAnimInstanceObject() const { return AnimScriptInstance.Get(); }
	template <typename T = UAnimInstance>
	T* GetAnimInstance() const
	{
		return Cast<T>(AnimScriptInstance.Get());
	}

	// Sockets.
	bool GetLocalSocketFrame(FName SocketName, FVector& OutLocation, FRotator& OutRotation) const override;
	bool DoesSocketExist(FName SocketName) const override;
	TArray<FName> GetAllSocketNames() const;
	FName GetSocketBoneName(FName SocketName) const;

	FBox GetBounds() const override;
	// The world position of the mesh's bounds centre.
	FVector GetBoundsOrigin() const { return GetBounds().GetCenter(); }

	void SetPhysicsAsset(FName NewPhysicsAsset) { PhysicsAssetName = NewPhysicsAsset; }
	FName GetPhysicsAsset() const { return PhysicsAssetName; }
	// The seconds of animation the mesh has played (global rate and pause applied).
	double GetAnimationTime() const { return AnimationTime; }

	// Hidden bones (a hidden bone hides its part of the mesh; nothing is drawn headless).
	void HideBoneByName(FName BoneName) { HiddenBones.Add(BoneName); }
	void UnHideBoneByName(FName BoneName) { HiddenBones.Remove(BoneName); }
	bool IsBoneHiddenByName(FName BoneName) const { return HiddenBones.Contains(BoneName); }

	// Single-node animation: one animation asset played without an anim instance.
	void PlayAnimation(UObject* NewAnimToPlay, bool bLooping)
	{
		SingleNodeAnimation = NewAnimToPlay;
		bSingleNodeLooping = bLooping;
	}
	void Stop() { SingleNodeAnimation = nullptr; }
	UObject* GetSingleNodeAnimation() const { return SingleNodeAnimation.Get(); }
	bool IsSingleNodeLooping() const { return bSingleNodeLooping; }

private:
	TSet<FName> HiddenBones;
	TWeakObjectPtr<UObject> SingleNodeAnimation;
	bool bSingleNodeLooping = false;
	TWeakObjectPtr<USkeletalMesh> SkeletalMesh;
	UClass* AnimClass = nullptr;
	TWeakObjectPtr<UObject> AnimScriptInstance;
	FName PhysicsAssetName;
	double AnimationTime = 0.0;
};
