// The shooting notifies of attack and skill montages: UAN_Shoot fires one pooled projectile from a
// socket (or the top of the caster's capsule) toward the caster's enemy; UAN_ShootTargetting fires
// from a start point to a target point, each placed relative to the caster or to the enemy. A
// notify object serves every character that plays the montage, so it keeps the launch record of
// its last firing. Without a character (a test placement) the projectile is spawned directly and
// flies its preview flight.
#pragma once

#include "Ashenwarden/Skill/ProjectileBase.h"
#include "Engine/Animation/AnimNotify.h"
#include "Engine/Core/CoreMinimal.h"

class AQVCharacter;
class USkeletalMeshComponent;

AW_ENUM(EShootLocationTarget, uint8,
	Self = 0,
	Enemy = 1)

class UAN_Shoot : public UAnimNotify
{
	AW_CLASS(UAN_Shoot, UAnimNotify)

public:
	// Distance ahead a shot aims at without an enemy (cm).
	static constexpr double AimAheadDistance = 1000.0;

	TSubclassOf<AProjectileBase> ProjectileClass_;
	// A socket of the mesh; None launches from the top of the caster's capsule.
	FName StartSocket_;
	FVector StartOffset_ = FVector::ZeroVector;
	FVector ProjectileScale_ = FVector(1.0, 1.0, 1.0);
	FProjectileData ProjectileData_;
	// An extra turn of the aim direction.
	FQuat ShootRot_ = FQuat::Identity;
	bool IsHominShoot = false;
	bool IsTargetingShoot = false;

	AW_REFLECT(ProjectileClass_, StartSocket_, StartOffset_, ProjectileScale_, ProjectileData_, ShootRot_, IsHominShoot, IsTargetingShoot)

	void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) override;
	virtual void Shoot(USkeletalMeshComponent* MeshComp, UClass* ProjectileClass);
	AProjectileBase* ShootProjectile(AQVCharacter* Caster, USkeletalMeshComponent* MeshComp, UClass* ProjectileClass, const FVector& Start,
		const FVector& Target, AQVCharacter* TargetCharacter, int32 TeamID, float ShootDelay);

	// The team a caster shoots for: its own, or the other side while charmed outside a skill.
	static int32 ShootingTeamOf(const AQVCharacter& Caster);
};

class UAN_ShootTargetting : public UAN_Shoot
{
	AW_CLASS(UAN_ShootTargetting, UAN_Shoot)

public:
	EShootLocationTarget StartLocationTarget_ = EShootLocationTarget::Self;
	FVector StartLocation_ = FVector::ZeroVector;
	EShootLocationTarget TargetLocationTarget_ = EShootLocationTarget::Self;
	FVector TargetLocation_ = FVector::ZeroVector;
	float ShootLauncherDelay_ = 0.0f;

	AW_REFLECT_DERIVED(UAN_Shoot, StartLocationTarget_, StartLocation_, TargetLocationTarget_, TargetLocation_, ShootLauncherDelay_)

	void Shoot(USkeletalMeshComponent* MeshComp, UClass* ProjectileClass) override;
};
