/*
 * Reads event products and event shop categories by id, and resolves which shops, and so which
 * products, belong to an event. InitLoad clears a table, LoadTableElement adds one row at a time,
 * and ReloadData then derives the real-money product list from the stored rows. SellsProduct
 * relies on ShopsOfEvent, so both follow the same rules for skipped entries.
 */
#include "Ashenwarden/Table/EventShopTables.h"

#include "Ashenwarden/Table/EventInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"

void UEvent_ProductInfoTable::InitLoad()
{
	Tables_.Empty();
	// These pointers lead into Tables_, so they must be dropped together with the rows.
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
	// Rebuilt from the filled map, because adding a row can move those already stored and leave
	// earlier pointers stale.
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

TArray<const FEventShopInfoRow*> AwEventShop::ShopsOfEvent(UTableManager& Tables, const FEventInfoRow& Event)
{
	TArray<const FEventShopInfoRow*> Shops;
	const FEventShopInfoRow* Main = Tables.EventShopInfo_Find(Event.Main_EventVal);
	if (!Main)
	{
		return Shops;
	}
	Shops.Add(Main);
	for (int32 i = 0; i < Event.Sub_EventType_List.Num(); ++i)
	{
		// With kinds {Store, Binggo, Store} and values {7, 3}, only shop 7 can be added: the
		// second entry is another kind, the third has no value.
		if (Event.Sub_EventType_List[i] != EEventType::Store || !Event.Sub_EventVal_List.IsValidIndex(i))
		{
			continue;
		}
		if (const FEventShopInfoRow* Sub = Tables.EventShopInfo_Find(Event.Sub_EventVal_List[i]))
		{
			// No check for repeats: a shop named twice appears twice.
			Shops.Add(Sub);
		}
	}
	return Shops;
}

bool AwEventShop::SellsProduct(UTableManager& Tables, const FEventInfoRow& Event, int32 ProductID)
{
	for (const FEventShopInfoRow* Shop : ShopsOfEvent(Tables, Event))
	{
		if (Shop->EventProductIDs.Contains(ProductID))
		{
			return true;
		}
	}
	return false;
}
