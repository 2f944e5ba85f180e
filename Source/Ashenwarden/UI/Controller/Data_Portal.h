// UData_Portal and FStoryPortalRow: one story stage as the story tab's list shows it. The record
// keeps its own copy of the row the portal controller filled from the stage table and reads the
// player's last played and occupation stages at every call.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/PaperSprite.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Object/Object.h"
#include "Engine/Text/Text.h"

struct FStoryPortalRow : public FRowBase
{
	int32 ID = 0;
	EBattleKind PortalKind = EBattleKind::StoryStage;
	int32 ChapterIndex = 0;
	FBigInteger NeedPower;
	// The stage monsters with an id, then the boss when it has one.
	TArray<FStageMonster> Monsters;
	int32 StageRank = 0;
	int32 MonsterLevel = 0;
	int32 BootyItemID = 0;
	int32 StageID = 0;
	// The chapter background.
	TSoftObjectPtr<UPaperSprite> Sprite;
};

class UData_Portal : public UObject
{
	AW_CLASS(UData_Portal, UObject)

public:
	FStoryPortalRow PortalInfo;
	bool bVisible_ = false;
	bool bCursor_ = false;

	void SetData(const FStoryPortalRow& Row) { PortalInfo = Row; }
	int32 GetStageID() const { return PortalInfo.StageID; }
	EBattleKind GetPortalKind() const { return PortalInfo.PortalKind; }
	int32 GetBootyItemID() const { return PortalInfo.BootyItemID; }
	int32 GetStageRank() const { return PortalInfo.StageRank; }
	void SetCursor(bool bCursor) { bCursor_ = bCursor; }
	// A story stage: whether it is the last played stage (the flag is not read); else the flag.
	bool IsCursor() const;
	// The stage to conquer next (or a stage whose kind is the occupation war).
	bool IsOccupation() const;
	// Up to the occupation stage, or the stage to conquer next.
	bool CanGotoStage() const;
	// "Stage_{0}" with the step of the stage.
	FText GetFTextName() const;
	FText GetFTextBootyName() const;
	// The sprite, loaded; empty when it does not load as a sprite.
	TSoftObjectPtr<UPaperSprite> GetUPaperSprite() const;
};
