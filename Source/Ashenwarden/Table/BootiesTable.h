// The booties table: one row per booty with the stat its levels raise, the amount one level-up takes
// and its icon.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Table/ItemEnums.h"
#include "Ashenwarden/Table/QVTableBase.h"

struct FBootyInfoRow : public FRowBase
{
	// Also the booty's item id.
	int32 ID = 0;
	FString CollectionSort;
	EBootyStat Stat = EBootyStat::None;
	// Asset path of the icon.
	FString Sprite;
	int32 UpgradeState = 0;
	int32 EffectPercent = 0;
	// The amount of this booty one level-up takes, at every level.
	FBigInteger NeedCount;
	int64 CurrCount = 0;
	int32 CollectionCost = 0;
	int32 NeedLevel = 0;
};

class UBootiesTable : public UQVTableBase
{
	AW_CLASS(UBootiesTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("Booties")); }

	using UQVTableBase::Find;
	void* Find(int32 ID) override { return TableMap.Find(ID); }

	void InitLoad() override { TableMap.Empty(); }
	// Rows are taken as they come: what the import finds goes to the verbose log only.
	bool ReportsImportProblems() const override { return false; }
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return TableMap.Num(); }

	const TMap<int32, FBootyInfoRow>& GetTableMap() const { return TableMap; }

private:
	TMap<int32, FBootyInfoRow> TableMap;
};
