// The guide quest loop table: the templates from which the endless loop of guide quests after the
// authored chain is generated.
#pragma once

#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Core/TableDefs.h"

struct FGuideQuestLoopRow : public FRowBase
{
	// The template number (a looped quest's id modulo 10000).
	int32 nID = 0;
	FString szName;
	EGuideQuestKind GuideQuestKind = EGuideQuestKind::None;
	int32 OpenLevel = 0;
	int32 OpenStage = 0;
	// The running total of the kind's parameter offsets up to this template.
	int32 AddParam = 0;
	// Goal step per loop.
	int32 AddGoal = 0;
	// Fixed goal when AddGoal is 0.
	int32 SetGoal = 0;
	int32 AddRewardItemCount = 0;
	FString szExp1;
};

class UGuideQuestLoopTable : public UQVTableBase
{
	AW_CLASS(UGuideQuestLoopTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("GuideQuestLoop")); }

	using UQVTableBase::Find;
	void* Find(int32 nID) override { return Tables_.Find(nID); }
	const FGuideQuestLoopRow* FindRow(int32 nID) const { return Tables_.Find(nID); }

	// The parameter advance of one whole loop for the kind; 0 when the kind has none.
	int32 GetOneLoopParam(EGuideQuestKind Kind) const;

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Tables_.Num(); }

private:
	TMap<int32, FGuideQuestLoopRow> Tables_;
	// The total of the non-zero AddParam values of each kind.
	TMap<EGuideQuestKind, int32> GuideQuestKind_OneLoopAddParam;
};
