#include "Ashenwarden/UI/Controller/Ctrl_Ranking.h"

#include "Ashenwarden/Core/QVCommonRecords.h"
#include "Ashenwarden/Core/QVConvert_IDUtil.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

// ---- UData_Ranking ----

FText UData_Ranking::GetRaking_Text() const
{
	if (RankInfo_.Rank > 0)
	{
		return FText::AsNumber(RankInfo_.Rank);
	}
	return UStringMgr::GetStringShort(TEXT("OutSideRanking"));
}

FText UData_Ranking::GetScore_Text(ENumberViewType ViewType) const
{
	if (RankContent_ != ERankContent::STAGE_STORY)
	{
		return FText::FromString(RankInfo_.Score.ToString(ViewType));
	}
	const int32 StageID = RankInfo_.Score.ToInt32();
	const int32 Chapter = UQVConvert_IDUtil::StoryStage_ID_To_Chapter(StageID);
	if (StageID < 1 || Chapter >= 1000)
	{
		return FText();
	}
	return FText::Format(UStringMgr::GetStringFormats(TEXT("Story_ChapterNameFormat_Simple")),
		FFormatOrderedArguments{FFormatArgumentValue(Chapter), FFormatArgumentValue(UQVConvert_IDUtil::StoryStage_ID_To_ChapterStep(StageID))});
}

ERankingBase UData_Ranking::GetRankingEnum() const
{
	switch (RankInfo_.Rank)
	{
	case 1: return ERankingBase::E1st;
	case 2: return ERankingBase::E2nd;
	case 3: return ERankingBase::E3rd;
	default: return ERankingBase::None;
	}
}

// ---- UCtrl_Ranking ----

TArray<UData_Ranking*> UCtrl_Ranking::Copy() const
{
	TArray<UData_Ranking*> Out;
	Out.Reserve(DataRankingList.Num());
	for (const TObjectPtr<UData_Ranking>& Record : DataRankingList)
	{
		Out.Add(Record.Get());
	}
	return Out;
}

bool UCtrl_Ranking::Matches(const TArray<FRankInfo>& List) const
{
	if (List.Num() != DataRankingList.Num())
	{
		return false;
	}
	for (int32 Index = 0; Index < List.Num(); ++Index)
	{
		const UData_Ranking* Record = DataRankingList[Index].Get();
		if (!Record || Record->GetRankContent() != LastSelectRankContent || !(Record->GetRankInfo() == List[Index]))
		{
			return false;
		}
	}
	return true;
}

void UCtrl_Ranking::DropRecordsFrom(int32 Kept)
{
	// The records past a shorter list are destroyed, not only forgotten: they belong to this
	// controller, which would otherwise keep every one it ever made.
	for (int32 Index = FMath::Max(Kept, 0); Index < DataRankingList.Num(); ++Index)
	{
		if (UData_Ranking* Record = DataRankingList[Index].Get())
		{
			Record->MarkAsGarbage();
		}
	}
	if (DataRankingList.Num() > Kept)
	{
		DataRankingList.SetNum(FMath::Max(Kept, 0));
	}
}

TArray<UData_Ranking*> UCtrl_Ranking::GetRankingList(ERankContent Content)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	const TArray<FRankInfo>* List = nullptr;
	if (PlayerData && Content != ERankContent::None)
	{
		List = &PlayerData->GetRankingList_ContainerRef(Content).RankList;
	}
	// The same tab asking again gets its records as they are, unless the server's answer has
	// replaced the kept list since: returned as they were, the page kept showing the old ranks
	// after the new list had arrived.
	if (Content == LastSelectRankContent && DataRankingList.Num() > 0 && List && Matches(*List))
	{
		return Copy();
	}
	LastSelectRankContent = Content;
	if (!List || List->Num() == 0)
	{
		DropRecordsFrom(0);
		return TArray<UData_Ranking*>();
	}
	for (TObjectPtr<UData_Ranking>& Record : DataRankingList)
	{
		if (!Record)
		{
			Record = NewObject<UData_Ranking>(this);
		}
	}
	while (DataRankingList.Num() < List->Num())
	{
		DataRankingList.Add(NewObject<UData_Ranking>(this));
	}
	DropRecordsFrom(List->Num());
	for (int32 Index = 0; Index < List->Num(); ++Index)
	{
		DataRankingList[Index]->SetRankInfo((*List)[Index], Content);
	}
	return Copy();
}
