/*
 * Pairs each tab name with the ctrl.dump section at the same index, so both arrays must keep one
 * order and length.
 */
#include "Ashenwarden/Dev/UI/ControllerView.h"

const TCHAR* const UWL_ControllerView::TabNames[TabNum] = {
	TEXT("Skills"), TEXT("Passives"), TEXT("Stats"), TEXT("Advancement"), TEXT("Consumables"), TEXT("Story"), TEXT("Raid"), TEXT("Money")};
const TCHAR* const UWL_ControllerView::TabSections[TabNum] = {
	TEXT("skills"), TEXT("passives"), TEXT("stats"), TEXT("advancement"), TEXT("consumables"), TEXT("story"), TEXT("raid"), TEXT("money")};
