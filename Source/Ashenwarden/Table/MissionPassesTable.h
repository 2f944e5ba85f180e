// The mission passes table: every step of every mission pass, each with a goal, a reward for every
// player and a second reward for holders of the pass. Rows are kept by identifier and, grouped by
// pass, in table order (the paged passes by page).
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Core/TableDefs.h"

struct FMissionPassRow
{
	int32 ID = 0;
	// The free mission kind; its pass-holder twin is the next value.
	EMissionKind MissionKind = EMissionKind::None;
	EMissionKind PaidMissionKind = EMissionKind::None;
	// The step number; for the Level and Occupation passes also the page.
	int32 Step = 0;
	int32 Goal = 0;
	FUpgradeNeedItem FreeRewardItem;
	// The pass item that unlocks the paid reward.
	EMoneyKind PaidMoneyKind = EMoneyKind::None;
	FUpgradeNeedItem PaidRewardItem;
};

// One page of a paged pass.
struct FLevelMissionPass
{
	TArray<FMissionPassRow> Passes;
};

// The steps grouped by pass, each list in table order.
struct FMissionPassesData : public FRowBase
{
	TArray<FMissionPassRow> Daily;
	TArray<FMissionPassRow> Battles;
	TMap<int32, FLevelMissionPass> Levels;
	TMap<int32, FLevelMissionPass> Occupations;
	TArray<FMissionPassRow> PointWeapons;
	TArray<FMissionPassRow> PointAccessories;
	TArray<FMissionPassRow> PointSouls;
};

class UMissionPassesTable : public UQVTableBase
{
	AW_CLASS(UMissionPassesTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("missionpasses")); }

	const FMissionPassesData& GetMissionPasses() const { return MissionPassesData_; }
	const FMissionPassRow* FindRow(int32 ID) const { return Tables_.Find(ID); }
	const TMap<int32, FMissionPassRow>& GetTables() const { return Tables_; }

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Tables_.Num(); }

private:
	// The group list a kind's rows go to (the paged kinds give their page's list); null for kinds
	// that have no group.
	TArray<FMissionPassRow>* GroupFor(EMissionKind Kind, int32 Step, bool bCreate);

	FMissionPassesData MissionPassesData_;
	TMap<int32, FMissionPassRow> Tables_;
};
