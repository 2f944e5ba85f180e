#include "Ashenwarden/Table/PetsTable.h"

namespace
{
	EPetStat StatAt(const TMap<EPetStat, int64>& Stats, int32 Index)
	{
		if (Index < 0 || Index >= Stats.Num())
		{
			return EPetStat::None;
		}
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

	void ReadStatSlots(const FJsonObject* Row, const TCHAR* ValueBase, const TCHAR* TypeBase, TMap<EPetStat, int64>& Out)
	{
		for (int32 Slot = 1; Slot <= UPetsTable::NumStatSlots; ++Slot)
		{
			const int32 Value = UQVTableBase::GetInt(Row, UQVTableBase::NumberedKey(ValueBase, Slot));
			if (Value == 0)
			{
				continue;
			}
			const EPetStat Stat = UQVTableBase::GetEnum<EPetStat>(Row, TEXT("EPetStat"), UQVTableBase::NumberedKey(TypeBase, Slot));
			if (Stat == EPetStat::None)
			{
				continue;
			}
			Out.Add(Stat, int64(Value));
		}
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
	ReadStatSlots(Row, TEXT("nEquipValue"), TEXT("szEquipType"), NewRow.Equip_Stats);
	ReadStatSlots(Row, TEXT("nPossessValue"), TEXT("szPossessType"), NewRow.Possess_Stats);
	NewRow.Sprite = GetString(Row, TEXT("szSpritePath"));
	NewRow.MaxAwakeLevel = GetInt(Row, TEXT("MaxAwakeLevel"));
	if (Tables.Contains(NewRow.PetID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.PetID);
	}
	Tables.Add(NewRow.PetID, MoveTemp(NewRow));
}
