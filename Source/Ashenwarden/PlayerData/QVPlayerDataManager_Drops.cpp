// Drop chances of a killed monster and the drop records of the running events.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Table/MonsterDropTable.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	// Null when there are no tables or the kind has no row; the callers turn that into a chance of
	// 0.
	const FMonsterDropRow* DropRow(EMonsterDropKind Kind)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		return Tables ? Tables->MonsterDrop_Find(Kind) : nullptr;
	}
}

// The row's chance raised by the pets' stat, and by the row's buff while that buff runs.
static float BoostedChance(const UQVPlayerDataManager& Self, EMonsterDropKind Kind, EPetStat PetStat, bool bRewardBuff)
{
	const FMonsterDropRow* Row = DropRow(Kind);
	if (!Row)
	{
		return 0.0f;
	}
	// The pet stat is a percentage: a chance of 0.02 with a stat of 50 becomes 0.02 * 1.5 = 0.03.
	// A running buff multiplies that result, so a buff value of 2 gives 0.06. Nothing here limits
	// the result to 1.
	double Chance = double(Row->Chance) * (1.0 + Self.Pet_GetStat(PetStat) * 0.01);
	if (bRewardBuff && Self.IsRewardBuff(Row->UseBuffChanceUP))
	{
		Chance *= double(Row->UseBuffChanceUP_Value);
	}
	return float(Chance);
}

// Only weapons and accessories let the row's buff raise their chance; the other kinds pass false
// and get the pet bonus alone.
float UQVPlayerDataManager::DropItemChance_Weapon() const { return BoostedChance(*this, EMonsterDropKind::Weapon, EPetStat::WeaponDrop, true); }
float UQVPlayerDataManager::DropItemChance_Accessory() const { return BoostedChance(*this, EMonsterDropKind::Accessory, EPetStat::AccessoryDrop, true); }
float UQVPlayerDataManager::DropItemChance_Armor() const { return BoostedChance(*this, EMonsterDropKind::Armor, EPetStat::ArmorDrop, false); }
float UQVPlayerDataManager::DropItemChance_Soul() const { return BoostedChance(*this, EMonsterDropKind::Soul, EPetStat::SoulDrop, false); }
float UQVPlayerDataManager::DropItemChance_Dice() const { return BoostedChance(*this, EMonsterDropKind::Dice, EPetStat::Dice, false); }

float UQVPlayerDataManager::DropItemChance_Booty() const
{
	// Booty uses the row's chance as it stands, with neither pet stat nor buff.
	const FMonsterDropRow* Row = DropRow(EMonsterDropKind::Booty);
	return Row ? Row->Chance : 0.0f;
}

bool UQVPlayerDataManager::IsRewardBuff(EExpendableType Type) const
{
	// A row that names no buff ends here, so its chance is never multiplied.
	if (Type == EExpendableType::None)
	{
		return false;
	}
	const double* Remaining = GetGameData().ExpendableBuffInfo_.ActiveBuffs.Find(Type);
	return Remaining && *Remaining > 0.0;
}

void UQVPlayerDataManager::Event_MonsterDropInfo_Clear()
{
	Event_MonsterDropInfos_.Empty();
}

void UQVPlayerDataManager::Event_MonsterDropInfo_Set(int32 EventID, int32 ItemID, int32 AcquireValue)
{
	// Keeps one entry per event: a known EventID has its values replaced in place, and a new one
	// is appended.
	for (FEvent_DropInfo& Info : Event_MonsterDropInfos_)
	{
		if (Info.EventID == EventID)
		{
			Info.ItemID = ItemID;
			Info.AcquireValue = AcquireValue;
			return;
		}
	}
	Event_MonsterDropInfos_.Add(FEvent_DropInfo{EventID, ItemID, AcquireValue});
}
