/*
 * Gives three gimmicks their work for one use from the pool. OnInitSetting_Implementation launches
 * the carrier's children, hands the interceptor's projectile class to the manager, or starts the
 * damaging area's tick and timer, and PoolEndPlay ends what the use left running. Children are set
 * up with the carrier's own GimmickData_ and HitParam, so they act for the carrier's owner.
 * Spawning goes through UProjectileManager when there is one and directly through the world
 * otherwise.
 */
#include "Ashenwarden/Skill/GimmickKinds.h"

#include "Ashenwarden/Battle/ProjectileManager.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Engine/Framework/World.h"

namespace
{
	FVector RootOf(const AActor* Actor) { return Actor && Actor->GetRootComponent() ? Actor->GetActorLocation() : FVector::ZeroVector; }
	// The rotation whose X axis is Direction, by the engine's make-from-X rule: the up reference is
	// world Z, or world X when Direction is vertical within 1e-4.
	FRotator FacingRotation(const FVector& Direction)
	{
		const FVector X = Direction.GetSafeNormal();
		const FVector Up = FMath::Abs(X.Z) < (1.0 - KINDA_SMALL_NUMBER) ? FVector(0.0, 0.0, 1.0) : FVector(1.0, 0.0, 0.0);
		// The operand order keeps the axes right-handed: for X = (1,0,0) and Up = (0,0,1), Y is
		// (0,1,0) and X ^ Y is (0,0,1), which is no rotation at all.
		const FVector Y = (Up ^ X).GetSafeNormal();
		return FRotationMatrix::MakeFromYZ(Y, X ^ Y).Rotator();
	}
	FTransform RootTransform(const AActor* Actor)
	{
		return Actor && Actor->GetRootComponent() ? Actor->GetRootComponent()->GetComponentTransform() : FTransform::Identity;
	}
}

// ---- Carrier --------------------------------------------------------------------------------------

void AGimmick_Carrier::PoolBeginPlay()
{
	Super::PoolBeginPlay();
	ChildGimmiks_.Reset();
}

void AGimmick_Carrier::PoolEndPlay()
{
	Super::PoolEndPlay();
	// Loops over a copy, because a child's return calls DestoryChildGimmick, which removes it from
	// ChildGimmiks_ while the loop is running.
	const TArray<AGimmick_Interceptor*> Children = ChildGimmiks_;
	for (AGimmick_Interceptor* Child : Children)
	{
		if (IsValid(Child) && Child->IsSpawnedInPool())
		{
			Child->ReturnToPool();
		}
	}
	ChildGimmiks_.Reset();
}

void AGimmick_Carrier::OnInitSetting_Implementation()
{
	if (UClass* Class = ChildGimmickClass_.Get())
	{
		// The child class goes to the spawner before the first child is requested below.
		if (AQVSpawnObject* Spawner = AQVSpawnObject::Find(this))
		{
			Spawner->AddNewGimmick(Class);
		}
	}
	for (int32 Index = 0; Index < ChildNum_; ++Index)
	{
		AddSpawnInterceptor();
	}
}

void AGimmick_Carrier::AddSpawnInterceptor()
{
	const FTransform Transform = RootTransform(this);
	AGimmick_Interceptor* Child = nullptr;
	if (UProjectileManager* Manager = UProjectileManager::Get())
	{
		Child = Cast<AGimmick_Interceptor>(Manager->SpawnGimmick(ChildGimmickClass_.Get(), this, Transform));
	}
	else if (UWorld* World = GetWorld(); World && ChildGimmickClass_)
	{
		FActorSpawnParameters Params;
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		const FVector Location = Transform.GetTranslation();
		const FRotator Rotation = Transform.Rotator();
		Child = Cast<AGimmick_Interceptor>(World->SpawnActor(ChildGimmickClass_.Get(), &Location, &Rotation, Params));
		if (Child)
		{
			// Without the manager, the life span and the owner are set here by hand.
			Child->SetLifeSpanPool(Child->LifeSpanPool);
			Child->SetOwner(this);
		}
	}
	if (!Child)
	{
		return;
	}
	ChildGimmiks_.Add(Child);
	Child->InitSetting(GimmickData_, HitParam);
	// A pooled child can come back with this carrier's binding still on it; the test keeps it
	// bound once, however often it is reused.
	if (!Child->OnPoolEndPlay.IsBoundToObject(this))
	{
		Child->OnPoolEndPlay.AddUObject(this, &AGimmick_Carrier::DestoryChildGimmick);
	}
}

void AGimmick_Carrier::DestoryChildGimmick(AActor* pActor)
{
	if (AGimmick_Interceptor* Child = Cast<AGimmick_Interceptor>(pActor))
	{
		// A child that served another carrier earlier may report here without being in the list;
		// the removal then changes nothing.
		ChildGimmiks_.Remove(Child);
	}
}

// ---- Interceptor ----------------------------------------------------------------------------------

void AGimmick_Interceptor::PoolEndPlay()
{
	Super::PoolEndPlay();
	// The target belongs to one use, so a reused interceptor starts without one.
	TargetActor_ = nullptr;
}

void AGimmick_Interceptor::OnInitSetting_Implementation()
{
	if (UProjectileManager* Manager = UProjectileManager::Get())
	{
		Manager->AddNewProjectile(ProjectileClass_.Get());
	}
}

AProjectileBase* AGimmick_Interceptor::OnShoot()
{
	AActor* Target = TargetActor_.Get();
	UClass* Class = ProjectileClass_.Get();
	// The target is held weakly, so one destroyed since SetTarget ends the shot here.
	if (!Target || !Class)
	{
		return nullptr;
	}
	FTransform Transform = RootTransform(this);
	FVector Direction = RootOf(Target) - RootOf(this);
	// Less than 1e-4 cm apart, the direction becomes zero instead of a division by almost nothing.
	Direction = Direction.SizeSquared() < 1e-8 ? FVector::ZeroVector : Direction / Direction.Size();
	// Facing the target; a target straight above or below turns about world X as its up reference.
	Transform.SetRotation(FacingRotation(Direction));
	// The shot belongs to the gimmick's owner, not to the gimmick: the projectile takes its
	// attacker from its own owner when it hits.
	AActor* Owner = GimmickData_.pOwner;
	AProjectileBase* Projectile = nullptr;
	if (UProjectileManager* Manager = UProjectileManager::Get())
	{
		Projectile = Manager->SpawnProjectile(Class, Owner, Transform);
	}
	else if (UWorld* World = GetWorld())
	{
		FActorSpawnParameters Params;
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		const FVector Location = Transform.GetTranslation();
		const FRotator Rotation = Transform.Rotator();
		Projectile = Cast<AProjectileBase>(World->SpawnActor(Class, &Location, &Rotation, Params));
		if (Projectile)
		{
			Projectile->SetOwner(Owner);
		}
	}
	if (!Projectile)
	{
		return nullptr;
	}
	// ProjectileData_ is kept between shots, so both targets are written each time, null included;
	// otherwise an earlier shot's target would carry over.
	ProjectileData_.HomingTarget = IsHominShoot ? Target : nullptr;
	ProjectileData_.ShootTarget = IsTargetingShoot ? Target : nullptr;
	ProjectileData_.TargetLocation = RootOf(Target);
	ProjectileData_.TeamID = TeamID;
	ProjectileData_.ShootDelay = 0.0f;
	// This form passes no hit data, so the projectile deals the hit it already holds.
	Projectile->InitProjectile(Transform, ProjectileData_);
	return Projectile;
}

// ---- Pain causing ---------------------------------------------------------------------------------

AGimmick_PainCausing::AGimmick_PainCausing()
{
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.bStartWithTickEnabled = false;
}

void AGimmick_PainCausing::PoolBeginPlay()
{
	Super::PoolBeginPlay();
	// The tick stays off until OnInitSetting_Implementation, by which time InitSetting has given
	// the effect its team.
	SetActorTickEnabled(false);
}

void AGimmick_PainCausing::OnInitSetting_Implementation()
{
	SetActorTickEnabled(true);
	if (DamageTick_ > 0.0f)
	{
		if (UWorld* World = GetWorld())
		{
			// The interval is also the first delay: at 1.0 the hits fall at 1 s, 2 s, 3 s and so
			// on, none at the moment of spawning.
			World->GetTimerManager().SetTimer(DamageTickTimeHandle, this, &AGimmick_PainCausing::ApplyDamage, DamageTick_, true, DamageTick_);
		}
	}
}

// After the owner's death pOwner is null and the hit is skipped, though the timer may still run.
void AGimmick_PainCausing::ApplyDamage() { Apply_HitEvent_ByActor(this, GimmickData_.pOwner); }

void AGimmick_PainCausing::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	if (SpecialEffectDataAsset_)
	{
		SpecialEffectDataAsset_->Apply_Effect(this, TeamID, nullptr);
	}
}

void AGimmick_PainCausing::PoolEndPlay()
{
	Super::PoolEndPlay();
	// The looping timer has to end with the use, or the pooled area would go on dealing its hit.
	if (DamageTickTimeHandle.IsValid())
	{
		if (UWorld* World = GetWorld())
		{
			World->GetTimerManager().ClearTimer(DamageTickTimeHandle);
		}
		DamageTickTimeHandle.Invalidate();
	}
	if (SpecialEffectDataAsset_)
	{
		SpecialEffectDataAsset_->Apply_EndEffect(this, TeamID, nullptr);
	}
}
