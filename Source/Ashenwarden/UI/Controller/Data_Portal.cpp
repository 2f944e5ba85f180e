/*
 * Answers the story list's questions about one stage by comparing the copied row with the player's
 * current progress. Because progress is read at each call, the cursor and the open stages move on
 * without a new SetData.
 */
#include "Ashenwarden/UI/Controller/Data_Portal.h"

#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

bool UData_Portal::IsCursor() const
{
	if (PortalInfo.PortalKind != EBattleKind::StoryStage)
	{
		return bCursor_;
	}
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	return PlayerData && PortalInfo.StageID == PlayerData->GetLastPlayStageID();
}

bool UData_Portal::IsOccupation() const
{
	return GetBattleStageServices().GetBattleKind(PortalInfo.StageID) == EBattleKind::OccupationWar;
}

bool UData_Portal::CanGotoStage() const
{
	// Tested first, so the occupation war stage is open whatever the player data says, even
	// without any.
	if (IsOccupation())
	{
		return true;
	}
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// Relies on stage ids rising in play order.
	return PlayerData && PortalInfo.StageID <= PlayerData->GetOccupationStageID();
}

FText UData_Portal::GetFTextName() const
{
	FFormatNamedArguments Arguments;
	// The step is the last two digits of the id: stage 1203 shows 3.
	Arguments.Add(TEXT("0"), PortalInfo.StageID % 100);
	return FText::Format(UStringMgr::GetStringShort(TEXT("Stage_{0}")), Arguments);
}

FText UData_Portal::GetFTextBootyName() const
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	return PlayerData ? PlayerData->Item_GetName(PortalInfo.BootyItemID) : FText::GetEmpty();
}

TSoftObjectPtr<UPaperSprite> UData_Portal::GetUPaperSprite() const
{
	if (PortalInfo.Sprite.IsNull())
	{
		return TSoftObjectPtr<UPaperSprite>();
	}
	// LoadSynchronous blocks until the sprite is in memory.
	return PortalInfo.Sprite.LoadSynchronous() ? PortalInfo.Sprite : TSoftObjectPtr<UPaperSprite>();
}
