// Skills: the skill stat the equipped skills grant, the awakening test, the learn, awaken and level
// totals, the red dots of skills and passives, and the tests of the selected active-skill set.
// Active skills have ids up to 1000, passives from 1001. The level-up and the awakening themselves
// are the common growth operations.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include <limits>

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVStatusSource.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	constexpr int32 AwakeningStoneItemID = 6028;

	// Whether Test holds for the row (at its record's awaken level) of some skill of the selected
	// set that has a record and an awaken group.
	template <typename FTest>
	bool AnySelectedSkillRow(const FGameData& Data, FTest&& Test)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		if (!Tables)
		{
			return false;
		}
		for (int32 SkillID : Data.EquipInfo_.GetSelectedActiveSkillSlots())
		{
			const FSkillInfo* Info = SkillID != 0 ? Data.SkillInfos_.Find(SkillID) : nullptr;
			const FSkillAwakenGroup* Group = Info ? Tables->SkillTable_FindAwakenGroup(SkillID) : nullptr;
			const FSkillRow* Row = Group ? Group->TableMap.Find(Info->AwakenLevel) : nullptr;
			if (Row && Test(*Row, *Info))
			{
				return true;
			}
		}
		return false;
	}

	const FSkillRow* FindSkillRow(int32 SkillID, int32 AwakenLevel)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		return Tables ? Tables->SkillTable_Find_BySkillID(SkillID, AwakenLevel) : nullptr;
	}

	bool IsActiveType(ESkillType Type)
	{
		return Type == ESkillType::DefaultAttack || Type == ESkillType::Active || Type == ESkillType::Active_Passive
			|| Type == ESkillType::Toggle_Active_Passive;
	}


	// Walks the owned skills' awakening-1 rows, visiting the active ones in the record's order;
	// false when an owned skill has no such row, which makes every total 0 (the callers drop what
	// the visits counted until then).
	template <typename FVisit>
	bool ForEachActiveSkill(const FGameData& Data, FVisit&& Visit)
	{
		for (const auto& Pair : Data.SkillInfos_)
		{
			const FSkillRow* Row = FindSkillRow(Pair.Key, 1);
			if (!Row)
			{
				return false;
			}
			if (IsActiveType(Row->SkillType))
			{
				Visit(Pair.Value);
			}
		}
		return true;
	}
}

// ---- The skill stat ----------------------------------------------------------------------------

float UQVPlayerDataManager::Skill_GetStat(EBSkillStat Kind) const
{
	return SkillStats_.FindRef(Kind);
}

void UQVPlayerDataManager::Skill_UpdateStat()
{
	SkillStats_.Reset();
	FGameData& Data = GetGameData();
	const TArray<int32> Slots = Data.EquipInfo_.GetSelectedActiveSkillSlots();
	for (int32 SkillID : Slots)
	{
		const FSkillInfo* Info = SkillID != 0 ? Data.SkillInfos_.Find(SkillID) : nullptr;
		const FSkillRow* Row = Info ? FindSkillRow(SkillID, Info->AwakenLevel) : nullptr;
		if (!Row)
		{
			continue;
		}
		for (const FSkillEquipEffect& Effect : Row->EquipEffectData)
		{
			// Only the attack-speed effect is a stat of the hero; the others act in battle.
			if (Effect.StatType == EBSkillStat::AttSPD_P)
			{
				SkillStats_.FindOrAdd(EBSkillStat::AttSPD_P) += Effect.GetValue(Info->Level, 0);
			}
		}
	}
}

// ---- Learning and awakening --------------------------------------------------------------------

bool UQVPlayerDataManager::Skill_IsLearn(int32 SkillID) const
{
	const FSkillInfo* Info = GetGameData().SkillInfos_.Find(SkillID);
	return Info && Info->AwakenLevel > 0;
}

ECommonErrCode UQVPlayerDataManager::Skill_IsAbleToAwakeLevelUp2(int32 SkillID) const
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Tables || !Tables->PlayerSkill_Find(SkillID))
	{
		return ECommonErrCode::None;
	}
	const FSkillInfo* Info = GetGameData().SkillInfos_.Find(SkillID);
	// A corrupt negative awakening would look for a row below awakening 1, find none and lock the
	// skill out for good: it counts as not learnt.
	const int32 AwakenLevel = Info ? FMath::Max(Info->AwakenLevel, 0) : 0;
	if (AwakenLevel > 0)
	{
		const FSkillRow* Current = FindSkillRow(SkillID, AwakenLevel);
		if (!Current)
		{
			return ECommonErrCode::None;
		}
		if (Info->Level < Current->MaxLevel)
		{
			return ECommonErrCode::NotMaxLevel;
		}
	}
	const FSkillRow* Next = FindSkillRow(SkillID, AwakenLevel + 1);
	if (!Next)
	{
		return ECommonErrCode::None;
	}
	if (!IsOpenContents(EOpenContent::SkillEnable, SkillID))
	{
		return ECommonErrCode::Lock_OpenContent;
	}
	for (const FUpgradeNeedItem& Need : Next->AwakenItems)
	{
		QVUnitCount Held(int64(0));
		Item_GetCount(Held, Need.ItemID);
		if (Held < QVUnitCount(Need.Count))
		{
			return Need.ItemID == AwakeningStoneItemID ? ECommonErrCode::LackMoney : ECommonErrCode::LackMaterial;
		}
	}
	return ECommonErrCode::Success;
}

// ---- Totals ------------------------------------------------------------------------------------

int32 UQVPlayerDataManager::Skill_GetLearCount() const
{
	int32 Count = 0;
	const bool bRows = ForEachActiveSkill(GetGameData(), [&Count](const FSkillInfo& Info) { Count += Info.AwakenLevel > 0 ? 1 : 0; });
	return bRows ? Count : 0;
}

int32 UQVPlayerDataManager::Skill_GetAwakeCount() const
{
	int64 Count = 0;
	const bool bRows = ForEachActiveSkill(GetGameData(), [&Count](const FSkillInfo& Info) { Count += Info.AwakenLevel > 1 ? Info.AwakenLevel - 1 : 0; });
	// Mends an overflow: the sum is taken in 64 bits and held to the 32-bit range.
	return bRows ? int32(FMath::Min<int64>(Count, std::numeric_limits<int32>::max())) : 0;
}

int32 UQVPlayerDataManager::Skill_GetTotalLevel() const
{
	int64 Total = 0;
	// Mends an overflow: a 64-bit sum held to the 32-bit range. A corrupt negative level adds
	// nothing, as it would otherwise take other skills' levels off the total and close slots.
	const bool bRows = ForEachActiveSkill(GetGameData(), [&Total](const FSkillInfo& Info) { Total += FMath::Max(Info.Level, 0); });
	// The skill side's added-ability slots open by this total (the added abilities read it).
	return bRows ? int32(FMath::Min<int64>(Total, std::numeric_limits<int32>::max())) : 0;
}

// ---- Red dots ----------------------------------------------------------------------------------

bool UQVPlayerDataManager::Skill_CheckIndicate() const
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Tables)
	{
		return false;
	}
	for (const auto& Pair : Tables->SKillAwakenGroup_GetAll())
	{
		if (Pair.Value.SkillID > LastActiveSkillID)
		{
			continue;
		}
		// The rows of a group are the awakening levels of one skill: its answer is asked once.
		int32 AskedSkillID = 0;
		bool bAsked = false;
		for (const auto& Row : Pair.Value.TableMap)
		{
			if (!IsActiveType(Row.Value.SkillType) || (bAsked && Row.Value.SkillID == AskedSkillID))
			{
				continue;
			}
			if (Skill_IsAbleToAwakeLevelUp2(Row.Value.SkillID) == ECommonErrCode::Success)
			{
				return true;
			}
			AskedSkillID = Row.Value.SkillID;
			bAsked = true;
		}
	}
	return false;
}

// ---- The selected active-skill set -------------------------------------------------------------
// These read only the places the set has; a set of any length is walked as it stands.

bool UQVPlayerDataManager::Skill_IsEquippedSkill(int32 SkillID) const
{
	return SkillID > LastActiveSkillID || GetGameData().EquipInfo_.GetSelectedActiveSkillSlots().Contains(SkillID);
}

bool UQVPlayerDataManager::Skill_CanBeEquipped() const
{
	const FGameData& Data = GetGameData();
	if (!Data.EquipInfo_.GetSelectedActiveSkillSlots().Contains(0))
	{
		return false;
	}
	for (const auto& Pair : Data.SkillInfos_)
	{
		if (Pair.Key <= LastActiveSkillID && !Skill_IsEquippedSkill(Pair.Key))
		{
			return true;
		}
	}
	return false;
}

bool UQVPlayerDataManager::IsSkillUsesMPThanMaxMpInSkillSlot() const
{
	// Measured against the held hero's own status; without a hero (outside a battle) nothing is
	// said to cost more than it has.
	const IQVStatusSource* Hero = PlayerCharacter_.GetObject() ? Cast<IQVStatusSource>(CharacterStatus_.GetObject()) : nullptr;
	if (!Hero)
	{
		return false;
	}
	const int64 MaxMP = Hero->GetMaxMP();
	return AnySelectedSkillRow(GetGameData(), [MaxMP](const FSkillRow& Row, const FSkillInfo& Info) {
		return MaxMP < Calcul_SkillUseMp(&Row, FMath::Max(Info.Level, 1));
	});
}

bool UQVPlayerDataManager::IsUseMagicDamageInSkillSlot() const
{
	return AnySelectedSkillRow(GetGameData(), [](const FSkillRow& Row, const FSkillInfo&) { return Row.DamageType != EDamageType::Physical; });
}

// ---- Level-up cost -----------------------------------------------------------------------------

int64 UQVPlayerDataManager::Skill_GetLevelUpCost(int32 SkillID, int32 Levels) const
{
	// The price of the level after Levels: a skill learnt at level 0 (a new player's first skill)
	// pays the bare 1 for its first level. No price without an owned record and its row.
	const FSkillInfo* Info = GetGameData().SkillInfos_.Find(SkillID);
	const FSkillRow* Row = Info ? FindSkillRow(SkillID, Info->AwakenLevel) : nullptr;
	// Mends a wrong price: a negative level count would be priced 1.
	if (!Row || Levels < 0)
	{
		return 0;
	}
	const int32 Grade = FMath::Max(Row->Grade, 1);
	// Mends a read past the end: a grade above the table's cost factors has no factor to price by.
	if (Grade > EquipCostFacts_.Num())
	{
		return 0;
	}
	// Mends an overflow: d = factor x levels saturates instead of wrapping.
	int64 D = 0;
	if (__builtin_mul_overflow(EquipCostFacts_[Grade - 1], int64(Levels), &D))
	{
		D = std::numeric_limits<int64>::max();
	}
	// Mends a wrong price: a 32-bit square root input would wrap large products and collapse their cost.
	const float Product = USkillsTable::Sqrt2Wide(D) * float(D);
	// Mends an undefined conversion: a product beyond the 64-bit range saturates.
	if (!(Product < 9.2233715e18f))
	{
		return std::numeric_limits<int64>::max();
	}
	return int64(Product) + 1;
}
