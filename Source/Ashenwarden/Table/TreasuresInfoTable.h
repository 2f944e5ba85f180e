// The treasures table: the rings, necklaces and earrings, with their kind, grade, the stats they
// grant while equipped and while owned, and their icon. Ids run 50100-50199 (rings), 50200-50299
// (necklaces) and 50300-50399 (earrings).
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Table/ItemEnums.h"
#include "Ashenwarden/Table/QVTableBase.h"

class USkillsTable;

struct FTreasureInfoRow : public FRowBase
{
	int32 nID = 0;
	// TreasureRing, TreasureNecklace or TreasureEarring.
	EEquipType Type = EEquipType::None;
	int32 Grade = 1;
	// Value per level of each stat.
	TMap<ERuneStat, int64> EquipStats;
	TMap<ERuneStat, int64> PossessStats;
	TArray<FUpgradeNeedItem> AwakeNeedItems;
	// Asset path of the icon.
	FString Sprite;
};

class UTreasuresInfoTable : public UQVTableBase
{
	AW_CLASS(UTreasuresInfoTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("TreasuresInfo")); }

	using UQVTableBase::Find;
	void* Find(int32 ID) override { return Tables_.Find(ID); }
	const TMap<int32, FTreasureInfoRow>& GetTreasureInfos() const { return Tables_; }

	void InitLoad() override { Tables_.Empty(); }
	// Rows are taken as they come: what the import finds goes to the verbose log only.
	bool ReportsImportProblems() const override { return false; }
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Tables_.Num(); }

	USkillsTable* SkillsTable_ = nullptr;

private:
	TMap<int32, FTreasureInfoRow> Tables_;
};
