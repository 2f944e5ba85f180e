// The monies table: every money kind as an item. A row gives the kind its item id, its name and its
// icon; the items row of the same id has the category MONEY and the same money kind.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Table/QVTableBase.h"

struct FMoneyRow : public FRowBase
{
	// Also the item id of the money kind.
	int32 ID = 0;
	FString NameKor;
	FName Name;
	EMoneyKind Category = EMoneyKind::None;
	// Asset path of the icon.
	FString Sprite;
};

class UMoniesTable : public UQVTableBase
{
	AW_CLASS(UMoniesTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("Monies")); }

	using UQVTableBase::Find;
	void* Find(int32 ID) override { return TableMap.Find(ID); }
	const FMoneyRow* FindRow(int32 ID) const { return TableMap.Find(ID); }
	// The row of a money kind; of two rows of one kind the later one.
	const FMoneyRow* FindCategory(EMoneyKind Kind) const { return TableMap_Category.Find(Kind); }

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	void ReloadData() override {}
	int32 GetNumRows() const override { return TableMap.Num(); }

	const TMap<int32, FMoneyRow>& GetTableMap() const { return TableMap; }

private:
	TMap<int32, FMoneyRow> TableMap;
	TMap<EMoneyKind, FMoneyRow> TableMap_Category;
};
