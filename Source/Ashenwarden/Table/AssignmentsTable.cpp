#include "Ashenwarden/Table/AssignmentsTable.h"

FText FAssignmentRow::GetExp() const
{
	const FText Pattern = FText::FromStringTable(FName(StringTableId()), FString::Printf(TEXT("%d"), nID), EStringTableLoadingPolicy::FindOrLoad);
	return FText::Format(Pattern, Goal);
}

FText FAssignmentRow::GetAddRewardExp() const
{
	const FText Pattern = FText::FromStringTable(FName(MenuStringTableId()), TEXT("AdditionalAcquisition"), EStringTableLoadingPolicy::FindOrLoad);
	return FText::Format(Pattern, AddRewardItem.Count);
}

void UAssignmentsTable::InitLoad()
{
	// Only the loop rows start again; a second import replaces the daily rows and the id maps key by
	// key and keeps what it does not give.
	Tables_.Empty();
}

void UAssignmentsTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FAssignmentRow NewRow;
	NewRow.nID = GetInt(Row, TEXT("nID"));
	// Any non-zero integer part counts as enabled, negative numbers too.
	NewRow.Enable = GetInt(Row, TEXT("Enable")) != 0;
	NewRow.Kind = GetEnum<EAssignmentKind>(Row, TEXT("EAssignmentKind"), TEXT("szAssignmentKind"));
	NewRow.OpenContent = GetEnum<EOpenContent>(Row, TEXT("EOpenContent"), TEXT("OpenContent"));
	NewRow.AssignmentSort = GetString(Row, TEXT("szAssignmentSort"));
	NewRow.Goal = GetInt(Row, TEXT("Goal"));
	NewRow.TextGoal = FText::Format(FText::FromString(TEXT("{0}")), NewRow.Goal);

	// The reward is one item and its count; a list with fewer than two numbers gives no item (as an
	// empty additional reward does).
	const TArray<int32> Reward = GetIntSplit(Row, TEXT("RewardItem"));
	if (Reward.Num() >= 2)
	{
		NewRow.RewardItem = FUpgradeNeedItem(Reward[0], int64(Reward[1]));
	}
	else
	{
		ReportCellError(TEXT("RewardItem"), TEXT("expected an item and a count (\"id#count\"); the assignment gives no item"));
	}
	const TArray<int32> AddReward = GetIntSplit(Row, TEXT("AddRewardItem"));
	if (AddReward.Num() >= 2)
	{
		NewRow.AddRewardItem = FUpgradeNeedItem(AddReward[0], int64(AddReward[1]));
	}
	else if (AddReward.Num() == 1)
	{
		ReportCellError(TEXT("AddRewardItem"), TEXT("expected an item and a count (\"id#count\"), found one number; no additional reward"));
	}
	NewRow.Category = GetEnum<EAssignmentCategory>(Row, TEXT("EAssignmentCategory"), TEXT("Category"));

	TMap<EAssignmentKind, FAssignmentRow>& Map = NewRow.Category == EAssignmentCategory::DAILY ? DailyTables_ : Tables_;
	if (Map.Contains(NewRow.Kind))
	{
		ReportRowWarning(FString::Printf(TEXT("another %s row counts %s; this row replaces it"),
			*EnumToString(NewRow.Category), *EnumToString(NewRow.Kind)));
	}
	if (IDToKind_.Contains(NewRow.nID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.nID);
	}
	KindToID_.Add(NewRow.Kind, NewRow.nID);
	IDToKind_.Add(NewRow.nID, NewRow.Kind);
	Map.Add(NewRow.Kind, MoveTemp(NewRow));
}
