/*
 * Spawns a gimmick actor at an animation event and hands it the hit data it works with. The spawn
 * frame starts as the owner's root; for a hero with an active skill it can move to the best
 * target, and only then are the skill figures filled in. Characters spawn through the projectile
 * manager, other owners directly in the world, and both ways end in InitSetting.
 */
#include "Ashenwarden/Character/Notifies/QVGimmickNotifies.h"

#include "Ashenwarden/Battle/ProjectileManager.h"
#include "Ashenwarden/Character/QVCombatUtil.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Ashenwarden/Skill/SkillBase.h"
#include "Ashenwarden/Table/QVSkillScript.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Engine/Character/SkeletalMeshComponent.h"
#include "Engine/Framework/World.h"

namespace
{
	// The rotation whose X axis is Direction: world Z as the up reference, or world X when the
	// direction is within about 0.8 degrees of vertical.
	FQuat FacingAlong(const FVector& Direction)
	{
		// Two points at the same place give a zero vector here, and so the identity rotation.
		const FVector X = Direction.GetSafeNormal();
		if (X.IsZero())
		{
			return FQuat::Identity;
		}
		if (FMath::Abs(X.Z) < 1.0 - double(KINDA_SMALL_NUMBER))
		{
			// With world Z as up there is no roll.
			return X.Rotation().Quaternion();
		}
		// World X as up: the frame's Z axis points along +X.
		return (X.Z > 0.0 ? FRotator(90.0, 180.0, 0.0) : FRotator(-90.0, 0.0, 0.0)).Quaternion();
	}
}

void UAN_SpawnGimmick::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference)
{
	Super::Notify(MeshComp, Animation, EventReference);
	GimmickSpawn(MeshComp);
}

AGimmickBase* UAN_SpawnGimmick::GimmickSpawn(USkeletalMeshComponent* MeshComp)
{
	UClass* Class = GimmickClass_.Get();
	if (!MeshComp || !Class || !Class->IsChildOf(AGimmickBase::StaticClass()))
	{
		return nullptr;
	}
	AActor* Owner = MeshComp->GetOwner();
	AQVCharacter* Caster = Cast<AQVCharacter>(Owner);
	FHitParam Hit;
	const USceneComponent* Root = Owner ? Owner->GetRootComponent() : nullptr;
	FQuat FrameRotation = Root ? Root->GetComponentTransform().GetRotation() : FQuat::Identity;
	FVector FrameOrigin = Root ? Root->GetComponentLocation() : FVector::ZeroVector;

	AQVPlayerCharacter* Player = Cast<AQVPlayerCharacter>(Owner);
	if (USkillBase* Skill = Player ? Player->ActiveSKillObject : nullptr)
	{
		// CreateHitData works on this same Hit, so the skill's figures go in first.
		Hit.SkillData.bUpdateLock = false;
		Hit.SkillData.SkillID = Skill->SkillID;
		Hit.SkillData.AwakenLevel = Skill->SkillAwakenLevel;
		Hit.SkillData.SkillLevel = Player->GetSkillLevel(Skill->SkillID);
		Hit.SkillData.SkillActionID = SkillActionID_;
		UQVSkillScript::CreateHitData(Hit, Player);
		if (IsTargetingSpawn)
		{
			const FHitCollision Shape = Skill->GetHitCollision(SkillActionID_);
			const FSkillRow* Row = Hit.SkillData.GetSkillTable();
			TArray<AQVCharacter*> Candidates;
			// Without a target the caster's frame stays. With one, X points from player to target,
			// so a positive X offset lands behind the target: player at the origin, target at (0,
			// 300, 0) and offset (50, 0, 0) give (0, 350, 0).
			if (AQVCharacter* Target = UQVCombatUtil::GetBestHitTarget(Shape, false, Player, Row, Candidates, 8))
			{
				FrameOrigin = UQVCombatUtil::GetRootLocation(Target);
				FrameRotation = FacingAlong(FrameOrigin - UQVCombatUtil::GetRootLocation(Player));
			}
		}
	}
	// A skill hit spawns only when its row holds the action's script.
	if (Hit.SkillData.SkillID >= 1)
	{
		// Only a row that was found and lacks the action stops the spawn; a missing row lets it go
		// on.
		if (const FSkillRow* Row = Hit.SkillData.GetSkillTable(); Row && !Row->ScriptData.Contains(Hit.SkillData.SkillActionID))
		{
			return nullptr;
		}
	}
	// The offset turns with the frame but is not multiplied by SpawnScale_. SpawnRot_ applies
	// first, within the frame.
	const FVector Location = FrameOrigin + FrameRotation.RotateVector(SpawnLocation_);
	const FTransform Transform(FrameRotation * SpawnRot_, Location, SpawnScale_);

	AGimmickBase* Gimmick = nullptr;
	if (Caster)
	{
		Hit.AttackerStatus.SetStatus(Caster);
		UProjectileManager* Manager = UProjectileManager::Get();
		Gimmick = Manager ? Cast<AGimmickBase>(Manager->SpawnGimmick(Class, Caster, Transform)) : nullptr;
	}
	else if (UWorld* World = MeshComp->GetWorld())
	{
		// This call takes only location and rotation, so scale, life span and owner are set on the
		// actor afterwards.
		const FRotator Rotation = Transform.Rotator();
		Gimmick = Cast<AGimmickBase>(World->SpawnActor(Class, &Location, &Rotation, FActorSpawnParameters()));
		if (Gimmick)
		{
			Gimmick->SetActorScale3D(SpawnScale_);
			Gimmick->SetLifeSpanPool(Gimmick->LifeSpanPool);
			Gimmick->SetOwner(Owner);
		}
	}
	if (!Gimmick)
	{
		return nullptr;
	}
	FGimmickData Data;
	Data.pOwner = Owner;
	// Comes last because Hit is complete only now, with the attacker's status in it when the owner
	// is a character.
	Gimmick->InitSetting(Data, Hit);
	return Gimmick;
}
