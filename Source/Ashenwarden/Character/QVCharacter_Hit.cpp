// Hits and damage of AQVCharacter: the attacker's hit notifies (one target, a range, delayed), the
// victim's hit (rolls, defence factors, crowd control, buffs, damage, floating text, hit colour) and
// the hook chain the kinds and the buff component use.
#include "Ashenwarden/Character/QVCharacter.h"

#include "Ashenwarden/Character/CharacterBuffSystemComponent.h"
#include "Ashenwarden/Character/CharacterMesEffectComponent.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Ashenwarden/Character/QVCombatUtil.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Core/QVGameUtil.h"
#include "Ashenwarden/Core/QVMathUtil.h"
#include "Ashenwarden/Manager/OptionManager.h"
#include "Ashenwarden/Table/BattleDataTableRows_Stage.h"
#include "Ashenwarden/Table/CharactersTable.h"
#include "Ashenwarden/Table/QVSkillScript.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Framework/MaterialInterface.h"
#include "Engine/Framework/World.h"
#include "Engine/Platform/EngineEventLog.h"

#include <cmath>

namespace
{
	// Without a world the time reads as 0, so callers need no null check of their own.
	float WorldNow(const AActor* Actor)
	{
		const UWorld* World = Actor->GetWorld();
		return World ? float(World->GetTimeSeconds()) : 0.0f;
	}

	FTransform ActorTransform(const AActor* Actor)
	{
		const USceneComponent* Root = Actor ? Actor->GetRootComponent() : nullptr;
		return Root ? Root->GetComponentTransform() : FTransform::Identity;
	}

	// A chance of 0.99 or more counts as certain and draws no random number; lower chances go to a
	// Bernoulli draw.
	bool Roll(double Chance)
	{
		return float(Chance) >= 0.99f || UQVMathUtil::BernoulliDistribution(float(Chance));
	}

	// Turns defence minus penetration into a damage multiplier that nears its limit without
	// reaching it. 15000 defence against 5000 penetration leaves X = 10000, so 1 - 10000/20000 =
	// 0.5, times DefenceAdd. Swapped round, X = -10000 gives 1.5 times PenetrationBonus. An exact
	// tie returns 1.0 and uses neither bonus.
	double DefenceFactor(int64 Defence, int64 Penetration, double PenetrationBonus, double DefenceAdd)
	{
		const int64 X = Defence - Penetration;
		if (X == 0)
		{
			return 1.0;
		}
		if (X < 0)
		{
			const double N = double(-X);
			return (1.0 + N / (N + 10000.0)) * PenetrationBonus;
		}
		const double P = double(X);
		return (1.0 - P / (P + 10000.0)) * DefenceAdd;
	}

	// S-shaped ease that maps 0 to 0, 0.5 to 0.5 and 1 to 1, flat at both ends and steep in the
	// middle. GetMinMaxDamage passes values from about -0.2 to 1.2; the square makes them bend
	// back, so 1.2 gives the same result as 0.8, about 0.96. The Max calls keep the root real for
	// inputs further out.
	float CircularEase(float X)
	{
		if (X < 0.5f)
		{
			const float Inner = 1.0f - (2.0f * X) * (2.0f * X);
			return 0.5f * (1.0f - std::sqrt(FMath::Max(Inner, 0.0f)));
		}
		const float Inner = 1.0f - (2.0f * X - 2.0f) * (2.0f * X - 2.0f);
		return 0.5f * (1.0f + std::sqrt(FMath::Max(Inner, 0.0f)));
	}

	// The point of a character's capsule that faces a location.
	FVector CapsulePointFacing(const AQVCharacter* Target, const FVector& From)
	{
		const FVector Location = Target->GetActorLocation();
		const UCapsuleComponent* Capsule = Target->GetCapsuleComponent();
		const float Radius = Capsule ? Capsule->GetScaledCapsuleRadius() : 0.0f;
		// If From is the target's own location the safe normal is zero, and the result is the
		// capsule centre instead of a NaN.
		return Location + (From - Location).GetSafeNormal() * double(Radius);
	}

	// A null name leaves that parameter untouched, which lets the fade change the scale while the
	// colour stays. Slots whose material is not a dynamic instance are skipped, so shared
	// materials are not altered.
	void SetMeshParameters(USkeletalMeshComponent* Mesh, const FName* ScalarName, float Scalar, const FName* VectorName,
		const FLinearColor& Color)
	{
		if (!Mesh)
		{
			return;
		}
		for (int32 Index = 0; Index < Mesh->GetNumMaterials(); ++Index)
		{
			if (UMaterialInstanceDynamic* Material = Cast<UMaterialInstanceDynamic>(Mesh->GetMaterial(Index)))
			{
				if (ScalarName)
				{
					Material->SetScalarParameterValue(*ScalarName, Scalar);
				}
				if (VectorName)
				{
					Material->SetVectorParameterValue(*VectorName, Color);
				}
			}
		}
	}

	const FName HitColorScaleName(TEXT("HitColorScale"));
	const FName HitColorName(TEXT("HitColor"));
}

// ---- Attacker: notifies -------------------------------------------------------------------------

float AQVCharacter::Calc_NextAttackTime() const
{
	// This is a point in world time, not an interval: at 12.0 s with an attack time of 1.5 the
	// result is 13.5.
	return WorldNow(this) + (CharacterStatus ? CharacterStatus->GetAttackTime() : 0.0f);
}

// Strikes one target. A skill uses the remembered SkillTarget_ or searches for one and remembers
// it; a basic attack uses EnemyPresent_ and must also be within reach. HitParam is the caller's
// object and is filled in here, so the caller sees the impulse, location and status afterwards.
void AQVCharacter::AN_HitTarget(FHitParam& HitParam, const FImpulseData& Impulse)
{
	// Cleared before any early return, so a strike that finds nobody leaves an empty list and not
	// the previous victims.
	Cach_HitTargets.Reset();
	AQVCharacter* Target = nullptr;
	if (SkillID_ != 0)
	{
		Target = SkillTarget_.Get();
		if (!Target)
		{
			Target = FindSkillTarget(SkillID_, true, true);
			SkillTarget_ = Target;
		}
		if (!Target)
		{
			return;
		}
	}
	else
	{
		Target = EnemyPresent_.Get();
		if (!Target)
		{
			return;
		}
		// Reach is measured on the ground plane from body edge to body edge. With an attack range
		// of 150 and radii of 40 and 60, centres may be up to 250 apart; height difference is
		// ignored.
		const float Reach = (CharacterStatus ? CharacterStatus->GetAttackRange() : 0.0f) + GetEffectiveRadius() + Target->GetEffectiveRadius();
		if (FVector::Dist2D(GetActorLocation(), Target->GetActorLocation()) > Reach)
		{
			return;
		}
	}
	if (!Target->IsSpawned() || Target->IsDead())
	{
		return;
	}
	HitParam.ImpulsVector = Impulse.UseImpulse ? UQVCombatUtil::GetImpulseVector(Impulse, GetActorLocation(), Target) : FVector::ZeroVector;
	HitParam.Location = CapsulePointFacing(Target, GetActorLocation());
	if (HitParam.SkillData.SkillID != 0)
	{
		UQVSkillScript::CreateHitData(HitParam, this);
	}
	// Must come before PrevAttack and PostAttack, which compare the target's team with
	// AttackerStatus.TeamID.
	HitParam.AttackerStatus.SetStatus(this);

	const int32 TargetTeam = Target->GetTeamID();
	PrevAttack(HitParam, TargetTeam);
	// Hit takes HitParam by value. What PrevAttack changed reaches the victim, but what the
	// victim's hooks change does not come back to PostAttack.
	const QVUnitInt Result = Target->Hit(this, nullptr, HitParam, QVUnitInt());
	Cach_HitTargets.Add(Target);
	PostAttack(HitParam, Result, 1, TargetTeam);
}

// Strikes everyone inside Shape. The target found first supplies the team to search, so without a
// target nothing is struck, even for a SELF skill. A basic attack, or a skill with no table row,
// keeps the kind TARGET.
void AQVCharacter::AN_HitRange(FHitParam& HitParam, const FHitCollision& Shape, FImpulseData& Impulse, FTransform* Origin)
{
	Cach_HitTargets.Reset();
	SkillID_ = HitParam.SkillData.SkillID;
	AQVCharacter* Target = nullptr;
	ESkillTarget Kind = ESkillTarget::TARGET;
	if (SkillID_ != 0)
	{
		Target = SkillTarget_.Get();
		if (!Target)
		{
			Target = FindSkillTarget(SkillID_, true, true);
			SkillTarget_ = Target;
		}
		if (const FSkillRow* Row = HitParam.SkillData.GetSkillTable())
		{
			Kind = Row->SkillTarget;
		}
	}
	else
	{
		Target = EnemyPresent_.Get();
	}
	if (!Target)
	{
		return;
	}
	const int32 Team = Target->GetTeamID();
	// A delayed strike passes the transform saved when it was scheduled; a null Origin uses where
	// the attacker stands now.
	FTransform Frame = Origin ? *Origin : ActorTransform(this);
	if (const USkeletalMeshComponent* MeshComp = GetMesh())
	{
		// The mesh's offset lies in the actor's frame: a scaled boss's mesh sits scale times lower
		// than its own offset says, and the blow with it (unscaled it floated above the hero).
		Frame.SetTranslation(Frame.GetTranslation() + ActorTransform(this).TransformVector(MeshComp->GetRelativeLocation()));
	}

	TArray<AQVCharacter*> Candidates;
	switch (Kind)
	{
	case ESkillTarget::TARGET: GetCharacterWorld().GetRangeInCharacters(GetWorld(), Shape, Team, Frame, this, Candidates); break;
	case ESkillTarget::TEAM: GetCharacterWorld().GetRangeInCharacters(GetWorld(), Shape, Team, Frame, nullptr, Candidates); break;
	case ESkillTarget::SELF: Candidates.Add(this); break;
	// Any other target kind ends the strike before hit data is built or a hook runs.
	default: return;
	}
	if (Candidates.Num() == 0)
	{
		return;
	}
	if (HitParam.SkillData.SkillID != 0)
	{
		UQVSkillScript::CreateHitData(HitParam, this);
	}
	HitParam.AttackerStatus.SetStatus(this);
	// Shape.Location is local to Frame; this world position serves both as the source of the
	// impulse and as the point that detailed hit locations face.
	const FVector Centre = Frame.TransformPosition(Shape.Location);

	// Zero or a negative number means no limit. With 8 candidates and a limit of 3, the list is
	// mixed and cut, so chance decides which 3 are struck.
	const int32 Limit = HitParam.HitData.RangeHitTargetNum;
	if (Limit > 0 && Candidates.Num() > Limit)
	{
		const int32 N = Candidates.Num();
		for (int32 I = 0; I < N; ++I)
		{
			// FRand may return exactly 1.0, which for N = 5 would give index 5; the Min holds it
			// at 4.
			Candidates.Swap(I, FMath::Min(int32(FMath::FRand() * float(N)), N - 1));
		}
		Candidates.SetNum(Limit);
	}

	// Runs once before the loop, so its changes to HitParam apply to every victim of this strike.
	PrevAttack(HitParam, Team);
	QVUnitInt Total;
	// Collected locally and moved into Cach_HitTargets after the loop, so another strike started
	// from a hook cannot reset the list while it is being built.
	TArray<TWeakObjectPtr<AQVCharacter>> Hits;
	for (AQVCharacter* Candidate : Candidates)
	{
		// The same HitParam is rewritten for each candidate. That works because Hit receives a
		// copy, so one victim's values do not leak into the next one's hit.
		HitParam.Location = HitParam.Fx.bUseDetailPostion ? CapsulePointFacing(Candidate, Centre) : Candidate->GetActorLocation();
		HitParam.ImpulsVector = Impulse.UseImpulse ? UQVCombatUtil::GetImpulseVector(Impulse, Centre, Candidate) : FVector::ZeroVector;
		Hits.Add(Candidate);
		Total += Candidate->Hit(this, nullptr, HitParam, QVUnitInt());
	}
	Cach_HitTargets = MoveTemp(Hits);
	// Called once for the whole strike, with the summed damage and the number of candidates,
	// including those that dodged or took nothing.
	PostAttack(HitParam, Total, Candidates.Num(), Team);
}

// Without a positive delay or without a world, the strike lands at once on the caller's own
// HitParam; a delayed one works on copies, so the caller sees none of its changes.
void AQVCharacter::AN_HitRange_Interval(FHitParam& HitParam, const FHitCollision& Shape, FImpulseData& Impulse, float Delay)
{
	UWorld* World = GetWorld();
	if (Delay > 0.0f && World)
	{
		FTimerHandle Handle;
		// The timer stores HitParam, Shape, Impulse and the attacker's transform by value, so the
		// blow lands where it was started even if the attacker walks on. The cast picks the
		// overload, since Apply_HitRange has two. CreateUObject binds weakly, so the call does not
		// run once this character is gone.
		World->GetTimerManager().SetTimer(Handle,
			FTimerDelegate::CreateUObject(this, static_cast<void (AQVCharacter::*)(FHitParam, FHitCollision, FImpulseData, FTransform)>(&AQVCharacter::Apply_HitRange), HitParam, Shape, Impulse, ActorTransform(this)), Delay, false);
		return;
	}
	AN_HitRange(HitParam, Shape, Impulse, nullptr);
}

void AQVCharacter::Apply_HitRange(FHitParam HitParam, FHitCollision Shape, FImpulseData Impulse, FTransform Origin)
{
	// The attacker may have been despawned during the delay. Death alone does not cancel the
	// strike here.
	if (!IsSpawned())
	{
		return;
	}
	AN_HitRange(HitParam, Shape, Impulse, &Origin);
}

// ---- Hook chain ---------------------------------------------------------------------------------

void AQVCharacter::ClearHitIDList()
{
	// After this PrevAttack accepts hit IDs it has already seen, so their start hooks can run
	// again.
	AttackHitIDs_.Reset();
}

// Runs the attacker's start hooks once per HitUID. If a skill strikes three times with ID 7, only
// the first strike gets through until ClearHitIDList is called. ID 0 and strikes on the attacker's
// own team never run the hooks.
void AQVCharacter::PrevAttack(FHitParam& HitParam, int32 TargetTeam)
{
	if (HitParam.HitUID == 0 || AttackHitIDs_.Contains(HitParam.HitUID) || TargetTeam == HitParam.AttackerStatus.TeamID ||
		!bPrevHitCheck_Flag)
	{
		return;
	}
	// Guards against re-entry: a hook that launches another attack comes back here, finds the flag
	// down and returns without recording its ID. The flag must go up again after the hooks, or no
	// later attack would run them.
	bPrevHitCheck_Flag = false;
	AttackHitIDs_.Add(HitParam.HitUID);
	OnStart_Skill_AdditionalEffect(HitParam);
	OnPrevAttack(HitParam);
	bPrevHitCheck_Flag = true;
}

// Unlike PrevAttack this has no memory of the ID, so it runs for each victim of a range strike. A
// null Victim counts as not being on the attacker's team.
void AQVCharacter::Prev_InstanceAttack(FHitParam& HitParam, AQVCharacter* Victim)
{
	if (HitParam.HitUID != 0 && (!Victim || Victim->GetTeamID() != HitParam.AttackerStatus.TeamID))
	{
		OnPrev_InstanceAttack(HitParam, Victim);
	}
}

void AQVCharacter::Post_InstanceAttack(FDamageParam& DamageParam, AQVCharacter* Victim)
{
	if (DamageParam.HitUID != 0 && (!Victim || Victim->GetTeamID() != DamageParam.AttackerStatus.TeamID))
	{
		OnPost_InstanceAttack(DamageParam, Victim);
	}
}

// Closes what PrevAttack opened, in reverse order: attack hook first, then the skill's additional
// effect. It does not look at AttackHitIDs_, so several strikes with one HitUID each run it, while
// the start hooks ran once.
void AQVCharacter::PostAttack(FHitParam& HitParam, QVUnitInt Total, int32 Count, int32 TargetTeam)
{
	if (HitParam.HitUID != 0 && TargetTeam != HitParam.AttackerStatus.TeamID)
	{
		OnPostAttack(HitParam, Total, Count);
		OnEnd_Skill_AdditionalEffect(HitParam);
	}
}

// Last chance to change the hit before it lands. The hooks receive DamageParam by reference and
// may turn it into a dodge, which is why Hit tests bDoge again after this call.
void AQVCharacter::PrevHit(FHitParam& HitParam, FDamageParam& DamageParam)
{
	if (HitParam.HitUID == 0 || HitParam.AttackerStatus.TeamID == GetTeamID())
	{
		return;
	}
	OnPrevHit(HitParam, DamageParam);
	if (BuffComponent)
	{
		BuffComponent->PrevHit(HitParam, DamageParam.AddDamageRate, DamageParam.bDoge, DamageParam.bBlocking);
	}
}

// Called by Hit after the damage is dealt, so the victim may already be dead here.
void AQVCharacter::PostHit(FDamageParam& DamageParam)
{
	if (DamageParam.HitUID == 0 || DamageParam.AttackerStatus.TeamID == GetTeamID())
	{
		return;
	}
	if (BuffComponent)
	{
		BuffComponent->PostHit(DamageParam.AttackerStatus.TeamID, DamageParam.Attacker);
	}
}

// ---- Victim: the hit ----------------------------------------------------------------------------

void AQVCharacter::Interval_Hit(float Delay, AQVCharacter* Attacker, AActor* Causer, FHitParam HitParam, const QVUnitInt& Base)
{
	UWorld* World = GetWorld();
	if (!World)
	{
		return;
	}
	// A delay too short for a timer lands the hit at once, as the delayed range hit does.
	if (Delay <= 0.01f)
	{
		Hit(Attacker, Causer, HitParam, Base);
		return;
	}
	// HitParam and Base are copied, so the attacker's status counts as it was at launch. The
	// causer is held weakly and arrives as null if it was destroyed in the meantime.
	FTimerHandle Handle;
	World->GetTimerManager().SetTimer(Handle,
		FTimerDelegate::CreateUObject(this, &AQVCharacter::Apply_Interval_Hit, FProveCharacter(Attacker), TWeakObjectPtr<AActor>(Causer),
			HitParam, Base),
		Delay, false);
}

void AQVCharacter::Apply_Interval_Hit(FProveCharacter Attacker, TWeakObjectPtr<AActor> Causer, FHitParam HitParam, QVUnitInt Base)
{
	// A victim that died or was despawned during the delay drops the whole hit, buffs included.
	if (IsDead() || !IsSpawned())
	{
		return;
	}
	Hit(Attacker.Get(), Causer.Get(), HitParam, Base);
}

// The order matters: rolls and defence factors first, then the attacker's and victim's hooks,
// buffs, crowd control, and only then damage, so states set by this hit can already influence it.
// An ignored or dodged hit returns zero before buffs from others or crowd control are applied.
// HitParam is this victim's own copy and may be changed freely.
QVUnitInt AQVCharacter::Hit(AQVCharacter* Attacker, AActor* Causer, FHitParam HitParam, const QVUnitInt& Base)
{
	const bool bSelf = Attacker == this;
	// Each entry rolls separately against a percentage: Probability 30 passes when the random
	// value is 0.30 or lower. The entries are taken by reference because SetCharacterBuffInfo
	// writes the causer into them.
	auto ApplyBuffs = [&]() {
		for (FCharacterBuffInfo_Probability& Entry : HitParam.HitData.BuffList)
		{
			if (FMath::SRand() * 100.0f <= Entry.Probability)
			{
				SetCharacterBuffInfo(Entry.BuffInfo, HitParam.AttackerStatus, Attacker);
			}
		}
	};
	// Buffs a character gives itself are applied ahead of the immunity and dodge tests, so neither
	// can cost it the buff.
	if (bSelf && HitParam.HitData.BuffList.Num() > 0)
	{
		ApplyBuffs();
	}
	// Damage immunity discards the entire hit, so buffs and crowd control from others are lost
	// too.
	if (IsDead() || (uint8(SpecialStateBitFlag_) & uint8(ECharSpecialStateBit::CSS_DamageImmune)) != 0)
	{
		return QVUnitInt();
	}

	// Copies the attacker's status, damage type and weight out of HitParam now. Later changes to
	// HitParam no longer alter those values in DamageParam.
	FDamageParam DamageParam = CreateDamageParam(HitParam, Attacker, Base);
	if (DamageParam.bDoge)
	{
		FloatText_OnDamageReceived(QVUnitInt(), DamageParam, EDamageStatusBits::EDB_Doge);
		return QVUnitInt();
	}
	if (Attacker && !Attacker->IsDead())
	{
		// Runs after the copy above, so what this hook changes in HitParam affects only the steps
		// that still read it, such as buffs, crowd control, effects and additional damage.
		Attacker->Prev_InstanceAttack(HitParam, this);
	}
	PrevHit(HitParam, DamageParam);
	// The first test caught the dodge rolled from stats; this one catches a dodge set by PrevHit.
	// A block does not stop here: it still brings buffs and crowd control, and Calc_Damage then
	// makes the damage zero.
	if (DamageParam.bDoge)
	{
		FloatText_OnDamageReceived(QVUnitInt(), DamageParam, EDamageStatusBits::EDB_Doge);
		return QVUnitInt();
	}

	// Effect and sound.
	const bool bHeal = HitParam.HitData.DamageType == EDamageType::Heal;
	if (!HitParam.Fx.HitFxAsset)
	{
		PlayDefaultHitVFXAtLocation();
	}
	else
	{
		const FVector At = bHeal ? GetActorLocation() : HitParam.Location;
		FEngineEventLog::Get().Add(TEXT("HitFx"), GetName(),
			FString::Printf(TEXT("%s at (%.0f, %.0f, %.0f)"), *HitParam.Fx.HitFxAsset->GetName(), At.X, At.Y, At.Z));
	}
	if (HitParam.Fx.HitSoundCue)
	{
		UQVGameUtil::PlayBattleSound(this, HitParam.Fx.HitSoundCue, HitParam.Location, 1.0f, 1.0f, true);
	}

	if (!bSelf)
	{
		ApplyBuffs();
	}

	// Crowd control.
	float Bonus = 0.0f;
	if (BuffComponent)
	{
		if (const FCharacterBuffInfo* RegDebuff = BuffComponent->GetBuffInfo(ECharacterBuffType::RegDebuff))
		{
			// A negative value is treated as zero, so this debuff can only make crowd control more
			// likely.
			Bonus = RegDebuff->Value > 0.0f ? RegDebuff->Value : 0.0f;
		}
	}
	for (const FMesmerizedInfo& Entry : HitParam.HitData.MesList)
	{
		// The victim's roll plus resistance must not exceed the chance. With a roll of 0.35 and
		// resistance of 0.2 the left side is 55: a Probability of 40 fails alone, but lands with a
		// Bonus of 20.
		if (Entry.MesState == EMesmerizedState::None || GetMesmerizedChance() * 100.0f > Bonus + Entry.Probability)
		{
			continue;
		}
		SetMesmerizedStateWithInfo(Entry, HitParam.AttackerStatus, false);
		if (Entry.MesState == EMesmerizedState::Airborne)
		{
			DamageParam.bHasAirborne = true;
		}
		// Freeze spreads to living members of the victim's team within 400 units who are not
		// frozen yet. Each rolls with its own resistance, but with the Bonus of the character that
		// was hit. The state is set directly and not through Hit, so a neighbour does not spread
		// it further.
		if (Entry.MesState == EMesmerizedState::Freeze)
		{
			TArray<AQVCharacter*> Near;
			GetCharacterWorld().GetRangeInCharacters(GetWorld(), 400.0f, GetTeamID(), ActorTransform(this), Near);
			for (AQVCharacter* Other : Near)
			{
				if (Other && Other != this && !Other->IsDead() && Other->CharacterMesEffect &&
					!Other->CharacterMesEffect->FindMesmerizedState(EMesmerizedState::Freeze))
				{
					if (Other->GetMesmerizedChance() * 100.0f <= Bonus + Entry.Probability)
					{
						Other->SetMesmerizedStateWithInfo(Entry, HitParam.AttackerStatus, false);
					}
				}
			}
		}
	}
	// Tested again because the buffs and states applied above may have changed the victim's state;
	// a dead one must not go through damage and death a second time.
	if (IsDead())
	{
		return QVUnitInt();
	}

	if (!bHeal)
	{
		GetCharacterWorld().Character_PrevHit(this);
	}

	// Damage pose.
	DamageMotionBlend_ = DefaultDamageMotionBlend_;
	if (UWorld* World = GetWorld())
	{
		FTimerHandle Handle;
		World->GetTimerManager().SetTimer(Handle, this, &AQVCharacter::ResetDamageMotionBlend, DamageMotionBlendingTime_, false);
	}

	// A positive Base passed to Hit replaces the attacker's stat here; zero lets Calc_Damage pick
	// the stat by damage type.
	DamageParam.Damage = Calc_Damage(DamageParam, DamageParam.Damage, DamageParam.DamageType);
	// Checked after the crowd control loop, so a Flame state set by this very hit counts. The 0.2
	// adds to the rate from the buffs: 0.3 there gives 0.5, and OnDamage multiplies by 1.5.
	if (HitParam.HitData.DamageType == EDamageType::Flame && CharacterMesEffect &&
		CharacterMesEffect->FindMesmerizedState(EMesmerizedState::Flame))
	{
		DamageParam.AddDamageRate += 0.2f;
	}
	QVUnitInt Extra;
	for (const FSimpleHitData& Entry : HitParam.AdditionalDamageHitData)
	{
		Extra += Calc_Damage(DamageParam, QVUnitInt(), Entry.DamageType);
		Extra *= double(Entry.DamageWeight);
	}

	const QVUnitInt Result = Damage(DamageParam, Extra);
	PostHit(DamageParam);
	// Tested anew, since the attacker may have died while the damage was being dealt.
	if (Attacker && !Attacker->IsDead())
	{
		Attacker->Post_InstanceAttack(DamageParam, this);
	}
	GetCharacterWorld().AddDamageLog(Attacker, DamageParam, Result);
	return Result;
}

// Makes all random rolls and defence factors for one hit, so the later steps work on fixed
// results. It must be called on the victim, whose dodge, armour and magic resistance it reads; the
// attacker's side comes from HitParam.AttackerStatus, and Attacker itself is only stored.
FDamageParam AQVCharacter::CreateDamageParam(const FHitParam& HitParam, AQVCharacter* Attacker, const QVUnitInt& Base) const
{
	const FSimpleStatus& Status = HitParam.AttackerStatus;
	FDamageParam DP;
	// Each tier is rolled only if the one before succeeded. Chances of 0.5, 0.4 and 0.1 therefore
	// give 50% critical, 20% fatal and 2% super critical hits.
	DP.bCritical = Roll(Status.CriticalChance);
	DP.bFatal = DP.bCritical && Roll(Status.FatalChance);
	DP.bSuperCritical = DP.bFatal && Roll(Status.SuperCriticalChance);
	DP.Damage = Base;
	DP.AddDamageRate = 0.0f;
	DP.DamageType = HitParam.HitData.DamageType;
	DP.DamageWeight = HitParam.HitData.DamageWeight;
	DP.Attacker = Attacker;
	DP.AttackerStatus = Status;
	DP.SkillData = HitParam.SkillData;
	DP.HitUID = HitParam.HitUID;
	DP.ImpulseVector = HitParam.ImpulsVector;
	DP.HitLocation = HitParam.Location;

	const int64 Dodge = CharacterStatus ? CharacterStatus->GetDodge(false) : 0;
	const int64 Accuracy = Status.Accuracy;
	// No dodge is rolled unless Dodge is strictly greater than Accuracy.
	if (Dodge > Accuracy)
	{
		const int64 Sum = Accuracy + Dodge;
		const int64 Q = Sum == 0 ? 0 : Accuracy / Sum;
		DP.bDoge = UQVMathUtil::BernoulliDistribution(1.0f - FMath::Clamp(float(Q + 30) / 100.0f, 0.0f, 1.0f));
	}
	const int64 Armor = CharacterStatus ? CharacterStatus->GetArmor() : 0;
	const int64 MagicResist = CharacterStatus ? CharacterStatus->GetMagicResist() : 0;
	DP.Armor_GetDamageAbsorbOrEmit = DefenceFactor(Armor, Status.PenetrationArmor, Status.PenetrationDamage, Status.ArmorAdd);
	DP.MagicResist_GetDamageAbsorbOrEmit =
		DefenceFactor(MagicResist, Status.PenetrationMagicResist, Status.MagicPenetrationDamage, Status.MagicResistAdd);
	return DP;
}

// Multiplies up the hit before the minimum and maximum roll, which OnDamage adds. The tiers
// compound: 100 with a critical power of 1.5 and a fatal power of 2 becomes 300, and an armour
// factor of 0.5 brings it to 150. A dodged or blocked hit gives zero, as does a stat that is not
// positive.
QVUnitInt AQVCharacter::Calc_Damage(const FDamageParam& DP, QVUnitInt Base, EDamageType Type) const
{
	if (DP.bDoge || DP.bBlocking)
	{
		return QVUnitInt();
	}
	QVUnitInt V = Base > 0 ? Base : (Type == EDamageType::Magic ? DP.AttackerStatus.MagicDamage : DP.AttackerStatus.AttackDamage);
	if (V <= 0)
	{
		return QVUnitInt();
	}
	if (DP.bCritical)
	{
		V *= DP.AttackerStatus.CriticalPower;
	}
	if (DP.bFatal)
	{
		V *= DP.AttackerStatus.FatalPower;
	}
	if (DP.bSuperCritical)
	{
		V *= DP.AttackerStatus.SuperCriticalPower;
	}
	// Factors within 0.001 of 1 are skipped, leaving the value exactly as it was.
	if (FMath::Abs(DP.Armor_GetDamageAbsorbOrEmit - 1.0) > 0.001)
	{
		V *= DP.Armor_GetDamageAbsorbOrEmit;
	}
	if (FMath::Abs(DP.MagicResist_GetDamageAbsorbOrEmit - 1.0) > 0.001)
	{
		V *= DP.MagicResist_GetDamageAbsorbOrEmit;
	}
	return V;
}

// Picks a multiplier between the attacker's minimum and maximum, leaning on accuracy against
// dodge. Equal values give R = 0.5, Lo = 0.1 and Hi = 0.9, so with limits of 0.8 and 1.2 the
// result lies between 0.84 and 1.16. More accuracy moves the range towards the maximum.
float AQVCharacter::GetMinMaxDamage(const FDamageParam& DP) const
{
	const double A = double(DP.AttackerStatus.Accuracy);
	const double D = CharacterStatus ? double(CharacterStatus->GetDodge(false)) : 0.0;
	float T = 1.0f;
	// With both stats at zero the division would be 0/0; T stays 1 and the maximum is used.
	if (A != 0.0 || D != 0.0)
	{
		const float R = float(A / (D + A));
		const float Lo = CircularEase(R - 0.2f);
		const float Hi = CircularEase(R + 0.2f);
		T = FMath::Clamp(Lo + (Hi - Lo) * FMath::FRand(), 0.0f, 1.0f);
	}
	const double Min = DP.AttackerStatus.MinDamage_P;
	const double Max = DP.AttackerStatus.MaxDamage_P;
	return float(Min + (Max - Min) * double(T));
}

// Sends a finished hit to healing or damage and shows the result. The bits only describe the hit
// for the floating text; they do not change the amount.
QVUnitInt AQVCharacter::Damage(const FDamageParam& DP, const QVUnitInt& Extra)
{
	EDamageStatusBits Bits = EDamageStatusBits::EDB_Default;
	if (DP.bCritical)
	{
		Bits |= EDamageStatusBits::EDB_Critical;
	}
	if (DP.bFatal)
	{
		Bits |= EDamageStatusBits::EDB_Fatal;
	}
	if (DP.bSuperCritical)
	{
		Bits |= EDamageStatusBits::EDB_SuperCritical;
	}
	if (DP.bBlocking)
	{
		Bits |= EDamageStatusBits::EDB_Block;
	}
	if (DP.bDoge)
	{
		Bits |= EDamageStatusBits::EDB_Doge;
	}
	// A dodge or block shows its status text and leaves before the hit colour and OnDamageEvent_,
	// so listeners do not hear of it.
	if (DP.bDoge || DP.bBlocking)
	{
		FloatText_OnDamageReceived(QVUnitInt(), DP, Bits);
		return QVUnitInt();
	}
	QVUnitInt V;
	if (DP.DamageType == EDamageType::Heal)
	{
		V = OnHeal(DP);
		if (V > 0)
		{
			FloatText_OnDamageReceived(V, DP, Bits);
		}
	}
	else
	{
		V = OnDamage(DP, Extra);
		const FCharacterStaticData* Data = GetCharacterStaticData();
		HitColor(Data ? Data->HitColorScale_ : 0.7f, FLinearColor::White);
		if (V > 0)
		{
			FloatText_OnDamageReceived(V, DP, Bits);
		}
	}
	// Listeners are also told of a zero result, and after a killing blow they are called when the
	// death state has already been set.
	OnDamageEvent_.Broadcast(this, V);
	return V;
}

// Applies the last multipliers, takes the HP and starts death. 1000 damage with a roll of 0.9, an
// added rate of 0.2 and a weight of 1.5 gives 1620. The result is not cut to the HP that was left,
// so it includes overkill.
QVUnitInt AQVCharacter::OnDamage(const FDamageParam& DP, const QVUnitInt& Extra)
{
	QVUnitInt V = DP.Damage * double(GetMinMaxDamage(DP));
	V *= 1.0 + double(DP.AddDamageRate);
	V *= double(DP.DamageWeight);
	// Extra is added after the multipliers, so the roll, the added rate and the weight do not
	// touch it.
	V += Extra;
	// Without a status component there is no HP to take: the amount is reported, but death cannot
	// follow.
	if (!CharacterStatus)
	{
		return V;
	}
	CharacterStatus->SubCurrentHP(FBigInteger(V));
	LastHitLocation_ = DP.Attacker ? DP.Attacker->GetActorLocation() : FVector::ZeroVector;
	if (!CharacterStatus->CurrentHP_IsZero())
	{
		PlayStateSound(ECharState::CS_Hit);
		return V;
	}

	if (!DP.Attacker)
	{
		// With nobody to be thrown away from, the body gets a random horizontal push of up to 100
		// on each axis.
		DeathImpulseVector_ = FVector(200.0f * FMath::FRand() - 100.0f, 200.0f * FMath::FRand() - 100.0f, 0.0);
	}
	else
	{
		DP.Attacker->AddChainDeathCharacter();
		if (DP.ImpulseVector.X == 0.0 && DP.ImpulseVector.Y == 0.0 && DP.ImpulseVector.Z == 0.0)
		{
			FVector Direction = GetActorLocation() - DP.Attacker->GetActorLocation();
			Direction.Z = 0.0;
			// If both stand on nearly the same spot there is no usable direction, and the tiny
			// vector is kept as it is.
			DeathImpulseVector_ = Direction.SizeSquared() <= 1e-8 ? Direction : Direction.GetSafeNormal();
		}
		else
		{
			// The sideways part is cut to 30% while the lift stays whole: (1000, 0, 500) becomes
			// (300, 0, 500).
			DeathImpulseVector_ = FVector(0.3 * DP.ImpulseVector.X, 0.3 * DP.ImpulseVector.Y, DP.ImpulseVector.Z);
		}
	}
	// A missing row and the type None both mean the default death. A type other than None or
	// Explosion leaves DeathActionKey_ as it was.
	const FSkillRow* Row = DP.SkillData.GetSkillTable();
	if (!Row || Row->DeathActionType == EDeathActionType::None)
	{
		DeathActionKey_ = FName(TEXT("Default"));
	}
	else if (Row->DeathActionType == EDeathActionType::Explosion)
	{
		DeathActionKey_ = FName(TEXT("Explosion"));
	}
	CharacterStatus->SetCurrentHP(FBigInteger(0));
	// Comes last, so that the impulse, the death key and the zero HP are in place for whatever the
	// state change starts.
	SetState(ECharState::CS_Death, 0);
	return V;
}

// Healing uses only the damage and its weight, without the minimum and maximum roll or
// AddDamageRate. The dead are not healed. The returned amount is the computed one, whether or not
// that much HP was missing.
QVUnitInt AQVCharacter::OnHeal(const FDamageParam& DP)
{
	if (IsDead() || !CharacterStatus)
	{
		return QVUnitInt();
	}
	const QVUnitInt V = DP.Damage * double(DP.DamageWeight);
	CharacterStatus->AddCurrentHP(FBigInteger(V));
	return V;
}

// ---- Floating texts, effects, colour ------------------------------------------------------------

void AQVCharacter::FloatText_OnDamageReceived(QVUnitInt Value, const FDamageParam& DP, EDamageStatusBits Bits)
{
	if (GetGameServices().IsPowerSavingMode())
	{
		return;
	}
	// If there is no option manager the text is shown; only an existing option that is switched
	// off hides it.
	if (const UOptionManager* Options = UOptionManager::_Instance.Get())
	{
		if (!const_cast<UOptionManager*>(Options)->GetGameOption().IsDamageFontPrint)
		{
			return;
		}
	}
	const FCharacterRow* Row = CharacterStatus ? CharacterStatus->GetCharacterTable() : nullptr;
	if (!Row)
	{
		return;
	}
	FVector Place;
	// A nonzero setting places the text 50 above the hit point, otherwise it goes 20 above the top
	// of the capsule: a half height of 90 puts it 110 above the actor's location.
	if (Row->DamageFontLocation != 0)
	{
		Place = DP.HitLocation + FVector(0.0, 0.0, 50.0);
	}
	else
	{
		const UCapsuleComponent* Capsule = GetCapsuleComponent();
		Place = GetActorLocation() + FVector(0.0, 0.0, (Capsule ? Capsule->GetScaledCapsuleHalfHeight() : 0.0f) + 20.0f);
	}
	const float Now = WorldNow(this);
	// Texts that follow the last spawned one within 0.02 s are staggered so that they do not cover
	// each other: the second moves by 10 on X and Z, the third by 20. A longer gap starts again at
	// zero.
	if (Now < LastDamageFontTime_ + 0.02f)
	{
		++DamageFontOverlapCount_;
		Place.X -= 10.0 * DamageFontOverlapCount_;
		Place.Z -= 10.0 * DamageFontOverlapCount_;
	}
	else
	{
		DamageFontOverlapCount_ = 0;
	}
	const FTransform Transform(GetActorRotation(), Place, FVector(1.0, 1.0, 1.0));
	// A dodge or block has no number to show, so it spawns a status text and Value is ignored.
	const bool bStatus = HasAnyBits(Bits, EDamageStatusBits::EDB_Doge | EDamageStatusBits::EDB_Block);
	const bool bSpawned = bStatus ? GetCharacterWorld().SpawnFloatingStatus(this, Transform, FLinearColor::White, Bits)
								  : GetCharacterWorld().SpawnFloatingDamage(this, Transform, Value, FLinearColor::White, Bits);
	if (bSpawned)
	{
		// Only a text that really appeared moves the time, so a failed spawn does not extend the
		// overlap window.
		LastDamageFontTime_ = Now;
	}
}

FTransform AQVCharacter::FloatText_CalculateSpawnLocation(FVector Location) const
{
	return FTransform(FRotator::ZeroRotator, Location + FloatText_OwnerSpawnOffset_, FVector(1.0, 1.0, 1.0));
}

// The order sets the priority: burning wins over frozen, both win over the monster type of team
// 99, and the character's own type comes last. A burning monster thus gives Flame.
EPhyMaterialType AQVCharacter::GetCurrentPhyMaterialType() const
{
	if (CharacterMesEffect && CharacterMesEffect->FindMesmerizedState(EMesmerizedState::Flame))
	{
		return EPhyMaterialType::Flame;
	}
	if (CharacterMesEffect && CharacterMesEffect->FindMesmerizedState(EMesmerizedState::Freeze))
	{
		return EPhyMaterialType::Freeze;
	}
	if (TeamID_ == 99)
	{
		return EPhyMaterialType::Monster;
	}
	return PhyMaterialType_;
}

void AQVCharacter::PlayDefaultHitVFXAtLocation()
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FDefaultHitEffectDTRow* Row = Tables ? Tables->GetDefaultHitEffect(GetCurrentPhyMaterialType()) : nullptr;
	if (Row && !Row->HitFx.IsEmpty())
	{
		SpawnEffectAtLocation(Row->HitFx, GetActorLocation(), FVector(1.0, 1.0, 1.0));
	}
}

void AQVCharacter::PlayDefaultHitSFXAtLocation()
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FDefaultHitEffectDTRow* Row = Tables ? Tables->GetDefaultHitEffect(GetCurrentPhyMaterialType()) : nullptr;
	if (Row && !Row->Sound.IsEmpty())
	{
		// A path that fails to load, or loads as something other than a sound, makes the cast null
		// and nothing is played.
		if (USoundBase* Sound = Cast<USoundBase>(StaticLoadObject(USoundBase::StaticClass(), Row->Sound)))
		{
			UQVGameUtil::PlayBattleSound(this, Sound, GetActorLocation(), 1.0f, 1.0f, true);
		}
	}
}

// Starts the flash: sets the colour and full scale now and the time that HitColor_Tick counts
// down. A new hit during a fade restarts it from the full duration.
void AQVCharacter::HitColor(float Scale, const FLinearColor& Color)
{
	USkeletalMeshComponent* MeshComp = GetMesh();
	if (!MeshComp)
	{
		return;
	}
	const FCharacterStaticData* Data = GetCharacterStaticData();
	HitColorTime_ = Data ? Data->HitColorDuration_ : 0.3f;
	SetMeshParameters(MeshComp, &HitColorScaleName, Scale, &HitColorName, FLinearColor(Color.R, Color.G, Color.B));
}

// Fades the scale that HitColor set. With a duration of 0.3, a scale of 0.7 and 0.15 s left, T is
// 0.5 and the scale 0.35. The tick that takes the time to zero or below still writes its value for
// T = 0, which ends the fade; later ticks return at once.
void AQVCharacter::HitColor_Tick(float DeltaSeconds)
{
	if (HitColorTime_ <= 0.0f)
	{
		return;
	}
	HitColorTime_ -= DeltaSeconds;
	const FCharacterStaticData* Data = GetCharacterStaticData();
	const float Duration = Data ? Data->HitColorDuration_ : 0.3f;
	const float Scale = Data ? Data->HitColorScale_ : 0.7f;
	// T runs from 1 down to 0, so HitColorCurve_ is read backwards, from its right end to its
	// left. The test avoids dividing by a zero duration.
	float T = Duration > 0.0f ? FMath::Clamp(HitColorTime_ / Duration, 0.0f, 1.0f) : 0.0f;
	if (HitColorCurve_)
	{
		T = HitColorCurve_->GetFloatValue(T);
	}
	SetMeshParameters(GetMesh(), &HitColorScaleName, T * Scale, nullptr, FLinearColor());
}

// Blanks both parameters but leaves HitColorTime_ alone, so a fade that is still running writes
// the scale again on its next tick.
void AQVCharacter::HitColor_Revert()
{
	SetMeshParameters(GetMesh(), &HitColorScaleName, 0.0f, &HitColorName, FLinearColor(0.0f, 0.0f, 0.0f));
}

void AQVCharacter::ResetDamageMotionBlend()
{
	if (IsValid(this))
	{
		DamageMotionBlend_ = 0.0f;
	}
}

// ---- Crowd control and buffs on the victim ------------------------------------------------------

float AQVCharacter::GetMesmerizedChance() const
{
	// Despite the name, a higher result makes crowd control less likely: it is a fresh random
	// value plus the resistance, and Hit applies the state only when it stays at or below the
	// chance. Each call draws anew.
	const FCharacterStaticData* Data = GetCharacterStaticData();
	return FMath::SRand() + (Data ? Data->MesmerizedChanceRegist_ : 0.0f);
}

// Stamps a copy with causer and start time, so the entry in the hit data stays unchanged and can
// be used for the next character when Freeze spreads.
void AQVCharacter::SetMesmerizedStateWithInfo(const FMesmerizedInfo& Info, const FSimpleStatus& CauserStatus, bool)
{
	if (Immunities_.Contains(Info.MesState) || !CharacterMesEffect)
	{
		return;
	}
	FMesmerizedInfo Copy = Info;
	Copy.CauserStatus = CauserStatus;
	if (const UWorld* World = GetWorld())
	{
		Copy.StartTime = float(World->GetTimeSeconds());
	}
	if (const FCharacterStaticData* Data = GetCharacterStaticData())
	{
		// A duration rate of 0 works as full immunity. Other rates scale the time: 0.5 turns 4 s
		// into 2 s.
		if (Data->MesmerizedDurationRate_ == 0.0f)
		{
			return;
		}
		if (Data->MesmerizedDurationRate_ != 1.0f)
		{
			Copy.RemainTime *= Data->MesmerizedDurationRate_;
		}
	}
	CharacterMesEffect->SetMesmerizedState(Copy);
}

void AQVCharacter::SetCharacterBuffInfo(FCharacterBuffInfo& Info, FSimpleStatus Status, AQVCharacter* Caster)
{
	// Written into the caller's entry even when there is no buff component to receive it.
	Info.BuffCauser = Caster;
	if (BuffComponent)
	{
		BuffComponent->AddBuff(Info, Status);
	}
}

// ---- IQVCharacterHost: damage the components ask for --------------------------------------------

void AQVCharacter::TakeEntryDamage(const FHitParam& HitParam)
{
	// Goes past Hit, so there is no immunity test, hook, buff or crowd control. The rolls are
	// still made from the status in HitParam, so this damage can be critical or dodged.
	FDamageParam DP = CreateDamageParam(HitParam, nullptr, QVUnitInt());
	DP.Damage = Calc_Damage(DP, QVUnitInt(), EDamageType::Magic);
	Damage(DP, QVUnitInt());
}

void AQVCharacter::TakeFlatDamage(const QVUnitInt& Amount, EDamageType Type)
{
	FDamageParam DP;
	DP.Damage = Amount;
	DP.DamageType = EDamageType::Magic;
	// With both limits at 1 the roll in GetMinMaxDamage yields 1 whatever the stats are.
	// Calc_Damage is not called either, so armour and critical tiers do not change Amount.
	DP.AttackerStatus.MinDamage_P = 1.0;
	DP.AttackerStatus.MaxDamage_P = 1.0;
	Damage(DP, QVUnitInt());
}

// Damages all characters of the opposing team in the radius, without the hooks, buffs and crowd
// control of Hit.
void AQVCharacter::StrikeEnemiesAround(float Radius, const FHitParam& HitParam)
{
	TArray<AQVCharacter*> Enemies;
	// Team 99 strikes team 1, and any other team strikes 99.
	const int32 EnemyTeam = TeamID_ == 99 ? 1 : 99;
	GetCharacterWorld().GetRangeInCharacters(GetWorld(), Radius, EnemyTeam, ActorTransform(this), Enemies);
	for (AQVCharacter* Enemy : Enemies)
	{
		// Called on the enemy, so that its own dodge and defences count, with this character
		// recorded as the attacker for the chain count and death direction.
		FDamageParam DP = Enemy->CreateDamageParam(HitParam, this, QVUnitInt());
		DP.Damage = Enemy->Calc_Damage(DP, QVUnitInt(), EDamageType::Magic);
		Enemy->Damage(DP, QVUnitInt());
	}
}

void AQVCharacter::ApplyInstanceDamageAround(FName Key, const FSimpleStatus& Attacker, float Factor)
{
	// Factor is logged with two decimals, so 1.5 appears as x1.50.
	FEngineEventLog::Get().Add(TEXT("InstanceDamage"), GetName(), FString::Printf(TEXT("%s x%.2f"), *Key.ToString(), Factor));
	// The bomb goes off where its bearer stands and hurts the bearer's side.
	UQVCombatUtil::Apply_InstanceDamage_AutoTarget(GetWorld(), Attacker, GetTeamID(), ActorTransform(this), Factor, Key, 0);
}

void AQVCharacter::ApplyInstanceDamageTo(FName Key, AQVCharacter* Target, float Factor)
{
	FEngineEventLog::Get().Add(TEXT("InstanceDamage"), GetName(), FString::Printf(TEXT("%s x%.2f"), *Key.ToString(), Factor));
	UQVCombatUtil::Apply_InstanceDamage(this, this, Target, Factor, Key, 0);
}

void AQVCharacter::AN_HitRange(const FHitParam& HitParam, const FHitCollision& Range, const FImpulseData& Impulse)
{
	// The main overload writes into its arguments, so it gets copies and the caller's constant
	// data stays as it was. The null origin means the strike starts from the present position.
	FHitParam Copy = HitParam;
	FImpulseData ImpulseCopy = Impulse;
	AN_HitRange(Copy, Range, ImpulseCopy, nullptr);
}

void AQVCharacter::Apply_HitTarget(AActor* Source, const FHitParam& HitParam, const FImpulseData& Impulse)
{
	FHitParam Copy = HitParam;
	FImpulseData ImpulseCopy = Impulse;
	// Team 0 is taken to mean that no attacker status was filled in, and this character's own is
	// used. A status that already has a team is kept, so a strike can carry values taken earlier.
	if (Copy.AttackerStatus.TeamID == 0)
	{
		Copy.AttackerStatus.SetStatus(this);
	}
	UQVCombatUtil::Apply_HitTarget(Source, this, Copy, ImpulseCopy);
}

void AQVCharacter::Apply_HitRange(AActor* Source, const FHitParam& HitParam, const FHitCollision& Range, const FImpulseData& Impulse)
{
	FHitParam Copy = HitParam;
	FImpulseData ImpulseCopy = Impulse;
	// Same rule as in Apply_HitTarget: only a status without a team is replaced. This overload
	// strikes through UQVCombatUtil from Source, while the one with an Origin is the timer's
	// callback.
	if (Copy.AttackerStatus.TeamID == 0)
	{
		Copy.AttackerStatus.SetStatus(this);
	}
	UQVCombatUtil::Apply_HitRange(Source, this, Copy, Range, ImpulseCopy);
}
