/*
 * Keeps the stat records in the order they were added and finds one by a front-to-back scan, so
 * the first match wins.
 */
#include "Ashenwarden/UI/Controller/Ctrl_Stats.h"

void UCtrl_Stats::AddStats(UData_Stats* Data)
{
	if (Data)
	{
		ArrayStats.Add(Data);
	}
}

TArray<UData_Stats*> UCtrl_Stats::GetDataStats() const
{
	TArray<UData_Stats*> Copy;
	for (const TObjectPtr<UData_Stats>& Data : ArrayStats)
	{
		Copy.Add(Data.Get());
	}
	return Copy;
}

UData_Stats* UCtrl_Stats::FindStats(EEnhanceLevel Kind) const
{
	for (const TObjectPtr<UData_Stats>& Data : ArrayStats)
	{
		// A record without a row is passed over before its kind is asked for.
		if (Data && Data->GetRow() && Data->GetEnhanceLevel() == Kind)
		{
			return Data.Get();
		}
	}
	return nullptr;
}
