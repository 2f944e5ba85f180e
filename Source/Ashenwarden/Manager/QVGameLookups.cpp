/*
 * Turns item grades into colours and raid or story stage numbers into display titles. A colour
 * takes two steps, grade to index and index to table row, while a title fills a string-table
 * format with numbers cut out of the stage number. Nothing is stored between calls.
 */
#include "Ashenwarden/Manager/QVGameLookups.h"

#include "Ashenwarden/Core/QVConvert_IDUtil.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/BattleDataTableRows.h"
#include "Ashenwarden/Table/TableManager.h"

int32 UQVGameLookups::GetGradeColorIndex(int32 Grade, EItemCategory Category)
{
	switch (Category)
	{
	case EItemCategory::WEAPON:
	case EItemCategory::ARMOR:
	case EItemCategory::ACCESSORY:
	case EItemCategory::GLOVE:
	case EItemCategory::BELT:
		// Zero and negative grades also stop here, so the division below only sees 5 to 28: grade
		// 28 gives 27 / 4 = 6.
		if (Grade <= 4 || Grade >= 29)
		{
			return 0;
		}
		return (Grade - 1) / 4;
	case EItemCategory::SOUL: return Grade - 1;
	default: return 0;
	}
}

FLinearColor UQVGameLookups::GetGradeColor(int32 Grade, EItemCategory Category)
{
	UTableManager* Tables = UTableManager::_Instance.Get();
	const FGradeDTRow* Row = Tables ? Tables->StandardGradeDataTable_Find(GetGradeColorIndex(Grade, Category)) : nullptr;
	return Row ? Row->BaseColor : FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
}

FText UQVGameLookups::GetText_RaidStageName(int32 Chapter, int32 RaidStageID, bool bShowHard)
{
	const FText Name = UStringMgr::GetStringShort(FString::Printf(TEXT("ChapterName%d"), Chapter));
	// The empty text keeps the format's third argument present when no marker is due.
	const FText Hard = bShowHard && UQVConvert_IDUtil::RaidStage_ID_To_Difficult(RaidStageID) == 1 ? UStringMgr::GetStringMenu(TEXT("(Raid_Hard)"))
																								  : FText::GetEmpty();
	if (RaidStageID > 100099)
	{
		// The last two digits are the step: 100203 shows 3. Here the name is argument 0, while in
		// the other format the chapter is.
		return FText::Format(UStringMgr::GetStringFormats(TEXT("RaidPortal_ChapterNameFormat_NoFull")), Name, RaidStageID % 100, Hard);
	}
	return FText::Format(UStringMgr::GetStringFormats(TEXT("RaidPortal_ChapterNameFormat_Full")), Chapter, Name, Hard);
}

FText UQVGameLookups::GetText_StoryStageName(int32 StageID)
{
	if (StageID == 0)
	{
		return FText::GetEmpty();
	}
	// Stage 1203 becomes 12 and 3.
	return FText::Format(UStringMgr::GetStringFormats(TEXT("Story_ChapterNameFormat_Simple")), StageID / 100, StageID % 100);
}
