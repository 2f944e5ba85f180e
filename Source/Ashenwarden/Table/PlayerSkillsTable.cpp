/*
 * Loads the enabled skills into a map by skill id, then ReloadData sorts pointers to those rows
 * into a battle and a passive list. Adding a row can move the map's storage, so ReloadData must
 * run after the last LoadTableElement and before the lists are read.
 */
#include "Ashenwarden/Table/PlayerSkillsTable.h"

void UPlayerSkillsTable::InitLoad()
{
	Tables.Empty();
	BattleSkillList.Reset();
	PassiveSkillList.Reset();
}

void UPlayerSkillsTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FPlayerSkillRow NewRow;
	NewRow.ID = GetInt(Row, TEXT("nID"));
	NewRow.SkillID = GetInt(Row, TEXT("nSkillID"));
	NewRow.SkillName = GetText(Row, TEXT("szName"));
	const bool bEnable = GetInt(Row, TEXT("bEnable")) != 0;
	NewRow.SkillCategory = GetEnum<EPlayerSkillCategory>(Row, TEXT("EPlayerSkillCategory"), TEXT("szSkillCategory"));
	// Leaving before the duplicate check means a disabled row neither reports nor replaces an
	// enabled one with its skill id.
	if (!bEnable)
	{
		return;
	}
	if (Tables.Contains(NewRow.SkillID))
	{
		ReportDuplicateKey(TEXT("nSkillID"), NewRow.SkillID);
	}
	Tables.Add(NewRow.SkillID, MoveTemp(NewRow));
}

void UPlayerSkillsTable::ReloadData()
{
	BattleSkillList.Reset();
	PassiveSkillList.Reset();
	for (const TPair<int32, FPlayerSkillRow>& Pair : Tables)
	{
		switch (Pair.Value.SkillCategory)
		{
		case EPlayerSkillCategory::BattleSkill:
			BattleSkillList.Add(&Pair.Value);
			break;
		case EPlayerSkillCategory::PassiveSkill:
			PassiveSkillList.Add(&Pair.Value);
			break;
		// Skills of another category stay in Tables but appear in neither list.
		default:
			break;
		}
	}
}

bool UPlayerSkillsTable::CheckData()
{
	TSet<int32> SkillIDs;
	for (const TPair<int32, FPlayerSkillRow>& Pair : Tables)
	{
		SkillIDs.Add(Pair.Value.SkillID);
	}
	return SkillIDs.Num() == Tables.Num();
}
