/*
 * Turns stage-table rows into portal records, for the chapter on display and for runs of chapters.
 * A stage id is made from chapter and step, MakeRecord turns it into a record or null, and the
 * first null ends that chapter's list. MakeChapter sets the map, the built chapter and the
 * selected chapter together. GetChapterID rebuilds when the last played stage has moved, so
 * calling it before GetDataPortal keeps label and list in step. The cursor setters reach only
 * records in the map.
 */
#include "Ashenwarden/UI/Controller/Ctrl_Portal.h"

#include <limits>

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	// The chapter backgrounds by chapter level 1 to 8.
	const TCHAR* const ChapterSprites[8] = {
		TEXT("/Game/Resources/UI2/Portal/frames/thum_map_000.thum_map_000"),
		TEXT("/Game/Resources/UI2/Portal/frames/thum_map_001.thum_map_001"),
		TEXT("/Game/Resources/UI2/Portal/frames/thum_map_003.thum_map_003"),
		TEXT("/Game/Resources/UI2/Portal/frames/thum_map_002.thum_map_002"),
		TEXT("/Game/Resources/UI2/Portal/frames/thum_map_004.thum_map_004"),
		TEXT("/Game/Resources/UI2/Portal/frames/thum_map_Desert.thum_map_Desert"),
		TEXT("/Game/Resources/UI2/Portal/frames/thum_map_Snow.thum_map_Snow"),
		TEXT("/Game/Resources/UI2/Portal/frames/thum_map_deathvally.thum_map_deathvally"),
	};

	// 0 stands both for missing player data and for no stage played; callers treat the two alike.
	int32 LastPlayStageID()
	{
		const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		return PlayerData ? PlayerData->GetLastPlayStageID() : 0;
	}

	// A story stage id, or 0 when the chapter and step give none within int32.
	int32 StoryStageID(int32 Chapter, int32 Step)
	{
		// Widened before the multiplication, so a large chapter cannot overflow ahead of the range
		// check. Chapter 3, step 7 gives 307.
		const int64 ID = int64(Chapter) * 100 + Step;
		return ID > 0 && ID <= std::numeric_limits<int32>::max() ? int32(ID) : 0;
	}
}

UData_Portal* UCtrl_Portal::MakeRecord(int32 Chapter, int32 StageID)
{
	UTableManager* Tables = UTableManager::_Instance.Get();
	// The id test comes first, so the 0 that StoryStageID returns for a bad chapter never reaches
	// the table.
	const FStageRow* Row = Tables && StageID > 0 ? Tables->StageTable_FindOrAdd(StageID) : nullptr;
	if (!Row)
	{
		return nullptr;
	}
	FStoryPortalRow Portal;
	Portal.ID = StageID;
	Portal.PortalKind = EBattleKind::StoryStage;
	Portal.ChapterIndex = Chapter;
	for (const FStageMonster& Monster : Row->StageMonsters)
	{
		// A slot with monster id 0 is empty and is left out. The boss is added after this loop, so
		// when there is one it is last in the list.
		if (Monster.MonsterID != 0)
		{
			Portal.Monsters.Add(Monster);
		}
	}
	if (Row->BossMonster.MonsterID != 0)
	{
		Portal.Monsters.Add(Row->BossMonster);
	}
	Portal.StageRank = Row->StageRank;
	Portal.BootyItemID = Row->Reward_BootyItemID;
	Portal.StageID = StageID;
	Portal.Sprite = GetSprite(Chapter);
	UData_Portal* Data = NewObject<UData_Portal>(this);
	Data->SetData(Portal);
	return Data;
}

void UCtrl_Portal::MakeChapter(int32 Chapter)
{
	// BuiltChapter_ starts at 0, so asking for chapter 0 before any build returns here and makes
	// nothing.
	if (BuiltChapter_ == Chapter)
	{
		return;
	}
	// Marked as built before the records are made: a chapter that yields none is not tried again
	// until another chapter has been built.
	BuiltChapter_ = Chapter;
	SelectChapter_ = Chapter;
	MapPortal_.Reset();
	for (int32 Step = 1; Step <= StepsPerChapter; ++Step)
	{
		const int32 StageID = StoryStageID(Chapter, Step);
		UData_Portal* Data = MakeRecord(Chapter, StageID);
		if (!Data)
		{
			break;
		}
		MapPortal_.Add(StageID, Data);
	}
}

void UCtrl_Portal::InitChapterCursor()
{
	// A player who has played no stage yet sees chapter 1, the chapter GetChapterID names: chapter 0
	// built nothing and left the story tab empty under the label of chapter 1.
	MakeChapter(FMath::Max(1, LastPlayStageID() / 100));
}

int32 UCtrl_Portal::GetChapterID()
{
	const int32 Last = LastPlayStageID();
	// Once stage 512 is played, the first call stores 512, builds chapter 5 and returns 5. If the
	// player then pages to chapter 3, the last stage is still 512 and the next call returns 3.
	if (Last == SelectStage_)
	{
		return Last == 0 ? 1 : SelectChapter_;
	}
	SelectStage_ = Last;
	// The list follows the label: not rebuilt, the tab showed the new chapter's number over the old
	// chapter's stages, and paging to that chapter then found it built and changed nothing.
	MakeChapter(Last / 100);
	// MakeChapter returns early when the chapter is already built and then leaves the selection
	// alone, so it is set here too.
	SelectChapter_ = Last / 100;
	return SelectChapter_;
}

TArray<UData_Portal*> UCtrl_Portal::GetDataPortal() const
{
	TArray<UData_Portal*> List;
	for (const auto& Pair : MapPortal_)
	{
		if (Pair.Value)
		{
			List.Add(Pair.Value.Get());
		}
	}
	List.StableSort([](const UData_Portal& A, const UData_Portal& B) { return A.GetStageID() < B.GetStageID(); });
	return List;
}

UData_Portal* UCtrl_Portal::GetDataPortalAtIndex(int32 Index, const TArray<UData_Portal*>& List)
{
	return List.IsValidIndex(Index) ? List[Index] : nullptr;
}

int32 UCtrl_Portal::GetCursorIndex(EBattleKind Kind, const TArray<UData_Portal*>& List) const
{
	for (int32 Index = 0; Index < List.Num(); ++Index)
	{
		// The index belongs to the list passed in and means nothing for another list or for the
		// map.
		if (List[Index] && List[Index]->GetPortalKind() == Kind && List[Index]->IsCursor())
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

int32 UCtrl_Portal::GetOccupationIndex(EBattleKind Kind, const TArray<UData_Portal*>& List) const
{
	for (int32 Index = 0; Index < List.Num(); ++Index)
	{
		if (List[Index] && List[Index]->GetPortalKind() == Kind && List[Index]->IsOccupation())
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

TArray<UData_Portal*> UCtrl_Portal::GetDataPortal_BootyItemID(int32 ItemID, const TArray<UData_Portal*>& List)
{
	TArray<UData_Portal*> Found;
	for (UData_Portal* Data : List)
	{
		if (Data && Data->GetBootyItemID() == ItemID)
		{
			Found.Add(Data);
		}
	}
	return Found;
}

void UCtrl_Portal::SetCursor(UData_Portal* Data)
{
	bool bHeld = false;
	for (auto& Pair : MapPortal_)
	{
		if (Pair.Value)
		{
			Pair.Value->SetCursor(false);
			bHeld = bHeld || Pair.Value.Get() == Data;
		}
	}
	// Every cursor was cleared above, so null or a record from outside the map leaves no cursor at
	// all. The check also keeps a null Data from being dereferenced.
	if (bHeld)
	{
		Data->SetCursor(true);
	}
}

void UCtrl_Portal::SetCursorByStageID(int32 StageID)
{
	for (auto& Pair : MapPortal_)
	{
		if (Pair.Value)
		{
			// An id outside the chapter on display clears the cursor from all its records.
			Pair.Value->SetCursor(Pair.Value->GetStageID() == StageID);
		}
	}
}

TSoftObjectPtr<UPaperSprite> UCtrl_Portal::GetSprite(int32 Chapter)
{
	const int32 Level = UBattleStageManager::ChapterLevel(Chapter);
	const TSoftObjectPtr<UPaperSprite> Held = Sprite_.FindOrAdd(Level);
	if (Held.IsValid())
	{
		return Held;
	}
	// Levels count from 1 and the array from 0, so level 3 takes element 2. Any other level gives
	// an empty reference.
	return Level >= 1 && Level <= 8 ? TSoftObjectPtr<UPaperSprite>(FString(ChapterSprites[Level - 1])) : TSoftObjectPtr<UPaperSprite>();
}

TArray<UData_Portal*> UCtrl_Portal::GetStagePortal(int32 First, int32 Last)
{
	TArray<UData_Portal*> Result;
	// Story ids end below the raid ids: beyond this chapter, raid stage ids were listed as story stages.
	const int32 LastStoryChapter = (UTableManager::MaxGeneratedStageID - 1) / 100;
	// First 0 and Last 2 walk chapters 1 and 2, at most 100 records; a Last below First gives an
	// empty list.
	for (int32 Chapter = FMath::Max(1, First); Chapter <= FMath::Min(Last, LastStoryChapter); ++Chapter)
	{
		for (int32 Step = 1; Step <= StepsPerChapter; ++Step)
		{
			UData_Portal* Data = MakeRecord(Chapter, StoryStageID(Chapter, Step));
			if (!Data)
			{
				// Ends this chapter only; the walk goes on with the next one.
				break;
			}
			Result.Add(Data);
		}
	}
	return Result;
}
