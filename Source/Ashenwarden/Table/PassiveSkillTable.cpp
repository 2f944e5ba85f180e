/*
 * Loads passive skill rows into a map by id, which InitLoad empties.
 */
#include "Ashenwarden/Table/PassiveSkillTable.h"

void UPassiveSkillTable::InitLoad()
{
	Tables.Empty();
}

void UPassiveSkillTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	const int32 ID = GetInt(Row, TEXT("nID"));
	FPassiveSkillRow NewRow;
	NewRow.PassiveType = GetEnum<EPassiveType>(Row, TEXT("EPassiveType"), TEXT("szPassiveType"));
	NewRow.ActiveConditionType = GetEnum<EPassiveActiveConditionType>(Row, TEXT("EPassiveActiveConditionType"), TEXT("szPassiveActiveCondition"));
	NewRow.CoolTime = GetFloat(Row, TEXT("fCoolTime"));
	NewRow.LinkTableID = GetInt(Row, TEXT("nLinkTableID"));
	// The row carries no id of its own, so ID serves both the report and the key. A repeated id is
	// reported, then the later row replaces the earlier.
	if (Tables.Contains(ID))
	{
		ReportDuplicateKey(TEXT("nID"), ID);
	}
	Tables.Add(ID, NewRow);
}
