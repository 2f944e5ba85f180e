#include "Ashenwarden/UI/Controller/Ctrl_ConditionData.h"

void UCtrl_ConditionData::SetConditionInfoTable(UDataTable* Table)
{
	DT_ConditionInfoTable = Table;
	if (!Table)
	{
		return;
	}
	for (int32 i = 0; i < MaxRows; ++i)
	{
		// The first missing name ends the list. Mends a false warning: the lookup warned of that
		// name at every start, though it is the list's own end and no row is missing.
		const FConditionInfoDTRow* Row = Table->FindRow<FConditionInfoDTRow>(FName(*FString::FromInt(i)), TEXT("ConditionTable"), false);
		if (!Row)
		{
			break;
		}
		Rows_.Add(Row);
	}
}
