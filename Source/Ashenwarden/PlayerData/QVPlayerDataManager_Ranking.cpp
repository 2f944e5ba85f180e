// Rankings: the received ranking lists, the player's own entries, last period's results and the
// choice of a ranking-reward row.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include <algorithm>
#include <utility>

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Table/RankingTables.h"

namespace
{
	// Highest score first. Scores that all fit in an int64 are sorted as keys with their positions,
	// so that the entries themselves move once; big scores fall back to comparing the entries.
	void SortByScore(TArray<FRankInfo>& List)
	{
		const bool bAllSmall = !List.ContainsByPredicate([](const FRankInfo& Entry) { return Entry.Score.IsUnit(); });
		if (!bAllSmall)
		{
			List.Sort([](const FRankInfo& A, const FRankInfo& B) { return A.Score > B.Score; });
			return;
		}
		TArray<std::pair<int64, int32>> Keys;
		Keys.Reserve(List.Num());
		for (int32 Index = 0; Index < List.Num(); ++Index)
		{
			Keys.Add({List[Index].Score.GetCount(), Index});
		}
		std::sort(Keys.GetData(), Keys.GetData() + Keys.Num(),
			[](const std::pair<int64, int32>& A, const std::pair<int64, int32>& B) { return A.first > B.first; });
		TArray<FRankInfo> Sorted;
		Sorted.Reserve(List.Num());
		for (const std::pair<int64, int32>& Key : Keys)
		{
			Sorted.Add(std::move(List[Key.second]));
		}
		List = std::move(Sorted);
	}
}

void UQVPlayerDataManager::Clear_RankingList(ERankContent Content)
{
	if (Content == ERankContent::None)
	{
		RankingListData_Map.Reset();
		return;
	}
	RankingListData_Map.FindOrAdd(Content).RankList.Reset();
}

void UQVPlayerDataManager::Add_RankingList(ERankContent Content, TArray<FRankInfo> Entries)
{
	if (Content == ERankContent::None)
	{
		return;
	}
	RankingListData_Map.FindOrAdd(Content).RankList.Append(std::move(Entries));
}

void UQVPlayerDataManager::Update_RankingData(ERankContent Content)
{
	if (Content == ERankContent::None)
	{
		return;
	}
	TArray<FRankInfo>& List = RankingListData_Map.FindOrAdd(Content).RankList;
	if (List.Num() > 1)
	{
		SortByScore(List);
	}
	int32 RankStart = 0;
	for (int32 Index = 0; Index < List.Num(); ++Index)
	{
		if (Index == 0 || List[Index].Score != List[RankStart].Score)
		{
			RankStart = Index;
		}
		List[Index].Rank = RankStart + 1;
	}
}

FRankInfoList_Container& UQVPlayerDataManager::GetRankingList_ContainerRef(ERankContent Content)
{
	if (Content == ERankContent::None)
	{
		// Handed out for every None request, so it is emptied of whatever a caller left in it.
		static FRankInfoList_Container NoList;
		NoList.RankList.Reset();
		return NoList;
	}
	return RankingListData_Map.FindOrAdd(Content);
}

void UQVPlayerDataManager::Clear_MyRankInfo()
{
	GetGameData().ContentInfo_.Cur_RankInfos.Reset();
}

void UQVPlayerDataManager::Add_MyRankInfo(ERankContent Content, FRankInfo Entry)
{
	if (Entry.NickName.IsEmpty())
	{
		Entry.NickName = GetGameData().PlayerInfo_.NickName;
	}
	GetGameData().ContentInfo_.Cur_RankInfos.Add(Content, std::move(Entry));
}

FRankInfo& UQVPlayerDataManager::GetMyRankInfoRef(ERankContent Content)
{
	if (Content == ERankContent::None)
	{
		static FRankInfo SharedEntry;
		if (SharedEntry.NickName.IsEmpty())
		{
			SharedEntry.NickName = GetGameData().PlayerInfo_.NickName;
		}
		return SharedEntry;
	}
	return GetGameData().ContentInfo_.Cur_RankInfos.FindOrAdd(Content);
}

FRankInfo* UQVPlayerDataManager::GetMyRankInfo(ERankContent Content)
{
	return GetGameData().ContentInfo_.Cur_RankInfos.Find(Content);
}

void UQVPlayerDataManager::Clear_RankRewardInfo()
{
	GetGameData().ContentInfo_.Prev_RankInfos.Reset();
}

void UQVPlayerDataManager::Add_RankRewardInfo(ERankContent Content, FPrev_RankInfo Entry)
{
	GetGameData().ContentInfo_.Prev_RankInfos.Add(Content, std::move(Entry));
}

FPrev_RankInfo* UQVPlayerDataManager::GetRankRewardInfo(ERankContent Content)
{
	return GetGameData().ContentInfo_.Prev_RankInfos.Find(Content);
}

const FRankingRow* UQVPlayerDataManager::Calc_WantRankingTable(const TArray<const FRankingRow*>& Rows, int32 Rank,
	const QVUnitCount& Score)
{
	if (Rows.Num() == 0)
	{
		return nullptr;
	}
	if (Rank >= 1)
	{
		for (const FRankingRow* Row : Rows)
		{
			if (Row && Row->RankingCut >= Rank && Score > QVUnitCount(Row->RequiredScore))
			{
				return Row;
			}
		}
	}
	return Rows.Last();
}
