/*
 * Presents one raid portal row, which is either a chapter or a stage, to the raid list. SetData
 * keeps the row pointer and a copy of its stage id; the simple getters read the row, the reward
 * getters find the stage by the copied id, and the boss name and image go through the character
 * table. Lock and playing state are worked out at each call from the player data, the raid
 * controller and the game record. Without a row every getter gives a neutral answer.
 */
#include "Ashenwarden/UI/Controller/Data_RaidPortal.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/QVGameLookups.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/CharactersTable.h"
#include "Ashenwarden/Table/RaidPortalsTable.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_RaidPortal.h"
#include "Engine/Framework/PaperSprite.h"

namespace
{
	// The reference when it loads as a sprite; an empty one otherwise.
	TSoftObjectPtr<UPaperSprite> Loaded(const TSoftObjectPtr<UPaperSprite>& Sprite)
	{
		// The null test comes first, so an empty reference never starts a load; the load itself
		// blocks.
		return !Sprite.IsNull() && Sprite.LoadSynchronous() ? Sprite : TSoftObjectPtr<UPaperSprite>();
	}

	int32 LastVictoryRaidStageID()
	{
		const FGameData* Record = UClientDataManager::GetGameData();
		// 0 covers both a missing game record and a stored 0, and IsPlaying treats the two alike.
		return Record ? Record->ContentInfo_.LastVictoryRaidStageID : 0;
	}
}

void UData_RaidPortal::SetData(const FRaidPortalRow* InRow)
{
	// The row is not copied, so it must stay alive for as long as this record uses it.
	Row_ = InRow;
	StageID_ = InRow ? InRow->StageID : 0;
}

int32 UData_RaidPortal::GetID() const
{
	return Row_ ? Row_->ID : 0;
}

int32 UData_RaidPortal::GetStageID() const
{
	return Row_ ? Row_->StageID : 0;
}

int32 UData_RaidPortal::GetChapter() const
{
	return Row_ ? Row_->ChapterIndex : 0;
}

int32 UData_RaidPortal::GetDifficult() const
{
	return Row_ ? Row_->Difficult : 0;
}

EBattleKind UData_RaidPortal::GetPortalKind() const
{
	return Row_ ? Row_->PortalKind : EBattleKind::None;
}

FText UData_RaidPortal::GetFTextName() const
{
	return Row_ ? UQVGameLookups::GetText_RaidStageName(Row_->ChapterIndex, Row_->StageID, false) : FText();
}

FText UData_RaidPortal::GetFStringBossName() const
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FCharacterRow* Boss = Row_ && Tables ? Tables->CharacterTable_Find(Row_->BossCharacterID) : nullptr;
	const UStringMgr* Strings = UStringMgr::_Instance.Get();
	// Boss is also null without a row or the tables, so this one test covers each missing link.
	if (!Boss || !Strings)
	{
		return FText::FromString(TEXT("NoName"));
	}
	return Strings->GetStringTableByText(FName(TEXT("/Game/StringTables/CharacterNameStrings.CharacterNameStrings")), Boss->TableInKey);
}

bool UData_RaidPortal::IsStageLock() const
{
	// GetPortalKind gives None without a row, so past this test Row_ is known to be set. Chapters
	// stop here too and read as locked.
	if (GetPortalKind() != EBattleKind::RaidStage)
	{
		return true;
	}
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// Without player data the stage counts as locked.
	return !PlayerData || PlayerData->Subjugation_IsLock(Row_->StageID);
}

bool UData_RaidPortal::IsPlaying() const
{
	switch (GetPortalKind())
	{
	case EBattleKind::RaidChapter:
	{
		const UClientDataManager* Client = UClientDataManager::_Instance.Get();
		UCtrl_RaidPortal* Raid = Client ? Client->CtrlBattleGrow.Get() : nullptr;
		// A chapter is marked when it is the one the raid controller has selected; without a
		// controller none is.
		return Raid && Row_->ChapterIndex == Raid->GetChapterID();
	}
	case EBattleKind::RaidStage:
	{
		const int32 Last = LastVictoryRaidStageID();
		// With no victory recorded the first raid stage is marked; after a win at some stage, the
		// mark is on that same stage, not the next one.
		return Row_->StageID == (Last == 0 ? UCtrl_RaidPortal::FirstRaidStageID : Last);
	}
	default:
		return false;
	}
}

int32 UData_RaidPortal::GetRewardID(int32 Index) const
{
	UTableManager* Tables = UTableManager::_Instance.Get();
	const FStageRow* Stage = Tables ? Tables->StageTable_FindOrAdd(StageID_) : nullptr;
	// An unknown stage or an index outside the clear rewards gives -1, while GetRewardCount gives
	// 0 for the same index. With two rewards, indexes 0 and 1 are valid and 2 gives -1.
	return Stage && Stage->Clear_RewardItems.IsValidIndex(Index) ? Stage->Clear_RewardItems[Index].ItemID : -1;
}

int64 UData_RaidPortal::GetRewardCount(int32 Index) const
{
	UTableManager* Tables = UTableManager::_Instance.Get();
	const FStageRow* Stage = Tables ? Tables->StageTable_FindOrAdd(StageID_) : nullptr;
	return Stage && Stage->Clear_RewardItems.IsValidIndex(Index) ? Stage->Clear_RewardItems[Index].ItemCount : 0;
}

TSoftObjectPtr<UPaperSprite> UData_RaidPortal::GetUPaperSprite() const
{
	// The row holds only a path, so a reference is built from it and tested by loading.
	return Row_ && !Row_->Sprite.IsEmpty() ? Loaded(TSoftObjectPtr<UPaperSprite>(Row_->Sprite)) : TSoftObjectPtr<UPaperSprite>();
}

TSoftObjectPtr<UPaperSprite> UData_RaidPortal::GetMonsterImgAsset() const
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FCharacterRow* Boss = Row_ && Tables ? Tables->CharacterTable_Find(Row_->BossCharacterID) : nullptr;
	// The image belongs to the boss character, not to the portal row, so stages that share a boss
	// share it.
	return Boss ? Loaded(Boss->BigImageAsset) : TSoftObjectPtr<UPaperSprite>();
}
