// UData_Item: a plain view record of one owned thing (equipment, soul, rune, artifact, booty, pet):
// its id, count, level and awaken level, and the category and grade the item table gives the id.
// It keeps no row pointer and reads nothing from the player data.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

struct FCommonInfo;
struct FSoulInfo;

class UData_Item : public UObject
{
	AW_CLASS(UData_Item, UObject)

public:
	int32 ItemID_ = 0;
	int64 Count_ = 0;
	int32 Level_ = 0;
	int32 AwakenLevel_ = 0;
	EItemCategory Category_ = EItemCategory::All;
	int32 Grade_ = 0;
	// The soul's kind; 0 for everything else.
	int32 Kind_ = 0;

	// From an owned-equipment entry; false (the record reset) when the item table does not know the id.
	bool SetItemData(const FCommonInfo* Info);
	// The same for a soul entry: the soul's own grade and kind replace the row's grade.
	bool SetItemData(const FSoulInfo* Info);
	// From plain values; the kind stays 0, also for a soul.
	bool SetItemData(int32 ItemID, int64 Count, int32 Level, int32 AwakenLevel);

private:
	void ResetData();
};
