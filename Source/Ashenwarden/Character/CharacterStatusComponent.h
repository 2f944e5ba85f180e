// UCharacterStatusComponent: one battle character's figures (level, team, category, HP, MP and
// three stat arrays), computed once per InitCharacter from the source that fits the character: the
// player data manager for the hero, the stored opponent record for the opponent hero, the current
// stage row scaled by the character row for monsters and the defence symbol, the character row
// alone for companions. The buffed getters read the owner's buff component. It never ticks.
//
// UQVPlayerStatusComponent is the hero's kind of it.
//
// The getters the model reads through IQVStatusSource are const; GetMaxHP hands out a reference
// to the figure it last computed (the buffed maximum is kept in a cache member for that).
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVStatusSource.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/ActorComponent.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Object/Enum.h"

class IQVCharacterHost;
struct FCharacterRow;
struct FCharacterBuffInfo;
struct FOpponentPlayer;
struct FStageRow;

AW_ENUM(EBasicStat64, uint8,
	ARMOR,
	MAGIC_RESIST,
	MP,
	PENETRATION_ARMOR,
	PENETRATION_MAGIC_RESIST,
	REDUCTION,
	ACCURACY,
	DODGE,
	MAX)

enum class EBasicStatDmgType : uint8
{
	COMBAT_POWER = 0,
	ATTACK_POWER = 1,
	MAGIC_POWER = 2,
	MAX = 3
};

// Positions 7, 10, 11, 12, 16 and 17 are reserved.
enum class EBasicStatFloat : uint8
{
	ATTACK_SPEED = 0,
	ATTACK_POWER_RATE = 1,
	MAGIC_POWER_RATE = 2,
	ARMOR_RATE = 3,
	MAGIC_RESIST_RATE = 4,
	CRITICAL_CHANCE = 5,
	CRITICAL_DAMAGE = 6,
	PENETRATION_ARMOR_RATE = 8,
	PENETRATION_MAGIC_RESIST_RATE = 9,
	ADD_EXP_P = 13,
	ADD_GOLD_P = 14,
	ADD_ABRASIVE_P = 15,
	HP_REGEN = 18,
	MP_REGEN = 19,
	FATAL_CHANCE = 20,
	FATAL_DAMAGE = 21,
	MIN_DAMAGE_P = 22,
	MAX_DAMAGE_P = 23,
	PENETRATION_DAMAGE = 24,
	MAGIC_PENETRATION_DAMAGE = 25,
	SUPER_CRITICAL_CHANCE = 26,
	SUPER_CRITICAL_DAMAGE = 27,
	ARMOR_ADD = 28,
	MAGIC_RESIST_ADD = 29,
	MAX = 30
};

using FOnSubCurrentHP = TMulticastDelegate<void(const QVUnitInt&)>;

class UCharacterStatusComponent : public UActorComponent, public IQVStatusSource
{
	AW_CLASS(UCharacterStatusComponent, UActorComponent)

public:
	UCharacterStatusComponent();

	FOnSubCurrentHP OnSubCurrentHP;

	// ---- Own virtual operations (the character kinds override them) ----
	virtual void OnInitCharacterStatus() {}
	virtual void OnUpdateCharacterStats() {}
	virtual QVUnitInt GetAttackDPS() const;
	const FBigInteger& GetMaxHP(bool bRaw) const override;
	int64 GetMaxMP() const override;
	QVUnitInt GetAttackPower() const override;
	QVUnitInt GetMagicPower() const override;
	float GetAttackSpeed(bool bRaw) const override;
	virtual float GetAttackTime() const;
	int64 GetArmor() const override;
	int64 GetMagicResist() const override;
	int64 GetPenetrationArmor() const override;
	int64 GetPenetrationMagicResist() const override;
	double GetArmorAdd() const override;
	double GetMagicResistAdd() const override;
	virtual float GetAttackRange() const { return AttackRange_; }
	virtual float GetSkillCollTimePercent() const { return 1.0f; }
	double GetCriticalDamage() const override;
	double GetCriticalChance(bool bDefaultStat) const override;
	double GetFatalDamage() const override;
	double GetFatalChance(bool bDefaultStat) const override;
	double GetSuperCriticalDamage() const override;
	double GetSuperCriticalChance(bool bDefaultStat) const override;
	virtual double GetBloodSucking() const;
	int64 GetAccuracy() const override;
	int64 GetDodge(bool bDefaultStat) const override;
	double GetHPRegen() const override;
	double GetMPRegen() const override;
	double GetAddGold_P(bool bUseBuff, float Multiply) const override;
	double GetAddAbrasive_P(bool bUseBuff, float Multiply) const override;
	double GetAddExp_P(bool bUseBuff, float Multiply) const override;
	// A double, as the hero kind's IQVPlayerStatusSource reads it (the value is a float 1.0).
	virtual double Get_SkillBase_DamageWeight() const { return 1.0; }
	virtual bool CurrentHP_IsZero() const { return CurrentHP_.isZero(); }
	virtual void SubCurrentHP(const FBigInteger& Amount);

	// ---- Life cycle ----
	void InitCharacterStatus(int32 TeamID, ECharacterCategory Category, int32 CharacterID);
	void SetCharacterStats() override;
	void ClearStatusData();
	void RefreshStats();

	// ---- HP and MP ----
	const FBigInteger& GetCurrentHP() const override { return CurrentHP_; }
	int64 GetCurrentMP() const override { return CurrentMP_; }
	void ResetCurrentHP();
	// Unchecked.
	void SetCurrentHP(const FBigInteger& HP) override { CurrentHP_ = HP; }
	// Adds, then caps at GetMaxHP(false).
	void AddCurrentHP(const FBigInteger& HP);
	// The smaller of MP and the maximum.
	void SetCurrentMP(int64 MP) override;
	// May leave a negative MP.
	void SubCurrentMP(int64 MP);
	void LevelUp() override;
	void Tick_Regenerate(float DeltaSeconds);
	float GetHpRatio() const;
	float GetHpPercent() const { return GetHpRatio() * 100.0f; }

	// ---- Plain figures ----
	float GetAttackRangeSQ() const { return GetAttackRange() * GetAttackRange(); }
	float GetMoveSpeed() const;
	float GetPatrolMoveSpeed() const;
	float GetWalkSpeed() const { return 150.0f; }
	float GetFindEnemyRange() const { return float(FindEnemyRange_); }
	const FCharacterRow* GetCharacterTable() const { return CharacterRow_; }
	int32 GetTeam() const { return TeamID_; }
	int32 GetLevel() const { return Level_; }
	ECharacterCategory GetCategory() const { return CharacterCategory_; }
	QVUnitInt GetCombatPower() const override { return BasicStatDmgType_[int32(EBasicStatDmgType::COMBAT_POWER)]; }
	double GetMinDamage_P() const { return GetBasicStatFloat(EBasicStatFloat::MIN_DAMAGE_P); }
	double GetMaxDamage_P() const { return GetBasicStatFloat(EBasicStatFloat::MAX_DAMAGE_P); }
	double GetPenetrationDamage() const override;
	double GetMagicPenetrationDamage() const override;
	QVUnitInt GetAttackDamage(bool bRaw) const;
	QVUnitInt GetMagicDamage(bool bRaw) const;
	double GetAttackSpeedRate() const { return AttackSpeedRate_; }
	const FBigInteger& GetRawMaxHP() const { return MaxHP_; }

	int64 GetBasicStat64(EBasicStat64 Stat) const;
	void SetBasicStat64(EBasicStat64 Stat, int64 Value);
	double GetBasicStatFloat(EBasicStatFloat Stat) const;
	void SetBasicStatFloat(EBasicStatFloat Stat, double Value);
	const QVUnitInt& GetBasicStatDmgType(EBasicStatDmgType Stat) const;
	void SetBasicStatDmgType(EBasicStatDmgType Stat, const QVUnitInt& Value);

	// The PvP health multiplier from the local player's figures: 10 x (DPS / max HP) when that
	// integer quotient is above 1, else 10 (also when max HP is 0).
	static int64 GetDamageRevise();

	// A character row for a status whose category looks none up (a ServerPlayer); not owned.
	void SetCharacterRow(const FCharacterRow* Row) { CharacterRow_ = Row; }

protected:
	IQVCharacterHost* GetHost() const;
	// The counting entry of a buff type on the owner, or null (also without an owner).
	const FCharacterBuffInfo* GetActiveBuff(ECharacterBuffType Type) const;

	void SetStats_DefenceSymbol(const FStageRow& Stage);
	void SetStats_Player();
	void SetStats_Opponent(const FOpponentPlayer& Opponent);
	void SetStats_Monster(const FStageRow& Stage);
	void SetStats_Companion();
	// The six 64-bit stats of a row-scaled character: row float x stage integer in single precision.
	void SetStats64_FromStage(const FStageRow& Stage);

	int32 Level_ = 1;
	ECharacterCategory CharacterCategory_ = ECharacterCategory::None;
	int32 TeamID_ = 0;
	IQVCharacterHost* OwnerCharacter_ = nullptr;
	const FCharacterRow* CharacterRow_ = nullptr;
	int64 BasicStat64_[int32(EBasicStat64::MAX)] = {};
	QVUnitInt BasicStatDmgType_[int32(EBasicStatDmgType::MAX)];
	double BasicStatFloat_[int32(EBasicStatFloat::MAX)] = {};
	double AttackSpeedRate_ = 1.0;
	FBigInteger CurrentHP_;
	int64 CurrentMP_ = 10;
	double HPRegenRemainder_ = 0.0;
	double MPRegenRemainder_ = 0.0;
	FBigInteger MaxHP_;
	float AttackRange_ = 0.0f;
	double FindEnemyRange_ = 0.0;

	// The buffed maximum HP that GetMaxHP last handed out.
	mutable FBigInteger BuffedMaxHP_;
};

