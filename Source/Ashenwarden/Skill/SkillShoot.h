// USkillShoot: the skill kind whose actions fire projectiles instead of dealing a range hit. When
// an action's script has a Shoot entry, its hit event gathers the enemies around the owner, fixes
// how many projectiles fly (Shoot), how many leave together (ShootGroup) and the delay between
// volleys (ShootInterval), fans the shots around the owner, gives each shot the target best lined
// up with its direction and launches pooled projectiles through the projectile manager. Actions
// without a Shoot entry hit as in the skill base.
//
// Delayed volleys are timers bound to the skill object: stopping the skill cancels the volleys not
// yet fired; projectiles already launched fly on under their own rules. Game thread only.
#pragma once

#include "Ashenwarden/Skill/ProjectileBase.h"
#include "Ashenwarden/Skill/SkillBase.h"

class USkillShoot : public USkillBase
{
	AW_CLASS(USkillShoot, USkillBase)

public:
	// Distance ahead of the start point a shot aims at when it has no target point of its own.
	static constexpr float AimAheadDistance = 1000.0f;

	TSubclassOf<AProjectileBase> ProjectileClass_;
	// Multiplied by the owner's actor scale.
	FVector ProjectileScale_ = FVector(1.0, 1.0, 1.0);
	// The launch record; the skill writes its target, team and delay fields for each shot.
	FProjectileData ProjectileData_;
	// Added (in world axes) to each shot's start point.
	FVector StartLocationOffset_ = FVector::ZeroVector;
	// Distance from the owner at which shots start, along the shot's direction (cm).
	float ProjectileSpace_ = 0.0f;
	float ShootDelay_ = 0.0f;
	// Shots home on their target and aim at the point ahead instead of the target.
	bool IsHomingShoot_ = false;
	// Shots carry their target as ShootTarget.
	bool IsTargetingShoot_ = false;
	ECharacterCategory CharacterCategory_ = ECharacterCategory::None;
	// The owner's team, set by SetSkillData.
	int32 TeamID_ = 1;
	UParticleSystem* AttributeTrailTemplate = nullptr;
	UParticleSystem* AttributePSTemplate = nullptr;

	AW_REFLECT_DERIVED(USkillBase, ProjectileClass_, ProjectileScale_, ProjectileData_, StartLocationOffset_, ProjectileSpace_, ShootDelay_,
		IsHomingShoot_, IsTargetingShoot_, CharacterCategory_, AttributeTrailTemplate, AttributePSTemplate)

	void BeginDestroy() override;
	void SetSkillData(AQVCharacter* Owner, int32 RowID) override;
	virtual void OnShootEvent(int32 ActionID, int32 AwakenLv, int32 SkillLv, AQVCharacter* Owner);
	virtual void CreateShootData(TArray<AQVCharacter*>& Targets, FHitParam& HitParam, float ShootInterval, int32 ShootGroup);

	// Whether the action's script has a Shoot entry.
	bool IsShootAction(int32 ActionID) const;

protected:
	void OnHitEvent(int32 actionID, int32 skillAwakenLv, int32 skillLv, AQVCharacter* skillOwner, float hitInterval, FVector locationOffset,
		FVector sweepOffset) override;
	// Launches one projectile (also from the volley timers, with every argument by value).
	void ShootProjectile(UClass* projectileClass, FVector startPos, FVector targetPos, FProveCharacter shootTarget, int32 teamID, float shootDelay,
		FHitParam hitParam);
	void ShootTest(AActor* startPos) {}
};
