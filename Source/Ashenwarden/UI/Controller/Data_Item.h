// UData_Item: a plain item view record (id, level, and the category and grade of its item row), as
// the list rows read it. SetItemData fills it from the item table.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class UData_Item : public UObject
{
	AW_CLASS(UData_Item, UObject)

public:
	int32 ItemID = 0;
	int32 Level = 0;
	EItemCategory Category = EItemCategory::None;
	int32 Grade = 0;

	// The id and level; category and grade from the item's row (None and 0 without one).
	void SetItemData(int32 InItemID, int32 InLevel);
};
