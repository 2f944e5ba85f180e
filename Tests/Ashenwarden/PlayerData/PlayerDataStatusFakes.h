// Scripted stand-ins for what the player data reaches through its seams: a hero status component
// with figures the test sets, a status component of another character, and a UI that records the
// popups it is asked for (and makes none).
#pragma once

#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVPlayerStatusComponent.h"
#include "Ashenwarden/Core/QVUIServices.h"

namespace AwPlayerDataTest
{
	// The figures a fake status component answers.
	struct FStatusFigures
	{
		FBigInteger MaxHP;
		int64 MaxMP = 0;
		QVUnitInt AttackPower;
		QVUnitInt MagicPower;
		float AttackSpeed = 0.0f;
		int64 Armor = 0;
		int64 MagicResist = 0;
		int64 PenetrationArmor = 0;
		int64 PenetrationMagicResist = 0;
		double ArmorAdd = 0.0;
		double MagicResistAdd = 0.0;
		double CriticalChance = 0.0;
		double CriticalDamage = 0.0;
		double FatalChance = 0.0;
		double FatalDamage = 0.0;
		double SuperCriticalChance = 0.0;
		double SuperCriticalDamage = 0.0;
		int64 Accuracy = 0;
		int64 Dodge = 0;
		double HPRegen = 0.0;
		double MPRegen = 0.0;
		double AddGold = 0.0;
		double AddAbrasive = 0.0;
		double AddExp = 0.0;
		QVUnitInt CombatPower;
		double PenetrationDamage = 0.0;
		double MagicPenetrationDamage = 0.0;
	};

	// Answers FStatusFigures; records the flags it was asked with, the level-ups and the weight
	// updates.
	template <typename TBase>
	class TFakeStatus : public TBase
	{
	public:
		FStatusFigures F;
		TArray<bool> BaseFlags;
		TArray<TPair<bool, float>> BonusArgs;
		int32 LevelUps = 0;

		const FBigInteger& GetMaxHP(bool bBase) const override { Flag(bBase); return F.MaxHP; }
		int64 GetMaxMP() const override { return F.MaxMP; }
		QVUnitInt GetAttackPower() const override { return F.AttackPower; }
		QVUnitInt GetMagicPower() const override { return F.MagicPower; }
		float GetAttackSpeed(bool bBase) const override { Flag(bBase); return F.AttackSpeed; }
		int64 GetArmor() const override { return F.Armor; }
		int64 GetMagicResist() const override { return F.MagicResist; }
		int64 GetPenetrationArmor() const override { return F.PenetrationArmor; }
		int64 GetPenetrationMagicResist() const override { return F.PenetrationMagicResist; }
		double GetArmorAdd() const override { return F.ArmorAdd; }
		double GetMagicResistAdd() const override { return F.MagicResistAdd; }
		double GetCriticalDamage() const override { return F.CriticalDamage; }
		double GetCriticalChance(bool bBase) const override { Flag(bBase); return F.CriticalChance; }
		double GetFatalDamage() const override { return F.FatalDamage; }
		double GetFatalChance(bool bBase) const override { Flag(bBase); return F.FatalChance; }
		double GetSuperCriticalDamage() const override { return F.SuperCriticalDamage; }
		double GetSuperCriticalChance(bool bBase) const override { Flag(bBase); return F.SuperCriticalChance; }
		int64 GetAccuracy() const override { return F.Accuracy; }
		int64 GetDodge(bool bBase) const override { Flag(bBase); return F.Dodge; }
		double GetHPRegen() const override { return F.HPRegen; }
		double GetMPRegen() const override { return F.MPRegen; }
		double GetAddGold_P(bool bUseBuff, float Factor) const override { Bonus(bUseBuff, Factor); return F.AddGold; }
		double GetAddAbrasive_P(bool bUseBuff, float Factor) const override { Bonus(bUseBuff, Factor); return F.AddAbrasive; }
		double GetAddExp_P(bool bUseBuff, float Factor) const override { Bonus(bUseBuff, Factor); return F.AddExp; }
		QVUnitInt GetCombatPower() const override { return F.CombatPower; }
		double GetPenetrationDamage() const override { return F.PenetrationDamage; }
		double GetMagicPenetrationDamage() const override { return F.MagicPenetrationDamage; }
		void LevelUp() override { ++LevelUps; }
		// How often the player data had the stats recomputed.
		int32 Recomputes = 0;
		void SetCharacterStats() override { ++Recomputes; }

	private:
		void Flag(bool bBase) const { const_cast<TFakeStatus*>(this)->BaseFlags.Add(bBase); }
		void Bonus(bool bUseBuff, float Factor) const { const_cast<TFakeStatus*>(this)->BonusArgs.Add(TPair<bool, float>(bUseBuff, Factor)); }
	};

	class UFakeCharacterStatus : public TFakeStatus<UCharacterStatusComponent>
	{
		AW_CLASS(UFakeCharacterStatus, UCharacterStatusComponent)
	};

	class UFakePlayerStatus : public TFakeStatus<UQVPlayerStatusComponent>
	{
		AW_CLASS(UFakePlayerStatus, UQVPlayerStatusComponent)

	public:
		double Weight = 0.0;
		// The weight is read only after an update.
		bool bWeightUpdated = false;
		bool bWeightReadAfterUpdate = false;

		void Update_SkillBase_DamageWeight() override { bWeightUpdated = true; }
		double Get_SkillBase_DamageWeight() const override
		{
			const_cast<UFakePlayerStatus*>(this)->bWeightReadAfterUpdate = bWeightUpdated;
			return Weight;
		}
	};

	class FRecordingUI : public IQVUIServices
	{
	public:
		struct FLevelUpPopup
		{
			FString ClassPath;
			int32 OldLevel = 0;
			int32 NewLevel = 0;
		};
		TArray<FLevelUpPopup> LevelUpPopups;
		int32 RatingPopups = 0;

		bool OpenPopup_LevelUp(const FString& ClassPath, int32 OldLevel, int32 NewLevel) override
		{
			LevelUpPopups.Add(FLevelUpPopup{ClassPath, OldLevel, NewLevel});
			return false;
		}
		bool OpenPopup_Ratings() override
		{
			++RatingPopups;
			return false;
		}
	};
}
