/*
 * Reads each skill row into two containers, a map by SkillID and an array that EndLoad puts in
 * priority order. Rows are only ever added, so InitLoad has to empty both before an import.
 */
#include "Ashenwarden/Table/AutoGrowTable.h"

void UAutoGrowTable::InitLoad()
{
	Tables_.Empty();
	SortedTables_.Empty();
}

void UAutoGrowTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FAutoGrowRow NewRow;
	NewRow.nID = GetInt(Row, TEXT("nID"));
	NewRow.SkillID = GetInt(Row, TEXT("SkillID"));
	NewRow.SkillName = GetString(Row, TEXT("SkillName"));
	NewRow.Group = GetInt(Row, TEXT("Group"));
	NewRow.Priority = GetInt(Row, TEXT("Priority"));
	NewRow.SkillLevels.Reserve(NumSkillLevels);
	for (int32 Slot = 1; Slot <= NumSkillLevels; ++Slot)
	{
		NewRow.SkillLevels.Add(GetInt(Row, NumberedKey(TEXT("SkillLevel"), Slot)));
	}
	if (Tables_.Contains(NewRow.SkillID))
	{
		ReportDuplicateKey(TEXT("SkillID"), NewRow.SkillID);
	}
	// The map takes a copy and the array then takes the row itself; in the reverse order the map
	// would get a moved-from row. A repeated SkillID leaves the later row in the map but both in
	// the array.
	Tables_.Add(NewRow.SkillID, NewRow);
	SortedTables_.Add(MoveTemp(NewRow));
}

void UAutoGrowTable::EndLoad()
{
	// Equal priorities keep their table order, so the plan is the same on every import.
	SortedTables_.StableSort([](const FAutoGrowRow& A, const FAutoGrowRow& B) { return A.Priority > B.Priority; });
}
