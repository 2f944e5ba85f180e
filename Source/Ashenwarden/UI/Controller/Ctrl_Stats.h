// UCtrl_Stats: the stats tab's records, one per offered EnhanceLevelsInfo row in the table's order.
// Game thread only.
#pragma once

#include "Ashenwarden/UI/Controller/Data_Stats.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class UCtrl_Stats : public UObject
{
	AW_CLASS(UCtrl_Stats, UObject)

public:
	TArray<TObjectPtr<UData_Stats>> ArrayStats;

	// Appends the record (null ignored).
	void AddStats(UData_Stats* Data);
	// A copy of the list, in the order added.
	TArray<UData_Stats*> GetDataStats() const;
	// The record of the stat kind, or null.
	UData_Stats* FindStats(EEnhanceLevel Kind) const;
};
