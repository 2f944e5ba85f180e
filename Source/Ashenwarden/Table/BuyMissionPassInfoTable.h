// The mission pass purchase table: the store product that opens the paid part of each pass kind and
// level.
#pragma once

#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Core/TableDefs.h"

struct FBuyMissionPassInfoRow : public FRowBase
{
	int32 ID = 0;
	EMissionKind Kind = EMissionKind::None;
	// The pass level (step) the row belongs to.
	int32 Level = 0;
	// The store product that is bought.
	int32 ProductID = 0;
	// Price figure carried with the row; the price shown comes from the product.
	int32 Price = 0;
	int32 OrderID = 0;
};

// The rows of one pass kind by level.
struct FBuyMissionPassInfoKind
{
	TMap<int32, FBuyMissionPassInfoRow> Tables;
};

class UBuyMissionPassInfoTable : public UQVTableBase
{
	AW_CLASS(UBuyMissionPassInfoTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("BuyMissionPassInfo")); }

	using UQVTableBase::Find;
	void* Find(int32 ID) override { return Tables_.Find(ID); }
	// The row of a pass kind and level, or null.
	const FBuyMissionPassInfoRow* Kind_Find(EMissionKind Kind, int32 Level) const;

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Tables_.Num(); }

private:
	TMap<int32, FBuyMissionPassInfoRow> Tables_;
	TMap<EMissionKind, FBuyMissionPassInfoKind> TableKinds_;
};
