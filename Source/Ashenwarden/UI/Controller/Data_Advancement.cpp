/*
 * Builds the texts, state and sprite of one advancement step from its table row and the player's
 * progress. Each getter first checks the row, so an unbound record gives an empty answer. GetState
 * is the one that can also write: it may raise the player's level before comparing it with the
 * step.
 */
#include "Ashenwarden/UI/Controller/Data_Advancement.h"

#include "Ashenwarden/Core/QVConvert_IDUtil.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/AdvancementsInfoTable.h"

void UData_Advancement::SetData(const FAdvancementInfoRow* Row)
{
	AdvancementInfoRow_ = Row;
	if (Row)
	{
		ID_ = Row->nID;
	}
}

FText UData_Advancement::GetFTextName(bool bWithOpenStage) const
{
	const FAdvancementInfoRow* Row = AdvancementInfoRow_;
	if (!Row)
	{
		return FText::GetEmpty();
	}
	const FString Occupation = UStringMgr::GetStringMenu(TEXT("Occupation")).ToString();
	const FString Step = UStringMgr::GetStringShort(TEXT("Step")).ToString();
	// An opening stage below 1 means there is no stage to show, so the short form is used even
	// when the long one is asked for.
	if (bWithOpenStage && Row->OpenStage >= 1)
	{
		const int32 Chapter = UQVConvert_IDUtil::StoryStage_ID_To_Chapter(Row->OpenStage);
		const int32 ChapterStep = UQVConvert_IDUtil::StoryStage_ID_To_ChapterStep(Row->OpenStage);
		return FText::FromString(FString::Printf(TEXT("%d %s[%d-%d %s]"), Row->nID, *Step, Chapter, ChapterStep, *Occupation));
	}
	return FText::FromString(FString::Printf(TEXT("%d %s"), Row->nID, *Step));
}

FText UData_Advancement::GetFTextAttrValue() const
{
	const FAdvancementInfoRow* Row = AdvancementInfoRow_;
	if (!Row)
	{
		return FText::GetEmpty();
	}
	const FString Attack = UStringMgr::GetStringShort(TEXT("AttackPower")).ToString();
	const FString HP = UStringMgr::GetStringShort(TEXT("HP")).ToString();
	// One table value serves both stats: a Value of 5 prints x5 after each name.
	return FText::FromString(FString::Printf(TEXT("%s x%d, %s x%d"), *Attack, Row->Value, *HP, Row->Value));
}

EAdvancementStat UData_Advancement::GetState() const
{
	const FAdvancementInfoRow* Row = AdvancementInfoRow_;
	// A record without a row would be read through a null row (a crash): it has no state.
	if (!Row)
	{
		return EAdvancementStat::None;
	}
	// Decided before the player data is touched, so asking for step 1 changes nothing.
	if (Row->nID == 1)
	{
		return EAdvancementStat::Default;
	}
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// A level below 1 (a record that never climbed) is raised to the first step in the player data.
	if (PlayerData && PlayerData->Advancement_GetLevel() < 1)
	{
		PlayerData->Advancement_SetLevel(1);
	}
	// Read again because the level may just have been raised. Without player data, level 1 and
	// stage 0 stand in.
	const int32 Level = PlayerData ? PlayerData->Advancement_GetLevel() : 1;
	const int32 Occupied = PlayerData ? PlayerData->GetOccupationStageID() : 0;
	// At level 3, step 4 is the one to challenge, step 5 waits, and steps 2 and 3 are finished.
	if (Row->nID == Level + 1)
	{
		return Occupied < Row->OpenStage ? EAdvancementStat::DisableChallenge : EAdvancementStat::Challenge;
	}
	return Level < Row->nID ? EAdvancementStat::Wait : EAdvancementStat::Finish;
}

TSoftObjectPtr<UPaperSprite> UData_Advancement::GetUPaperSprite() const
{
	if (!AdvancementInfoRow_ || AdvancementInfoRow_->Sprite.IsEmpty())
	{
		return TSoftObjectPtr<UPaperSprite>();
	}
	TSoftObjectPtr<UPaperSprite> Sprite(AdvancementInfoRow_->Sprite);
	// Loading blocks until the sprite is there; a path that does not load as a sprite gives the
	// empty reference.
	return Sprite.LoadSynchronous() ? Sprite : TSoftObjectPtr<UPaperSprite>();
}
