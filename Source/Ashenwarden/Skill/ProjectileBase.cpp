/*
 * Launches pooled projectiles and turns their contacts into hits. InitProjectile stores the launch
 * data, and OnInitProjectile derives speed, direction, gravity, homing and delay from it; the
 * movement component then flies the projectile, and the hit, overlap and interval callbacks lead
 * to OnProjectileHit, which strikes one character or a range and may return the projectile to the
 * pool. bDataSetting is set at launch and cleared in PoolEndPlay, and the callbacks do nothing
 * without it. A valid ShootDelayHandler means the shot is still waiting. Instances are reused, so
 * settings of one flight must be reset before the next.
 */
#include "Ashenwarden/Skill/ProjectileBase.h"

#include "Ashenwarden/Battle/ProjectileManager.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Ashenwarden/Core/QVGameUtil.h"
#include "Ashenwarden/Core/QVUtil.h"
#include "Ashenwarden/Table/QVSkillScript.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Character/ProjectileMovementComponent.h"
#include "Engine/Framework/CameraShake.h"
#include "Engine/Framework/GameplayStatics.h"
#include "Engine/Framework/Sound.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Framework/World.h"
#include "Engine/Physics/PrimitiveComponent.h"
#include "Engine/Physics/StaticMeshComponent.h"

namespace
{
	const FName ProjectileProfile(TEXT("Projectile"));
	const FName NoCollisionProfile(TEXT("NoCollision"));

	// Vectors shorter than 1e-4 become zero instead of being divided by almost nothing.
	FVector SafeUnit(const FVector& V) { return V.SizeSquared() < 1e-8 ? FVector::ZeroVector : V / V.Size(); }

	// Ends every overlap the component holds, on both sides, without end events: whoever is still
	// inside begins to overlap anew at the next overlap update.
	void ForgetOverlaps(UPrimitiveComponent* Component)
	{
		if (!Component)
		{
			return;
		}
		TArray<FOverlapInfo>& Mine = Component->GetMutableOverlapInfos();
		for (const FOverlapInfo& Info : Mine)
		{
			if (UPrimitiveComponent* Other = Info.OverlapInfo.GetComponent())
			{
				// The pair is stored on both components; an entry left on the other side would
				// still count as an overlap there.
				TArray<FOverlapInfo>& Theirs = Other->GetMutableOverlapInfos();
				// Runs backwards, since RemoveAt moves the later entries down.
				for (int32 Index = Theirs.Num() - 1; Index >= 0; --Index)
				{
					if (Theirs[Index].OverlapInfo.GetComponent() == Component)
					{
						Theirs.RemoveAt(Index);
					}
				}
			}
		}
		Mine.Reset();
	}
}

AProjectileBase::AProjectileBase()
{
	PrimaryActorTick.bCanEverTick = false;
}

void AProjectileBase::PostInitProperties()
{
	Super::PostInitProperties();
	// Templates get no components, so their component pointers stay null.
	if (IsTemplate())
	{
		return;
	}
	CollisionComponent = CreateDefaultSubobject<USphereComponent>(TEXT("SphereComponent"));
	SetRootComponent(CollisionComponent);
	CollisionComponent->SetSimulatePhysics(false);
	CollisionComponent->SetCollisionProfileName(ProjectileProfile, false);
	CollisionComponent->SetSphereRadius(15.0f, false);
	CollisionComponent->SetGenerateOverlapEvents(true);
	// The callbacks are bound once per instance, not per launch, so reuse does not multiply the
	// hits.
	CollisionComponent->OnComponentHit.AddUObject(this, &AProjectileBase::OnHit);
	CollisionComponent->OnComponentBeginOverlap.AddUObject(this, &AProjectileBase::OnOverlapBegin);

	Movement_ = CreateDefaultSubobject<UProjectileMovementComponent>(TEXT("Movement"));
	Movement_->OnProjectileBounce.AddUObject(this, &AProjectileBase::ProjectileBounce);
	Movement_->bIsHomingProjectile = false;
	Movement_->HomingTargetComponent = nullptr;
	// These speeds are starting values; OnInitProjectile replaces them at each launch.
	Movement_->Velocity = FVector(1000.0, 0.0, 0.0);
	Movement_->InitialSpeed = 1000.0f;
	Movement_->MaxSpeed = 1000.0f;
	Movement_->ProjectileGravityScale = 0.0f;
	// Every launch sets the velocity in world axes after the pool has reactivated the component, so
	// it must not be turned by the component's rotation again at the first step.
	Movement_->bInitialVelocityInLocalSpace = false;
	Movement_->BounceVelocityStopSimulatingThreshold = 5.0f;
	Movement_->HomingAccelerationMagnitude = 0.0f;
	Movement_->bBounceAngleAffectsFriction = false;
	Movement_->bRotationFollowsVelocity = true;
	Movement_->MaxSimulationTimeStep = 0.05f;
	Movement_->MaxSimulationIterations = 8;
	Movement_->bUpdateOnlyIfRendered = false;
	Movement_->bForceSubStepping = false;
	Movement_->bShouldBounce = false;
	Movement_->Bounciness = 0.6f;
	Movement_->Friction = 0.2f;

	Mesh = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("Mesh"));
	Mesh->SetupAttachment(CollisionComponent);
	Mesh->SetCollisionProfileName(NoCollisionProfile, false);
	Mesh->SetGenerateOverlapEvents(false);
	Mesh->SetCanEverAffectNavigation(false);
	Fx = CreateDefaultSubobject<UParticleSystemComponent>(TEXT("Fx"));
	Fx->SetupAttachment(CollisionComponent);
	NiagaraFx_ = CreateDefaultSubobject<UNiagaraComponent>(TEXT("NiagaraFx"));
	NiagaraFx_->SetupAttachment(CollisionComponent);
}

void AProjectileBase::PoolBeginPlay() { Super::PoolBeginPlay(); }

void AProjectileBase::PoolEndPlay()
{
	// Cleared first, so a contact raised during the rest of the clean-up deals no hit.
	bDataSetting = false;
	if (UFXSystemComponent* Decal = TargetDecalFx_)
	{
		if (IsValid(Decal))
		{
			Decal->ReleaseToPool();
		}
		TargetDecalFx_ = nullptr;
	}
	UnbindHomingTarget();
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().ClearTimer(ShootDelayHandler);
		// This also ends the Through_Interval timer, whose handle is not kept, so it could not be
		// cleared by itself.
		World->GetTimerManager().ClearAllTimersForObject(this);
	}
	ShootDelayHandler.Invalidate();
	// A clear-up (0.01 s) or a delayed launch (delay + 3 s) set the life span for this flight only:
	// the next take starts from the class's own again.
	if (const AProjectileBase* Defaults = Cast<AProjectileBase>(GetClass()->GetDefaultObject()))
	{
		LifeSpanPool = Defaults->LifeSpanPool;
	}
	if (UProjectileManager* Manager = UProjectileManager::Get())
	{
		Manager->RemoveProjectile(this);
	}
	Super::PoolEndPlay();
}

// ---- Launch ---------------------------------------------------------------------------------------

void AProjectileBase::InitProjectile(const FTransform& SpawnTransform, const FProjectileData& Data, const FHitParam& HitParam)
{
	// MakeHitParam reads these at impact. The shorter InitProjectile leaves them alone, so a
	// launch through it deals whatever hit the instance already holds.
	HitData_ = HitParam.HitData;
	HitSkillData_ = HitParam.SkillData;
	InitProjectile(SpawnTransform, Data);
}

void AProjectileBase::InitProjectile(const FTransform& SpawnTransform, const FProjectileData& Data)
{
	UWorld* World = GetWorld();
	if (!World)
	{
		return;
	}
	// On a relaunch during the delay, the old timer must not start the new flight early.
	World->GetTimerManager().ClearTimer(ShootDelayHandler);
	bDataSetting = true;
	// Stored before the actor moves, because the move can begin overlaps, and their callbacks read
	// the team and the shoot target from here.
	ProjectileData_ = Data;
	StartLocation_ = SpawnTransform.GetTranslation();
	SetActorLocationAndRotation(SpawnTransform.GetTranslation(), SpawnTransform.Rotator());
	SetActorScale3D(SpawnTransform.GetScale3D());
	OnInitProjectile(SpawnTransform, Data);
	UQVGameUtil::PlayBattleSound(this, StartSoundCues_, RootLocation(), 1.0f, 1.0f, false);
}

void AProjectileBase::OnInitProjectile(const FTransform& SpawnTransform, const FProjectileData& Data)
{
	UWorld* World = GetWorld();
	// If the target lies at the start, the direction is zero and a straight shot gets no velocity.
	FVector Direction = SafeUnit(Data.TargetLocation - StartLocation_);
	UnbindHomingTarget();
	if (Movement_)
	{
		// The engine's projectile movement lets go of its updated component when it stops
		// simulating, so each launch sets it again.
		Movement_->SetUpdatedComponent(GetRootComponent());
		float Speed = Data.Speed;
		// Ground distance without height; the gravity formula divides by it, which is why a
		// parabola needs a minimum.
		const float Horizontal = float((Data.TargetLocation - StartLocation_).Size2D());
		// A target straight above or below has no arc: such a parabola flies straight at it.
		const bool bParabola = Data.ProjectileMoveType == EProjectileMoveType::Parabola && Horizontal >= MinParabolaDistance;
		if (bParabola)
		{
			const FVector Up(0.0, 0.0, 1.0);
			const FVector ToTarget = SafeUnit(Data.TargetLocation - StartLocation_);
			// ParabolaArcParam blends the launch direction between straight up (0) and straight at
			// the target (1). At 0.5 with a level target the arc leaves at 45 degrees.
			const FVector Arc = SafeUnit(Up + (ToTarget - Up) * double(Data.ParabolaArcParam));
			const float Theta = float(Arc.Rotation().Pitch) * (PI / 180.0f);
			const float Cos = FMath::Cos(Theta);
			// Picks the gravity at which a shot at this angle and speed comes back to its starting
			// height after Horizontal. At 45 degrees, speed 1000 and distance 1000, tan is 1 and
			// cos squared 0.5, so gravity is 1000 * 1000 * 0.5 / 500 = 1000.
			const float Gravity = Speed * Speed * FMath::Tan(Theta) * Cos * Cos / (0.5f * Horizontal);
			FVector Velocity;
			// Gravity is a positive size here, while the engine function expects a downward Z
			// value, hence the minus. It returns the velocity that reaches the target with this
			// arc.
			UGameplayStatics::SuggestProjectileVelocity_CustomArc(this, Velocity, StartLocation_, Data.TargetLocation, -Gravity,
				Data.ParabolaArcParam);
			TestGravity_ = Gravity;
			Movement_->ProjectileGravityScale = Gravity / -UProjectileMovementComponent::DefaultGravityZ;
			// Speed is read back because a target above or below the start needs another launch
			// speed than Data.Speed; for a level target the two agree.
			Speed = float(Velocity.Size());
			Direction = Velocity.SizeSquared() > 1e-8 ? Velocity / Velocity.Size() : Velocity;
		}
		else
		{
			// A pooled instance may come from a parabola: a straight flight has no gravity.
			Movement_->ProjectileGravityScale = 0.0f;
		}
		Movement_->InitialSpeed = Speed;
		// With the limit equal to the launch speed, homing can bend the flight but not make it
		// faster.
		Movement_->MaxSpeed = Speed;
		Movement_->Velocity = Direction * double(Speed);

		AActor* Homing = Data.HomingTarget.Get();
		// Written even when null, so a homing flight before this one leaves no target behind.
		Movement_->HomingTargetComponent = Homing ? Homing->GetRootComponent() : nullptr;
		Movement_->bIsHomingProjectile = Homing != nullptr;
		if (Homing)
		{
			// The turning force grows with speed: a rate of 2 at speed 1000 gives 2000 cm/s2.
			Movement_->HomingAccelerationMagnitude = Speed * Data.HomingAccelRate;
			if (AQVCharacter* Character = Cast<AQVCharacter>(Homing))
			{
				// A target already dead is not homed on; the projectile keeps its launch
				// direction.
				if (Character->IsDead())
				{
					Movement_->HomingTargetComponent = nullptr;
					Movement_->bIsHomingProjectile = false;
				}
				else if (FQVCharacterDeathEvent* Death = Character->GetDeathEvent())
				{
					HomingDeathBinding_ = Death->AddUObject(this, &AProjectileBase::OnHomingTargetDeath);
					HomingBoundCharacter_ = Character;
				}
			}
		}

		if (Data.ShootDelay > 0.0f && World)
		{
			// The movement waits inactive with its velocity already set, so LaunchProjectile only
			// has to switch it on.
			Movement_->SetActive(false);
			// The span covers the wait as well as the flight; with a 2 s delay it is 5 s in all.
			SetLifeSpanPool(Data.ShootDelay + DelayedLaunchLifeSpan);
			World->GetTimerManager().SetTimer(ShootDelayHandler, this, &AProjectileBase::LaunchProjectile, Data.ShootDelay, false);
		}
		else
		{
			Movement_->SetActive(true);
		}
		if (ProjectileType_ == EProjectileType::Through_Interval && World)
		{
			FTimerHandle Interval;
			// The loop also runs during a shoot delay; OnThroughtIntervalHit skips those rounds
			// itself.
			World->GetTimerManager().SetTimer(Interval, this, &AProjectileBase::OnThroughtIntervalHit, ThroughIntervalSeconds, true);
		}
	}
	if (CollisionComponent)
	{
		// Each launch starts from the profile, so a shoot target of an earlier flight leaves no trace.
		CollisionComponent->SetCollisionProfileName(ProjectileProfile, false);
		if (Data.ShootTarget.IsValid())
		{
			// A shot at a chosen target passes through static world geometry instead of stopping
			// at it.
			CollisionComponent->SetCollisionResponseToChannel(ECC_WorldStatic, ECR_Ignore);
		}
	}
	if (TestPlay_ && World)
	{
		World->GetTimerManager().ClearTimer(TestUpdateHandler);
		// The preview waits out the same shoot delay as a real launch, then advances in steps of
		// 0.02 s. Without a delay, the first step does not wait for a full interval.
		World->GetTimerManager().SetTimer(TestUpdateHandler, FTimerDelegate::CreateUObject(this, &AProjectileBase::TestUpdateMovement, 0.02f),
			0.02f, true, Data.ShootDelay > 0.0f ? Data.ShootDelay : 0.0f);
	}
}

void AProjectileBase::LaunchProjectile()
{
	if (Movement_)
	{
		Movement_->SetActive(true);
	}
	// Characters who entered the waiting projectile were turned away by OnOverlapBegin. Forgetting
	// those overlaps lets them begin again, so somebody standing inside at launch can still be
	// hit.
	ForgetOverlaps(CollisionComponent);
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().ClearTimer(ShootDelayHandler);
	}
	// From here on, overlaps and interval rounds count as hits.
	ShootDelayHandler.Invalidate();
}

void AProjectileBase::OnHomingTargetDeath(AQVCharacter* pCharacter)
{
	if (!pCharacter)
	{
		return;
	}
	// Only the character this flight homes on turns the homing off.
	if (pCharacter != HomingBoundCharacter_.Get())
	{
		return;
	}
	UnbindHomingTarget();
	if (Movement_)
	{
		// The velocity is left alone, so the projectile flies on the way it was heading when the
		// target died.
		Movement_->bIsHomingProjectile = false;
		Movement_->HomingTargetComponent = nullptr;
	}
}

void AProjectileBase::UnbindHomingTarget()
{
	// A target already destroyed reads as null and needs no removal; the handle and the pointer
	// are reset either way.
	if (AQVCharacter* Bound = HomingBoundCharacter_.Get())
	{
		if (FQVCharacterDeathEvent* Death = Bound->GetDeathEvent())
		{
			Death->Remove(HomingDeathBinding_);
		}
	}
	HomingBoundCharacter_ = nullptr;
	HomingDeathBinding_.Reset();
}

// ---- Hits -----------------------------------------------------------------------------------------

void AProjectileBase::OnHit(UPrimitiveComponent*, AActor* OtherActor, UPrimitiveComponent*, FVector, const FHitResult& Hit)
{
	if (!IsSpawnedInPool() || !bDataSetting)
	{
		return;
	}
	// Team mates take no hit and set off no impact effects.
	if (const AQVCharacter* Character = Cast<AQVCharacter>(OtherActor); Character && Character->GetTeamID() == ProjectileData_.TeamID)
	{
		return;
	}
	// The effects come first, because OnProjectileHit may return the projectile to the pool.
	PlayImpactEffects(Hit.ImpactPoint, Hit.GetComponent());
	OnProjectileHit(OtherActor, Hit.ImpactPoint);
}

void AProjectileBase::OnOverlapBegin(UPrimitiveComponent*, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32, bool bFromSweep,
	const FHitResult& SweepResult)
{
	if (!IsSpawnedInPool() || !bDataSetting)
	{
		return;
	}
	// While the shoot target exists, everybody else is passed through. Once it is destroyed the
	// weak pointer turns invalid, and other actors can be hit again.
	if (ProjectileData_.ShootTarget.IsValid() && OtherActor != ProjectileData_.ShootTarget.Get())
	{
		return;
	}
	if (ShootDelayHandler.IsValid())
	{
		return;
	}
	if (const AQVCharacter* Character = Cast<AQVCharacter>(OtherActor); Character && Character->GetTeamID() == ProjectileData_.TeamID)
	{
		return;
	}
	const FVector OtherRoot = OtherActor && OtherActor->GetRootComponent() ? OtherActor->GetActorLocation() : FVector::ZeroVector;
	// A sweep knows the place of contact. Without one, the effect plays at the other actor's root,
	// while the hit below is placed at the projectile.
	const FVector EffectPoint = bFromSweep ? SweepResult.Location : OtherRoot;
	PlayImpactEffects(EffectPoint, OtherComp);
	OnProjectileHit(OtherActor, bFromSweep ? SweepResult.Location : RootLocation());
}

void AProjectileBase::OnThroughtIntervalHit()
{
	if (!IsSpawnedInPool() || !bDataSetting || ShootDelayHandler.IsValid() || !CollisionComponent)
	{
		return;
	}
	TArray<AActor*> Overlapping;
	CollisionComponent->GetOverlappingActors(Overlapping, AQVCharacter::StaticClass());
	const FVector Scale = CollisionComponent->GetComponentScale();
	// The smallest axis scale counts, since a sphere stays round under uneven scaling: radius 15
	// at scale (2, 3, 4) becomes 30.
	const float Radius = CollisionComponent->GetUnscaledSphereRadius() *
		float(FMath::Min3(FMath::Abs(Scale.X), FMath::Abs(Scale.Y), FMath::Abs(Scale.Z)));
	const FVector Centre = RootLocation();
	for (AActor* Actor : Overlapping)
	{
		AQVCharacter* Target = Cast<AQVCharacter>(Actor);
		if (!IsValid(Target) || Target->GetTeamID() == ProjectileData_.TeamID || Target->IsDead())
		{
			continue;
		}
		// The hit point lies on the sphere's surface on the side of the target, or at the centre
		// when both coincide.
		const FVector Point = Centre + SafeUnit(Target->GetActorLocation() - Centre) * double(Radius);
		OnProjectileHit(Target, Point);
		// A hit can end the flight, and PoolEndPlay clears bDataSetting; the characters left in
		// the list must not be hit by a finished flight.
		if (!bDataSetting)
		{
			return;
		}
	}
}

FHitParam AProjectileBase::MakeHitParam(AQVCharacter* Attacker)
{
	FHitParam Param;
	Param.HitData = HitData_;
	Param.Fx = HitFx_;
	Param.SkillData = HitSkillData_;
	Param.HitUID = bCreateHitUID ? FHitParam::CreateUID() : 0;
	// Runs after the hit, skill and effect fields are filled, so it works on the complete record.
	UQVSkillScript::CreateHitData(Param, Attacker);
	// The attacker's status is taken at impact, not at launch, so changes during the flight count.
	Param.AttackerStatus.SetStatus(Attacker);
	return Param;
}

void AProjectileBase::OnProjectileHit(AActor* OtherActor, const FVector& HitLocation)
{
	AQVCharacter* Victim = Cast<AQVCharacter>(OtherActor);
	// An owner that is no character gives a null attacker, which is passed on as such.
	AQVCharacter* Attacker = Cast<AQVCharacter>(GetOwner());
	// The push follows the facing at the moment of impact, which homing or a parabola may have
	// turned since the launch.
	ImpulseData_.ActorFoward = GetRootComponent() ? GetActorForwardVector() : FVector(1.0, 0.0, 0.0);
	ImpulseData_.UseImpulse = UseImpulse;

	// A Range projectile bursts on any contact that reaches this point, character or not, and its
	// flight ends there.
	if (ProjectileType_ == EProjectileType::Range)
	{
		RangeHit(Victim, Attacker, HitLocation);
		ReturnToPool();
		return;
	}
	// For the other types, a contact with something that is no character deals no hit and does not
	// end the flight here.
	if (!Victim)
	{
		return;
	}
	FHitParam Param = MakeHitParam(Attacker);
	Param.Location = HitLocation;
	Param.ImpulsVector = UseImpulse ? ImpulseVectorFor(ImpulseData_, HitLocation, Victim) : FVector::ZeroVector;
	HitCharacter(Victim, Attacker, Param);
	// Normal is used up by its first victim; the remaining types fly on and can hit more.
	if (ProjectileType_ == EProjectileType::Normal)
	{
		ReturnToPool();
	}
}

void AProjectileBase::HitCharacter(AQVCharacter* Target, AQVCharacter* Attacker, const FHitParam& Param)
{
	Target->Hit(Attacker, this, Param, QVUnitInt());
	OnMultiHit(Target, Attacker, Param);
}

void AProjectileBase::RangeHit(AQVCharacter* Victim, AQVCharacter* Attacker, const FVector& HitLocation)
{
	UWorld* World = GetWorld();
	if (!World)
	{
		return;
	}
	const FRotator RootRotation = GetRootComponent() ? GetActorRotation() : FRotator(0.0, 0.0, 0.0);
	// The area takes the projectile's rotation but unit scale, so a scaled projectile does not
	// widen its range.
	const FTransform Placement(RootRotation, HitLocation, FVector(1.0, 1.0, 1.0));
	TArray<AQVCharacter*> Targets;
	GetCharacterWorld().GetRangeInCharacters(World, HitCollision_, EnemyTeamOf(ProjectileData_.TeamID), Placement, GetOwner(), Targets);
	// The character struck directly is added even if the range search did not find it.
	if (Victim && !Targets.Contains(Victim))
	{
		Targets.Add(Victim);
	}
	const int32 Limit = HitData_.RangeHitTargetNum;
	// A limit below 1 means no limit. Otherwise the list is shuffled and then cut, so chance
	// decides who is spared, and that can be the character struck directly.
	if (Limit >= 1 && Targets.Num() > Limit)
	{
		const int32 Count = Targets.Num();
		for (int32 Index = 0; Index < Count; ++Index)
		{
			const float Roll = float(FMath::Rand() & 0xFFFFFF) / 16777215.0f;
			// A roll of exactly 1 would land one past the end, so it is held at the last index:
			// with 5 targets, 0.5 gives 2 and 1.0 gives 5, cut to 4.
			const int32 Other = FMath::Min(int32(Roll * float(Count)), Count - 1);
			if (Other != Index)
			{
				Targets.Swap(Index, Other);
			}
		}
		Targets.SetNum(Limit);
	}
	const FVector Centre = Placement.TransformPosition(HitCollision_.Location);
	// Built once for the whole burst, so its targets share one HitUID and one reading of the
	// attacker's status.
	FHitParam Param = MakeHitParam(Attacker);
	for (AQVCharacter* Target : Targets)
	{
		if (!IsValid(Target) || Target->IsDead())
		{
			continue;
		}
		const FVector TargetLocation = Target->GetActorLocation();
		const FVector ToCentre = Centre - TargetLocation;
		const UCapsuleComponent* Capsule = Target->GetCapsuleComponent();
		float Radius = 0.0f;
		if (Capsule)
		{
			const FVector CapsuleScale = Capsule->GetComponentScale();
			// The smaller horizontal scale is used; a target without a capsule keeps radius 0 and
			// is hit at its own location.
			Radius = Capsule->GetUnscaledCapsuleRadius() * float(FMath::Min(CapsuleScale.X, CapsuleScale.Y));
		}
		FHitParam Each = Param;
		// Puts the hit point one capsule radius from the target towards the centre: target at
		// (0,0,0), centre at (100,0,0) and radius 40 give (40,0,0).
		Each.Location = TargetLocation + (ToCentre.SizeSquared() <= 1e-8 ? ToCentre : ToCentre / ToCentre.Size()) * double(Radius);
		Each.ImpulsVector = UseImpulse ? ImpulseVectorFor(ImpulseData_, Centre, Target) : FVector::ZeroVector;
		HitCharacter(Target, Attacker, Each);
	}
}

void AProjectileBase::OnMultiHit(AQVCharacter* Target, AQVCharacter* Attacker, FHitParam Param)
{
	// MultiHitCount includes the hit just dealt, so below 2 nothing follows. A target killed by
	// that hit gets no more either.
	if (!IsValid(Target) || Target->IsDead() || Param.HitData.MultiHitCount < 2)
	{
		return;
	}
	const FSkillRow* Row = Param.SkillData.GetSkillTable();
	if (!Row || Row->ScriptData.Num() == 0)
	{
		return;
	}
	const FSkillScriptData* Script = Row->ScriptData.Find(Param.SkillData.SkillActionID);
	if (!Script)
	{
		return;
	}
	const FSkillScript_HitData* Entry = nullptr;
	for (const FSkillScript_HitData& Each : Script->HitDataList)
	{
		if (Each.SkillType == ESkillScriptType::Multi_Hit)
		{
			Entry = &Each;
			break;
		}
	}
	if (!Entry)
	{
		return;
	}
	float Interval = Entry->GetPropertyValue(Param.SkillData.SkillLevel, ESkillValueDataType::TimeInterval);
	// Intervals under 0.05 s, zero and negative ones included, are replaced by 0.1 s rather than
	// raised to 0.05.
	if (Interval < 0.05f)
	{
		Interval = 0.1f;
	}
	Param.HitUID = 0;
	// Only the first hit pushes; the repeats deal no impulse.
	Param.ImpulsVector = FVector::ZeroVector;
	// Starts at 1 because the first hit has already landed: a count of 3 at 0.2 s adds hits after
	// 0.2 s and 0.4 s.
	for (int32 Index = 1; Index < Param.HitData.MultiHitCount; ++Index)
	{
		if (bCreateHitUID)
		{
			// Each repeat gets its own id, so it does not pass for the hit before it.
			Param.HitUID = FHitParam::CreateUID();
		}
		// The target is given the delayed hits, as this projectile's own timers are cleared when
		// it returns to the pool.
		Target->Interval_Hit(Interval * float(Index), Attacker, this, Param, QVUnitInt());
	}
}

// ---- Effects --------------------------------------------------------------------------------------

void AProjectileBase::PlayImpactEffects(const FVector& Point, USceneComponent* Reference)
{
	if (BoombFx_)
	{
		const USceneComponent* Root = GetRootComponent();
		// Only the yaw is kept, so the explosion stands upright however steeply the projectile
		// came in.
		const FRotator Rotation(0.0, Root ? GetActorRotation().Yaw : 0.0, 0.0);
		const FVector Scale = Root ? Root->GetComponentScale() * BoombFxScale_ : BoombFxScale_;
		UQVUtil::SpawnEmitterAttached(BoombFx_, Reference, NAME_None, Point, Rotation, Scale, false, EAttachLocation::KeepWorldPosition, true,
			EPSCPoolMethod::AutoRelease, true);
	}
	PlayBoombSound(Point);
	// Shake classes outside the legacy family are ignored.
	if (UClass* Shake = BoombCameraShake_.Get(); Shake && Shake->IsChildOf(ULegacyCameraShake::StaticClass()))
	{
		ULegacyCameraShake::StartLegacyCameraShake(GetWorld(), Shake, 1.0f);
	}
}

void AProjectileBase::PlayBoombSound(const FVector& ImpactPoint)
{
	if (BoombSoundCue_)
	{
		UQVGameUtil::PlayBattleSound(this, BoombSoundCue_, ImpactPoint, 1.0f, 1.0f, false);
	}
}

// ---- Preview flight -------------------------------------------------------------------------------

void AProjectileBase::TestUpdateMovement(float updateTick)
{
	UWorld* World = GetWorld();
	if (!World || !Movement_)
	{
		return;
	}
	const FVector Location = RootLocation();
	FVector Velocity = Movement_->Velocity;
	FVector Next = Location + Velocity * double(updateTick);
	bool bEnd = false;
	if (ProjectileData_.ProjectileMoveType == EProjectileMoveType::Straight)
	{
		SetActorLocation(Next);
		// A sloped flight ends on reaching world height 0; a nearly level one would not get there,
		// so it also ends after 1000 cm.
		bEnd = Next.Z <= 0.0 || (FMath::Abs(Velocity.Z) < 10.0 && FVector::Dist(Next, StartLocation_) > 1000.0);
	}
	else
	{
		// Next was worked out before this line, so each step moves with the old velocity and
		// gravity counts from the next step on. With gravity 1000, a 0.02 s step takes 20 cm/s off
		// Z.
		Velocity.Z -= double(TestGravity_ * updateTick);
		Movement_->Velocity = Velocity;
		if (Movement_->bRotationFollowsVelocity)
		{
			// A velocity near zero has no usable direction, so the rotation stays as it was.
			const bool bStill = FMath::Abs(Velocity.X) <= 0.01 && FMath::Abs(Velocity.Y) <= 0.01 && FMath::Abs(Velocity.Z) <= 0.01;
			SetActorLocationAndRotation(Next, bStill ? GetActorRotation() : Velocity.Rotation());
		}
		else
		{
			SetActorLocation(Next);
		}
		bEnd = Next.Z <= 0.0 || FVector::Dist(Next, StartLocation_) > 10000.0;
	}
	if (!bEnd)
	{
		return;
	}
	World->GetTimerManager().ClearTimer(TestUpdateHandler);
	PlayImpactEffects(Next, GetRootComponent());
	if (UFXSystemComponent* Decal = TargetDecalFx_)
	{
		if (IsValid(Decal))
		{
			Decal->ReleaseToPool();
		}
		TargetDecalFx_ = nullptr;
	}
	// A finished preview is destroyed, not returned to the pool.
	Destroy();
}

// ---- Helpers --------------------------------------------------------------------------------------

int32 AProjectileBase::EnemyTeamOf(int32 TeamID)
{
	if (const UTeamManager* Teams = UTeamManager::Get())
	{
		return Teams->GetEnemyTeamID(TeamID);
	}
	// Without a team manager, team 99 faces team 1 and any other team faces 99.
	return TeamID == 99 ? 1 : 99;
}

FVector AProjectileBase::ImpulseVectorFor(const FImpulseData& Impulse, const FVector& From, const AQVCharacter* Target)
{
	if (!Target || Target->IsDead())
	{
		return FVector::ZeroVector;
	}
	FVector Direction;
	if (Impulse.ImpulseDir == EImpulseDirection::Forward)
	{
		// Forward keeps the pitch of the facing, so a descending projectile also pushes downwards.
		Direction = Impulse.ActorFoward.GetSafeNormal();
	}
	else
	{
		Direction = Target->GetActorLocation() - From;
		// Flattened, so the strength pushes along the ground and any lift comes from
		// AdditiveImpulseVector. A target at (300,0,100) from From with strength 500 gets
		// (500,0,0) plus that vector; one straight above gets that vector alone.
		Direction.Z = 0.0;
		Direction = Direction.GetSafeNormal();
	}
	return Direction * double(Impulse.ImpulseStrength) + Impulse.AdditiveImpulseVector;
}

FVector AProjectileBase::RootLocation() const { return GetRootComponent() ? GetActorLocation() : FVector::ZeroVector; }
bool AProjectileBase::IsBoundToHomingTarget() const { return HomingBoundCharacter_.Get() != nullptr; }

FString TReflectAsText<TSubclassOf<AProjectileBase>>::ToText(const TSubclassOf<AProjectileBase>& Class)
{
	return Class.Get() ? Class.Get()->GetName() : FString();
}

bool TReflectAsText<TSubclassOf<AProjectileBase>>::FromText(TSubclassOf<AProjectileBase>& Class, const FString& Text)
{
	// Empty text is accepted as "no class"; a failed lookup or a class that is no projectile also
	// leaves null but returns false.
	if (Text.IsEmpty())
	{
		Class = nullptr;
		return true;
	}
	UClass* Found = Text.StartsWith(TEXT("/")) ? StaticLoadClass(AProjectileBase::StaticClass(), nullptr, Text) : UClass::FindClass(Text);
	Class = Found && Found->IsChildOf(AProjectileBase::StaticClass()) ? Found : nullptr;
	return Class.Get() != nullptr;
}
