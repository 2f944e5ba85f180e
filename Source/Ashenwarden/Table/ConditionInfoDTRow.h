// A row of the condition DataTable DT_Condition: the explanation of one condition in Korean and in
// English. Rows are named by the condition's number in decimal ("0", "1", ...).
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/DataTable.h"
#include "Engine/Object/Reflection.h"

struct FConditionInfoDTRow
{
	int32 nID = 0;
	FString ExpKor;
	FString ExpEng;

	AW_REFLECT(nID, ExpKor, ExpEng)
};
AW_DATATABLE_ROW(FConditionInfoDTRow)
