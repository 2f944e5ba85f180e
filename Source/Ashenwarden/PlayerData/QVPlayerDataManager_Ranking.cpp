// Rankings: the received ranking lists, the player's own entries, last period's results and the
// choice of a ranking-reward row.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include <algorithm>
#include <utility>

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Table/RankingTables.h"

namespace
{
	// Ranks in list order: equal scores share the rank of the first of them.
	template <typename ScoreOf>
	void AssignRanks(TArray<FRankInfo>& List, const ScoreOf& Score)
	{
		int32 RankStart = 0;
		for (int32 Index = 0; Index < List.Num(); ++Index)
		{
			if (Index == 0 || !(Score(Index) == Score(RankStart)))
			{
				RankStart = Index;
			}
			List[Index].Rank = RankStart + 1;
		}
	}

	// Scores that all fit in an int64 are sorted as keys with their positions, and the entries are
	// then moved once each into place along the permutation's cycles. False (nothing changed) when
	// some score is a big number.
	bool SortAndRankSmallScores(TArray<FRankInfo>& List)
	{
		const int32 Num = List.Num();
		TArray<std::pair<int64, int32>> Keys;
		Keys.SetNumUninitialized(Num);
		for (int32 Index = 0; Index < Num; ++Index)
		{
			const QVUnitCount& Score = List[Index].Score;
			if (Score.IsUnit())
			{
				return false;
			}
			Keys[Index] = {Score.GetCount(), Index};
		}
		std::sort(Keys.GetData(), Keys.GetData() + Num,
			[](const std::pair<int64, int32>& A, const std::pair<int64, int32>& B) { return A.first > B.first; });
		// Position P takes the entry at Keys[P].second; a position is marked -1 once placed.
		for (int32 Start = 0; Start < Num; ++Start)
		{
			if (Keys[Start].second < 0 || Keys[Start].second == Start)
			{
				continue;
			}
			FRankInfo Held = std::move(List[Start]);
			int32 To = Start;
			while (Keys[To].second != Start)
			{
				const int32 From = Keys[To].second;
				List[To] = std::move(List[From]);
				Keys[To].second = -1;
				To = From;
			}
			List[To] = std::move(Held);
			Keys[To].second = -1;
		}
		AssignRanks(List, [&Keys](int32 Index) { return Keys[Index].first; });
		return true;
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
	// The order among equal scores is not defined.
	if (SortAndRankSmallScores(List))
	{
		return;
	}
	List.Sort([](const FRankInfo& A, const FRankInfo& B) { return A.Score > B.Score; });
	AssignRanks(List, [&List](int32 Index) -> const QVUnitCount& { return List[Index].Score; });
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
