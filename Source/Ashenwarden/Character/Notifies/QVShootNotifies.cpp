/*
 * Fires projectiles and beam effects from montage frames. A Shoot method works out the start, aim,
 * enemy and team of its kind of shot, and ShootProjectile makes the projectile from them: through
 * the projectile manager for a battle character, straight into the world otherwise. The values of
 * the shot go into the notify's ProjectileData_ just before InitProjectile reads them, so between
 * firings it holds those of the last shot. The targeting shot then ties a ground marker and a risk
 * area to the projectile it got back. The beam notifies attach an effect to the mesh and pass it
 * its far end as parameters.
 */
#include "Ashenwarden/Character/Notifies/QVShootNotifies.h"

#include "Ashenwarden/Battle/BattleRiskManager.h"
#include "Ashenwarden/Battle/ProjectileManager.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/CharacterMesEffectComponent.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Core/QVUtil.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Character/SkeletalMeshComponent.h"
#include "Engine/Framework/World.h"
#include "Engine/Physics/PrimitiveComponent.h"

namespace
{
	// An actor without a root component has no place of its own and counts as standing at the
	// origin.
	FVector RootOf(const AActor* Actor) { return Actor && Actor->GetRootComponent() ? Actor->GetActorLocation() : FVector::ZeroVector; }

	bool IsIdentityTurn(const FQuat& Q)
	{
		auto Near = [](const FQuat& A, double X, double Y, double Z, double W) {
			return FMath::Abs(A.X - X) <= 1e-8 && FMath::Abs(A.Y - Y) <= 1e-8 && FMath::Abs(A.Z - Z) <= 1e-8 && FMath::Abs(A.W - W) <= 1e-8;
		};
		// A quaternion and its negative describe the same turn, so W = -1 counts as no turn as
		// well.
		return Near(Q, 0.0, 0.0, 0.0, 1.0) || Near(Q, 0.0, 0.0, 0.0, -1.0);
	}
}

int32 UAN_Shoot::ShootingTeamOf(const AQVCharacter& Caster)
{
	int32 Team = Caster.GetTeamID();
	const bool bCharmed = Caster.CharacterMesEffect && Caster.CharacterMesEffect->FindMesmerizedState(EMesmerizedState::Charm);
	// Charm passes the shot to the opposing team only while SkillID_ is 0; with another skill id a
	// charmed caster still shoots for its own team.
	if (Caster.SkillID_ == 0 && bCharmed)
	{
		Team = AProjectileBase::EnemyTeamOf(Team);
	}
	return Team;
}

void UAN_Shoot::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase*, const FAnimNotifyEventReference&)
{
	Shoot(MeshComp, ProjectileClass_.Get());
}

void UAN_Shoot::Shoot(USkeletalMeshComponent* MeshComp, UClass* ProjectileClass)
{
	if (!MeshComp || !ProjectileClass)
	{
		return;
	}
	AActor* Owner = MeshComp->GetOwner();
	AQVCharacter* Caster = Cast<AQVCharacter>(Owner);
	FVector Start;
	if (!StartSocket_.IsNone())
	{
		Start = MeshComp->GetSocketLocation(StartSocket_);
	}
	else
	{
		Start = RootOf(Owner);
		if (const ACharacter* Character = Cast<ACharacter>(Owner); Character && Character->GetCapsuleComponent())
		{
			// Without a socket the shot starts half a capsule above the root: a root at Z 90 with
			// a scaled half height of 90 starts it at Z 180.
			Start.Z += double(Character->GetCapsuleComponent()->GetScaledCapsuleHalfHeight());
		}
	}
	// Added on world axes for both kinds of start, so it does not turn with the caster or the
	// socket.
	Start += StartOffset_;

	int32 Team = 0;
	AQVCharacter* Target = nullptr;
	FVector Aim;
	if (!Caster)
	{
		// With no character to give a facing, the mesh's own Y axis serves as forward.
		Aim = Start + MeshComp->GetComponentTransform().TransformVectorNoScale(FVector(0.0, 1.0, 0.0)) * AimAheadDistance;
		Aim.Z = Start.Z;
	}
	else
	{
		Team = ShootingTeamOf(*Caster);
		Target = Caster->GetEnemyPresent();
		if (Target)
		{
			Aim = RootOf(Target);
		}
		else
		{
			Aim = Start + Caster->GetActorForwardVector() * AimAheadDistance;
		}
		// The aim is brought to the start's height, so the shot flies level before ShootRot_ is
		// applied: a start at Z 120 and an enemy at Z 90 give an aim at Z 120.
		Aim.Z = Start.Z;
	}
	if (!IsIdentityTurn(ShootRot_))
	{
		// Turns the aim about the start and keeps the distance: an aim 500 along X with a yaw of
		// 90 degrees ends 500 along Y.
		Aim = Start + ShootRot_.RotateVector(Aim - Start);
	}
	ShootProjectile(Caster, MeshComp, ProjectileClass, Start, Aim, Target, Team, 0.0f);
}

AProjectileBase* UAN_Shoot::ShootProjectile(AQVCharacter* Caster, USkeletalMeshComponent* MeshComp, UClass* ProjectileClass, const FVector& Start,
	const FVector& Target, AQVCharacter* TargetCharacter, int32 TeamID, float ShootDelay)
{
	const FVector Delta = Target - Start;
	// A target on the start gives no direction; the zero turn avoids dividing by a length near 0.
	const FRotator Rotation = Delta.Size() < 1e-4 ? FRotator::ZeroRotator : (Delta / Delta.Size()).Rotation();
	const FVector Scale = Caster ? ProjectileScale_ * Caster->GetActorScale3D() : ProjectileScale_;
	const FTransform Transform(Rotation, Start, Scale);
	AProjectileBase* Projectile = nullptr;
	if (Caster)
	{
		// The caster's projectiles come from the level's pools through the projectile manager.
		UProjectileManager* Manager = UProjectileManager::Get();
		Projectile = Manager ? Manager->SpawnProjectile(ProjectileClass, Caster, Transform) : nullptr;
		if (Projectile)
		{
			Projectile->TestPlay_ = false;
		}
	}
	else if (UWorld* World = MeshComp ? MeshComp->GetWorld() : nullptr; World && ProjectileClass->IsChildOf(AProjectileBase::StaticClass()))
	{
		FActorSpawnParameters Params;
		// Something standing at the start point must not keep the projectile from appearing.
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		const FVector Location = Transform.GetTranslation();
		Projectile = Cast<AProjectileBase>(World->SpawnActor(ProjectileClass, &Location, &Rotation, Params));
		if (Projectile)
		{
			Projectile->TestPlay_ = true;
		}
	}
	if (!Projectile)
	{
		return nullptr;
	}
	// Written for each projectile, null included: the record is shared by all shots of this notify
	// and would otherwise pass on the target of an earlier one.
	ProjectileData_.HomingTarget = IsHominShoot ? TargetCharacter : nullptr;
	ProjectileData_.ShootTarget = IsTargetingShoot ? TargetCharacter : nullptr;
	ProjectileData_.TargetLocation = Target;
	ProjectileData_.TeamID = TeamID;
	ProjectileData_.ShootDelay = ShootDelay;
	Projectile->InitProjectile(Transform, ProjectileData_);
	return Projectile;
}

void UAN_ShootTargetting::Shoot(USkeletalMeshComponent* MeshComp, UClass* ProjectileClass)
{
	if (!MeshComp || !ProjectileClass)
	{
		return;
	}
	AActor* Owner = MeshComp->GetOwner();
	AQVCharacter* Caster = Cast<AQVCharacter>(Owner);
	FTransform Frame = Owner && Owner->GetRootComponent() ? Owner->GetRootComponent()->GetComponentTransform() : FTransform::Identity;
	if (Caster)
	{
		// The mesh's origin stands at the caster's feet.
		Frame.SetTranslation(Frame.TransformPosition(MeshComp->GetRelativeLocation()));
	}
	const int32 Team = Caster ? Caster->GetTeamID() : 0;
	AQVCharacter* Enemy = Caster ? Caster->GetEnemyPresent() : nullptr;
	// Without an enemy this is the frame's own origin, so places meant relative to the enemy fall
	// back to the caster's.
	const FVector EnemyAt = Enemy ? RootOf(Enemy) : Frame.GetTranslation();
	const FVector Start = StartLocationTarget_ == EShootLocationTarget::Enemy ? StartLocation_ + EnemyAt : Frame.TransformPosition(StartLocation_);
	// An offset from the enemy lies on world axes and starts from Z 0: an enemy at (500, 200, 90)
	// with the offset (0, 0, 10) gives (500, 200, 10). An offset from the caster turns and scales
	// with its frame.
	const FVector Target = TargetLocationTarget_ == EShootLocationTarget::Enemy ? FVector(EnemyAt.X, EnemyAt.Y, 0.0) + TargetLocation_
																				   : Frame.TransformPosition(TargetLocation_);
	AProjectileBase* Projectile = ShootProjectile(Caster, MeshComp, ProjectileClass, Start, Target, Enemy, Team, ShootLauncherDelay_);
	// The marker is handed back by its projectile, so none is made when the shot failed.
	if (!Projectile || TargetDecalParticleTemplate_.IsNull())
	{
		return;
	}
	UParticleSystem* Template = Cast<UParticleSystem>(TargetDecalParticleTemplate_.LoadSynchronous());
	if (!Template)
	{
		return;
	}
	// The marker stands on the ground plane under the landing point, unturned; the projectile hands it
	// back to its pool when it ends.
	const FVector DecalAt(Target.X + DecalLocationOffset_.X, Target.Y + DecalLocationOffset_.Y, DecalLocationOffset_.Z);
	const FVector Scale = Owner ? DecalScale_ * Owner->GetActorScale3D() : DecalScale_;
	const FTransform MeshFrame = MeshComp->GetComponentTransform();
	UFXSystemComponent* Decal = UQVUtil::SpawnEmitterAttached(Template, MeshComp, NAME_None, MeshFrame.InverseTransformPosition(DecalAt),
		MeshFrame.GetRotation().Inverse().Rotator(), Scale, false, EAttachLocation::KeepWorldPosition, true, EPSCPoolMethod::ManualRelease, true);
	if (!Decal)
	{
		return;
	}
	Projectile->TargetDecalFx_ = Decal;
	// The marked area is a danger area until the projectile ends.
	ABattleRiskManager::AddShotRisk(Projectile, Caster, DecalAt);
}

void UAN_BeamParticle::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase*, const FAnimNotifyEventReference&)
{
	if (!MeshComp)
	{
		return;
	}
	UFXSystemComponent* Beam = SpawnParticleOnMesh(PSTemplate_, MeshComp, SocketName_, LocationOffset_, RotationOffset_, Scale_, true, true,
		ENCPoolMethod::AutoRelease, true);
	const AQVCharacter* Caster = Cast<AQVCharacter>(MeshComp->GetOwner());
	// Needs both a beam and a battle character; without an enemy the target parameter is left
	// untouched.
	if (AQVCharacter* Enemy = Beam && Caster ? Caster->GetEnemyPresent() : nullptr)
	{
		Beam->SetActorParameter(TargetActorParametorName_, Enemy);
	}
}

void UANS_TimedBeamParticleEffect::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
	const FAnimNotifyEventReference&)
{
	UFXSystemComponent* Beam = PSTemplate && MeshComp
		? SpawnParticleOnMesh(PSTemplate, MeshComp, SocketName, LocationOffset, RotationOffset, Scale_, true, !bDestroyAtEnd, ENCPoolMethod::None, true)
		: nullptr;
	if (Beam)
	{
		// The frame the beam starts from: the socket, or the mesh itself if it has no such socket.
		const FTransform Base = MeshComp->DoesSocketExist(SocketName) ? MeshComp->GetSocketTransform(SocketName) : MeshComp->GetComponentTransform();
		if (!BeamEndSocketName_.IsNone() && MeshComp->DoesSocketExist(BeamEndSocketName_))
		{
			// The end is given relative to the start: with an unturned base at (0, 0, 100) and the
			// end socket at (0, 300, 100), End is (0, 300, 0) and Dir is (0, 1, 0).
			const FVector End = MeshComp->GetSocketTransform(BeamEndSocketName_).GetRelativeTransform(Base).GetTranslation();
			// An end almost on the start is passed as it is, since it is too short to normalise.
			const FVector Dir = End.SizeSquared() <= 1e-8 ? End : End.GetSafeNormal();
			Beam->SetVectorParameter(FName(TEXT("Dir")), Dir);
			Beam->SetVectorParameter(BeamEndParametorName_, End);
		}
		Beam->SetFloatParameter(BeamWidthParametorName_, BeamWidth_);
	}
	// Called even when no beam was made, so the event does not depend on the effect.
	Received_NotifyBegin(MeshComp, Animation, TotalDuration);
}
