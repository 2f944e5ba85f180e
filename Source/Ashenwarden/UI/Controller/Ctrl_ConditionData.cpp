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
		// The first missing name ends the list (the lookup warns of it).
		const FConditionInfoDTRow* Row = Table->FindRow<FConditionInfoDTRow>(FName(*FString::FromInt(i)), TEXT("ConditionTable"), true);
		if (!Row)
		{
			break;
		}
		Rows_.Add(Row);
	}
}
