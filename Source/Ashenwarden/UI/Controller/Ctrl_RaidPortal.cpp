/*
 * Looks up and filters one ordered array of portal records and keeps the cursor flags, stage
 * visibility and difficulty choice that go with it. Two functions rely on the array order: they
 * start just after a given record and walk on until a record of another kind, or a null one, ends
 * the run, so records must be added in table order. The cursor is a flag on the records
 * themselves, handled separately for chapters and stages. The last won stage id, read afresh from
 * the game data, feeds the cached chapter, the default difficulty and the chapter jump.
 */
#include "Ashenwarden/UI/Controller/Ctrl_RaidPortal.h"

#include "Ashenwarden/Core/QVConvert_IDUtil.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

namespace
{
	int32 LastVictoryRaidStageID()
	{
		const FGameData* Record = UClientDataManager::GetGameData();
		return Record ? Record->ContentInfo_.LastVictoryRaidStageID : 0;
	}
}

void UCtrl_RaidPortal::AddPortal(UData_RaidPortal* Data)
{
	if (Data)
	{
		ArrayPortal.Add(Data);
	}
}

UData_RaidPortal* UCtrl_RaidPortal::GetStageAtStageID(int32 StageID) const
{
	for (const TObjectPtr<UData_RaidPortal>& Data : ArrayPortal)
	{
		if (Data && Data->GetStageID() == StageID)
		{
			return Data.Get();
		}
	}
	return nullptr;
}

TArray<UData_RaidPortal*> UCtrl_RaidPortal::GetDataPortal(EBattleKind Kind) const
{
	TArray<UData_RaidPortal*> List;
	for (const TObjectPtr<UData_RaidPortal>& Data : ArrayPortal)
	{
		if (Data && Data->GetPortalKind() == Kind)
		{
			List.Add(Data.Get());
		}
	}
	return List;
}

TArray<UData_RaidPortal*> UCtrl_RaidPortal::GetDataPortalUtilNotKind(const UData_RaidPortal* Record, EBattleKind Kind, int32 Difficult) const
{
	TArray<UData_RaidPortal*> List;
	// A null record, or one that is not in the array, gives an empty list.
	const int32 At = Record ? ArrayPortal.IndexOfByKey(Record) : INDEX_NONE;
	if (At == INDEX_NONE)
	{
		return List;
	}
	for (int32 Index = At + 1; Index < ArrayPortal.Num() && ArrayPortal[Index] && ArrayPortal[Index]->GetPortalKind() == Kind; ++Index)
	{
		if (ArrayPortal[Index]->GetDifficult() == Difficult)
		{
			List.Add(ArrayPortal[Index].Get());
		}
	}
	return List;
}

void UCtrl_RaidPortal::SetClickChapter(int32 ChapterRowID)
{
	int32 At = INDEX_NONE;
	for (int32 Index = 0; Index < ArrayPortal.Num() && At == INDEX_NONE; ++Index)
	{
		At = ArrayPortal[Index] && ArrayPortal[Index]->GetID() == ChapterRowID ? Index : INDEX_NONE;
	}
	if (At == INDEX_NONE)
	{
		return;
	}
	// The open state is only read here, so it must already have its new value when this runs. It
	// is copied to the stage records of both difficulties that follow the chapter.
	const bool bOpen = ArrayPortal[At]->IsChapterOpen();
	for (int32 Index = At + 1; Index < ArrayPortal.Num() && ArrayPortal[Index] && ArrayPortal[Index]->GetPortalKind() == EBattleKind::RaidStage; ++Index)
	{
		ArrayPortal[Index]->bVisible = bOpen;
	}
}

int32 UCtrl_RaidPortal::GetChapterID()
{
	const int32 Last = LastVictoryRaidStageID();
	// Both cache fields start at 0, so before the first win the ids match and the answer is 1
	// without a conversion.
	if (Last == Cach_StageID)
	{
		return Cach_StageID == 0 ? 1 : Cach_ChapterID;
	}
	Cach_StageID = Last;
	Cach_ChapterID = UQVConvert_IDUtil::RaidStage_ID_To_Chapter(Last);
	return Cach_ChapterID;
}

void UCtrl_RaidPortal::InitChapterCursor()
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	const int32 Current = PlayerData ? PlayerData->Subjugation_GetCurrentStageID() : FirstRaidStageID;
	const int32 Chapter = UQVConvert_IDUtil::RaidStage_ID_To_Chapter(Current);
	for (const TObjectPtr<UData_RaidPortal>& Data : ArrayPortal)
	{
		if (Data)
		{
			// Every record is written, so old cursors are cleared in the same pass. Chapter
			// records compare chapter numbers, all others the exact stage id.
			Data->bCursor = Data->GetPortalKind() == EBattleKind::RaidChapter ? Data->GetChapter() == Chapter : Data->GetStageID() == Current;
		}
	}
}

void UCtrl_RaidPortal::SetCursor(UData_RaidPortal* Record)
{
	if (!Record)
	{
		return;
	}
	const EBattleKind Kind = Record->GetPortalKind();
	for (const TObjectPtr<UData_RaidPortal>& Data : ArrayPortal)
	{
		if (Data && Data->GetPortalKind() == Kind)
		{
			Data->bCursor = false;
		}
	}
	// Set after the loop, which clears this record's flag too when it is in the array. The cursor
	// of the other kind stays as it was.
	Record->bCursor = true;
}

UData_RaidPortal* UCtrl_RaidPortal::GetCursor(bool bChapter) const
{
	const EBattleKind Kind = bChapter ? EBattleKind::RaidChapter : EBattleKind::RaidStage;
	for (const TObjectPtr<UData_RaidPortal>& Data : ArrayPortal)
	{
		if (Data && Data->IsCursor() && Data->GetPortalKind() == Kind)
		{
			return Data.Get();
		}
	}
	return nullptr;
}

void UCtrl_RaidPortal::SetSelectDifficult(int32 Difficult)
{
	// The old choice must be compared before it is overwritten below. With 100810 won last and
	// difficulty 0 selected, choosing 1 puts the cursor on the first chapter 1 record; going back
	// to 0 puts it on chapter 8.
	if (Difficult != Select_Difficult && LastVictoryRaidStageID() == LastNormalRaidStageID)
	{
		const int32 Chapter = Difficult != 0 ? 1 : 8;
		UData_RaidPortal* Found = nullptr;
		for (const TObjectPtr<UData_RaidPortal>& Data : ArrayPortal)
		{
			if (!Found && Data && Data->GetPortalKind() == EBattleKind::RaidChapter && Data->GetChapter() == Chapter)
			{
				Found = Data.Get();
			}
		}
		if (Found)
		{
			SetCursor(Found);
		}
	}
	Select_Difficult = Difficult;
}

int32 UCtrl_RaidPortal::GetSelectDifficult()
{
	// Once a value of 0 or more is stored, later wins no longer change it; only SetSelectDifficult
	// does.
	if (Select_Difficult >= 0)
	{
		return Select_Difficult;
	}
	Select_Difficult = UQVConvert_IDUtil::RaidStage_ID_To_Difficult(LastVictoryRaidStageID());
	// Before the first raid win the stage id 0 gives no difficulty: the stage panel lists the
	// normal one, where the -10 it reads listed no stage at all. It is worked out again on the next
	// call, after a win has given one.
	return Select_Difficult >= 0 ? Select_Difficult : 0;
}
