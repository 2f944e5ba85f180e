/*
 * Turns a hit event into a fan of projectiles. The path runs from the hit event, which picks out
 * actions with a Shoot entry, through gathering and sizing the target list, to pairing each
 * direction with a target and launching at once or from a timer. The list of characters doubles as
 * the shot count: one entry is one projectile, so repeated entries mean repeated shots at the same
 * enemy. Every launch rewrites the one shared launch record before handing it to its projectile.
 */
#include "Ashenwarden/Skill/SkillShoot.h"

#include <algorithm>

#include "Ashenwarden/Battle/ProjectileManager.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Ashenwarden/Table/QVSkillScript.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Engine/Framework/World.h"

DEFINE_LOG_CATEGORY_STATIC(LogSkillShoot, Log, All);

namespace
{
	const FSkillScript_HitData* FirstEntry(const FSkillScriptData& Script, ESkillScriptType Type)
	{
		for (const FSkillScript_HitData& Entry : Script.HitDataList)
		{
			if (Entry.SkillType == Type)
			{
				return &Entry;
			}
		}
		return nullptr;
	}

	FVector RootLocationOf(const AActor* Actor) { return Actor && Actor->GetRootComponent() ? Actor->GetActorLocation() : FVector::ZeroVector; }
}

void USkillShoot::SetSkillData(AQVCharacter* Owner, int32 RowID)
{
	Super::SetSkillData(Owner, RowID);
	if (UProjectileManager* Manager = UProjectileManager::Get())
	{
		Manager->AddNewProjectile(ProjectileClass_.Get());
	}
	if (Owner)
	{
		// The team is read once here and used for both the enemy search and the launches, so a
		// skill has to be bound before it shoots.
		TeamID_ = Owner->GetTeamID();
		if (AQVPlayerCharacter* Player = Cast<AQVPlayerCharacter>(Owner))
		{
			Player->AttributeTrail_FxTemplate = AttributeTrailTemplate;
			Player->Attribute_FxTemplate = AttributePSTemplate;
		}
	}
}

void USkillShoot::BeginDestroy()
{
	if (AttributeTrailTemplate)
	{
		if (AQVPlayerCharacter* Player = Cast<AQVPlayerCharacter>(SkillOwner_); Player && IsValid(Player))
		{
			// Clears a template only while it is still this skill's, so that one set since by
			// another skill survives.
			if (Player->AttributeTrail_FxTemplate == AttributeTrailTemplate)
			{
				Player->AttributeTrail_FxTemplate = nullptr;
			}
			if (Player->Attribute_FxTemplate == AttributePSTemplate)
			{
				Player->Attribute_FxTemplate = nullptr;
			}
		}
	}
	Super::BeginDestroy();
}

bool USkillShoot::IsShootAction(int32 ActionID) const
{
	const FSkillRow* Row = GetSkillRow();
	const FSkillScriptData* Script = Row ? Row->ScriptData.Find(ActionID) : nullptr;
	return Script && FirstEntry(*Script, ESkillScriptType::Shoot);
}

void USkillShoot::OnHitEvent(int32 actionID, int32 skillAwakenLv, int32 skillLv, AQVCharacter* skillOwner, float hitInterval, FVector locationOffset,
	FVector sweepOffset)
{
	if (IsShootAction(actionID))
	{
		// Replaces the base hit entirely; the interval and both offsets are not used for a shot.
		OnShootEvent(actionID, skillAwakenLv, skillLv, skillOwner);
		return;
	}
	Super::OnHitEvent(actionID, skillAwakenLv, skillLv, skillOwner, hitInterval, locationOffset, sweepOffset);
}

void USkillShoot::OnShootEvent(int32 ActionID, int32 AwakenLv, int32 SkillLv, AQVCharacter* Owner)
{
	// Only the shape's Radius matters here, as the search range for enemies around the owner.
	const FHitCollision* MappedShape = HitRange_Map.Find(ActionID);
	const FHitCollision Shape = MappedShape ? *MappedShape : DefaultHitRange;
	const FHitFx* MappedFx = HitFx_Map.Find(ActionID);
	// The fan and the launches start from the skill's own owner: without one there is nothing to
	// shoot from.
	if (!Owner || !SkillOwner_)
	{
		return;
	}
	FHitParam Hit;
	Hit.Fx = MappedFx ? *MappedFx : DefaultHitFx;
	Hit.SkillData.SkillID = SkillID;
	Hit.SkillData.AwakenLevel = AwakenLv;
	Hit.SkillData.SkillLevel = SkillLv;
	Hit.SkillData.SkillActionID = ActionID;
	Hit.SkillData.ParentSkillData = GetParentSkillData();
	Hit.SkillData.GetSkillTable();

	const UTeamManager* Teams = UTeamManager::Get();
	const int32 EnemyTeam = Teams ? Teams->GetEnemyTeamID(TeamID_) : 99;
	const FTransform Placement = Owner->GetRootComponent() ? Owner->GetRootComponent()->GetComponentTransform() : FTransform::Identity;
	TArray<AQVCharacter*> Candidates;
	if (UWorld* World = Owner->GetWorld())
	{
		GetCharacterWorld().GetRangeInCharacters(World, Shape.Radius, EnemyTeam, Placement, Candidates);
	}
	if (Candidates.Num() == 0)
	{
		return;
	}
	// Farthest living candidate first, dead ones last.
	const FVector Centre = RootLocationOf(Owner);
	// The order decides who is dropped when there are fewer shots than enemies: with enemies at
	// 300, 500 and 800 and 2 shots, those at 800 and 500 stay. Distance ignores height.
	std::sort(Candidates.begin(), Candidates.end(), [&Centre](const AQVCharacter* A, const AQVCharacter* B) {
		// Testing A first makes two dead candidates compare as equal, which keeps the strict
		// ordering std::sort requires.
		if (A->IsDead())
		{
			return false;
		}
		if (B->IsDead())
		{
			return true;
		}
		return float(FVector::DistSquared2D(A->GetActorLocation(), Centre)) > float(FVector::DistSquared2D(B->GetActorLocation(), Centre));
	});

	int32 Shots = 0;
	int32 Group = 0;
	float Interval = 0.0f;
	if (const FSkillRow* Row = GetSkillRow())
	{
		if (const FSkillScriptData* Script = Row->ScriptData.Find(ActionID))
		{
			if (const FSkillScript_HitData* Entry = FirstEntry(*Script, ESkillScriptType::Shoot))
			{
				// Script values are cut to whole numbers. A result below 1 leaves the list alone,
				// giving one shot per enemy found.
				Shots = int32(UQVSkillScript::GetHitDataValue(*Entry, SkillLv));
			}
			if (const FSkillScript_HitData* Entry = FirstEntry(*Script, ESkillScriptType::ShootGroup))
			{
				Group = int32(UQVSkillScript::GetHitDataValue(*Entry, SkillLv));
			}
			if (const FSkillScript_HitData* Entry = FirstEntry(*Script, ESkillScriptType::ShootInterval))
			{
				Interval = UQVSkillScript::GetHitDataValue(*Entry, SkillLv);
			}
		}
	}
	const int32 Found = Candidates.Num();
	if (Shots >= 1 && Shots < Found)
	{
		Candidates.SetNum(Shots);
	}
	else if (Shots > Found)
	{
		int32 Appended = 0;
		// Targets are repeated in whole rounds, so each enemy found gets the same number of shots:
		// 3 found and 7 shots add two rounds, making 9 entries. The inner loop stops at Found and
		// so copies only the original entries.
		while (Appended < Shots - Found)
		{
			for (int32 Index = 0; Index < Found; ++Index)
			{
				Candidates.Add(Candidates[Index]);
			}
			Appended += Found;
		}
	}
	CreateShootData(Candidates, Hit, Interval, Group);
}

void USkillShoot::CreateShootData(TArray<AQVCharacter*>& Targets, FHitParam& HitParam, float ShootInterval, int32 ShootGroup)
{
	const int32 Count = Targets.Num();
	if (!SkillOwner_ || Count < 1)
	{
		return;
	}
	const FVector Base = RootLocationOf(SkillOwner_);
	FVector Dir = SkillOwner_->GetRootComponent() ? SkillOwner_->GetActorForwardVector() : FVector(1.0, 0.0, 0.0);
	// This is the number of volleys, not the shots in one: 6 shots with a group of 2 give 3. At 0
	// or below, each shot becomes its own volley.
	const int32 PerGroup = ShootGroup >= 1 ? Count / ShootGroup : ShootGroup;
	const float Step = 360.0f / float(Count);
	const FVector Up(0.0, 0.0, 1.0);
	if (Count > 1)
	{
		// Starts half a step off the owner's forward so the fan lies evenly about it: 4 shots fly
		// at 45, 135, 225 and 315 degrees, while a single shot goes straight ahead.
		Dir = Dir.RotateAngleAxis(double(Step * 0.5f), Up);
	}
	const AProjectileBase* Defaults = ProjectileClass_.GetDefaultObject();
	// Projectiles that pass through keep flying along the fan direction instead of ending their
	// aim on the target.
	const bool bPassThrough =
		Defaults && (Defaults->ProjectileType_ == EProjectileType::Through || Defaults->ProjectileType_ == EProjectileType::Through_Interval);
	UWorld* World = GetWorld();

	// Count is fixed before the loop because Targets shrinks as shots are paired off.
	for (int32 Index = 0; Index < Count; ++Index)
	{
		int32 Chosen = INDEX_NONE;
		double Best = 0.0;
		for (int32 Each = 0; Each < Targets.Num(); ++Each)
		{
			const FVector To = RootLocationOf(Targets[Each]) - Base;
			// A target standing on the owner has no direction and cannot be normalised, so it is
			// never chosen. A direction left without a target launches nothing.
			if (To.SizeSquared() <= 1e-8)
			{
				continue;
			}
			const double Dot = FVector::DotProduct(To / To.Size(), Dir);
			// Both vectors are unit length, so the largest dot product is the smallest angle. The
			// first candidate is taken even when its dot is negative, so a target behind the
			// direction still gets a shot.
			if (Chosen == INDEX_NONE || Dot > Best)
			{
				Chosen = Each;
				Best = Dot;
			}
		}
		FVector Start = Base + Dir * double(ProjectileSpace_);
		FVector Aim = Start + Dir * double(AimAheadDistance);
		if (Chosen != INDEX_NONE)
		{
			AQVCharacter* Target = Targets[Chosen];
			if (!IsHomingShoot_ && !bPassThrough)
			{
				Aim = RootLocationOf(Target);
			}
			// Uses up one entry, so a repeated enemy stays available for its other shots. The swap
			// changes the order, which the search does not depend on.
			Targets.RemoveAtSwap(Chosen);
			// Applied after Aim was computed, so the offset moves the launch point without moving
			// the point aimed at.
			Start += StartLocationOffset_;
			UClass* Class = ProjectileClass_.Get();
			// With 6 shots in 3 volleys the indexes give 0, 1, 2, 0, 1, 2, so opposite shots of
			// the fan leave together. At an interval of 0.2 s they leave at 0, 0.2 and 0.4 s.
			const int32 Volley = ShootInterval > 0.0f ? (PerGroup < 1 ? Index : Index % PerGroup) : 0;
			if (Volley == 0 || !World)
			{
				ShootProjectile(Class, Start, Aim, FProveCharacter(Target), TeamID_, ShootDelay_, HitParam);
			}
			else
			{
				FTimerHandle Handle;
				// The handle is not kept, as StopSkill clears timers by object.
				World->GetTimerManager().SetTimer(Handle,
					FTimerDelegate::CreateUObject(this, &USkillShoot::ShootProjectile, Class, Start, Aim, FProveCharacter(Target), TeamID_, ShootDelay_,
						HitParam),
					ShootInterval * float(Volley), false);
			}
		}
		Dir = Dir.RotateAngleAxis(double(Step), Up);
	}
}

void USkillShoot::ShootProjectile(UClass* projectileClass, FVector startPos, FVector targetPos, FProveCharacter shootTarget, int32 teamID,
	float shootDelay, FHitParam hitParam)
{
	AQVCharacter* Owner = SkillOwner_;
	FVector Scale = ProjectileScale_;
	if (Owner)
	{
		Scale = Scale * Owner->GetActorScale3D();
	}
	const FVector ToTarget = targetPos - startPos;
	// Start and aim can coincide, and dividing by a zero length would spoil the rotation.
	const FRotator Rotation = ToTarget.Size() < 1e-4 ? FVector::ZeroVector.Rotation() : (ToTarget / ToTarget.Size()).Rotation();
	const FTransform Transform(Rotation, startPos, Scale);
	UProjectileManager* Manager = UProjectileManager::Get();
	if (!Owner || !Manager)
	{
		return;
	}
	AProjectileBase* Projectile = Manager->SpawnProjectile(projectileClass, Owner, Transform);
	if (!Projectile)
	{
		return;
	}
	Projectile->TestPlay_ = false;
	AQVCharacter* Enemy = shootTarget.Get();
	if (Enemy && Enemy->IsDead())
	{
		Enemy = nullptr;
	}
	// The target may have died or gone while a volley waited. A shot that was given one then looks
	// for another enemy from the point it was aimed at.
	if (!Enemy && shootTarget.CharacterObj)
	{
		if (UTeamManager* Teams = UTeamManager::Get())
		{
			Enemy = Teams->FindHighestPriorityEnemy(TeamID_, targetPos);
		}
	}
	ProjectileData_.HomingTarget = IsHomingShoot_ ? Enemy : nullptr;
	ProjectileData_.ShootTarget = IsTargetingShoot_ ? Enemy : nullptr;
	// Stays at the original aim point even when the enemy was replaced; the new one reaches the
	// projectile only through the homing or shoot target.
	ProjectileData_.TargetLocation = targetPos;
	ProjectileData_.TeamID = teamID;
	ProjectileData_.ShootDelay = shootDelay;
	Projectile->bCreateHitUID = bCreateHitUID;
	Projectile->InitProjectile(Transform, ProjectileData_, hitParam);
}
