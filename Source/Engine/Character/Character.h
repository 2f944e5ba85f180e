// ACharacter: a pawn that walks. Its root is a capsule ("CollisionCylinder", profile "Pawn",
// radius 34, half height 88); a skeletal mesh ("CharacterMesh0") hangs under it, and a character
// movement component ("CharMoveComp") moves the capsule (see CharacterMovementComponent.h).
//
// A subclass picks another movement class by overriding GetCharacterMovementClass (it must derive
// from UCharacterMovementComponent); the components are made in PostInitProperties, so the class
// is asked before anything else of the subclass runs.
//
// AI possession: when AutoPossessAI asks for it, BeginPlay spawns AIControllerClass (always, and
// transient) and lets it possess the character. SpawnDefaultController does the same on demand.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Character/CharacterMovementComponent.h"
#include "Engine/Character/SkeletalMeshComponent.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Physics/PrimitiveComponent.h"


enum class EAutoPossessAI : uint8
{
	Disabled,
	PlacedInWorld,
	Spawned,
	PlacedInWorldOrSpawned,
};

using FLandedSignature = TMulticastDelegate<void(const FHitResult& Hit)>;
using FCharacterMovementUpdatedSignature = TMulticastDelegate<void(float DeltaSeconds, FVector OldLocation, FVector OldVelocity)>;
using FMovementModeChangedSignature = TMulticastDelegate<void(ACharacter* Character, EMovementMode PrevMovementMode, uint8 PreviousCustomMode)>;

class ACharacter : public APawn
{
	AW_CLASS(ACharacter, APawn)

public:
	static const FName CapsuleComponentName;
	static const FName MeshComponentName;
	static const FName CharacterMovementComponentName;

	void PostInitProperties() override;
	void BeginPlay() override;
	// Destroyed while an AI controller possesses it: the controller's PawnPendingDestroy runs.
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	UCapsuleComponent* GetCapsuleComponent() const { return CapsuleComponent.Get(); }
	USkeletalMeshComponent* GetMesh() const { return Mesh.Get(); }
	UCharacterMovementComponent* GetCharacterMovement() const { return CharacterMovement.Get(); }
	template <typename T>
	T* GetCharacterMovement() const
	{
		return Cast<T>(CharacterMovement.Get());
	}
	UPawnMovementComponent* GetMovementComponent() const { return CharacterMovement.Get(); }

	// The movement class made for this character; a subclass may return one of its own.
	virtual UClass* GetCharacterMovementClass() const;

	// Movement.
	void AddMovementInput(FVector WorldDirection, float ScaleValue = 1.0f, bool bForce = false);
	FVector GetVelocity() const;
	// Adds (or, per axis, replaces) the velocity; the movement applies it in its next tick.
	virtual void LaunchCharacter(FVector LaunchVelocity, bool bXYOverride, bool bZOverride);
	// Called by the movement when a fall ends on a walkable floor; broadcasts LandedDelegate.
	virtual void Landed(const FHitResult& Hit);
	virtual void OnMovementModeChanged(EMovementMode PrevMovementMode, uint8 PreviousCustomMode = 0);
	FLandedSignature LandedDelegate;
	FMovementModeChangedSignature MovementModeChangedDelegate;
	// After each movement update of the character movement: the frame's seconds and the location
	// and velocity from before the update.
	FCharacterMovementUpdatedSignature OnCharacterMovementUpdated;
	// Moves the character to the place at once (no sweep when bNoCheck); false when nothing moved.
	virtual bool TeleportTo(const FVector& DestLocation, const FRotator& DestRotation, bool bIsATest = false, bool bNoCheck = false);

	// The feet: the capsule's bottom.
	FVector GetNavAgentLocation() const;
	float BaseEyeHeight = 64.0f;
	// The eyes: BaseEyeHeight above the capsule's centre.
	virtual FVector GetPawnViewLocation() const;

	// AI possession.
	TSubclassOf<AController> AIControllerClass;
	EAutoPossessAI AutoPossessAI = EAutoPossessAI::Disabled;
	// Spawns AIControllerClass and lets it possess this character; null without a class, or when
	// the character already has a controller (that one is returned).
	virtual AController* SpawnDefaultController();

private:
	TWeakObjectPtr<UCapsuleComponent> CapsuleComponent;
	TWeakObjectPtr<USkeletalMeshComponent> Mesh;
	TWeakObjectPtr<UCharacterMovementComponent> CharacterMovement;
};
