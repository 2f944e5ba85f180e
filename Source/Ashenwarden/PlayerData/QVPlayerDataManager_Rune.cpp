// Runes: one record per rune id, levelled with a chance that falls at high levels; every rune adds
// its stats at its level. Rune_GetStatOne is the scaling rule of rune and treasure stats alike.
//
// The stat reads look records up without adding them: a rune never seen counts at level 0.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Table/ItemEnums.h"
#include "Ashenwarden/Table/RunesInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	// Null stands both for a missing table manager and for an id without a row, so callers need a
	// single test.
	const FRuneInfoRow* FindRuneRow(int32 ID)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		return Tables ? Tables->RuneInfo_Find(ID) : nullptr;
	}
}

// The view floor is applied before the next-level step. Level 0 with both flags gives 2, with only
// bNextLevel 1, with only bView 1; a level of 1 or more is not touched by bView.
int32 UQVPlayerDataManager::Growth_StatLevel(int32 Level, bool bNextLevel, bool bView)
{
	return (bView && Level < 1 ? 1 : Level) + (bNextLevel ? 1 : 0);
}

bool UQVPlayerDataManager::Rune_IsExist(int32 ID) const
{
	const FRuneInfo* Info = GetGameData().RuneInfos_.Find(ID);
	// A record alone is not enough: one whose count is 0 still reads as not existing.
	return Info && Info->Count > 0;
}

int32 UQVPlayerDataManager::Rune_GetAwakenLevel(int32 ID) const
{
	const FRuneInfo* Info = GetGameData().RuneInfos_.Find(ID);
	return Info ? Info->AwakenLevel : 0;
}

float UQVPlayerDataManager::Rune_GetProbabilityOfSuccess(int32 ID) const
{
	// An id without a row gets chance 0, while a rune that has a row but no record is judged at
	// level 0 and so gets 1.0.
	if (!FindRuneRow(ID))
	{
		return 0.0f;
	}
	const FRuneInfo* Info = GetGameData().RuneInfos_.Find(ID);
	return Rune_ChanceAtLevel(Info ? Info->Level : 0);
}

float UQVPlayerDataManager::Rune_ChanceAtLevel(int32 Level)
{
	if (Level < 150)
	{
		return 1.0f;
	}
	// The percentage is 250 - Level held to 1..100. Level 150 still gives 1.0, 151 gives 0.99, 200
	// gives 0.5, and from 249 on it stays at 0.01, so the chance never reaches zero.
	return float(FMath::Clamp<int64>(200 - int64(Level) + 50, 1, 100)) * 0.01f;
}

double UQVPlayerDataManager::Rune_GetStatOne(ERuneStat Stat, int32 Level, int32 Value)
{
	// Widened before multiplying: a 32-bit product could overflow for large levels.
	const int64 P = int64(Value) * int64(Level);
	switch (Stat)
	{
	case ERuneStat::AttackPower:
	case ERuneStat::AttackPower_P:
	case ERuneStat::MagicPower:
	case ERuneStat::MagicPower_P:
	case ERuneStat::HP:
	case ERuneStat::MP:
		return double(P);
	case ERuneStat::AttackPower_P2:
	case ERuneStat::MagicPower_P2:
	case ERuneStat::PenetrationArmor_P:
	case ERuneStat::PenetrationMagicResist_P:
	case ERuneStat::Armor_P:
	case ERuneStat::MagicResist_P:
	case ERuneStat::PenetrationDamage_P:
	case ERuneStat::MagicPenetrationDamage_P:
	case ERuneStat::ArmorAdd_P:
	case ERuneStat::MagicResistAdd_P:
		return double(P) * 0.01;
	case ERuneStat::HP_P:
	case ERuneStat::HP_Regen:
	case ERuneStat::MP_Regen:
	case ERuneStat::SpecialHP_P:
		// The product is narrowed to single precision before scaling, unlike the group above with
		// the same factor. Merging the two would change the last digits of these stats.
		return double(float(P) * 0.01f);
	case ERuneStat::MP_P:
	case ERuneStat::MinDamage_P:
	case ERuneStat::MaxDamage_P:
		return double(P) * 0.001;
	case ERuneStat::CriticalDamage_P:
	case ERuneStat::FatalDamage_P:
		return double(P) * 0.0001;
	case ERuneStat::CriticalChance_P:
	case ERuneStat::FatalChance_P:
	case ERuneStat::SuperCriticalChance_P:
		// The finest scale: a value of 5 at level 20 gives 100 x 0.00001 = 0.001.
		return double(P) * 0.00001;
	case ERuneStat::ExpAdd_P:
	case ERuneStat::GoldAdd_P:
		return double(P) * 0.1;
	case ERuneStat::PenetrationArmor:
	case ERuneStat::PenetrationMagicResist:
	case ERuneStat::Armor:
	case ERuneStat::MagicResist:
	case ERuneStat::PenetrationDamage:
	case ERuneStat::MagicPenetrationDamage:
		// Here the table value is only a switch and the level itself is the stat: value 5 at level
		// 12 gives 12, not 60.
		return Value >= 1 ? double(Level) : 0.0;
	default:
		return 0.0;
	}
}

double UQVPlayerDataManager::Rune_GetStat(int32 ID, ERuneStat Stat, bool bNextLevel, bool bView) const
{
	const FRuneInfoRow* Row = FindRuneRow(ID);
	// One null pointer covers both an unknown rune and a rune whose row lacks this stat.
	const int32* Value = Row ? Row->Stats.Find(Stat) : nullptr;
	if (!Value)
	{
		return 0.0;
	}
	const FRuneInfo* Info = GetGameData().RuneInfos_.Find(ID);
	return Rune_GetStatOne(Stat, Growth_StatLevel(Info ? Info->Level : 0, bNextLevel, bView), *Value);
}

double UQVPlayerDataManager::Rune_GetStat(ERuneStat Stat) const
{
	// The total is gathered in single precision, each term being rounded as it is added; a double
	// sum could give slightly different totals.
	float Sum = 0.0f;
	for (const TPair<int32, FRuneInfo>& Pair : GetGameData().RuneInfos_)
	{
		Sum += float(Rune_GetStat(Pair.Key, Stat, false, false));
	}
	return double(Sum);
}
