/*
 * Loads pet rows by id and answers which stat kind sits at a given position of a pet's equipped or
 * owned stats. The stats are kept in maps, so both position getters share one helper that walks
 * the map.
 */
#include "Ashenwarden/Table/PetsTable.h"

#include "Ashenwarden/Table/StatSlots.h"

namespace
{
	EPetStat StatAt(const TMap<EPetStat, int64>& Stats, int32 Index)
	{
		if (Index < 0 || Index >= Stats.Num())
		{
			return EPetStat::None;
		}
		// A map has no access by position, so the pairs are counted off: with two stats, Index 1
		// passes the first pair and returns the second key, while Index 2 was already refused
		// above.
		int32 Position = 0;
		for (const TPair<EPetStat, int64>& Pair : Stats)
		{
			if (Position++ == Index)
			{
				return Pair.Key;
			}
		}
		return EPetStat::None;
	}
}

EPetStat FPetInfoRow::GetEquipStatIndex(int32 Index) const
{
	return StatAt(Equip_Stats, Index);
}

EPetStat FPetInfoRow::GetPossessStatIndex(int32 Index) const
{
	return StatAt(Possess_Stats, Index);
}

void UPetsTable::InitLoad()
{
	Tables.Empty();
}

void UPetsTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FPetInfoRow NewRow;
	NewRow.PetID = GetInt(Row, TEXT("nID"));
	NewRow.NameKor = GetName2(Row, TEXT("szNameKor"));
	NewRow.DataName = GetName2(Row, TEXT("szDataName"));
	NewRow.MaxLv = GetInt(Row, TEXT("nMaxLv"));
	NewRow.Grade = GetInt(Row, TEXT("Grade"));
	NewRow.Desc = GetText(Row, TEXT("szDesc"));
	NewRow.RandomLevelUp = GetInt(Row, TEXT("RandomLevelUp"));
	AwStatSlots::ReadStatSlots(Row, TEXT("EPetStat"), TEXT("nEquipValue"), TEXT("szEquipType"), NumStatSlots, NewRow.Equip_Stats);
	AwStatSlots::ReadStatSlots(Row, TEXT("EPetStat"), TEXT("nPossessValue"), TEXT("szPossessType"), NumStatSlots, NewRow.Possess_Stats);
	NewRow.Sprite = GetString(Row, TEXT("szSpritePath"));
	NewRow.MaxAwakeLevel = GetInt(Row, TEXT("MaxAwakeLevel"));
	// Must come before Add, after which Contains would find this very row. The later of two rows
	// wins.
	if (Tables.Contains(NewRow.PetID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.PetID);
	}
	Tables.Add(NewRow.PetID, MoveTemp(NewRow));
}
