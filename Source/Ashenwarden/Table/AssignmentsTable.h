// The assignments table: the player's assignments (achievements), one row per assignment kind, each
// a loop assignment (repeating) or a daily one (reset with the game day).
#pragma once

#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Core/TableDefs.h"

struct FAssignmentRow : public FRowBase
{
	// The assignment id as the server and the idle sync name it.
	int32 nID = 0;
	// Whether the assignment is offered.
	bool Enable = true;
	EAssignmentCategory Category = EAssignmentCategory::LOOP;
	// What the assignment counts; the key of its map.
	EAssignmentKind Kind = EAssignmentKind::None;
	EOpenContent OpenContent = EOpenContent::None;
	FString AssignmentSort;
	// The count that completes the assignment, and the same as a number text.
	int32 Goal = 0;
	FText TextGoal;
	FUpgradeNeedItem RewardItem;
	// Zero when the row has none.
	FUpgradeNeedItem AddRewardItem;

	static const TCHAR* StringTableId() { return TEXT("/Game/StringTables/AssignmentsStrings.AssignmentsStrings"); }
	static const TCHAR* MenuStringTableId() { return TEXT("/Game/StringTables/MenuStrings.MenuStrings"); }

	// The row's description: its nID's entry in the assignments string table, with {0} = Goal.
	FText GetExp() const;
	// The menu text "AdditionalAcquisition" with {0} = the additional reward's count.
	FText GetAddRewardExp() const;
};

class UAssignmentsTable : public UQVTableBase
{
	AW_CLASS(UAssignmentsTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("Assignments")); }

	const TMap<EAssignmentKind, FAssignmentRow>& GetLoopTables() const { return Tables_; }
	const TMap<EAssignmentKind, FAssignmentRow>& GetDailyTables() const { return DailyTables_; }
	const TMap<EAssignmentKind, int32>& GetKindToID() const { return KindToID_; }
	const TMap<int32, EAssignmentKind>& GetIDToKind() const { return IDToKind_; }

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Tables_.Num() + DailyTables_.Num(); }

private:
	// Loop rows and daily rows, each keyed by kind.
	TMap<EAssignmentKind, FAssignmentRow> Tables_;
	TMap<EAssignmentKind, FAssignmentRow> DailyTables_;
	// Every row's nID by kind (the last row of a kind wins) and kind by nID.
	TMap<EAssignmentKind, int32> KindToID_;
	TMap<int32, EAssignmentKind> IDToKind_;
};
