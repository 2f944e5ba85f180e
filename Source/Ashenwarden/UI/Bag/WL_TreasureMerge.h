// UWL_TreasureMerge: the treasure merge popup: a treasure page in merge mode whose taps fill
// groups of four copies of one grade, automatic registration, and the merge request that turns
// each full group into one treasure of the next grade. Opened by the bag by its path; closing
// redraws the open bag. Game thread only.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Controller/Data_Treasure.h"

class UWL_TreasureMerge : public UBaseUIWidget
{
	AW_CLASS(UWL_TreasureMerge, UBaseUIWidget)

public:
	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Bag/WL_TreasureMerge.WL_TreasureMerge_C'"); }

	// Puts one free copy of the treasure into the merge list and redraws.
	void SelectTreasure(UData_Treasure* Treasure);
};
