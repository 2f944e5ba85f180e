// The guide quest table: the authored chain of guide quests, one row per quest id, and the quests
// of the endless loop that follows the chain, generated on request from the loop templates.
//
// A looped quest's id is a loop count times 10000 plus its template number; its goal grows with the
// loop count from the last authored goal of its kind, and a stage quest's target moves on by one
// loop's advance. Each template has one generated row, rewritten for whichever of its looped quests
// was looked up last.
#pragma once

#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Core/TableDefs.h"

struct FGuideQuestInfoRow : public FRowBase
{
	int32 nID = 0;
	FString szName;
	FString szExp1;
	FString szExp2;
	int32 nStoryID = 0;
	EGuideQuestKind GuideQuestKind = EGuideQuestKind::None;
	// The first parameter (for Stage_MoveTo the target story stage id) and the second.
	int32 Param = 0;
	int32 Param2 = 0;
	// The target count.
	int32 Goal = 0;
	TArray<FUpgradeNeedItem> RewardItems;
	// Looped rows only: copied from their template.
	int32 AddParam = 0;
	int32 AddGoal = 0;
	int32 SetGoal = 0;
	int32 AddRewardItemCount = 0;
	int32 OpenLevel = 0;
	// Non-zero: the HUD points at the control the quest asks for.
	int32 Finger = 0;
};

class UGuideQuestsInfoTable : public UQVTableBase
{
	AW_CLASS(UGuideQuestsInfoTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("GuideQuestInfo")); }
	static const TCHAR* LoopTablePath() { return TEXT("/Game/Tavik/Table/jsons/guidequestloop.guidequestloop"); }
	// The reward of every looped quest.
	static constexpr int32 LoopRewardItemID = 6001;
	static constexpr int64 LoopRewardCount = 500;

	// The quest of an id: the authored row, else the looped quest built from the template
	// ID % 10000 for the loop count. Never null: an id without either gets a row of kind None.
	FGuideQuestInfoRow* GuideQuest_Find(int32 ID, int32 LoopCount);
	// The generated base row of a template, rewritten from the template on every call; never null.
	FGuideQuestInfoRow* LoopTables_Find(int32 Template);
	// The target stage id of a Stage_MoveTo quest whose parameter offset in the loop is V.
	static int32 StageMoveToParam(int32 V);

	const TMap<int32, FGuideQuestInfoRow>& GetTables() const { return Tables_; }
	int32 GetLastGoal(EGuideQuestKind Kind) const { return GuideQuestKind_LastGoal.FindRef(Kind); }
	int32 GetLastParam(EGuideQuestKind Kind) const { return GuideQuestKind_LastParam.FindRef(Kind); }
	int32 GetLastID() const { return LastID; }

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	void EndLoad() override;
	int32 GetNumRows() const override { return Tables_.Num(); }

private:
	TMap<int32, FGuideQuestInfoRow> Tables_;
	// Generated base rows by template number.
	TMap<int32, FGuideQuestInfoRow> LoopTables_;
	// The Goal of the last imported row of each kind, and the last non-zero Param.
	TMap<EGuideQuestKind, int32> GuideQuestKind_LastGoal;
	TMap<EGuideQuestKind, int32> GuideQuestKind_LastParam;
	int32 LastID = 0;
};
