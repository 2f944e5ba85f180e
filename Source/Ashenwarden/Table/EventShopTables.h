// The event product and event shop tables. Event products have the store products' row layout and
// reader; the event shop categories name a text key and the event products each lists.
#pragma once

#include "Ashenwarden/Table/ProductInfoTable.h"

struct FEventInfoRow;
class UTableManager;

struct FEventProductInfoRow : public FProductInfoRow
{
};

class UEvent_ProductInfoTable : public UQVTableBase
{
	AW_CLASS(UEvent_ProductInfoTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("Event_ProductInfo")); }

	using UQVTableBase::Find;
	void* Find(int32 ID) override { return Tables_.Find(ID); }
	const FEventProductInfoRow* FindRow(int32 ID) const { return Tables_.Find(ID); }
	const TMap<int32, FEventProductInfoRow>& GetTables() const { return Tables_; }
	// The products sold for real money through the platform store (Won, with an offer id).
	const TArray<const FEventProductInfoRow*>& GetOfferProductList() const { return OfferProductList; }

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	void ReloadData() override;
	int32 GetNumRows() const override { return Tables_.Num(); }

private:
	TMap<int32, FEventProductInfoRow> Tables_;
	// Built by ReloadData; points into Tables_.
	TArray<const FEventProductInfoRow*> OfferProductList;
};

struct FEventShopInfoRow : public FRowBase
{
	int32 ID = 0;
	// Key of the category's name in the event string table.
	FString CategoryName;
	// Ids of the event product table, in shop order.
	TArray<int32> EventProductIDs;
};

class UEvent_ShopInfoTable : public UQVTableBase
{
	AW_CLASS(UEvent_ShopInfoTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("Event_ShopInfo")); }

	using UQVTableBase::Find;
	void* Find(int32 ID) override { return Tables_.Find(ID); }

	void InitLoad() override { Tables_.Empty(); }
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Tables_.Num(); }

	const TMap<int32, FEventShopInfoRow>& GetTables() const { return Tables_; }

private:
	TMap<int32, FEventShopInfoRow> Tables_;
};

namespace AwEventShop
{
	// The shops of an event in tab order: the shop of its main value (whatever its main kind; none
	// at all without that shop's row), then each shop sub entry whose value names a shop row.
	// Entries of other kinds, entries beyond the value list and missing shops are skipped.
	TArray<const FEventShopInfoRow*> ShopsOfEvent(UTableManager& Tables, const FEventInfoRow& Event);
	// Whether one of those shops lists the product.
	bool SellsProduct(UTableManager& Tables, const FEventInfoRow& Event, int32 ProductID);
}
