// The product table: every product of the store, with its tab and sub-category, its price and money
// kind (a currency, watching an ad, or a real-money price), its buy limit and period, what it grants
// at once and every day, its texts and how the store shows it. A product id is also an item id (the
// items table lists products under STORE). The event products share the row layout and reader.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVUnitCount.h"
#include "Ashenwarden/Table/ItemEnums.h"
#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Core/TableDefs.h"

// One item of a product and how many of it one purchase gives.
struct FBuyItemID
{
	int32 ItemID = 0;
	int64 Count = 0;

	FBuyItemID() = default;
	FBuyItemID(int32 InItemID, int64 InCount) : ItemID(InItemID), Count(InCount) {}
	bool operator==(const FBuyItemID& Other) const { return ItemID == Other.ItemID && Count == Other.Count; }

	AW_REFLECT(ItemID, Count)
};

struct FProductInfoRow : public FRowBase
{
	// The product id, also its item id.
	int32 ItemID = 0;
	// Non-zero: on sale.
	int32 Enable = 0;
	int32 Sort = 0;
	// Products sharing a non-zero group show as one; the lowest priority still buyable is shown.
	int32 UI_OverlapID = 0;
	int32 UI_Overlap_Priority = 0;
	EOpenContent OpenContent = EOpenContent::None;
	// The platform store's identifier of a real-money product.
	FString OfferID;
	EStoreKind StoreKind = EStoreKind::None;
	// -1: shown under every sub-category of the tab.
	int32 SubCategory = -1;
	FString NameKor_StringID;
	FString Exp1_StringID;
	FString Exp2_StringID;
	// The money kind the product itself stands for (ad removal, subscriptions); None otherwise.
	EMoneyKind MoneyKind = EMoneyKind::None;
	EPurchaseType PurchaseType = EPurchaseType::Single;
	EDateKind DateKind = EDateKind::None;
	int32 BuyMax = 0;
	// The price's money kind: a currency, AD_VIDEO30 (an ad) or Won (real money).
	EMoneyKind NeedCoinKind = EMoneyKind::None;
	int32 NeedCoinCount = 0;
	int32 StoreEventKind = 0;
	// 1: the bought items arrive by mail.
	int32 BuyItemPaymentType = 0;
	TArray<FBuyItemID> BuyItemIDs;
	TArray<FBuyItemID> Display_BuyItemIDs;
	// Days on which a subscription gives its daily items.
	int32 ItemsGivenOutDaily_Lifespan = 0;
	TArray<FItemCount> ItemsGivenOutDaily;
	int32 BuyItemDisplay = 0;
	// Asset path of the picture.
	FString Sprite;
	int32 FxLevel = 0;
	FString TableExplanation;

	// Priced in real money (won or dollars) through the platform store.
	bool IsRealMoney() const { return NeedCoinKind == EMoneyKind::Won || NeedCoinKind == EMoneyKind::Dollar; }
};

class UProductInfoTable : public UQVTableBase
{
	AW_CLASS(UProductInfoTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("ProductInfo")); }
	// The items table the data check reads.
	static const TCHAR* ItemsTablePath() { return TEXT("/Game/Tavik/Table/jsons/Items.Items"); }

	using UQVTableBase::Find;
	void* Find(int32 ID) override { return Tables_.Find(ID); }
	const TMap<int32, FProductInfoRow>& GetTables() const { return Tables_; }
	const TArray<const FProductInfoRow*>& GetTableList() const { return TableList; }

	// Fills Row from one authored row; nothing for a null row.
	static void Common_LoadTableElement(const FJsonObject* Json, FProductInfoRow* Row);

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	void ReloadData() override;
	// Every enabled product that is no kind of money must grant something and be an item without a
	// money kind in the items table. Each failing product is reported.
	bool CheckData() override;
	int32 GetNumRows() const override { return Tables_.Num(); }

private:
	TMap<int32, FProductInfoRow> Tables_;
	// Built by ReloadData; points into Tables_.
	TArray<const FProductInfoRow*> TableList;
};
