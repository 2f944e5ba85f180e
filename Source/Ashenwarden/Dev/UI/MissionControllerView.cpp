/*
 * Supplies the tab names, their dump sections and the title built from both. The lists are matched
 * by position, so a new tab needs an entry at the same place in each and a larger TabNum.
 */
#include "Ashenwarden/Dev/UI/MissionControllerView.h"

const TCHAR* const UWL_MissionControllerView::TabNames[TabNum] = {TEXT("Products"), TEXT("Offers"), TEXT("Recipes"), TEXT("Pass"),
	TEXT("Assignments"), TEXT("Guide"), TEXT("Ranking"), TEXT("Mail"), TEXT("Profile"), TEXT("Collections"), TEXT("Monsters")};
const TCHAR* const UWL_MissionControllerView::TabSections[TabNum] = {TEXT("products"), TEXT("offers"), TEXT("making"), TEXT("missionpass Battle"),
	TEXT("assignment"), TEXT("guidequest"), TEXT("ranking"), TEXT("mail"), TEXT("userinfo"), TEXT("collection"), TEXT("monsterbook")};

// Tab 3 gives "Controllers: Pass (missionpass Battle)".
FString UWL_MissionControllerView::TabTitle(int32 Tab) const
{
	return FString::Printf(TEXT("Controllers: %s (%s)"), TabNames[Tab], TabSections[Tab]);
}
