#include "Ashenwarden/Table/EventShopTables.h"

void UEvent_ProductInfoTable::InitLoad()
{
	Tables_.Empty();
	OfferProductList.Empty();
}

void UEvent_ProductInfoTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FEventProductInfoRow NewRow;
	UProductInfoTable::Common_LoadTableElement(Row, &NewRow);
	if (Tables_.Contains(NewRow.ItemID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.ItemID);
	}
	Tables_.Add(NewRow.ItemID, NewRow);
}

void UEvent_ProductInfoTable::ReloadData()
{
	OfferProductList.Empty();
	for (const TPair<int32, FEventProductInfoRow>& Pair : Tables_)
	{
		if (Pair.Value.NeedCoinKind == EMoneyKind::Won && !Pair.Value.OfferID.IsEmpty())
		{
			OfferProductList.Add(&Pair.Value);
		}
	}
}

void UEvent_ShopInfoTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FEventShopInfoRow NewRow;
	NewRow.ID = GetInt(Row, TEXT("nID"));
	NewRow.CategoryName = GetString(Row, TEXT("CategoryName"));
	NewRow.EventProductIDs = GetIntSplit(Row, TEXT("szEventProductIDs"));
	if (Tables_.Contains(NewRow.ID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.ID);
	}
	Tables_.Add(NewRow.ID, NewRow);
}
