/*
 * Keeps the collection sets in an array in table order and groups them by main category.
 * LoadTableElement appends the rows, and ReloadData then builds the category lists as pointers
 * into that array, so it must run again after the array changes.
 */
#include "Ashenwarden/Table/Collection_EquipTable.h"

namespace
{
	constexpr int32 NumStatColumns = 4;
}

void UCollection_EquipTable::InitLoad()
{
	Tables_.Empty();
	// The lists by category point into the rows just emptied; kept, they dangled until ReloadData.
	MainCategoryTables_.Empty();
}

void UCollection_EquipTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FCollection_EquipInfoRow NewRow;
	NewRow.ID = GetInt(Row, TEXT("nID"));
	NewRow.MainCategory = GetEnum<ECollection_EquipMainCategory>(Row, TEXT("ECollection_EquipMainCategory"), TEXT("szCollection_EquipMainCategory"));
	NewRow.CollectionList = GetIntSplit(Row, TEXT("Collections"));
	NewRow.AwakenLevel = GetInt(Row, TEXT("AwakenLevel"));
	for (int32 Index = 1; Index <= NumStatColumns; ++Index)
	{
		// Type and value are added together to keep the lists' indexes paired. With StatType2
		// empty, columns 1 and 3 land at indexes 0 and 1.
		const ECollectionEquip_Stat Stat = GetEnum<ECollectionEquip_Stat>(Row, TEXT("ECollectionEquip_Stat"), NumberedKey(TEXT("StatType"), Index));
		// An empty slot is skipped; the later pairs move down.
		if (Stat == ECollectionEquip_Stat::None)
		{
			continue;
		}
		NewRow.StatTypeList.Add(Stat);
		NewRow.StatValueList.Add(GetInt64(Row, NumberedKey(TEXT("StatValue"), Index)));
	}
	Tables_.Add(MoveTemp(NewRow));
}

void UCollection_EquipTable::ReloadData()
{
	MainCategoryTables_.Empty();
	// Taken by reference, since the address of a loop copy would not outlive its pass.
	for (const FCollection_EquipInfoRow& Row : Tables_)
	{
		MainCategoryTables_.FindOrAdd(Row.MainCategory).Add(&Row);
	}
}
