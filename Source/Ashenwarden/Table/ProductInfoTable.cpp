/*
 * Turns authored store rows into product rows, keeps them by product id, and checks them against
 * the items table. Common_LoadTableElement does the reading and touches no table state, so it can
 * fill a row for any caller; LoadTableElement adds the duplicate check and stores the result.
 * ReloadData then lists pointers to the stored rows, and has to run again after rows are added,
 * since the map may move them.
 */
#include "Ashenwarden/Table/ProductInfoTable.h"

#include <cmath>

#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/TableAssetLoader.h"

namespace
{
	// One value v is the item v once; more values are (id, count) pairs, a last unpaired value is
	// reported and dropped.
	TArray<FBuyItemID> ReadBuyItems(const FJsonObject* Row, const TCHAR* Key)
	{
		const TArray<int64> Values = UQVTableBase::GetInt64Split(Row, Key);
		TArray<FBuyItemID> Out;
		if (Values.Num() == 1)
		{
			Out.Add(FBuyItemID(UQVTableBase::ToItemID(Values[0], Key), 1));
			return Out;
		}
		// The bound I + 1 keeps the count inside the array: values 7, 2, 9 give item 7 twice, and
		// 9 is reported below. An empty cell gives an empty list and no report.
		for (int32 I = 0; I + 1 < Values.Num(); I += 2)
		{
			Out.Add(FBuyItemID(UQVTableBase::ToItemID(Values[I], Key), Values[I + 1]));
		}
		if (Values.Num() % 2 != 0)
		{
			UQVTableBase::ReportCellError(Key, FString::Printf(TEXT("the last item (%lld) has no count and is ignored"),
				static_cast<long long>(Values.Last())));
		}
		return Out;
	}

	// The text of the "nID" cell: a number gives its digits without a fraction.
	FString IdText(const FJsonObject* Row)
	{
		const TSharedPtr<FJsonValue>* Cell = Row->Values.Find(TEXT("nID"));
		// A numeric cell is formatted here so that 1203.0 becomes "1203", the same digits as the
		// integer id.
		if (Cell && *Cell && (*Cell)->Type == EJson::Number)
		{
			double Number = 0.0;
			(*Cell)->TryGetNumber(Number);
			// Beyond the 64-bit range the number keeps its own digits (no undefined conversion).
			if (std::fabs(Number) < 9.2e18)
			{
				return FString::Printf(TEXT("%lld"), static_cast<long long>(Number));
			}
			return FString::Printf(TEXT("%.0f"), std::trunc(Number));
		}
		return UQVTableBase::GetString(Row, TEXT("nID"));
	}
}

void UProductInfoTable::Common_LoadTableElement(const FJsonObject* Json, FProductInfoRow* Row)
{
	if (!Json || !Row)
	{
		return;
	}
	Row->ItemID = GetInt(Json, TEXT("nID"));
	Row->Enable = GetInt(Json, TEXT("Enable"));
	Row->Sort = GetInt(Json, TEXT("Sort"));
	Row->UI_OverlapID = GetInt(Json, TEXT("UI_OverlapID"));
	Row->UI_Overlap_Priority = GetInt(Json, TEXT("UI_Overlap_Priority"));
	Row->OpenContent = GetEnum<EOpenContent>(Json, TEXT("EOpenContent"), TEXT("OpenContent"));
	Row->OfferID = GetString(Json, TEXT("OfferID"));
	Row->FxLevel = GetInt(Json, TEXT("FxLevel"));
	Row->StoreKind = GetEnum<EStoreKind>(Json, TEXT("EStoreKind"), TEXT("StoreKind"));
	Row->SubCategory = GetInt(Json, TEXT("nSubCategory"));
	Row->Exp1_StringID = GetString(Json, TEXT("Exp1_StringID"));
	Row->NameKor_StringID = GetString(Json, TEXT("NameStringID"));
	// Without a name key the product's own id is the key, so "nID" 1203 looks up "1203".
	if (Row->NameKor_StringID.IsEmpty())
	{
		Row->NameKor_StringID = IdText(Json);
	}
	// "ExpKor2" only decides whether there is a second explanation; its content is not kept. The
	// key is the name's, so this must follow the fallback above: id 1203 without a name key gives
	// "1203" here too.
	Row->Exp2_StringID = GetString(Json, TEXT("ExpKor2")).IsEmpty() ? FString() : Row->NameKor_StringID;
	Row->MoneyKind = GetEnum<EMoneyKind>(Json, TEXT("EMoneyKind"), TEXT("MoneyKind"));
	Row->PurchaseType = GetEnum<EPurchaseType>(Json, TEXT("EPurchaseType"), TEXT("PurchaseType"));
	Row->DateKind = GetEnum<EDateKind>(Json, TEXT("EDateKind"), TEXT("DateKind"));
	Row->BuyMax = GetInt(Json, TEXT("BuyMax"));
	Row->NeedCoinKind = GetEnum<EMoneyKind>(Json, TEXT("EMoneyKind"), TEXT("NeedCoinKind"));
	Row->NeedCoinCount = GetInt(Json, TEXT("NeedCoinCount"));
	Row->StoreEventKind = GetInt(Json, TEXT("StoreEventKind"));
	Row->BuyItemPaymentType = GetInt(Json, TEXT("BuyItemPaymentType"));
	Row->BuyItemIDs = ReadBuyItems(Json, TEXT("BuyItemIDs"));
	Row->Display_BuyItemIDs = ReadBuyItems(Json, TEXT("Display_BuyItemIDs"));
	Row->ItemsGivenOutDaily_Lifespan = GetInt(Json, TEXT("ItemsGivenOutDaily_Lifespan"));
	// The row may come from the caller already filled, and the loop below appends, so old entries
	// are cleared first.
	Row->ItemsGivenOutDaily.Empty();
	const TArray<int32> Daily = GetIntSplit(Json, TEXT("ItemsGivenOutDaily"));
	// Pairs only: unlike in ReadBuyItems, a single value is not taken as one item but is reported
	// as lacking a count, and the list stays empty.
	for (int32 I = 0; I + 1 < Daily.Num(); I += 2)
	{
		Row->ItemsGivenOutDaily.Add(FItemCount(Daily[I], QVUnitCount(int64(Daily[I + 1]))));
	}
	if (Daily.Num() % 2 != 0)
	{
		ReportCellError(TEXT("ItemsGivenOutDaily"), FString::Printf(TEXT("the last item (%d) has no count and is ignored"), Daily.Last()));
	}
	Row->BuyItemDisplay = GetInt(Json, TEXT("BuyItemDisplay"));
	Row->Sprite = GetString(Json, TEXT("Sprite"));

	// These two checks only report; the row keeps its values and is still loaded.
	if (Row->NeedCoinCount < 0)
	{
		ReportCellError(TEXT("NeedCoinCount"), TEXT("a price cannot be negative"));
	}
	// A disabled product, or one priced at 0, may lack the offer id without a warning.
	if (Row->Enable != 0 && Row->IsRealMoney() && Row->NeedCoinCount > 0 && Row->OfferID.IsEmpty())
	{
		ReportCellWarning(TEXT("OfferID"), TEXT("a real-money product without a store offer id is never put on sale"));
	}
}

void UProductInfoTable::InitLoad()
{
	Tables_.Empty();
	TableList.Empty();
}

void UProductInfoTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FProductInfoRow NewRow;
	Common_LoadTableElement(Row, &NewRow);
	// The earlier row is overwritten by the Add below, so the last row of an id counts.
	if (Tables_.Contains(NewRow.ItemID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.ItemID);
	}
	Tables_.Add(NewRow.ItemID, NewRow);
}

void UProductInfoTable::ReloadData()
{
	TableList.Empty();
	TableList.Reserve(Tables_.Num());
	for (const TPair<int32, FProductInfoRow>& Pair : Tables_)
	{
		TableList.Add(&Pair.Value);
	}
}

// Loads the items table itself, and answers false if that fails, because no product could then be
// judged.
bool UProductInfoTable::CheckData()
{
	// The check only answers; what fails goes to the verbose log for the developer.
	const UItemsTable* Items = FTableAssetLoader::LoadTable<UItemsTable>(ItemsTablePath());
	if (!Items)
	{
		UE_LOG(LogTable, Verbose, TEXT("ProductInfo: the items table (Items) cannot be loaded; the products cannot be checked"));
		return false;
	}
	for (const TPair<int32, FProductInfoRow>& Pair : Tables_)
	{
		const FProductInfoRow& Row = Pair.Value;
		// Disabled products and those that stand for a kind of money are exempt from the rules
		// below.
		if (Row.Enable == 0 || Row.MoneyKind != EMoneyKind::None)
		{
			continue;
		}
		const FItemRow* Item = Items->FindRow(Row.ItemID);
		// The order matters: the test for a missing item stands before the one that reads
		// Item->MoneyKind. A product with an empty BuyItemIDs gets the first text whatever its
		// item is.
		const TCHAR* Fault = Row.BuyItemIDs.Num() == 0 ? TEXT("an enabled product grants nothing")
			: !Item										 ? TEXT("the items table has no row for the product")
			: Item->MoneyKind != EMoneyKind::None		 ? TEXT("the product's item is money")
														 : nullptr;
		// The first fault ends the check, so one run logs at most one product.
		if (Fault)
		{
			UE_LOG(LogTable, Verbose, TEXT("ProductInfo: product %d: %s"), Row.ItemID, Fault);
			return false;
		}
	}
	return true;
}
