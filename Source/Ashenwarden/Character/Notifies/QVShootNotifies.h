// The shooting notifies of attack and skill montages: UAN_Shoot fires one pooled projectile from a
// socket (or the top of the caster's capsule) toward the caster's enemy; UAN_ShootTargetting fires
// from a start point to a target point, each placed relative to the caster or to the enemy. A
// notify object serves every character that plays the montage, so it keeps the launch record of
// its last firing. Without a character (a test placement) the projectile is spawned directly and
// flies its preview flight. UAN_BeamParticle attaches a beam effect to a socket and points it at
// the caster's enemy; UANS_TimedBeamParticleEffect shows a beam between two sockets for its window.
#pragma once

#include "Ashenwarden/Skill/ProjectileBase.h"
#include "Engine/Animation/AnimNotify.h"
#include "Engine/Animation/AnimNotifyEffects.h"
#include "Engine/Framework/SoftObjectPtr.h"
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
	// The ground marker at the landing point, which also marks a danger area; none: neither.
	TSoftObjectPtr<UParticleSystem> TargetDecalParticleTemplate_;
	// The marker's place relative to the landing point on the ground plane.
	FVector DecalLocationOffset_ = FVector(0.0, 0.0, 10.0);
	// Multiplied by the caster's actor scale.
	FVector DecalScale_ = FVector(1.0, 1.0, 1.0);

	AW_REFLECT_DERIVED(UAN_Shoot, StartLocationTarget_, StartLocation_, TargetLocationTarget_, TargetLocation_, ShootLauncherDelay_,
		TargetDecalParticleTemplate_, DecalLocationOffset_, DecalScale_)

	void Shoot(USkeletalMeshComponent* MeshComp, UClass* ProjectileClass) override;
};

class UAN_BeamParticle : public UAnimNotify
{
	AW_CLASS(UAN_BeamParticle, UAnimNotify)

public:
	UParticleSystem* PSTemplate_ = nullptr;
	FName SocketName_;
	FVector LocationOffset_ = FVector::ZeroVector;
	FRotator RotationOffset_ = FRotator::ZeroRotator;
	FVector Scale_ = FVector(1.0, 1.0, 1.0);
	// The effect's actor parameter that receives the enemy.
	FName TargetActorParametorName_;

	AW_REFLECT(PSTemplate_, SocketName_, LocationOffset_, RotationOffset_, Scale_, TargetActorParametorName_)

	void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) override;
};

class UANS_TimedBeamParticleEffect : public UAnimNotifyState_TimedParticleEffect
{
	AW_CLASS(UANS_TimedBeamParticleEffect, UAnimNotifyState_TimedParticleEffect)

public:
	FVector Scale_ = FVector(1.0, 1.0, 1.0);
	// The socket the beam ends at, and the effect's parameters that receive its end and width.
	FName BeamEndSocketName_;
	FName BeamEndParametorName_;
	FName BeamWidthParametorName_;
	float BeamWidth_ = 1.0f;

	AW_REFLECT_DERIVED(UAnimNotifyState_TimedParticleEffect, Scale_, BeamEndSocketName_, BeamEndParametorName_, BeamWidthParametorName_, BeamWidth_)

	// Spawns the beam and sets its "Dir", end and width; the window's end is the base state's.
	void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
		const FAnimNotifyEventReference& EventReference) override;
};
