/*
 * Turns an effect asset and a source actor into actions on the characters around that source. Both
 * entry points work out an origin, collect the targets and hand both to a virtual hook, so the
 * concrete kinds never search for themselves. The buff kind rolls the buffs of a skill action for
 * each target. The impulse kind derives a direction, weights it by distance and passes the result
 * to the target's movement component.
 */
#include "Ashenwarden/Skill/SpecialEffectBase.h"

#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVBossCharacter.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Ashenwarden/Table/QVSkillScript.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Character/CharacterMovementComponent.h"

// ---- Base ----------------------------------------------------------------------------------------

FTransform USpecialEffectBase::GetEffectOrigin(AActor* Source)
{
	if (!Source)
	{
		return FTransform::Identity;
	}
	const USceneComponent* Root = Source->GetRootComponent();
	FTransform Origin = Root ? Root->GetComponentTransform() : FTransform::Identity;
	if (const AQVCharacter* Character = Cast<AQVCharacter>(Source))
	{
		if (const USkeletalMeshComponent* MeshComp = Character->GetMesh())
		{
			// The mesh offset is taken relative to the root, so it goes through the root's whole
			// transform, while rotation and scale stay the root's. With an unrotated, unscaled
			// root at height 190 and an offset of -90, the origin lies at height 100.
			Origin.SetTranslation(Origin.TransformPosition(MeshComp->GetRelativeLocation()));
		}
	}
	return Origin;
}

void USpecialEffectBase::Apply_Effect(AActor* Source, int32 TeamID, const FHitSkill* HitSkill)
{
	if (!Source)
	{
		return;
	}
	const FTransform Origin = GetEffectOrigin(Source);
	TArray<AQVCharacter*> Targets = GetEffectTargetList(Source, Origin, TeamID);
	OnApplyEffect(Source, Origin, HitSkill, Targets);
}

void USpecialEffectBase::Apply_EndEffect(AActor* Source, int32 TeamID, const FHitSkill* HitSkill)
{
	if (!Source)
	{
		return;
	}
	const FTransform Origin = GetEffectOrigin(Source);
	TArray<AQVCharacter*> Targets = GetEffectTargetList(Source, Origin, TeamID);
	OnApplyEndEffect(Source, Origin, HitSkill, Targets);
}

TArray<AQVCharacter*> USpecialEffectBase::GetEffectTargetList(AActor* Source, const FTransform& Origin, int32 TeamID) const
{
	TArray<AQVCharacter*> Targets;
	if (!Source)
	{
		return Targets;
	}
	int32 Team = TeamID;
	switch (TargetType_)
	{
	case ESpecialEffectTargetType::Self:
		// A source that is no character leaves the switch here and goes on to the volume search
		// with the caller's team.
		if (AQVCharacter* Character = Cast<AQVCharacter>(Source))
		{
			Targets.Add(Character);
			return Targets;
		}
		break;
	case ESpecialEffectTargetType::Enemy:
		if (const UTeamManager* Teams = UTeamManager::Get())
		{
			Team = Teams->GetEnemyTeamID(TeamID);
		}
		break;
	case ESpecialEffectTargetType::Team: break;
	case ESpecialEffectTargetType::All:
	default: Team = 0; break;
	}
	GetCharacterWorld().GetRangeInCharacters(Source->GetWorld(), HitRange_, Team, Origin, nullptr, Targets);
	return Targets;
}

// ---- Buffs ---------------------------------------------------------------------------------------

void USpecialEffect_ApplyBuff::OnApplyEffect(AActor* Source, const FTransform&, const FHitSkill* HitSkill, TArray<AQVCharacter*>& Targets)
{
	AQVCharacter* Caster = Cast<AQVCharacter>(Source);
	if (!Caster || !HitSkill)
	{
		return;
	}
	const FSkillRow* Row = HitSkill->GetSkillTable();
	if (!Row || Row->ScriptData.Num() == 0)
	{
		return;
	}
	const FSkillScriptData* Script = Row->ScriptData.Find(HitSkill->SkillActionID);
	if (!Script)
	{
		// An action without a script of its own uses entry 1: with entries 1 and 2, action 3 takes
		// the script of 1.
		Script = Row->ScriptData.Find(1);
	}
	if (!Script)
	{
		return;
	}
	TArray<FCharacterBuffInfo_Probability> Buffs = Script->CreateBuffInfoList(HitSkill->SkillLevel);
	if (Buffs.Num() == 0)
	{
		return;
	}
	FSimpleStatus Snapshot;
	// Taken once before the loops, so every buff of this application is given the same caster
	// values.
	Snapshot.SetStatus(Caster);
	for (FCharacterBuffInfo_Probability& Buff : Buffs)
	{
		for (AQVCharacter* Target : Targets)
		{
			// Tested inside the buff loop, so a target that dies between two buffs takes no more
			// of them.
			if (!Target || Target->IsDead())
			{
				continue;
			}
			const float Roll = FMath::SRand();
			// Probability is a percentage: at 30, a roll of 0.25 lands and a roll of 0.31 misses.
			if (Roll * 100.0f <= Buff.Probability)
			{
				// Each target gets its own copy, so a change made to it by the call can't reach
				// the next target.
				FCharacterBuffInfo Info = Buff.BuffInfo;
				Target->SetCharacterBuffInfo(Info, Snapshot, Caster);
			}
		}
	}
}

// ---- Impulse -------------------------------------------------------------------------------------

namespace
{
	void RemoveBosses(TArray<AQVCharacter*>& Targets)
	{
		// Every boss character (world boss and defence symbol too), not only those that count as bosses.
		Targets.RemoveAll([](const AQVCharacter* Target) { return Target && Target->IsA<AQVBossCharacter>(); });
	}

	FVector RootLocation(const AQVCharacter* Target)
	{
		const USceneComponent* Root = Target ? Target->GetRootComponent() : nullptr;
		return Root ? Root->GetComponentLocation() : FVector::ZeroVector;
	}

	FVector UnitOf(const FVector& Dir)
	{
		// A target on the origin has no direction and gets zero instead of a division by almost
		// nothing. The limit applies to the squared length, so it means a distance of 0.0001.
		return Dir.SizeSquared() < 1e-8 ? FVector::ZeroVector : Dir / Dir.Size();
	}

	// 1 at the origin, 0 at the reach (single precision).
	float Closeness(const FVector& Dir, float Reach)
	{
		// Reach must be above zero, which the callers check. With a reach of 500, a distance of
		// 125 gives 0.75, and 600 is clamped and gives 0.
		const float Ratio = float(Dir.Size()) / Reach;
		return 1.0f - FMath::Clamp(Ratio, 0.0f, 1.0f);
	}
}

FVector USpecialEffect_Impulse::Calc_ImpulseDir_Pull(FVector& OutDir, const FVector& OriginLocation, const AQVCharacter* Target)
{
	OutDir = OriginLocation - RootLocation(Target);
	return OutDir;
}

FVector USpecialEffect_Impulse::Calc_ImpulseDir_Push(FVector& OutDir, const FVector& OriginLocation, const AQVCharacter* Target)
{
	OutDir = RootLocation(Target) - OriginLocation;
	return OutDir;
}

FVector USpecialEffect_Impulse::Calc_Impulse_NoneFallOff(FVector& OutImpulse, const FVector& Dir, float) const
{
	OutImpulse = UnitOf(Dir) * double(ImpulsePower_);
	return OutImpulse;
}

FVector USpecialEffect_Impulse::Calc_Impulse_LinearFallOff(FVector& OutImpulse, const FVector& Dir, float Reach) const
{
	// With a power of 800 and a closeness of 0.75 the target gets 600. Without a usable reach the
	// full power applies.
	const float Power = Reach > 0.0f ? ImpulsePower_ * Closeness(Dir, Reach) : ImpulsePower_;
	OutImpulse = UnitOf(Dir) * double(Power);
	return OutImpulse;
}

FVector USpecialEffect_Impulse::Calc_Impulse_CurveDataFallOff(FVector& OutImpulse, const FVector& Dir, float Reach) const
{
	float Power = ImpulsePower_;
	if (Reach > 0.0f)
	{
		float F = Closeness(Dir, Reach);
		if (FallOffCurveData)
		{
			// The curve is read by closeness, not by distance: its value at 1 applies at the
			// origin, its value at 0 at the edge. The result isn't clamped, so a curve can raise
			// the power above ImpulsePower_. With no curve the fall-off stays linear.
			F = FallOffCurveData->GetFloatValue(F);
		}
		Power = ImpulsePower_ * F;
	}
	OutImpulse = UnitOf(Dir) * double(Power);
	return OutImpulse;
}

void USpecialEffect_Impulse::OnApplyEffect(AActor*, const FTransform& Origin, const FHitSkill*, TArray<AQVCharacter*>& Targets)
{
	RemoveBosses(Targets);
	// Directions are measured from the volume's own location placed in the world, so a volume set
	// ahead of the source pulls towards that spot and not towards the source.
	const FVector OriginLocation = Origin.TransformPosition(HitRange_.Location);
	const float Reach = HitRange_.GetMaxLength();
	for (AQVCharacter* Target : Targets)
	{
		if (!Target)
		{
			continue;
		}
		FVector Dir = FVector::ZeroVector;
		switch (ImpulseDirType_)
		{
		case ESpecialEffect_ImpulseDirType::Pull: Calc_ImpulseDir_Pull(Dir, OriginLocation, Target); break;
		case ESpecialEffect_ImpulseDirType::Push: Calc_ImpulseDir_Push(Dir, OriginLocation, Target); break;
		default: break;
		}
		FVector Impulse = FVector::ZeroVector;
		switch (FallOffType_)
		{
		case ESpecialEffect_ImpulseFallOffType::None: Calc_Impulse_NoneFallOff(Impulse, Dir, Reach); break;
		case ESpecialEffect_ImpulseFallOffType::Linear: Calc_Impulse_LinearFallOff(Impulse, Dir, Reach); break;
		case ESpecialEffect_ImpulseFallOffType::CurveData: Calc_Impulse_CurveDataFallOff(Impulse, Dir, Reach); break;
		default: break;
		}
		UCharacterMovementComponent* Movement = Target->GetCharacterMovement();
		if (!Movement)
		{
			continue;
		}
		// Both branches make the result independent of mass. The flag on AddImpulse asks for a
		// plain velocity change, and the force is multiplied by the mass beforehand: 300 on a mass
		// of 100 becomes 30000.
		if (ImpulseType_ == ESpecialEffect_ImpulseType::Impulse)
		{
			Movement->AddImpulse(Impulse, true);
		}
		else
		{
			Movement->AddForce(Movement->Mass > 0.0f ? Impulse * double(Movement->Mass) : Impulse);
		}
	}
}

void USpecialEffect_Impulse::OnApplyEndEffect(AActor*, const FTransform&, const FHitSkill*, TArray<AQVCharacter*>& Targets)
{
	RemoveBosses(Targets);
	for (AQVCharacter* Target : Targets)
	{
		if (UCharacterMovementComponent* Movement = Target ? Target->GetCharacterMovement() : nullptr)
		{
			// Clears the whole velocity, so walking or falling motion ends together with what the
			// effect added.
			Movement->Velocity = FVector::ZeroVector;
		}
	}
}
