/*
 * Imports item rows from JSON into a map by id and derives each row's grade from its row name on
 * the way. A load runs InitLoad, then LoadTableElement per row, then ReloadData, which builds the
 * pointer list the category query walks. Between InitLoad and ReloadData that query finds nothing.
 */
#include "Ashenwarden/Table/ItemsTable.h"

#include "Ashenwarden/Core/QVConvertUtil.h"

#include <cstdlib>

uint8 FItemRow::GetGrade() const
{
	return uint8(UQVConvertUtil::Grade_IntToEObjectGrade(Grade, Category, EMoneyKind::None));
}

// Atoi stops at the first character that is not a digit, so "3_sword" gives 3 and a name without
// leading digits gives 0. A soul keeps the remainder by ten: "24" gives 4.
int32 UItemsTable::GradeOf(EItemCategory Category, const FString& RowName)
{
	switch (Category)
	{
	case EItemCategory::WEAPON:
	case EItemCategory::ARMOR:
	case EItemCategory::ACCESSORY:
	case EItemCategory::GLOVE:
	case EItemCategory::BELT:
	case EItemCategory::TREASURE:
		return FCString::Atoi(*RowName);
	case EItemCategory::SOUL:
		return FCString::Atoi(*RowName) % 10;
	default:
		return 0;
	}
}

TArray<const FItemRow*> UItemsTable::GetTableList_ByCategory(EItemCategory Category) const
{
	if (Category == EItemCategory::All)
	{
		return TableList;
	}
	TArray<const FItemRow*> Out;
	for (const FItemRow* Row : TableList)
	{
		if (Row && Row->Category == Category)
		{
			Out.Add(Row);
		}
	}
	return Out;
}

void UItemsTable::InitLoad()
{
	TableMap.Empty();
	TableList.Empty();
}

void UItemsTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FItemRow NewRow;
	NewRow.ID = GetInt(Row, TEXT("nID"));
	NewRow.DataName = FName(FString::Printf(TEXT("%d"), NewRow.ID));
	NewRow.NameKor = GetString(Row, TEXT("szName"));
	NewRow.Name = FName(NewRow.NameKor);
	NewRow.Category = GetEnum<EItemCategory>(Row, TEXT("EItemCategory"), TEXT("szCategory"));
	if (!GetString(Row, TEXT("szMoneyKind")).IsEmpty())
	{
		NewRow.MoneyKind = GetEnum<EMoneyKind>(Row, TEXT("EMoneyKind"), TEXT("szMoneyKind"));
	}
	NewRow.RowName = GetName2(Row, TEXT("szRowName"));
	NewRow.Grade = GradeOf(NewRow.Category, GetString(Row, TEXT("szRowName")).ToLower());
	NewRow.DropItemRowName = GetName2(Row, TEXT("szDropItemRowName"));
	NewRow.nValue = GetInt(Row, TEXT("nValue"));
	NewRow.Desc_StringID = GetString(Row, TEXT("Desc_StringID"));
	NewRow.Desc_Params = GetStringSplit(Row, TEXT("Desc_Params"));
	if (NewRow.Category == EItemCategory::EXPENDABLE)
	{
		NewRow.ExpendableName = GetEnum<EExpendableName>(Row, TEXT("EExpendableName"), TEXT("szRowName"));
		NewRow.ExpendableType = GetEnum<EExpendableType>(Row, TEXT("EExpendableType"), TEXT("szType"));
	}
	if (NewRow.Category == EItemCategory::MONEY && NewRow.MoneyKind == EMoneyKind::None)
	{
		ReportCellError(TEXT("szMoneyKind"), TEXT("a MONEY item names no money kind; granting it gives nothing"));
	}
	// Add replaces the value under an existing key, so of two rows with one id the later one
	// stays.
	if (TableMap.Contains(NewRow.ID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.ID);
	}
	TableMap.Add(NewRow.ID, NewRow);
}

// The pointers go straight into the map's storage, and adding to a TMap can move its elements. The
// list is therefore filled after the rows are in; a row added later needs another call.
void UItemsTable::ReloadData()
{
	TableList.Empty();
	TableList.Reserve(TableMap.Num());
	for (const TPair<int32, FItemRow>& Pair : TableMap)
	{
		TableList.Add(&Pair.Value);
	}
}
