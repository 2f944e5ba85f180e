// Booties: the monster drops registered in the picture book. Each registration is one level (up to
// 50) that costs the row's amount of the booty and raises its stat by 2; what is not registered
// can be exchanged one for one into growth stones.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Service/AnalyticsManager.h"
#include "Ashenwarden/Table/BootiesTable.h"
#include "Ashenwarden/Table/ItemEnums.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	// Manages each booty's stock and level in the game data, with the table row supplying its cost
	// and stat. Drops raise the stock; from there it is either spent on a level, with sapphires
	// covering a shortage if the caller allows it, or turned into growth stones. Levels feed the
	// two stat queries, so a level-up ends by refreshing the character stats. Most stock changes
	// are announced through OnItemChanged.
	const FBootyInfoRow* FindBootyRow(int32 ID)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		return Tables ? Tables->BootyInfo_Find(ID) : nullptr;
	}

	// Only these two stats can come from booties; the stat queries answer 0 for others.
	bool IsBootyStat(EBootyStat Stat)
	{
		return Stat == EBootyStat::AttackPower_P || Stat == EBootyStat::MagicPower_P;
	}
}

FBigInteger UQVPlayerDataManager::Booty_GetCount(int32 ID)
{
	const FBootyInfo* Info = GetGameData().GetBootyInfo(ID);
	return Info ? Info->Count : FBigInteger();
}

// N may be negative to remove stock. Returns the new count, or 0 without touching anything when
// the booty has no entry.
FBigInteger UQVPlayerDataManager::Booty_AddCount(int32 ID, int64 N)
{
	FBootyInfo* Info = GetGameData().GetBootyInfo(ID);
	if (!Info)
	{
		return FBigInteger();
	}
	Info->Count += FBigInteger(N);
	// A removal of more than is held empties the stock; it never goes negative.
	if (Info->Count < FBigInteger())
	{
		Info->Count = FBigInteger();
	}
	// Copied before the broadcast, so the result is the count this call produced, even if a
	// listener changes the stock.
	const FBigInteger Count = Info->Count;
	OnItemChanged.Broadcast(ID);
	return Count;
}

int32 UQVPlayerDataManager::Booty_GetLevel(int32 ID)
{
	const FBootyInfo* Info = GetGameData().GetBootyInfo(ID);
	return Info ? Info->Level : 0;
}

// The unnamed flag is ignored: sapphires are always included. With a need of 50, 30 booties and 20
// sapphires are enough.
bool UQVPlayerDataManager::Booty_CanLevelUp(int32 ID, bool)
{
	const FBootyInfoRow* Row = FindBootyRow(ID);
	if (!Common_CanChange() || !Row || Booty_GetLevel(ID) >= BootyMaxLevel)
	{
		return false;
	}
	QVUnitCount Sapphire;
	Money_GetCount(Sapphire, EMoneyKind::SAPPHIRE);
	return Booty_GetCount(ID) + Sapphire.ToBigInteger() >= Row->NeedCount;
}

bool UQVPlayerDataManager::Booty_LevelUp(int32 ID, bool bSapphire)
{
	const FBootyInfoRow* Row = FindBootyRow(ID);
	if (!Row || !Booty_CanLevelUp(ID, false))
	{
		return false;
	}
	const FBigInteger Need = Row->NeedCount;
	const FBigInteger Held = Booty_GetCount(ID);
	// Sapphires fill the gap one for one: a need of 50 with 30 held costs 20 sapphires and the
	// whole stock. If they are not allowed or cannot be paid, the method returns before stock or
	// level change.
	if (Held < Need)
	{
		if (!bSapphire || !Money_Spend_IfPossible(EMoneyKind::SAPPHIRE, QVUnitCount(Need - Held), TEXT("booty_level_up")))
		{
			return false;
		}
		GetGameData().GetBootyInfo(ID)->Count = FBigInteger();
	}
	else
	{
		GetGameData().GetBootyInfo(ID)->Count -= Need;
		OnItemChanged.Broadcast(ID);
	}
	// Looked up again after the broadcast instead of keeping a pointer across it, since listeners
	// run in between.
	FBootyInfo* Info = GetGameData().GetBootyInfo(ID);
	Info->Level += 1;
	if (UAnalyticsManager* Analytics = UAnalyticsManager::_Instance.Get())
	{
		Analytics->AddEquipLevelInMinute(TEXT("booty_level"), FString::Printf(TEXT("id_%2d"), ID), Info->Level);
	}
	// The level is part of the stat sums, so the stats are refreshed only once it has been raised.
	SetCharacterStats();
	return true;
}

void UQVPlayerDataManager::Booty_SetZero(int32 ID)
{
	if (FBootyInfo* Info = GetGameData().GetBootyInfo(ID))
	{
		Info->Count = FBigInteger();
	}
	OnItemChanged.Broadcast(ID);
}

void UQVPlayerDataManager::Booty_SetAllZero()
{
	for (TPair<int32, FBootyInfo>& Pair : GetGameData().BootyInfos_)
	{
		Pair.Value.Count = FBigInteger();
	}
}

bool UQVPlayerDataManager::Booty_CanChangeGrowthStone(int32 ID)
{
	return Common_CanChange() && FindBootyRow(ID) && !Booty_GetCount(ID).isZero();
}

// Returns the amount exchanged, which is 0 for a booty without a row.
FBigInteger UQVPlayerDataManager::Booty_ChangeGrowthStone(int32 ID)
{
	if (!FindBootyRow(ID))
	{
		return FBigInteger();
	}
	// Read before the stock is cleared, as the same amount is paid out and returned.
	const FBigInteger Amount = Booty_GetCount(ID);
	Money_AddCount(EMoneyKind::GROWTH_STONE, QVUnitCount(Amount), TEXT("booty_to_growth_stone"));
	GetGameData().GetBootyInfo(ID)->Count = FBigInteger();
	OnItemChanged.Broadcast(ID);
	return Amount;
}

FBigInteger UQVPlayerDataManager::Booty_ChangeGrowthStoneAll()
{
	// A copy: the exchange reads and writes the map.
	const TMap<int32, FBootyInfo> Booties = GetGameData().BootyInfos_;
	FBigInteger Total;
	for (const TPair<int32, FBootyInfo>& Pair : Booties)
	{
		Total += Booty_ChangeGrowthStone(Pair.Key);
	}
	return Total;
}

// A preview of the total stock; nothing is exchanged.
FBigInteger UQVPlayerDataManager::Booty_GetGrowthStoneAll() const
{
	FBigInteger Total;
	for (const TPair<int32, FBootyInfo>& Pair : GetGameData().BootyInfos_)
	{
		Total += Pair.Value.Count;
	}
	return Total;
}

// The stat of one booty, 0 unless its row carries exactly this stat. Level 7 gives 14, or 16 with
// bNextLevel; at BootyMaxLevel the next value equals the current one.
float UQVPlayerDataManager::Booty_GetStat(int32 ID, EBootyStat Stat, bool bNextLevel) const
{
	const FBootyInfoRow* Row = FindBootyRow(ID);
	if (!Row || !IsBootyStat(Stat) || Row->Stat != Stat)
	{
		return 0.0f;
	}
	const FBootyInfo* Info = GetGameData().BootyInfos_.Find(ID);
	const int32 Level = Info ? Info->Level : 0;
	return float(2 * (bNextLevel && Level < BootyMaxLevel ? Level + 1 : Level));
}

// Adds 2 per level over the booties whose row has this stat: levels 3 and 5 give 16.
double UQVPlayerDataManager::Booty_GetStat(EBootyStat Stat) const
{
	if (!IsBootyStat(Stat))
	{
		return 0.0;
	}
	float Sum = 0.0f;
	for (const TPair<int32, FBootyInfo>& Pair : GetGameData().BootyInfos_)
	{
		const FBootyInfoRow* Row = FindBootyRow(Pair.Key);
		if (Row && Row->Stat == Stat)
		{
			Sum += float(2 * Pair.Value.Level);
		}
	}
	return double(Sum);
}

// Maps a money kind to its item ID, or 0 without a table manager.
int32 UQVPlayerDataManager::Growth_MoneyItemID(EMoneyKind Kind)
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	return Tables ? Tables->MoneyTable_GetItemID(Kind) : 0;
}
