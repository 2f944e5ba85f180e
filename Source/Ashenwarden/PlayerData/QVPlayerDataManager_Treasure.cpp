// Treasures: rings, necklaces and earrings held in copies, up to five of each kind equipped. An
// equipped treasure gives its equip stats, every held one its possess stats, and each kind turns
// its sum into a whole-step factor; the multiplier is the product of the three.
//
// The stat reads look records up without adding them.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Table/ItemEnums.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/Table/TreasuresInfoTable.h"

namespace
{
	const FTreasureInfoRow* FindTreasureRow(int32 ID)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		return Tables ? Tables->TreasureInfo_Find(ID) : nullptr;
	}

	// Treasure_GetStatAll walks this list, so a kind left out of it would add no factor to the
	// multiplier.
	constexpr EEquipType TreasureKinds[] = {EEquipType::TreasureRing, EEquipType::TreasureNecklace, EEquipType::TreasureEarring};
}

bool UQVPlayerDataManager::Treasure_GetEquipItemIDs(TArray<int32>& Out, EEquipType Type) const
{
	// Emptied first, so the caller's old entries never mix with the result and a false return
	// leaves an empty list.
	Out.Reset();
	for (const int32 ID : GetGameData().EquipInfo_.Equip_Treasures)
	{
		if (ID != 0 && FGameData::Treasure_GetID2Type(ID) == Type)
		{
			Out.Add(ID);
		}
	}
	return Out.Num() > 0;
}

bool UQVPlayerDataManager::Treasure_GetEquipAllItemIDs(TArray<int32>& Out) const
{
	// The raw list is copied, including any 0 entries that the read by kind skips.
	Out = GetGameData().EquipInfo_.Equip_Treasures;
	return Out.Num() > 0;
}

// Refuses an id that is already equipped, id 0, and a kind that has reached its limit. The list
// grows by appending, so an entry's position says nothing about its kind; the kind is worked out
// from the id.
bool UQVPlayerDataManager::Treasure_SetEquipItemIDs(int32 ID, EEquipType Type)
{
	TArray<int32>& Equipped = GetGameData().EquipInfo_.Equip_Treasures;
	int32 OfKind = 0;
	for (const int32 Held : Equipped)
	{
		if (Held == 0)
		{
			continue;
		}
		if (Held == ID)
		{
			return false;
		}
		// Counts only entries of the requested kind, so five rings do not stop a necklace from
		// going on.
		OfKind += FGameData::Treasure_GetID2Type(Held) == Type ? 1 : 0;
	}
	if (ID == 0 || OfKind >= TreasureEquipPerKind)
	{
		return false;
	}
	Equipped.Add(ID);
	// The stats are rebuilt after the list has changed, because the equip sums read that list.
	SetCharacterStats();
	return true;
}

bool UQVPlayerDataManager::Treasure_SetUnequipItemIDs(int32 ID)
{
	TArray<int32>& Equipped = GetGameData().EquipInfo_.Equip_Treasures;
	// Id 0 marks an empty entry and must not be searched for, or such an entry would be removed as
	// if it were a treasure.
	const int32 Index = ID != 0 ? Equipped.IndexOfByKey(ID) : INDEX_NONE;
	if (Index != INDEX_NONE)
	{
		Equipped.RemoveAt(Index);
	}
	return true;
}

int32 UQVPlayerDataManager::Treasure_AddCount(int32 ID, int32 N) { return Common_AddCount(FGameData::Treasure_GetID2Type(ID), ID, N); }

void UQVPlayerDataManager::Treasure_SubCount(int32 ID, int32 N)
{
	// A negated minimum would overflow; it removes everything anyway.
	Common_AddCount(FGameData::Treasure_GetID2Type(ID), ID, N == (-2147483647 - 1) ? 2147483647 : -N);
}

int32 UQVPlayerDataManager::Treasure_GetCount(int32 ID) const { return Common_GetCount(FGameData::Treasure_GetID2Type(ID), ID); }

void UQVPlayerDataManager::Treasure_SetCount(int32 ID, int32 N) { Common_SetCount(FGameData::Treasure_GetID2Type(ID), ID, N); }

FCommonInfo* UQVPlayerDataManager::Treasure_GetInfo(int32 ID) { return Common_GetInfo(FGameData::Treasure_GetID2Type(ID), ID); }

bool UQVPlayerDataManager::Treasure_AddLevel(int32 ID, int32 N)
{
	// Only AddLevel_Done counts as success; every other result of the common operation becomes
	// false.
	return Common_AddLevel(FGameData::Treasure_GetID2Type(ID), ID, N) == AddLevel_Done;
}

double UQVPlayerDataManager::Treasure_GetStat(bool bEquipped, int32 ID, ERuneStat Stat, bool bNextLevel, bool bView) const
{
	const FTreasureInfoRow* Row = FindTreasureRow(ID);
	if (!Row)
	{
		return 0.0;
	}
	FGameData& Record = GetGameData();
	// The record map is picked by the type in the table row, not by the id's number range.
	const FTreasureInfo* Info = Record.GetTreasureInfoRef(Row->Type).Find(ID);
	const int64* Value = (bEquipped ? Row->EquipStats : Row->PossessStats).Find(Stat);
	// Table values are 64-bit while Rune_GetStatOne takes 32 bits. Clamping keeps an oversized
	// value at the limit, where a plain cast could change its sign.
	const int32 V = Value ? int32(FMath::Clamp<int64>(*Value, -2147483647 - 1, 2147483647)) : 0;
	return Rune_GetStatOne(Stat, Growth_StatLevel(Info ? Info->Level : 0, bNextLevel, bView), V);
}

double UQVPlayerDataManager::Treasure_GetStatEquipAll(EEquipType Type, ERuneStat Stat) const
{
	TArray<int32> IDs;
	// The return value can be ignored: with nothing equipped IDs is empty and the sum stays 0.
	Treasure_GetEquipItemIDs(IDs, Type);
	double Sum = 0.0;
	for (const int32 ID : IDs)
	{
		Sum += Treasure_GetStat(true, ID, Stat, false, false);
	}
	return Sum;
}

// Equipped treasures with a record are summed here too, so they give possess stats on top of their
// equip stats. A record at level 0 adds nothing, since every scaling rule multiplies by the level
// or returns it.
double UQVPlayerDataManager::Treasure_GetStatPossessAll(EEquipType Type, ERuneStat Stat) const
{
	double Sum = 0.0;
	for (const TPair<int32, FTreasureInfo>& Pair : GetGameData().GetTreasureInfoRef(Type))
	{
		Sum += Treasure_GetStat(false, Pair.Key, Stat, false, false);
	}
	return Sum;
}

// A sum of 0 gives factor 1, so a kind without the stat leaves the product unchanged.
QVUnitInt UQVPlayerDataManager::Treasure_FactorOf(double Sum)
{
	// The single-precision 0.01 widened: a sum of exactly 100 stays just below 2.
	return QVUnitInt::FromDouble(1.0 + Sum * double(0.01f));
}

QVUnitInt UQVPlayerDataManager::Treasure_GetStatAll(ERuneStat Stat) const
{
	QVUnitInt Result = QVUnitInt::FromInt64(1);
	for (const EEquipType Kind : TreasureKinds)
	{
		// Equip and possess sums are added within a kind before the factor is taken, and only the
		// kinds multiply each other: factors 2, 3 and 1 give 6. Taking separate factors for equip
		// and possess would give a different multiplier.
		Result *= Treasure_FactorOf(Treasure_GetStatEquipAll(Kind, Stat) + Treasure_GetStatPossessAll(Kind, Stat));
	}
	return Result;
}
