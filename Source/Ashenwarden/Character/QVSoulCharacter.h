// AQVSoulCharacter: a companion that fights beside a hero. Each side (the player's team 1 and the
// opponent's team 2) has up to four souls, one per kind slot: kind = (soul id - 2000) / 100. A soul
// is a pooled battle character with its own skills, taken from the soul's entry in its side's
// record, but it has no damage stats of its own: USoulStatusComponent borrows them from the hero of
// its team. It takes no damage, its HP never counts as zero, and a soul-max-HP buff aimed at it goes
// to its hero.
//
// Skills: UpdateSKillData builds one skill object per skill of the soul's table row that its entry
// holds. Active_Passive and Toggle_Active_Passive skills only register their equip effects
// (PassiveSkills_); the others become choosable skills with their cool-down clocks. The soul's tick
// fires the automatic additional attacks of its AutoAdditionalAttack effects (OnPassiveSkillTick);
// the work is skipped while the soul has none.
//
// The player's souls read their skill levels from the client's record; the opponent's souls from an
// entry of their own, built from the soul table, so that an opponent never fights with (or adds
// entries to) the local player's souls.
//
// Game thread only; "now" is the world's time in seconds.
#pragma once

#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVPlayerSkillCharacter.h"
#include "Ashenwarden/Core/QVGameData.h"

class USkillBase;
struct FSoulInfoRow;

class AQVSoulCharacter : public AQVCharacter
{
	AW_CLASS(AQVSoulCharacter, AQVCharacter)

public:
	// The sphere a soul's area skill aims with.
	static constexpr float BestTargetRadius = 150.0f;
	// What an automatic additional attack uses when its effect does not say.
	static constexpr int32 DefaultAutoActionID = 1;
	static constexpr float DefaultAutoCoolTime = 10.0f;

	AQVSoulCharacter();
	void PostInitProperties() override;

	// The slot of a soul id: (id - 2000) / 100, truncating toward zero.
	static int32 KindOfSoulID(int32 SoulID) { return (SoulID - 2000) / 100; }

	// The hero of the soul's team (weak: the hero may leave with its level first).
	TWeakObjectPtr<AQVCharacter> OwnerCharacter_;
	int32 Kind_ = 0;
	TMap<int32, USkillBase*> SkillObjects_;
	USkillBase* ActiveSKillObject = nullptr;
	TMap<EBSkillStat, FSkillTableContainer> PassiveSkills_;

	int32 GetKind() const { return Kind_; }
	AQVCharacter* GetOwnerCharacter() const { return OwnerCharacter_.Get(); }
	const FSoulInfoRow* GetSoulRow() const { return SoulRow_; }
	// The soul's entry in its side's record (null without one).
	const FSoulInfo* GetSoulInfo() const;

	// ---- The core's operations, in its slot order
	void InitCharacter(int32 TeamID, ECharacterCategory Category, int32 CharacterID, float Factor) override;
	void OnAssetLoadComplete() override;
	void UpdateSKillData() override;
	void SetActiveSkill(int32 SkillID) override;
	void ApplySkillActive(int32 ActionID, bool bHitEvent, bool bPlayFx, float HitEventInterval, FVector LocationOffset,
		FVector MoveVector) override;
	int32 GetSkillAvailable(AQVCharacter*& OutTarget) const override;
	void OnBestSkillTarget_AttackRange(AQVCharacter*& Best, const FSkillRow* Row, TArray<AQVCharacter*>& Candidates) const override;
	void OnPrevAttack(FHitParam& HitParam) override {}
	void OnPlayAttackNoneMontage() override;
	void OnPassiveSkillTick() override;
	void SetCharacterBuffInfo(FCharacterBuffInfo& Info, FSimpleStatus Status, AQVCharacter* Caster) override;
	int32 GetSkillLevel(int32 SkillID) const override;
	const FSkillInfo* GetSkillInfo(int32 SkillID) const override;
	UClass* GetCharacterStatusComponentClass() const override;
	int32 GetCustomDepthStencilValue() const override { return 2; }

	// ---- Pool operations
	void PoolEndPlay() override;

	// How many automatic additional attacks (first hits, not their repeats) the soul has fired since
	// it came out of its pool.
	int32 GetAutoAttackCount() const { return AutoAttackCount_; }

private:
	// The skill choice's roll: an integer in 0..Sum (FMath::RandRange).
	static int32 RollSkillWeight(int32 Sum);

	// The souls' native animation class (the base their animation blueprints name).
	UClass* SoulAnimClass_ = nullptr;
	const FSoulInfoRow* SoulRow_ = nullptr;
	// The soul id whose entry GetSoulInfo finds (the entry itself may move inside the record).
	int32 SoulID_ = 0;
	// The opponent's soul entry, built from the soul table.
	FSoulInfo OpponentSoulInfo_;
	bool bOwnSoulInfo_ = false;
	int32 AutoAttackCount_ = 0;
};
