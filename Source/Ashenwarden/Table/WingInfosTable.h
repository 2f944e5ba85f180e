// The wings table: one row per wing with the items its upgrades and awakenings take, its icon, the
// mesh the hero shows and up to four effect assets.
#pragma once

#include "Ashenwarden/Table/ItemEnums.h"
#include "Ashenwarden/Table/QVTableBase.h"

struct FWingInfoRow : public FRowBase
{
	// Also the wing's item id.
	int32 nID = 0;
	// Kept with the row; the import fills no stat and nothing computes with them.
	TMap<EWingStat, int64> EquipStats;
	TMap<EWingStat, int64> PossessStats;
	TArray<FUpgradeNeedItem> UpgradeNeedItems;
	TArray<FUpgradeNeedItem> AwakeNeedItems;
	int32 AnyAttrSort = 0;
	FString ObjectGradeDesc;
	FString AnyAttrSortDesc;
	// Asset paths.
	FString Sprite;
	FString WingMesh;
	// In the order of their column numbers; 0 to 4 entries.
	TArray<FString> EffectDataAssetList;
};

class UWingInfosTable : public UQVTableBase
{
	AW_CLASS(UWingInfosTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("WingInfos")); }

	using UQVTableBase::Find;
	void* Find(int32 ID) override { return Tables_.Find(ID); }

	void InitLoad() override { Tables_.Empty(); }
	// Rows are taken as they come: what the import finds goes to the verbose log only.
	bool ReportsImportProblems() const override { return false; }
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Tables_.Num(); }

	const TMap<int32, FWingInfoRow>& GetTables() const { return Tables_; }

private:
	TMap<int32, FWingInfoRow> Tables_;
};
