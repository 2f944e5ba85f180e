// The crafting table: the recipes of the bag's crafting tab. A recipe turns its materials into one
// result: an item in the given count, or a single rune.
#pragma once

#include "Ashenwarden/Table/ItemEnums.h"
#include "Ashenwarden/Table/QVTableBase.h"

struct FMakingInfoRow : public FRowBase
{
	int32 ID = 0;
	ECraftKind CraftKind = ECraftKind::None;
	FUpgradeNeedItem ResultItem;
	TArray<FUpgradeNeedItem> MakingNeedItems;
	FString TableExplanation;
};

class UMakingsInfoTable : public UQVTableBase
{
	AW_CLASS(UMakingsInfoTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("MakingsInfo")); }

	using UQVTableBase::Find;
	void* Find(int32 ID) override { return Tables_.Find(ID); }

	void InitLoad() override;
	// Rows are taken as they come: what the import finds goes to the verbose log only.
	bool ReportsImportProblems() const override { return false; }
	// Rows with "Enable" 0, and rows whose "ResultItems" lacks an item and a count, are left out.
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Tables_.Num(); }

	const TMap<int32, FMakingInfoRow>& GetTables() const { return Tables_; }

private:
	TMap<int32, FMakingInfoRow> Tables_;
};
