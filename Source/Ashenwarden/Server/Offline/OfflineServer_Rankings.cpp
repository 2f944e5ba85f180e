// The offline server's rankings: boards of made-up players, generated once per database and kept
// in it, and the seeded results of the previous period whose rewards can be claimed once.
#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Ashenwarden/Server/QVSDataConvert.h"
#include "Ashenwarden/Table/RankingTables.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	struct FBoard
	{
		ERankContent Content;
		const TCHAR* Suffix;
		int64 Start;
		int64 Step;
	};
	constexpr FBoard Boards[] = {
		{ERankContent::PVP_Weekly, TEXT("-PW"), 100, 100},
		{ERankContent::PVP_Season, TEXT("-PS"), 12345, 1000},
		{ERankContent::WORLD_BOSS, TEXT("-W"), 9997, 45},
		{ERankContent::STAGE_STORY, TEXT(""), 100, 100},
		{ERankContent::BATTLE_POWER, TEXT("-Power"), 499990, 500},
	};

	// Mends a wrong result: plain scores (100 to 10,000) would read as stages that do not exist.
	// The story board ranks by the stage reached: its scores are story stage ids (chapter x 100 +
	// step, fifty steps a chapter), rank 100 on the first stage and each rank above four stages on.
	QVUnitCount StoryStageScore(int32 Rank)
	{
		constexpr int32 StepsPerChapter = 50;
		const int32 Ordinal = (100 - Rank) * 4;
		return QVUnitCount(int64((1 + Ordinal / StepsPerChapter) * 100 + 1 + Ordinal % StepsPerChapter));
	}

	void TrimList(FString& Text)
	{
		if (Text.Len() >= 2)
		{
			Text.RemoveAt(Text.Len() - 1);
		}
	}
}

TArray<FRankInfo> FOfflineServer::Make_RankingDatas(ERankContent Content)
{
	FBoard Board = Boards[3];
	for (const FBoard& Candidate : Boards)
	{
		if (Candidate.Content == Content)
		{
			Board = Candidate;
		}
	}
	// Rank 100 first with the start score, each rank above it one step higher; rank 1 leads.
	TArray<FRankInfo> Rows;
	Rows.SetNum(100);
	QVUnitCount Score(Board.Start);
	for (int32 Rank = 100; Rank >= 1; --Rank)
	{
		FRankInfo& Row = Rows[Rank - 1];
		Row.Rank = Rank;
		Row.Score = Content == ERankContent::STAGE_STORY ? StoryStageScore(Rank) : Score;
		Row.NickName = FString::Printf(TEXT("%dRankUser%s"), Rank, Board.Suffix);
		Score = Score + QVUnitCount(Board.Step);
	}
	return Rows;
}

void FOfflineServer::Update_RankingDatas()
{
	for (const ERankContent Content : {ERankContent::WORLD_BOSS, ERankContent::PVP_Weekly, ERankContent::PVP_Season, ERankContent::STAGE_STORY})
	{
		FRankInfoList_Container_Server& Board = State.RankingLists.FindOrAdd(Content);
		if (Board.RankList.Num() < 2)
		{
			Board.RankList = Make_RankingDatas(Content);
			Board.LastUpdateTime = State.ServerTime;
		}
	}
	const struct
	{
		ERankContent Content;
		int32 Rank;
		int64 Score;
	} Seeds[] = {{ERankContent::PVP_Season, 123401, 9991}, {ERankContent::PVP_Weekly, 123402, 9992}};
	// The previous period's results; the player's own row of every board keeps its default (rank 0).
	for (const auto& Seed : Seeds)
	{
		FPrev_RankInfo_Server& Result = State.RankingRewards.FindOrAdd(Seed.Content);
		if (Result.Rank == 0)
		{
			Result.Rank = Seed.Rank;
			Result.Score = QVUnitCount(Seed.Score);
			Result.RewardState = 0;
			Result.LastUpdateTime = State.ServerTime;
		}
	}
}

void FOfflineServer::Update_RankingList(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	// Mends a failure reported as success: without the account's database there is no board to show, not an empty one.
	if (!IsDatabaseUsable())
	{
		Code = EOfflineResult::Refused;
		return;
	}
	int32 Wire = 0;
	ReadInt32(Request, TEXT("type"), Wire);
	const ERankContent Content = UQVSDataConvert::Convert_Int32ToRankType(Wire);
	const FRankInfoList_Container_Server* Board = Content == ERankContent::None ? nullptr : State.RankingLists.Find(Content);
	// The names of made-up players are unique, so the client's object of names keeps every row.
	Writer.WriteObjectStart(TEXT("Rank_List"));
	if (Board)
	{
		for (const FRankInfo& Row : Board->RankList)
		{
			Writer.WriteValue(Row.NickName, Row.Score.ToJsonString());
		}
	}
	Writer.WriteObjectEnd();
	if (Board && Board->MyRankingInfo.Rank > 0)
	{
		Writer.WriteValue(TEXT("MyRank"), FString::Printf(TEXT("%d:%d:%s"), Wire, Board->MyRankingInfo.Rank, *Board->MyRankingInfo.Score.ToJsonString()));
	}
}

void FOfflineServer::Update_Ranking_Reward_Confirm(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	UQVPlayerDataManager* Manager = GetPlayerDataManager();
	// Mends a failure reported as success: without the account's database no reward can be claimed or kept as claimed.
	if (!IsDatabaseUsable() || !Manager)
	{
		Code = EOfflineResult::Refused;
		return;
	}
	int32 Wire = 0;
	int32 RewardId = 0;
	ReadInt32(Request, TEXT("type"), Wire);
	ReadInt32(Request, TEXT("reward_id"), RewardId);
	const ERankContent Content = UQVSDataConvert::Convert_Int32ToRankType(Wire);
	Writer.WriteValue(TEXT("type"), Wire);
	FPrev_RankInfo_Server* Result = Content == ERankContent::None ? nullptr : State.RankingRewards.Find(Content);
	if (!Result || Result->Rank < 1 || Result->RewardState != 0)
	{
		Code = EOfflineResult::Refused;
		return;
	}
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FRankingRow* Row = Tables ? UQVPlayerDataManager::Calc_WantRankingTable(Tables->Ranking_GetList(Content), Result->Rank, Result->Score) : nullptr;
	if (Row)
	{
		for (const FItemCount& Item : Row->RewardItems)
		{
			Manager->Item_AddCount(Item.ItemID, Item.Count, TEXT("ranking_Reward"));
		}
		RewardId = Row->nID;
	}
	Writer.WriteValue(TEXT("reward_id"), RewardId);
	Result->RewardState = 1;
}

void FOfflineServer::Update_MyRankinList(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	// Mends a failure reported as success: without the account's database its ranks are unknown, not none.
	if (!IsDatabaseUsable())
	{
		Code = EOfflineResult::Refused;
		return;
	}
	WriteOwnRanks(Writer);
}

void FOfflineServer::WriteOwnRanks(FOfflineAnswerWriter& Writer) const
{
	FString Mine;
	for (const auto& Pair : State.RankingLists)
	{
		Mine += FString::Printf(TEXT("%d:%d:%s,"), UQVSDataConvert::Convert_RankTypeToInt32(Pair.Key), Pair.Value.MyRankingInfo.Rank,
			*Pair.Value.MyRankingInfo.Score.ToJsonString());
	}
	TrimList(Mine);
	FString Rewards;
	for (const auto& Pair : State.RankingRewards)
	{
		Rewards += FString::Printf(TEXT("%d:%d:%s:%d,"), UQVSDataConvert::Convert_RankTypeToInt32(Pair.Key), Pair.Value.Rank,
			*Pair.Value.Score.ToJsonString(), Pair.Value.RewardState);
	}
	TrimList(Rewards);
	Writer.WriteValue(TEXT("myRank_info"), Mine);
	Writer.WriteValue(TEXT("RankReward_info"), Rewards);
}
