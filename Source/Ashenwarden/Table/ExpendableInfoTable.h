// The expendables table: the grade and icon of every expendable item (dice, tombstones, timed buffs,
// the name change, hunt rewards, treasure chests), by item id.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Table/ItemEnums.h"
#include "Ashenwarden/Table/QVTableBase.h"

struct FExpendableInfoRow : public FRowBase
{
	// The same id as the expendable's items row.
	int32 ItemID = 0;
	EExpendableName ExpendableName = EExpendableName::None;
	EExpendableType ExpendableType = EExpendableType::None;
	// The rank; the item widgets show the grade Value x 4.
	int32 Value = 0;
	// Asset path of the icon.
	FString Sprite;
};

class UExpendableInfoTable : public UQVTableBase
{
	AW_CLASS(UExpendableInfoTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("Expendable")); }

	using UQVTableBase::Find;
	void* Find(int32 ID) override { return Tables_.Find(ID); }
	const FExpendableInfoRow* FindRow(int32 ID) const { return Tables_.Find(ID); }
	const FExpendableInfoRow* FindByName(EExpendableName Name) const { return TablesByName_.Find(Name); }

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Tables_.Num(); }

private:
	TMap<int32, FExpendableInfoRow> Tables_;
	// Copies of the rows by name; of two rows with one name the later one.
	TMap<EExpendableName, FExpendableInfoRow> TablesByName_;
};
