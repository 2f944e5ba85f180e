// The native kinds of gimmick: a carrier that launches child interceptors and takes them back with
// itself, an interceptor that fires a projectile at its target when its behaviour asks, and a
// damaging area that deals its hit at a fixed interval and applies a special effect every frame.
#pragma once

#include "Ashenwarden/Skill/GimmickBase.h"
#include "Ashenwarden/Skill/ProjectileBase.h"
#include "Ashenwarden/Skill/SpecialEffectBase.h"

class AGimmick_Interceptor;

class AGimmick_Carrier : public AGimmickBase
{
	AW_CLASS(AGimmick_Carrier, AGimmickBase)

public:
	TSubclassOf<AGimmick_Interceptor> ChildGimmickClass_;
	// The children launched by the current use and not yet returned.
	TArray<AGimmick_Interceptor*> ChildGimmiks_;
	int32 ChildNum_ = 3;

	void PoolBeginPlay() override;
	void PoolEndPlay() override;
	void OnInitSetting_Implementation() override;
	void AddSpawnInterceptor();
	// Bound to each child's return to its pool.
	void DestoryChildGimmick(AActor* pActor);
};

class AGimmick_Interceptor : public AGimmickBase
{
	AW_CLASS(AGimmick_Interceptor, AGimmickBase)

public:
	TSubclassOf<AProjectileBase> ProjectileClass_;
	FProjectileData ProjectileData_;
	bool IsHominShoot = false;
	bool IsTargetingShoot = false;

	AW_REFLECT_DERIVED(AGimmickBase, ProjectileClass_, ProjectileData_, IsHominShoot, IsTargetingShoot)

	void PoolEndPlay() override;
	void OnInitSetting_Implementation() override;
	// Fires one projectile at the current target; the projectile launched (null when none).
	AProjectileBase* OnShoot();
	AActor* GetTarget() const { return TargetActor_.Get(); }
	void SetTarget(AActor* pTarget) { TargetActor_ = pTarget; }

private:
	TWeakObjectPtr<AActor> TargetActor_;
};

class AGimmick_PainCausing : public AGimmickBase
{
	AW_CLASS(AGimmick_PainCausing, AGimmickBase)

public:
	AGimmick_PainCausing();

	bool bAlwaysTick = false;
	// Seconds between two area hits; 0 or less: none.
	float DamageTick_ = 1.0f;
	USpecialEffectBase* SpecialEffectDataAsset_ = nullptr;
	FTimerHandle DamageTickTimeHandle;

	AW_REFLECT_DERIVED(AGimmickBase, bAlwaysTick, DamageTick_, SpecialEffectDataAsset_)

	void Tick(float DeltaSeconds) override;
	void PoolBeginPlay() override;
	void PoolEndPlay() override;
	void OnInitSetting_Implementation() override;
	void ApplyDamage();
};
