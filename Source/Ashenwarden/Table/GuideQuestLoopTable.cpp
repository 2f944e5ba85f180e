#include "Ashenwarden/Table/GuideQuestLoopTable.h"

int32 UGuideQuestLoopTable::GetOneLoopParam(EGuideQuestKind Kind) const
{
	return GuideQuestKind_OneLoopAddParam.FindRef(Kind);
}

void UGuideQuestLoopTable::InitLoad()
{
	// The loop totals stay: an import into a table that holds them adds to them.
	Tables_.Empty();
}

void UGuideQuestLoopTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FGuideQuestLoopRow NewRow;
	NewRow.nID = GetInt(Row, TEXT("nID"));
	NewRow.szName = GetString(Row, TEXT("szName"));
	NewRow.GuideQuestKind = GetEnum<EGuideQuestKind>(Row, TEXT("EGuideQuestKind"), TEXT("Kind"));
	NewRow.OpenLevel = GetInt(Row, TEXT("OpenLevel"));
	NewRow.OpenStage = GetInt(Row, TEXT("OpenStage"));
	NewRow.AddParam = GetInt(Row, TEXT("AddParam"));
	NewRow.AddGoal = GetInt(Row, TEXT("AddGoal"));
	NewRow.SetGoal = GetInt(Row, TEXT("SetGoal"));
	NewRow.AddRewardItemCount = GetInt(Row, TEXT("AddRewardItemCount"));
	NewRow.szExp1 = GetString(Row, TEXT("szExp1"));

	// Within a kind each template holds its offset in one loop; the total is a whole loop's advance.
	if (NewRow.AddParam != 0)
	{
		int32& Total = GuideQuestKind_OneLoopAddParam.FindOrAdd(NewRow.GuideQuestKind);
		// 32-bit sum that wraps rather than overflowing.
		Total = int32(uint32(Total) + uint32(NewRow.AddParam));
		NewRow.AddParam = Total;
	}
	if (Tables_.Contains(NewRow.nID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.nID);
	}
	Tables_.Add(NewRow.nID, NewRow);
}
