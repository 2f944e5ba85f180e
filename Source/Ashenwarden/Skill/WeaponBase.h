// AWeaponBase: a pooled actor that shows one weapon model on a character: a static mesh, or a
// skeletal mesh that may play one animation asset, plus any number of attached effects.
//
// A character takes one from the spawner's pool when its own mesh has loaded and calls InitWeapon
// with that mesh and the weapon id. The weapon finds its looks in the weapon table row of the id
// and, by that row's Name, the weapon DataTable row; it attaches itself at the row's socket (socket
// "Floor": the character's floor decal instead of the mesh) and loads its assets asynchronously. A
// detachable weapon falls off an enemy character (any team but 1) with a random push when that
// character dies. Every failure of InitWeapon sends the weapon back to its pool.
//
// A completion of a load that was asked for by an earlier use of the actor is dropped. Game thread
// only.
#pragma once

#include "Ashenwarden/Battle/ObjectPool/PooledActor.h"
#include "Engine/Animation/AnimMontage.h"
#include "Engine/Core/CoreMinimal.h"

class AQVCharacter;
class UPrimitiveComponent;
class USceneComponent;
class USkeletalMesh;
class USkeletalMeshComponent;
class UStaticMesh;
class UStaticMeshComponent;
class UFXSystemComponent;
struct FWeaponDTRow;
template <typename T>
class TSoftObjectPtr;

class AWeaponBase : public APooledActor
{
	AW_CLASS(AWeaponBase, APooledActor)

public:
	// The socket that sends the weapon to the character's floor decal instead of the mesh.
	static const FName FloorSocketName;
	// The mass of a static weapon mesh when it drops (kg).
	static constexpr float StaticMeshMassKg = 40.0f;

	AWeaponBase();
	void PostInitProperties() override;
	void PoolBeginPlay() override;
	void PoolEndPlay() override;

	// The owner of the mesh the weapon hangs from (the character).
	AActor* Parent = nullptr;
	USceneComponent* RootSceneComp = nullptr;
	// The mesh in use (the engine's primitive base of both mesh kinds): StaticMesh once a static mesh has loaded, SkeletalMesh_ once a skeletal one
	// has, null before.
	UPrimitiveComponent* Mesh = nullptr;
	UStaticMeshComponent* StaticMesh = nullptr;
	USkeletalMeshComponent* SkeletalMesh_ = nullptr;
	// The effects spawned for the weapon (a failed spawn leaves a null entry).
	TArray<UFXSystemComponent*> WeaponEffectList_;
	FName AttachSocketName;

	// Attaches and loads; false when it failed (the weapon has then gone back to its pool).
	bool InitWeapon(USkeletalMeshComponent* _pAttachTarget, int32 _WeaponID);
	// Drops the weapon with physics (bound to an enemy's death for detachable weapons).
	void DetachWeaon(AQVCharacter* _pCharacter);
	FName GetAttachSocketName() const { return AttachSocketName; }
	// Mesh when set, otherwise StaticMesh.
	UPrimitiveComponent* GetMesh() const;
	// Hooks for blueprint subclasses; nothing natively.
	virtual void BeginSpline(FName _AttachSocketName, FVector _HandLocation, FVector _StartTangent, FVector _EndLocation, FVector _EndTangent) {}
	virtual void EndSpline() {}

	void LoadAsyncLoad();
	void OnAsyncStaticMeshLoaded(const TSoftObjectPtr<UStaticMesh>& _StaticMeshToStream);
	void OnAsyncSkeletalMeshLoaded(const TSoftObjectPtr<USkeletalMesh>& _SkeletalMeshToStream,
		const TSoftObjectPtr<UAnimSequenceBase>& _AnimAssetToStream);
	void UnloadAsyncLoad();
	bool IsLoadAsyncLoad() const { return true; }

	// The animation the skeletal mesh plays as a single node (headless: only recorded), or null.
	UAnimSequenceBase* GetSingleNodeAnimation() const { return SingleNodeAnimation_.Get(); }
	// The DataTable row while the weapon is in use, or null.
	const FWeaponDTRow* GetWeaponData() const { return WeaponData_; }

private:
	// The effects of the row: the single asset, then the list, in order.
	void SpawnEffects();
	void Fail();

	const FWeaponDTRow* WeaponData_ = nullptr;
	TWeakObjectPtr<UAnimSequenceBase> SingleNodeAnimation_;
	// Each use's loads carry its serial; completions of an earlier use are dropped.
	int32 LoadSerial_ = 0;
	int32 CustomDepthStencil_ = 0;
	TWeakObjectPtr<AQVCharacter> BoundCharacter_;
	FDelegateHandle DeathBinding_;
};
