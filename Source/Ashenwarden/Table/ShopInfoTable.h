// The shop info table: the sub-categories of each store tab, with the money shown and the key of
// their name in the shop-info string table.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Core/TableDefs.h"

struct FShopInfoRow : public FRowBase
{
	int32 nID = 0;
	EStoreKind StoreKind = EStoreKind::None;
	// Matched against the product rows' SubCategory; a negative number keeps the row off the lists.
	int32 nSubCategory = 0;
	EMoneyKind ViewMoneyKind = EMoneyKind::None;
	FString CategoryNameKey;
};

class UShopInfoTable : public UQVTableBase
{
	AW_CLASS(UShopInfoTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("ShopInfo")); }

	using UQVTableBase::Find;
	void* Find(int32 nID) override { return Tables_.Find(nID); }
	// The sub-categories of a store tab in table order; null when the tab has none.
	const TArray<const FShopInfoRow*>* GetSubCategories(EStoreKind Kind) const { return SubCategoryLists_.Find(Kind); }

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	void ReloadData() override;
	int32 GetNumRows() const override { return Tables_.Num(); }

private:
	TMap<int32, FShopInfoRow> Tables_;
	// Built by ReloadData; points into Tables_.
	TMap<EStoreKind, TArray<const FShopInfoRow*>> SubCategoryLists_;
};
