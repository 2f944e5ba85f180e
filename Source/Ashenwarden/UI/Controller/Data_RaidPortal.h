// UData_RaidPortal: the view record of one raid portal row, a chapter or one stage of a chapter at
// one difficulty: its ids, names, boss, clear rewards, images, lock and the cursor and open flags the
// raid screens move. Locks and "playing" follow the player's raid progress at each call.
// Game thread only.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Object/Object.h"
#include "Engine/Text/Text.h"

struct FRaidPortalRow;
class UPaperSprite;

class UData_RaidPortal : public UObject
{
	AW_CLASS(UData_RaidPortal, UObject)

public:
	// The open flag; SetClickChapter copies a chapter's into its stages.
	bool bVisible = false;
	bool bCursor = false;

	void SetData(const FRaidPortalRow* InRow);
	const FRaidPortalRow* GetRow() const { return Row_; }
	int32 GetID() const;
	int32 GetStageID() const;
	int32 GetChapter() const;
	int32 GetDifficult() const;
	EBattleKind GetPortalKind() const;
	FText GetFTextName() const;
	// The boss's name; "NoName" without a row or a character row.
	FText GetFStringBossName() const;
	bool IsChapterOpen() const { return bVisible; }
	// Always for a record that is no raid stage; else whether the player cannot enter it yet.
	bool IsStageLock() const;
	void SetCursor(bool bFlag) { bCursor = bFlag; }
	bool IsCursor() const { return bCursor; }
	// The chapter or stage the player is at.
	bool IsPlaying() const;
	// Clear reward Index of the stage: its item id (-1 out of range or without a stage row) and count.
	int32 GetRewardID(int32 Index) const;
	int64 GetRewardCount(int32 Index) const;
	void OnPlayBattleStage() const {}
	TSoftObjectPtr<UPaperSprite> GetUPaperSprite() const;
	TSoftObjectPtr<UPaperSprite> GetMonsterImgAsset() const;

private:
	const FRaidPortalRow* Row_ = nullptr;
	int32 StageID_ = 0;
};
