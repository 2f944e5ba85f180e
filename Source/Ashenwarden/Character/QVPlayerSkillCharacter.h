// AQVPlayerSkillCharacter: the base of the player side's skill users (the hero and its shadow).
//
// Over the character core it keeps one skill object per skill (SkillObjects_), a registry of the
// passive effects of its skills by kind (PassiveSkills_), and the instance skills that other skills
// switch on while their effect lasts (Instance_SkillObjects_). The passive effects change every hit
// the character deals: another hit effect, extra actions, extra crowd control, extra damage entries,
// extra buffs and extra damage on bleeding targets. Subclasses fill the maps (the hero from the
// player's skill set).
//
// Game thread only; chance rolls use the engine's seeded stream (FMath::SRand).
#pragma once

#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Core/BattleEnums.h"
#include "Ashenwarden/Table/SkillsTable.h"

class USkillBase;

// The skill rows that carry an equip effect of one kind.
struct FSkillTableContainer
{
	TArray<FSkillRow> SkillTables;
};

class AQVPlayerSkillCharacter : public AQVCharacter
{
	AW_CLASS(AQVPlayerSkillCharacter, AQVCharacter)

public:
	AQVPlayerSkillCharacter();

	// The skill object of the active skill (set by the subclass's SetActiveSkill).
	USkillBase* ActiveSKillObject = nullptr;
	// One skill object per skill of the character.
	TMap<int32, USkillBase*> SkillObjects_;
	// Per passive-effect kind, the rows that carry an equip effect of that kind.
	TMap<EBSkillStat, FSkillTableContainer> PassiveSkills_;
	// The instance skills currently switched on.
	TMap<int32, USkillBase*> Instance_SkillObjects_;

	// ---- Overrides of the character core, in its slot order --------------------------------------
	void ApplySkillActive(int32 ActionID, bool bHitEvent, bool bPlayFx, float HitEventInterval, FVector LocationOffset,
		FVector MoveVector) override;
	void OnBestSkillTarget_AttackRange(AQVCharacter*& Best, const FSkillRow* Row, TArray<AQVCharacter*>& Candidates) const override;
	void OnPrevAttack(FHitParam& HitParam) override;
	void OnPrev_InstanceAttack(FHitParam& HitParam, AQVCharacter* Victim) override;
	void OnPostAttack(FHitParam& HitParam, QVUnitInt Total, int32 Count) override;
	void OnPost_InstanceAttack(FDamageParam& DamageParam, AQVCharacter* Victim) override;
	void OnStart_Skill_AdditionalEffect(FHitParam& HitParam) override;
	void OnEnd_Skill_AdditionalEffect(FHitParam& HitParam) override;
	void OnMontageEnd(UAnimMontage* Montage, int32 SkillID) override;
	void PoolEndPlay() override;

	// ---- Instance skills ------------------------------------------------------------------------
	USkillBase* LoadInstanceSkillData(int32 SkillID, int32 AwakenLevel, int32 SkillLevel);
	void UnLoadInstanceSkillData(int32 SkillID);

	// ---- Passive registry -----------------------------------------------------------------------
	// Adds a copy of the row to the list of every kind (from ChangeHitEff up) its equip effects
	// name, unless that list already holds a row with the same ID.
	void RegisterPassiveSkill(const FSkillRow& Row);
	// The rows registered under the kind (null when none).
	const TArray<FSkillRow>* GetPassiveRows(EBSkillStat Kind) const;
	// The first equip effect of the kind in the row, or null.
	static const FSkillEquipEffect* FindFirstEquipEffect(const FSkillRow& Row, EBSkillStat Kind);
	// A chance roll in percent: passes when the chance is 0 or less, or when SRand() x 100 is at
	// most the chance.
	static bool RollChance(float Chance);
	// The skill object of the skill, or null.
	USkillBase* FindSkillObject(int32 SkillID) const;
};
