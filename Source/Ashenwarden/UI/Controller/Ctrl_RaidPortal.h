// UCtrl_RaidPortal: every raid portal record in the raid portal table's order (each chapter row
// followed by its stage rows of both difficulties), with the chapter and stage cursors, the selected
// difficulty and the lists the raid tab, the world map and the stage panel show. Game thread only.
#pragma once

#include "Ashenwarden/UI/Controller/Data_RaidPortal.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class UCtrl_RaidPortal : public UObject
{
	AW_CLASS(UCtrl_RaidPortal, UObject)

public:
	static constexpr int32 FirstRaidStageID = 100101;
	// The last stage of the normal raid: choosing a difficulty there moves the chapter cursor.
	static constexpr int32 LastNormalRaidStageID = 100810;

	TArray<TObjectPtr<UData_RaidPortal>> ArrayPortal;
	int32 Cach_StageID = 0;
	int32 Cach_ChapterID = 0;
	int32 Select_Difficult = -1;

	void AddPortal(UData_RaidPortal* Data);
	UData_RaidPortal* GetStageAtStageID(int32 StageID) const;
	TArray<UData_RaidPortal*> GetDataPortal(EBattleKind Kind) const;
	// The records after Record while their kind is Kind, those of the difficulty kept.
	TArray<UData_RaidPortal*> GetDataPortalUtilNotKind(const UData_RaidPortal* Record, EBattleKind Kind, int32 Difficult) const;
	void SetClickChapter(int32 ChapterRowID);
	// The chapter of the raid stage won last; 1 before the first win.
	int32 GetChapterID();
	void InitChapterCursor();
	void SetCursor(UData_RaidPortal* Record);
	UData_RaidPortal* GetCursor(bool bChapter) const;
	void SetSelectDifficult(int32 Difficult);
	// The chosen difficulty, else that of the stage won last; never below 0.
	int32 GetSelectDifficult();
};
