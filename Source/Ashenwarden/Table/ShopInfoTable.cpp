/*
 * Stores sub-category rows by nID, then groups them by store tab. ReloadData has to follow the
 * last row, since the groups point into the map and adding rows can move its storage.
 */
#include "Ashenwarden/Table/ShopInfoTable.h"

void UShopInfoTable::InitLoad()
{
	Tables_.Empty();
	SubCategoryLists_.Empty();
}

void UShopInfoTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FShopInfoRow NewRow;
	NewRow.nID = GetInt(Row, TEXT("nID"));
	NewRow.StoreKind = GetEnum<EStoreKind>(Row, TEXT("EStoreKind"), TEXT("StoreKind"));
	NewRow.nSubCategory = GetInt(Row, TEXT("nSubCategory"));
	NewRow.ViewMoneyKind = GetEnum<EMoneyKind>(Row, TEXT("EMoneyKind"), TEXT("szViewMoneyKind"));
	NewRow.CategoryNameKey = GetString(Row, TEXT("szStringKey"));
	if (Tables_.Contains(NewRow.nID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.nID);
	}
	Tables_.Add(NewRow.nID, NewRow);
}

void UShopInfoTable::ReloadData()
{
	// Cleared first so that a second call does not list rows twice.
	SubCategoryLists_.Empty();
	for (const TPair<int32, FShopInfoRow>& Pair : Tables_)
	{
		// Such a row can still be found by its nID.
		if (Pair.Value.nSubCategory < 0)
		{
			continue;
		}
		SubCategoryLists_.FindOrAdd(Pair.Value.StoreKind).Add(&Pair.Value);
	}
}
