// The artifacts table: one row per artifact with whether it is offered, its level cap, the stats it
// grants per level and its icon.
#pragma once

#include "Ashenwarden/Table/ItemEnums.h"
#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Core/TableDefs.h"

struct FArtifactInfoRow : public FRowBase
{
	// Also the artifact's item id.
	int32 ID = 0;
	// 0 leaves the artifact off the client's artifact list.
	int32 Enable = 1;
	EOpenContent ConditionStat = EOpenContent::None;
	FString ExpKor;
	// Asset path of the icon.
	FString Sprite;
	int32 MaxLevel = 0;
	// Value per level of each stat, in column order.
	TMap<EArtifactStat, int32> Stats;
};

class UArtifactsInfoTable : public UQVTableBase
{
	AW_CLASS(UArtifactsInfoTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("ArtifactsInfo")); }

	using UQVTableBase::Find;
	void* Find(int32 ID) override { return Tables_.Find(ID); }

	void InitLoad() override { Tables_.Empty(); }
	// Rows are taken as they come: what the import finds goes to the verbose log only.
	bool ReportsImportProblems() const override { return false; }
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Tables_.Num(); }

	const TMap<int32, FArtifactInfoRow>& GetTables() const { return Tables_; }

private:
	TMap<int32, FArtifactInfoRow> Tables_;
};
