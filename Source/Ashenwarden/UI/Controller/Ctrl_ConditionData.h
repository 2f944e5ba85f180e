// UCtrl_ConditionData: the condition DataTable and its rows in the order of their names "0", "1",
// "2" and so on (row i of the list is the row named i). The client data manager makes it at its
// start and hands it DT_Condition; nothing reads the list yet.
#pragma once

#include "Ashenwarden/Table/ConditionInfoDTRow.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/DataTable.h"
#include "Engine/Object/Object.h"

class UCtrl_ConditionData : public UObject
{
	AW_CLASS(UCtrl_ConditionData, UObject)

public:
	// The most rows the list takes ("0" to "9999").
	static constexpr int32 MaxRows = 10000;

	TObjectPtr<UDataTable> DT_ConditionInfoTable;

	// Keeps the table and appends its rows "0", "1", ... up to the first missing name (at most
	// MaxRows). No table, or a table of another row struct, adds nothing.
	void SetConditionInfoTable(UDataTable* Table);
	const TArray<const FConditionInfoDTRow*>& GetRows() const { return Rows_; }

private:
	TArray<const FConditionInfoDTRow*> Rows_;
};
