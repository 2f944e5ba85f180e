// UCtrl_Portal: the story chapters' controller. It keeps the records of the chapter on display (one
// per story stage, steps 1 to 50, up to the first stage the table cannot give), the chapter's
// background, the cursor (the last played stage) and the stage to conquer next; GetStagePortal
// builds records for a run of chapters for the crafting screens.
//
// The chapter on display follows the player's last played stage until the player pages; the records
// are rebuilt for whichever chapter that is, so the label and the list always agree. Records dropped
// by a rebuild stay valid while a screen still holds them (they are owned by the controller and
// never destroyed). Game thread only.
#pragma once

#include "Ashenwarden/UI/Controller/Data_Portal.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class UCtrl_Portal : public UObject
{
	AW_CLASS(UCtrl_Portal, UObject)

public:
	static constexpr int32 StepsPerChapter = 50;

	// Rebuilds the records for the chapter (nothing when they are built for it already).
	void MakeChapter(int32 Chapter);
	void SetChapter(int32 Chapter) { MakeChapter(Chapter); }
	// The chapter of the last played stage (chapter 1 for a player who has played none).
	void InitChapterCursor();
	// The chapter on display: the last played stage's chapter when that stage changed since the last
	// call, else the chapter paged to (1 while no stage was played).
	int32 GetChapterID();
	// The records of the chapter by stage id.
	TArray<UData_Portal*> GetDataPortal() const;
	static UData_Portal* GetDataPortalAtIndex(int32 Index, const TArray<UData_Portal*>& List);
	int32 GetCursorIndex(EBattleKind Kind, const TArray<UData_Portal*>& List) const;
	int32 GetOccupationIndex(EBattleKind Kind, const TArray<UData_Portal*>& List) const;
	static TArray<UData_Portal*> GetDataPortal_BootyItemID(int32 ItemID, const TArray<UData_Portal*>& List);
	void SetCursor(UData_Portal* Data);
	void SetCursorByStageID(int32 StageID);
	// The chapter's background by its level (1 to 8; chapter 9 is level 1 again).
	TSoftObjectPtr<UPaperSprite> GetSprite(int32 Chapter);
	// New records for every stage of the chapters First (at least 1) to Last.
	TArray<UData_Portal*> GetStagePortal(int32 First, int32 Last);

	// The chapter the records are built for (0 before the first build).
	int32 GetBuiltChapter() const { return BuiltChapter_; }

private:
	UData_Portal* MakeRecord(int32 Chapter, int32 StageID);

	TMap<int32, TObjectPtr<UData_Portal>> MapPortal_;
	int32 SelectStage_ = 0;
	int32 SelectChapter_ = 0;
	// The chapter MapPortal_ holds; kept apart from the chapter on display so that a change of the
	// last played stage does not leave another chapter's list under the new label.
	int32 BuiltChapter_ = 0;
	TMap<int32, TSoftObjectPtr<UPaperSprite>> Sprite_;
};
