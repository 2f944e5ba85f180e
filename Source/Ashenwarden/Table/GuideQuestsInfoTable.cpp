#include "Ashenwarden/Table/GuideQuestsInfoTable.h"

#include "Ashenwarden/Table/GuideQuestLoopTable.h"
#include "Ashenwarden/Table/TableAssetLoader.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	// 32-bit arithmetic that wraps instead of overflowing.
	int32 Wrap32(int64 Value)
	{
		return int32(uint32(uint64(Value)));
	}
}

int32 UGuideQuestsInfoTable::StageMoveToParam(int32 V)
{
	int32 Chapter = 0;
	int32 Step = V;
	if (V >= 51)
	{
		// A step of 0 takes the chapter from a division by 51, so from 2600 on a multiple of 50 lands
		// on a step past 50 (2600 gives stage 6000).
		Chapter = int32(uint32(V) / 50u);
		Step = int32(uint32(V) % 50u);
		if (Step == 0)
		{
			Chapter = int32(uint32(V) / 51u);
			Step = V - 50 * Chapter;
		}
	}
	return Wrap32(int64(Step) + int64(Chapter) * 100 + 900);
}

FGuideQuestInfoRow* UGuideQuestsInfoTable::LoopTables_Find(int32 Template)
{
	FGuideQuestInfoRow& Cached = LoopTables_.FindOrAdd(Template);
	const UTableManager* Manager = UTableManager::_Instance.Get();
	const FGuideQuestLoopRow* Loop = Manager ? Manager->GuideQuestLoop_Find(Template) : nullptr;
	if (!Loop)
	{
		return &Cached;
	}
	Cached.nID = Loop->nID;
	Cached.szName = Loop->szName;
	Cached.szExp1 = Loop->szExp1;
	Cached.GuideQuestKind = Loop->GuideQuestKind;
	Cached.AddParam = Loop->AddParam;
	Cached.AddGoal = Loop->AddGoal;
	Cached.SetGoal = Loop->SetGoal;
	Cached.AddRewardItemCount = Loop->AddRewardItemCount;
	Cached.OpenLevel = Loop->OpenLevel;
	Cached.szExp2.Empty();
	Cached.nStoryID = 0;
	Cached.Param = 0;
	Cached.Param2 = 0;
	Cached.RewardItems.Reset();
	Cached.RewardItems.Add(FUpgradeNeedItem(LoopRewardItemID, LoopRewardCount));
	return &Cached;
}

FGuideQuestInfoRow* UGuideQuestsInfoTable::GuideQuest_Find(int32 ID, int32 LoopCount)
{
	if (FGuideQuestInfoRow* Authored = Tables_.Find(ID))
	{
		return Authored;
	}
	// The looped quest is the one row cached for its template: the next lookup of a quest of the
	// same template rewrites it.
	const int32 Template = ID % 10000;
	FGuideQuestInfoRow& Row = *LoopTables_Find(Template);
	Row.nID = ID;

	const EGuideQuestKind Kind = Row.GuideQuestKind;
	const int32 LastGoal = GuideQuestKind_LastGoal.FindRef(Kind);
	if (Row.AddGoal != 0)
	{
		Row.Goal = Wrap32(int64(Row.AddGoal) + int64(Row.AddGoal) * int64(LoopCount) + int64(LastGoal));
	}
	else
	{
		Row.Goal = Row.SetGoal;
	}
	if (Kind == EGuideQuestKind::Stage_MoveTo)
	{
		const UTableManager* Manager = UTableManager::_Instance.Get();
		const int32 OneLoop = Manager ? Manager->GuideQuestLoop_GetOneLoopAddParam(Kind) : 0;
		const int32 V = Wrap32(int64(Row.AddParam) + int64(LoopCount) * int64(OneLoop));
		Row.Param = StageMoveToParam(V);
	}
	return &Row;
}

void UGuideQuestsInfoTable::InitLoad()
{
	// Only the quest rows start again: the cached loops, the per-kind maps and LastID keep what an
	// earlier import left.
	Tables_.Empty();
}

void UGuideQuestsInfoTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FGuideQuestInfoRow NewRow;
	NewRow.nID = GetInt(Row, TEXT("nID"));
	NewRow.szName = GetString(Row, TEXT("szName"));
	NewRow.szExp1 = GetString(Row, TEXT("szExp1"));
	NewRow.szExp2 = GetString(Row, TEXT("szExp2"));
	NewRow.nStoryID = GetInt(Row, TEXT("nStoryID"));
	NewRow.GuideQuestKind = GetEnum<EGuideQuestKind>(Row, TEXT("EGuideQuestKind"), TEXT("GuideQuestKind"));
	NewRow.Param = GetInt(Row, TEXT("Param"));
	NewRow.Param2 = GetInt(Row, TEXT("Param2"));
	NewRow.Goal = GetInt(Row, TEXT("Goal"));
	const TArray<int32> Rewards = GetIntSplit(Row, TEXT("RewardItems"));
	for (int32 I = 0; I + 1 < Rewards.Num(); I += 2)
	{
		NewRow.RewardItems.Add(FUpgradeNeedItem(Rewards[I], int64(Rewards[I + 1])));
	}
	if (Rewards.Num() % 2 != 0)
	{
		ReportCellError(TEXT("RewardItems"), FString::Printf(TEXT("the last item (%d) has no count and is ignored"), Rewards.Last()));
	}
	NewRow.Finger = GetInt(Row, TEXT("Finger"));

	if (Tables_.Contains(NewRow.nID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.nID);
	}
	GuideQuestKind_LastGoal.Add(NewRow.GuideQuestKind, NewRow.Goal);
	if (NewRow.Param != 0)
	{
		GuideQuestKind_LastParam.Add(NewRow.GuideQuestKind, NewRow.Param);
	}
	LastID = NewRow.nID;
	Tables_.Add(NewRow.nID, MoveTemp(NewRow));
}

void UGuideQuestsInfoTable::EndLoad()
{
	// The looped quests are built from the loop table: make sure it is loaded.
	FTableAssetLoader::LoadTable(LoopTablePath());
}
