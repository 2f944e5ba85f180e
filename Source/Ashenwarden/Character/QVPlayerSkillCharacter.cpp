/*
 * Turns the passive rows of a character's skills into changes on its hits, and switches instance
 * skills on and off. RegisterPassiveSkill sorts row copies into PassiveSkills_ by effect kind, and
 * the attack hooks read them back through GetPassiveRows. The hooks before a hit extend its
 * FHitParam, while OnPost_InstanceAttack raises the damage rate for one victim. A hit whose own
 * skill row names an additional skill loads it at the start of the effect and unloads it at the
 * end, which can add and withdraws rows in the same registry. SkillObjects_ must be filled first,
 * as the hooks and the loading look skill objects up there.
 */
#include "Ashenwarden/Character/QVPlayerSkillCharacter.h"

#include "Ashenwarden/Character/CharacterMesEffectComponent.h"
#include "Ashenwarden/Skill/SkillBase.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/QVSkillScript.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	// The first hit entry of type Att of the row's script entry under the action, or null.
	const FSkillScript_HitData* FirstAttEntry(const FSkillRow& Row, int32 ActionID)
	{
		const FSkillScriptData* Script = Row.ScriptData.Find(ActionID);
		if (!Script)
		{
			return nullptr;
		}
		for (const FSkillScript_HitData& Hit : Script->HitDataList)
		{
			if (Hit.SkillType == ESkillScriptType::Att)
			{
				return &Hit;
			}
		}
		return nullptr;
	}
}

AQVPlayerSkillCharacter::AQVPlayerSkillCharacter() = default;

// ---- Passive registry ---------------------------------------------------------------------------

void AQVPlayerSkillCharacter::RegisterPassiveSkill(const FSkillRow& Row)
{
	for (const FSkillEquipEffect& Effect : Row.EquipEffectData)
	{
		// The kinds below ChangeHitEff (None, AttSPD_P, StatMax) are stats, not passive effects.
		if (uint8(Effect.StatType) < uint8(EBSkillStat::ChangeHitEff))
		{
			continue;
		}
		TArray<FSkillRow>& Rows = PassiveSkills_.FindOrAdd(Effect.StatType).SkillTables;
		// A row with two effects of one kind reaches this list twice, and the ID test keeps it
		// from being applied twice per hit.
		const bool bListed = Rows.ContainsByPredicate([&Row](const FSkillRow& Each) { return Each.ID == Row.ID; });
		if (!bListed)
		{
			Rows.Add(Row);
		}
	}
}

// An emptied list counts as none, because unloading an instance skill removes rows but leaves the
// container in the map. The pointer leads into PassiveSkills_, so it must not be kept across a
// change to that map.
const TArray<FSkillRow>* AQVPlayerSkillCharacter::GetPassiveRows(EBSkillStat Kind) const
{
	const FSkillTableContainer* Container = PassiveSkills_.Find(Kind);
	return Container && Container->SkillTables.Num() > 0 ? &Container->SkillTables : nullptr;
}

const FSkillEquipEffect* AQVPlayerSkillCharacter::FindFirstEquipEffect(const FSkillRow& Row, EBSkillStat Kind)
{
	for (const FSkillEquipEffect& Effect : Row.EquipEffectData)
	{
		if (Effect.StatType == Kind)
		{
			return &Effect;
		}
	}
	return nullptr;
}

bool AQVPlayerSkillCharacter::RollChance(float Chance)
{
	// A chance of 0 or less passes without drawing from the random stream, so a row with no chance
	// value applies unconditionally. A chance of 25 passes when the draw is at most 0.25.
	return Chance <= 0.0f || FMath::SRand() * 100.0f <= Chance;
}

USkillBase* AQVPlayerSkillCharacter::FindSkillObject(int32 SkillID) const
{
	USkillBase* const* Found = SkillObjects_.Find(SkillID);
	// The map can still hold an object that is already being destroyed, so callers get null for
	// that as well as for an unknown ID.
	return Found && IsValid(*Found) ? *Found : nullptr;
}

// ---- Skill actions ------------------------------------------------------------------------------

void AQVPlayerSkillCharacter::ApplySkillActive(int32 ActionID, bool bHitEvent, bool bPlayFx, float HitEventInterval,
	FVector LocationOffset, FVector MoveVector)
{
	if (IsValid(ActiveSKillObject))
	{
		ActiveSKillObject->ApplySkillEvent(this, ActionID, bHitEvent, bPlayFx, HitEventInterval, LocationOffset, MoveVector);
	}
}

void AQVPlayerSkillCharacter::OnBestSkillTarget_AttackRange(AQVCharacter*& Best, const FSkillRow* Row,
	TArray<AQVCharacter*>& Candidates) const
{
	// Without a row or a skill object Best is left as the caller passed it.
	USkillBase* Skill = Row ? FindSkillObject(Row->SkillID) : nullptr;
	if (!Skill)
	{
		return;
	}
	// The skill's own first-action shape, also tried turned around the character in 45-degree steps.
	const FHitCollision Shape = Skill->GetHitCollision(1);
	// Eight directions of 45 degrees cover the full circle.
	Best = GetBestHitTargetFor(Shape, Row, Candidates, 8);
}

// ---- Passive effects on outgoing hits -----------------------------------------------------------

void AQVPlayerSkillCharacter::OnPrevAttack(FHitParam& HitParam)
{
	// 1. Another hit effect: the first row with a skill object.
	if (const TArray<FSkillRow>* Rows = GetPassiveRows(EBSkillStat::ChangeHitEff))
	{
		for (const FSkillRow& Row : *Rows)
		{
			if (USkillBase* Skill = FindSkillObject(Row.SkillID))
			{
				HitParam.Fx = Skill->DefaultHitFx;
				// Only one effect can replace the hit's Fx, so later rows are ignored. Rows
				// without a skill object do not use up the turn.
				break;
			}
		}
	}

	// 2. Extra actions.
	if (const TArray<FSkillRow>* Rows = GetPassiveRows(EBSkillStat::AdditionalAttack))
	{
		// A copy: an extra action may rebuild nothing, but its hits run the attack hooks again.
		const TArray<FSkillRow> Copy = *Rows;
		for (const FSkillRow& Row : Copy)
		{
			USkillBase* Skill = FindSkillObject(Row.SkillID);
			if (!Skill)
			{
				continue;
			}
			int32 ActionID = 1;
			if (const FSkillEquipEffect* Effect = FindFirstEquipEffect(Row, EBSkillStat::AdditionalAttack))
			{
				const int32 Level = GetSkillLevel(Row.SkillID);
				// The roll comes before the cooldown, so a failed roll neither checks nor starts
				// it.
				if (!RollChance(Effect->GetValue(Level, EBSkillStat_Value::None)))
				{
					continue;
				}
				ActionID = int32(Effect->GetValue(Level, EBSkillStat_Value::ActionID));
				const float CoolTime = Effect->GetValue(Level, EBSkillStat_Value::CoolTime);
				if (CoolTime > 0.0f)
				{
					if (Skill->IsStillOnCoolDown(ActionID))
					{
						continue;
					}
					// The cooldown starts before the action runs. The action's hits pass through
					// this hook again, and there the same row then finds its action cooling down
					// and is skipped.
					Skill->SetCoolTime(ActionID, CoolTime);
				}
			}
			// The flag is off only while this extra action is applied, and is put back right after
			// so that later uses of the skill object create hit UIDs again.
			Skill->bCreateHitUID = false;
			Skill->ApplySkillEvent(this, ActionID, true, Row.SkillID != 11, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
			// The event runs skill code that may end the object, so it is tested again before the
			// flag is written.
			if (IsValid(Skill))
			{
				Skill->bCreateHitUID = true;
			}
		}
	}

	// 3. Extra crowd control from the first action's script.
	if (const TArray<FSkillRow>* Rows = GetPassiveRows(EBSkillStat::AdditionalMes))
	{
		for (const FSkillRow& Row : *Rows)
		{
			const FSkillScriptData* Script = Row.ScriptData.Find(1);
			if (Script && Script->MesDataList.Num() > 0)
			{
				// The lists of all matching rows add up on the hit, each built at the level of its
				// own skill.
				HitParam.HitData.MesList.Append(Script->CreateMesmerizedList(GetSkillLevel(Row.SkillID)));
			}
		}
	}

	// 4. Extra damage entries.
	if (const TArray<FSkillRow>* Rows = GetPassiveRows(EBSkillStat::AdditionalDamage))
	{
		for (const FSkillRow& Row : *Rows)
		{
			// Full weight stands when the row has no matching effect or the action has no Att
			// entry. An Att value of 150 gives a weight of 1.5.
			float Weight = 1.0f;
			if (const FSkillEquipEffect* Effect = FindFirstEquipEffect(Row, EBSkillStat::AdditionalDamage))
			{
				const int32 Level = GetSkillLevel(Row.SkillID);
				if (!RollChance(Effect->GetValue(Level, EBSkillStat_Value::None)))
				{
					continue;
				}
				int32 ActionID = int32(Effect->GetValue(Level, EBSkillStat_Value::ActionID));
				// An action ID of 0 means none was set, and the first action is used.
				ActionID = ActionID == 0 ? 1 : ActionID;
				if (const FSkillScript_HitData* Att = FirstAttEntry(Row, ActionID))
				{
					Weight = UQVSkillScript::GetHitDataValue(*Att, Level) / 100.0f;
				}
			}
			FSimpleHitData Extra;
			Extra.DamageType = Row.DamageType;
			Extra.DamageWeight = Weight;
			HitParam.AdditionalDamageHitData.Add(Extra);
		}
	}
}

void AQVPlayerSkillCharacter::OnPrev_InstanceAttack(FHitParam& HitParam, AQVCharacter* Victim)
{
	// A null victim gives null Rows, so the hook ends here for both cases.
	const TArray<FSkillRow>* Rows = Victim ? GetPassiveRows(EBSkillStat::AdditionalBuff) : nullptr;
	if (!Rows)
	{
		return;
	}
	for (const FSkillRow& Row : *Rows)
	{
		const FSkillScriptData* Script = Row.ScriptData.Find(1);
		USkillBase* Skill = FindSkillObject(Row.SkillID);
		// Tested ahead of the cooldown, so a row that has no buff to give never starts one.
		if (!Script || Script->BuffDataList.IsEmpty() || !Skill)
		{
			continue;
		}
		const int32 Level = GetSkillLevel(Row.SkillID);
		if (const FSkillEquipEffect* Effect = FindFirstEquipEffect(Row, EBSkillStat::AdditionalBuff))
		{
			const float CoolTime = Effect->GetValue(Level, EBSkillStat_Value::CoolTime);
			if (CoolTime > 0.0f)
			{
				if (Skill->IsStillOnCoolDown(1))
				{
					continue;
				}
				// The cooldown belongs to the skill object and not to the victim. When one attack
				// hits several victims, the first one handled gets the buffs and the others find
				// the skill cooling down.
				Skill->SetCoolTime(1, CoolTime);
			}
		}
		HitParam.HitData.BuffList.Append(Script->CreateBuffInfoList(Level));
	}
}

void AQVPlayerSkillCharacter::OnPostAttack(FHitParam& HitParam, QVUnitInt Total, int32 Count)
{
	Super::OnPostAttack(HitParam, Total, Count);
}

void AQVPlayerSkillCharacter::OnPost_InstanceAttack(FDamageParam& DamageParam, AQVCharacter* Victim)
{
	const TArray<FSkillRow>* Rows = Victim ? GetPassiveRows(EBSkillStat::AddDamage_Target_BloodState) : nullptr;
	// Rows is null for a null victim, so the test stops before Victim is dereferenced.
	if (!Rows || !Victim->CharacterMesEffect || !Victim->CharacterMesEffect->FindMesmerizedState(EMesmerizedState::Blood))
	{
		return;
	}
	float Largest = 0.0f;
	bool bAny = false;
	for (const FSkillRow& Row : *Rows)
	{
		if (const FSkillEquipEffect* Effect = FindFirstEquipEffect(Row, EBSkillStat::AddDamage_Target_BloodState))
		{
			const float Value = Effect->GetValue(GetSkillLevel(Row.SkillID), EBSkillStat_Value::None);
			// Rows do not add up: values of 10 and 25 raise the rate by 0.25, not 0.35. The first
			// value is taken as it is, so a lone negative value is not lifted to 0.
			Largest = bAny ? FMath::Max(Largest, Value) : Value;
			bAny = true;
		}
	}
	if (bAny)
	{
		DamageParam.AddDamageRate += Largest / 100.0f;
	}
}

// ---- Instance skills ----------------------------------------------------------------------------

namespace
{
	// The AdditionalSkill entry of a hit's skill row: the instance skill's id and awaken level.
	bool FindAdditionalSkill(const FHitParam& HitParam, int32& OutSkillID, int32& OutAwaken)
	{
		const int32 SkillID = HitParam.SkillData.SkillID;
		if (SkillID == 0 || SkillID == 11)
		{
			return false;
		}
		const FSkillRow* Row = HitParam.SkillData.GetSkillTable();
		if (!Row)
		{
			return false;
		}
		for (const FSkillAdditionalEffect& Effect : Row->AdditionalEffectData)
		{
			if (Effect.StatType != EBSkillStat::AdditionalSkill)
			{
				continue;
			}
			// The level comes from the hit's own skill data, not from the character's current
			// skill level.
			const int32 Level = HitParam.SkillData.SkillLevel;
			OutSkillID = int32(Effect.GetValue(Level, EBSkillStat_Value::None));
			OutAwaken = int32(Effect.GetValue(Level, EBSkillStat_Value::AwakenLv));
			OutAwaken = OutAwaken == 0 ? 1 : OutAwaken;
			// The first AdditionalSkill entry decides. An ID below 1 counts as no instance skill,
			// and later entries are not tried.
			return OutSkillID >= 1;
		}
		return false;
	}
}

void AQVPlayerSkillCharacter::OnStart_Skill_AdditionalEffect(FHitParam& HitParam)
{
	int32 InstanceID = 0;
	int32 Awaken = 1;
	if (!FindAdditionalSkill(HitParam, InstanceID, Awaken))
	{
		return;
	}
	// The skill level follows from the awaken level, so awaken level 3 starts the skill at level
	// 60. A skill that is already on returns null here and keeps the parent data it was given
	// first.
	if (USkillBase* Skill = LoadInstanceSkillData(InstanceID, Awaken, Awaken * 20))
	{
		Skill->SetParentSkillData(HitParam.SkillData);
	}
}

void AQVPlayerSkillCharacter::OnEnd_Skill_AdditionalEffect(FHitParam& HitParam)
{
	int32 InstanceID = 0;
	int32 Awaken = 1;
	if (FindAdditionalSkill(HitParam, InstanceID, Awaken))
	{
		UnLoadInstanceSkillData(InstanceID);
	}
}

// Switches on a skill whose object the character already holds; it creates none. Null means that
// the skill was already on or that its object, row or data table was not found, and in those cases
// nothing has been changed.
USkillBase* AQVPlayerSkillCharacter::LoadInstanceSkillData(int32 SkillID, int32 AwakenLevel, int32 SkillLevel)
{
	if (Instance_SkillObjects_.Contains(SkillID))
	{
		return nullptr;
	}
	USkillBase* Skill = FindSkillObject(SkillID);
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FSkillRow* Row = Skill && Tables ? Tables->SkillTable_Find_BySkillID(SkillID, AwakenLevel) : nullptr;
	// A non-null Row implies that Tables is non-null, so Tables needs no test of its own.
	if (!Row || !Tables->SkillDataTable_Find(Row->DataName))
	{
		return nullptr;
	}
	if (Row->SkillType == ESkillType::Active_Passive)
	{
		RegisterPassiveSkill(*Row);
	}
	// This is the same object as in SkillObjects_, not a second one. Entered after every check, so
	// a failed load can be tried again.
	Instance_SkillObjects_.Add(SkillID, Skill);
	// The data is set before the start, and UnLoadInstanceSkillData later reads the row back from
	// the object to know which passives to withdraw.
	Skill->SetSkillData(this, Row->ID);
	Skill->StartSkill(SkillLevel, AwakenLevel);
	return Skill;
}

void AQVPlayerSkillCharacter::UnLoadInstanceSkillData(int32 SkillID)
{
	USkillBase* const* Found = Instance_SkillObjects_.Find(SkillID);
	USkillBase* Skill = Found ? *Found : nullptr;
	if (!Skill)
	{
		return;
	}
	// If the object is no longer valid its row can't be read, so the passive rows stay and only
	// the entry in Instance_SkillObjects_ goes.
	if (const FSkillRow* Row = IsValid(Skill) ? Skill->GetSkillRow() : nullptr)
	{
		const int32 RowID = Row->ID;
		for (const FSkillEquipEffect& Effect : Row->EquipEffectData)
		{
			if (uint8(Effect.StatType) <= uint8(EBSkillStat::StatMax))
			{
				continue;
			}
			if (FSkillTableContainer* Container = PassiveSkills_.Find(Effect.StatType))
			{
				// Matched by row ID, so rows of the same skill with another ID stay registered.
				Container->SkillTables.RemoveAll([RowID](const FSkillRow& Each) { return Each.ID == RowID; });
			}
		}
	}
	Instance_SkillObjects_.Remove(SkillID);
}

// ---- Montages and the pool ----------------------------------------------------------------------

void AQVPlayerSkillCharacter::OnMontageEnd(UAnimMontage* Montage, int32 SkillID)
{
	if (USkillBase* Skill = FindSkillObject(SkillID); Skill && Skill->bLifeCycle_MotionLink)
	{
		Skill->StopSkill();
	}
	// The active object is set separately from the map, so it gets its own check against the ended
	// montage's skill.
	if (IsValid(ActiveSKillObject) && ActiveSKillObject->SkillID == SkillID && ActiveSKillObject->bLifeCycle_MotionLink)
	{
		ActiveSKillObject->StopSkill();
	}
}

void AQVPlayerSkillCharacter::PoolEndPlay()
{
	// Destroying through SkillObjects_ also covers the instance skills, which point to the same
	// objects. All pointers are dropped before the core's own teardown runs.
	for (auto& Entry : SkillObjects_)
	{
		if (IsValid(Entry.Value))
		{
			Entry.Value->ConditionalBeginDestroy();
		}
	}
	ActiveSKillObject = nullptr;
	SkillObjects_.Empty();
	PassiveSkills_.Empty();
	Instance_SkillObjects_.Empty();
	Super::PoolEndPlay();
}
