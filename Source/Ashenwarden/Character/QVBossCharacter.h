// The content stages' big enemies, all monsters (AQVMonsterCharacter):
// - AQVBossCharacter: the boss base. It always turns on the player's hero when hurt, keeps its enemy
//   beyond its find range (UseEnemyFollowLimit false) and takes no knock-back; its hits stay out of
//   the player data's biggest-hit record.
// - AQVRaidBossCharacter: a damage shield (every hit at 80 percent) from its set-up until it is
//   alone on a stage that finished spawning; armour 1.5 times while 3 or more monsters live.
// - AQVGoldBossCharacter: its health never falls (the gold mode counts the damage).
// - AQVRaidWorldBossCharacter: health, stats and usable skills follow the world boss mode's phases.
// - AQVDefenceSymbolCharacter: the defence mode's stone objective: no walking mode, no attack, and a
//   death that gives nothing (the mode watches it).
// Raid and gold bosses count as bosses for the team manager (IsBoss); the others do not.
//
// Game thread only.
#pragma once

#include "Ashenwarden/Character/QVMonsterCharacter.h"

class AQVBossCharacter : public AQVMonsterCharacter
{
	AW_CLASS(AQVBossCharacter, AQVMonsterCharacter)

public:
	AQVBossCharacter();
	void PostInitProperties() override;

	bool UseEnemyFollowLimit() const override { return false; }
	QVUnitInt OnDamage(const FDamageParam& DamageParam, const QVUnitInt& Extra) override;
};

class AQVRaidBossCharacter : public AQVBossCharacter
{
	AW_CLASS(AQVRaidBossCharacter, AQVBossCharacter)

public:
	// The shield's share of every hit, in percent.
	static constexpr float ShieldValue = 80.0f;

	UClass* GetCharacterStatusComponentClass() const override;
	void OnCharacterTick(float DeltaSeconds) override;
	void OnInitCharacter(int32 TeamID, ECharacterCategory Category, int32 CharacterID) override;
	QVUnitInt OnDamage(const FDamageParam& DamageParam, const QVUnitInt& Extra) override;
	bool IsBoss() const override { return true; }
};

class AQVGoldBossCharacter : public AQVBossCharacter
{
	AW_CLASS(AQVGoldBossCharacter, AQVBossCharacter)

public:
	UClass* GetCharacterStatusComponentClass() const override;
	bool IsBoss() const override { return true; }
};

class AQVRaidWorldBossCharacter : public AQVBossCharacter
{
	AW_CLASS(AQVRaidWorldBossCharacter, AQVBossCharacter)

public:
	// The skills the core may choose in the current phase.
	TArray<int32> ActiveSkillID_List_;
	AW_REFLECT(ActiveSkillID_List_)

	UClass* GetCharacterStatusComponentClass() const override;
	void PoolEndPlay() override;
	void OnInitCharacter(int32 TeamID, ECharacterCategory Category, int32 CharacterID) override;
	void HitColor(float Scale, const FLinearColor& Color) override {}
	bool IsSkillable(int32 SkillID) const override;

	// The mode's phase changed: the usable skills become the current phase row's (the phase itself
	// is not used).
	void WorldBossPhaseChange(int32 Phase);
};

class AQVDefenceSymbolCharacter : public AQVBossCharacter
{
	AW_CLASS(AQVDefenceSymbolCharacter, AQVBossCharacter)

public:
	AQVDefenceSymbolCharacter();
	void PostInitProperties() override;
	UClass* GetCharacterStatusComponentClass() const override;

	// The core's completion: no health bar and no spawn effect of the monster.
	void OnAssetLoadComplete() override;
	void OnAttack() override {}
	// Nothing: the symbol leaves no team list, gives no kill rewards and drops nothing.
	void OnDeath() override {}
};
