// The items table: the master list of item ids. Every thing a player can hold, receive, spend or be
// shown as a reward has a row here that tells its category (and for money, its money kind); the
// same id is the row id in the category's own table.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Table/ItemEnums.h"
#include "Ashenwarden/Table/QVTableBase.h"

struct FItemRow : public FRowBase
{
	int32 ID = 0;
	FName Name;
	FString NameKor;
	// The id in decimal ("1021").
	FName DataName;
	EItemCategory Category = EItemCategory::None;
	// The money kind a MONEY item stands for.
	EMoneyKind MoneyKind = EMoneyKind::None;
	// The leading integer of RowName for equipment and treasures; its last digit for souls; else 0.
	int32 Grade = 0;
	// Lower case.
	FName RowName;
	// The row of DT_DropItems a world drop of this item is made from (lower case).
	FName DropItemRowName;
	EExpendableName ExpendableName = EExpendableName::None;
	EExpendableType ExpendableType = EExpendableType::None;
	// Meaning by kind: the buff hours per item of a timed buff.
	int32 nValue = 0;
	FString Desc_StringID;
	TArray<FString> Desc_Params;

	// The grade an icon shows: Grade for equipment, four steps per grade for souls, else 0.
	uint8 GetGrade() const;
};

class UItemsTable : public UQVTableBase
{
	AW_CLASS(UItemsTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("Items")); }

	using UQVTableBase::Find;
	void* Find(int32 ID) override { return TableMap.Find(ID); }
	const FItemRow* FindRow(int32 ID) const { return TableMap.Find(ID); }

	// All gives every row; any other category the rows of that category, in table order.
	TArray<const FItemRow*> GetTableList_ByCategory(EItemCategory Category) const;

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	void ReloadData() override;
	int32 GetNumRows() const override { return TableMap.Num(); }

	const TMap<int32, FItemRow>& GetTableMap() const { return TableMap; }

	// The grade an item's row name gives for its category.
	static int32 GradeOf(EItemCategory Category, const FString& RowName);

private:
	TMap<int32, FItemRow> TableMap;
	// Built by ReloadData; points into TableMap.
	TArray<const FItemRow*> TableList;
};
