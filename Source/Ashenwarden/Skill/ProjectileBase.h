// AProjectileBase: the pooled battle projectile. A shooter takes one from the shared object pool
// through the projectile manager, hands it a launch record (FProjectileData) and, for skill shots,
// the skill's hit record; the engine's projectile movement then flies it straight, along a parabola
// or homing on a target. When it touches a character of another team it builds one hit and hands it
// to the character's hit pipeline; by its kind (EProjectileType) it then goes back to its pool,
// flies on through, hits what it overlaps every 0.1 s, or explodes over an area.
//
// A projectile leaves the world only by returning to its pool: its hit rule, its pool life span or
// the manager's clear-up at a stage change. On that return it forgets its launch, its timers and its
// death binding on the homing target, and takes its class's own life span again, so a clear-up or a
// delayed launch never shortens a later flight. Game thread only.
#pragma once

#include "Ashenwarden/Battle/ObjectPool/PooledActor.h"
#include "Ashenwarden/Core/QVHitRecords.h"
#include "Ashenwarden/Skill/SkillBase.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Enum.h"
#include "Engine/Physics/CollisionTypes.h"

class AQVCharacter;
class UFXSystemAsset;
class UNiagaraComponent;
class UParticleSystemComponent;
class UPrimitiveComponent;
class UProjectileMovementComponent;
class USoundCue;
class USphereComponent;
class UStaticMeshComponent;

AW_ENUM(EProjectileMoveType, uint8,
	Straight = 0,
	Parabola = 1)

// The hit rule: Normal hits one target and goes back; Through hits everything it passes and flies
// on; Through_Interval also hits what stays inside it every 0.1 s; Range explodes at impact.
AW_ENUM(EProjectileType, uint8,
	Normal = 0,
	Through = 1,
	Through_Interval = 2,
	Range = 3)

// The launch record of a projectile, copied by value.
struct FProjectileData
{
	EProjectileMoveType ProjectileMoveType = EProjectileMoveType::Straight;
	// Aim point, world space (cm).
	FVector TargetLocation = FVector::ZeroVector;
	// When set, the projectile homes on this actor's root component.
	TWeakObjectPtr<AActor> HomingTarget;
	// When set, only this actor triggers the projectile by overlap and world-static geometry no
	// longer blocks it.
	TWeakObjectPtr<AActor> ShootTarget;
	// Launch speed (cm/s); a parabola's arc solver replaces it.
	float Speed = 2000.0f;
	// Arc shape between 0 (straight up) and 1 (straight at the target).
	float ParabolaArcParam = 0.5f;
	// Homing acceleration per unit of launch speed (cm/s^2 = speed x rate).
	float HomingAccelRate = 10.0f;
	// The shooter's team: never hit; the area hit searches its enemy team.
	int32 TeamID = 0;
	// Seconds the projectile waits in place before it flies.
	float ShootDelay = 0.0f;

	AW_REFLECT(ProjectileMoveType, TargetLocation, Speed, ParabolaArcParam, HomingAccelRate, TeamID, ShootDelay)
};

class AProjectileBase : public APooledActor
{
	AW_CLASS(AProjectileBase, APooledActor)

public:
	// The interval hit of Through_Interval and the life span a delayed launch adds to its delay.
	static constexpr float ThroughIntervalSeconds = 0.1f;
	static constexpr float DelayedLaunchLifeSpan = 3.0f;
	// Below this horizontal distance a parabola has no arc to solve: the projectile flies straight.
	static constexpr float MinParabolaDistance = 1.0f;

	AProjectileBase();
	void PostInitProperties() override;
	void PoolBeginPlay() override;
	void PoolEndPlay() override;

	// ---- Properties (class: set per class in its asset; run: written at run time) ----
	// Read-only for the class's assets; not consulted here.
	bool IsActive_ = true;
	USphereComponent* CollisionComponent = nullptr;
	UProjectileMovementComponent* Movement_ = nullptr;
	UStaticMeshComponent* Mesh = nullptr;
	UParticleSystemComponent* Fx = nullptr;
	UNiagaraComponent* NiagaraFx_ = nullptr;
	EProjectileType ProjectileType_ = EProjectileType::Normal;
	// run
	FProjectileData ProjectileData_;
	// The area of a Range hit, relative to the point of impact.
	FHitCollision HitCollision_;
	FHitData HitData_;
	FHitFx HitFx_;
	FHitSkill HitSkillData_;
	bool UseImpulse = false;
	FImpulseData ImpulseData_;
	// run: a ground marker a shooter attached; released when the projectile ends.
	UFXSystemComponent* TargetDecalFx_ = nullptr;
	// run: true from launch until the return to the pool; hits are ignored while false.
	bool bDataSetting = false;
	// run: whether each hit draws a fresh hit id.
	bool bCreateHitUID = true;
	FName ProjectileID_;
	USoundCue* StartSoundCues_ = nullptr;
	UFXSystemAsset* BoombFx_ = nullptr;
	FVector BoombFxScale_ = FVector(1.0, 1.0, 1.0);
	USoundCue* BoombSoundCue_ = nullptr;
	TSubclassOf<ULegacyCameraShake> BoombCameraShake_;
	// run: preview flight without a pool (an editor preview of a shooting notify).
	bool TestPlay_ = false;
	float TestGravity_ = 980.0f;
	FVector StartLocation_ = FVector::ZeroVector;
	FTimerHandle ShootDelayHandler;
	FTimerHandle TestUpdateHandler;

	AW_REFLECT(IsActive_, ProjectileType_, HitCollision_, HitData_, HitFx_, HitSkillData_, UseImpulse, ImpulseData_, ProjectileID_,
		StartSoundCues_, BoombFx_, BoombFxScale_, BoombSoundCue_, BoombCameraShake_, LifeSpanPool)

	// ---- Launch ----
	// A skill shot: takes the hit data and the skill record of HitParam, then launches.
	void InitProjectile(const FTransform& SpawnTransform, const FProjectileData& Data, const FHitParam& HitParam);
	// A shot with the class's own hit records.
	void InitProjectile(const FTransform& SpawnTransform, const FProjectileData& Data);
	// Sets up the flight; the beam replaces it.
	virtual void OnInitProjectile(const FTransform& SpawnTransform, const FProjectileData& Data);
	// Ends a delayed launch.
	void LaunchProjectile();

	// ---- Hits ----
	virtual void OnHit(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComponent, FVector NormalImpulse,
		const FHitResult& Hit);
	virtual void OnOverlapBegin(UPrimitiveComponent* OverlappedComp, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex,
		bool bFromSweep, const FHitResult& SweepResult);
	// Applies the hit rule.
	void OnProjectileHit(AActor* OtherActor, const FVector& HitLocation);
	// Schedules the extra hits of a multi-hit.
	void OnMultiHit(AQVCharacter* Target, AQVCharacter* Attacker, FHitParam Param);
	void OnThroughtIntervalHit();
	void OnHomingTargetDeath(AQVCharacter* pCharacter);
	void PlayBoombSound(const FVector& ImpactPoint);
	void ProjectileBounce(const FHitResult& HitResult, const FVector& Velocity) {}
	void TestUpdateMovement(float updateTick);

	// The hit record a hit of this projectile starts from (data, effect, skill, hit id, script,
	// attacker snapshot); the location and knock-back are the caller's.
	FHitParam MakeHitParam(AQVCharacter* Attacker);
	// The enemy team of a team: the team manager's answer, else 99 for the player's side and 1 for
	// the monsters.
	static int32 EnemyTeamOf(int32 TeamID);
	// The push of a hit on Target from a source point.
	static FVector ImpulseVectorFor(const FImpulseData& Impulse, const FVector& From, const AQVCharacter* Target);
	// The homing target's death binding is held (tests).
	bool IsBoundToHomingTarget() const;

protected:
	// Effect, sound and camera shake at an impact point.
	void PlayImpactEffects(const FVector& Point, USceneComponent* Reference);
	void RangeHit(AQVCharacter* Victim, AQVCharacter* Attacker, const FVector& HitLocation);
	void HitCharacter(AQVCharacter* Target, AQVCharacter* Attacker, const FHitParam& Param);
	void UnbindHomingTarget();
	FVector RootLocation() const;

private:
	TWeakObjectPtr<AQVCharacter> HomingBoundCharacter_;
	FDelegateHandle HomingDeathBinding_;
};

// A projectile class is stored by its name, or by its class asset's path ("/Game/..._C"); a path
// that does not resolve leaves no class (the loader warns with the path).
template <>
struct TReflectAsText<TSubclassOf<AProjectileBase>> : std::true_type
{
	static FString ToText(const TSubclassOf<AProjectileBase>& Class);
	static bool FromText(TSubclassOf<AProjectileBase>& Class, const FString& Text);
};
