/*
 * Scales the hero's attack and magic power by a cached damage weight, and adjusts critical chance
 * and dodge from passive rows. The weight is recomputed when the stats update and is only read by
 * the power getters, so a changed basic attack shows after the next update. Critical chance and
 * dodge are worked out anew on each call from the rows in the owner's registry, which count only
 * while their skill is toggled on.
 */
#include "Ashenwarden/Character/QVPlayerStatusComponent.h"

#include <cmath>

#include "Ashenwarden/Character/CharacterBuffSystemComponent.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/QVSkillScript.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	// v x 0.01 of the first effect of the kind of every switched-on row of the owner, through Each.
	template <typename FEach>
	void ForEachSwitchedOnEffect(const AQVPlayerCharacter& Owner, EBSkillStat Kind, FEach&& Each)
	{
		const TArray<FSkillRow>* Rows = Owner.GetPassiveRows(Kind);
		if (!Rows)
		{
			return;
		}
		for (const FSkillRow& Row : *Rows)
		{
			const FSkillInfo* Info = Owner.GetSkillInfo(Row.SkillID);
			const FSkillEquipEffect* Effect = AQVPlayerSkillCharacter::FindFirstEquipEffect(Row, Kind);
			if (!Info || !Info->bToggleOn || !Effect)
			{
				continue;
			}
			const float Value = Effect->GetValue(Owner.GetSkillLevel(Row.SkillID), EBSkillStat_Value::None);
			// Each receives positive shares only: a value of 25 arrives as 0.25, while 0 or less
			// is skipped.
			if (Value > 0.0f)
			{
				Each(Value * 0.01f);
			}
		}
	}
}

void UQVPlayerStatusComponent::OnInitCharacterStatus()
{
	// Null for an owner that is not a hero, and the passive adjustments are then left out.
	OwnerPlayerCharacter_ = OwnerCharacter_ ? Cast<AQVPlayerCharacter>(OwnerCharacter_->GetQVCharacter()) : nullptr;
}

void UQVPlayerStatusComponent::OnUpdateCharacterStats()
{
	Update_SkillBase_DamageWeight();
}

void UQVPlayerStatusComponent::Update_SkillBase_DamageWeight()
{
	// Team 2 takes its weight from the opponent record, not from the local player's skill data.
	if (GetTeam() == 2)
	{
		UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
		SkillBase_DamageWeight_ = Player ? const_cast<FOpponentPlayer&>(Player->GetOpponentPlayer()).SkillBase_DamageWeight_Get() : 1.0f;
		return;
	}
	// Reset first, so that every early return below leaves the neutral weight and not the one from
	// the last update.
	SkillBase_DamageWeight_ = 1.0f;
	FGameData* Data = UClientDataManager::GetGameData();
	const FSkillInfo* Info = Data ? Data->GetSkillInfo(AQVPlayerCharacter::BasicAttackSkillID) : nullptr;
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Info || Info->Level < 1 || !Tables)
	{
		return;
	}
	const FSkillRow* Row = Tables->SkillTable_Find_BySkillID(AQVPlayerCharacter::BasicAttackSkillID, Info->AwakenLevel);
	const FSkillScriptData* Script = Row ? Row->ScriptData.Find(1) : nullptr;
	if (!Script)
	{
		return;
	}
	for (const FSkillScript_HitData& Hit : Script->HitDataList)
	{
		if (Hit.SkillType == ESkillScriptType::Att)
		{
			// The first Att entry decides. A value of 250 gives 2.5, while 80 would give 0.8 and
			// is raised to 1, so the weight never lowers the power.
			SkillBase_DamageWeight_ = FMath::Max(1.0f, UQVSkillScript::GetHitDataValue(Hit, Info->Level) * 0.01f);
			return;
		}
	}
}

QVUnitInt UQVPlayerStatusComponent::GetAttackPower() const
{
	return Super::GetAttackPower() * double(SkillBase_DamageWeight_);
}

QVUnitInt UQVPlayerStatusComponent::GetMagicPower() const
{
	return Super::GetMagicPower() * double(SkillBase_DamageWeight_);
}

double UQVPlayerStatusComponent::GetCriticalChance(bool bDefaultStat) const
{
	const double Base = GetBasicStatFloat(EBasicStatFloat::CRITICAL_CHANCE);
	float Sum = 0.0f;
	if (!bDefaultStat && OwnerPlayerCharacter_)
	{
		// Reductions add up over the rows. Values of 25 and 50 give a sum of -0.75 and a factor of
		// 0.25, so a base of 40 becomes 10. Past 100 in total the factor turns negative and the
		// result is held at 0.
		ForEachSwitchedOnEffect(*OwnerPlayerCharacter_, EBSkillStat::DevilsDeal_DeBuff, [&Sum](float Share) { Sum -= Share; });
	}
	const float Factor = Sum == 0.0f ? 1.0f : 1.0f + Sum;
	return double(FMath::Max(0.0f, Factor * float(Base)));
}

int64 UQVPlayerStatusComponent::GetDodge(bool bDefaultStat) const
{
	const int64 Base = GetBasicStat64(EBasicStat64::DODGE);
	if (bDefaultStat || !OwnerPlayerCharacter_)
	{
		return Base;
	}
	float Add = 0.0f;
	// A later row replaces an earlier one.
	ForEachSwitchedOnEffect(*OwnerPlayerCharacter_, EBSkillStat::DevilsDeal_Buff, [&Add](float Share) { Add = Share; });
	const UCharacterBuffSystemComponent* Buffs = OwnerPlayerCharacter_->BuffComponent;
	if (const FCharacterBuffInfo* DodgeUp = Buffs ? Buffs->GetBuffInfo(ECharacterBuffType::Dodge_Up) : nullptr; DodgeUp && DodgeUp->Value > 0.0f)
	{
		// The buff adds to the passive's share. Rows of 10 and then 25 leave 0.25, a buff of 50
		// makes it 0.75, and a base of 1000 becomes 1750.
		Add += DodgeUp->Value * 0.01f;
	}
	// With nothing to add the integer is returned untouched, as the float conversion below rounds
	// large values.
	if (Add <= 0.0f)
	{
		return Base;
	}
	return int64(std::trunc((1.0f + Add) * float(Base)));
}
