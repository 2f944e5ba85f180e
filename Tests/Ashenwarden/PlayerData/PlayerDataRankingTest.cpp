// Rankings: the received lists sorted and ranked (equal scores share a rank, whatever their order),
// the player's own entries and last period's results, and the choice of a reward row.
#include "PlayerDataTestFixture.h"

#include "Ashenwarden/Table/RankingTables.h"

namespace
{
	using namespace AwPlayerDataTest;

	// Leaves the rank unset, so any rank a test finds in a list was given by Update_RankingData.
	// The nickname is built from the id, which lets a test recognise a name that was kept.
	FRankInfo Entry(int32 PlayerID, const QVUnitCount& Score)
	{
		FRankInfo Info;
		Info.PlayerID = PlayerID;
		Info.Score = Score;
		Info.NickName = FString::Printf(TEXT("player %d"), PlayerID);
		return Info;
	}

	class RankingTest : public PlayerDataTest
	{
	protected:
		// Returns a reference into the manager's own container, fetched anew at each call, so a
		// test can write to the list as well as read it.
		TArray<FRankInfo>& List(ERankContent Content) { return PlayerData->GetRankingList_ContainerRef(Content).RankList; }

		// The ranks by player id, so that the order among equal scores does not matter.
		TMap<int32, int32> RanksByPlayer(ERankContent Content)
		{
			// Adding an id twice keeps one entry, so a doubled or lost player shows as a wrong
			// number of entries in the map.
			TMap<int32, int32> Ranks;
			for (const FRankInfo& Info : List(Content))
			{
				Ranks.Add(Info.PlayerID, Info.Rank);
			}
			return Ranks;
		}
	};

	TEST_F(RankingTest, EqualScoresShareARankAndTheNextSkipsTheirPlaces)
	{
		// Scores and Ranks run in parallel: index 0 belongs to player 1, index 1 to player 2, and
		// so on.
		struct FCase
		{
			const char* Name;
			TArray<QVUnitCount> Scores;
			TArray<int32> Ranks;
		};
		// Thirty digits, beyond 64 bits. Against MAX_int64 it must still win, which a comparison
		// of narrowed values could get wrong.
		const FBigInteger Big(FString(TEXT("123456789012345678901234567890")));
		// In the second case the scores sort to 900, 800, 800, 700 and get the ranks 1, 2, 2, 4.
		// Told by player, in the order they were added, that reads 2, 4, 1, 2.
		const FCase Cases[] = {
			{"single", {QVUnitCount(5)}, {1}},
			{"shared second place", {QVUnitCount(800), QVUnitCount(700), QVUnitCount(900), QVUnitCount(800)}, {2, 4, 1, 2}},
			{"all equal", {QVUnitCount(3), QVUnitCount(3), QVUnitCount(3)}, {1, 1, 1}},
			{"negative and zero", {QVUnitCount(-5), QVUnitCount(0), QVUnitCount(-5)}, {2, 1, 2}},
			{"big scores", {QVUnitCount(Big), QVUnitCount(MAX_int64), QVUnitCount(Big)}, {1, 3, 1}},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			// Adding appends to what is there, so the entries of the previous case have to go
			// first.
			PlayerData->Clear_RankingList(ERankContent::PVP_Weekly);
			TArray<FRankInfo> Entries;
			for (int32 Index = 0; Index < Case.Scores.Num(); ++Index)
			{
				Entries.Add(Entry(Index + 1, Case.Scores[Index]));
			}
			// Only stores the entries; sorting and ranking wait for the update on the next line.
			PlayerData->Add_RankingList(ERankContent::PVP_Weekly, Entries);
			PlayerData->Update_RankingData(ERankContent::PVP_Weekly);

			const TMap<int32, int32> Ranks = RanksByPlayer(ERankContent::PVP_Weekly);
			ASSERT_EQ(Ranks.Num(), Case.Scores.Num());
			for (int32 Index = 0; Index < Case.Scores.Num(); ++Index)
			{
				EXPECT_EQ(Ranks.FindRef(Index + 1), Case.Ranks[Index]) << "player " << Index + 1;
			}
			const TArray<FRankInfo>& Sorted = List(ERankContent::PVP_Weekly);
			// Neighbours are compared to check the stored order itself, which the map of ranks
			// cannot show.
			for (int32 Index = 1; Index < Sorted.Num(); ++Index)
			{
				EXPECT_GE(Sorted[Index - 1].Score, Sorted[Index].Score);
				EXPECT_LE(Sorted[Index - 1].Rank, Sorted[Index].Rank);
			}
		}
	}

	TEST_F(RankingTest, PagesAppendedBeforeOneUpdateAreRankedTogether)
	{
		PlayerData->Add_RankingList(ERankContent::WORLD_BOSS, {Entry(1, 10), Entry(2, 30)});
		PlayerData->Add_RankingList(ERankContent::WORLD_BOSS, {Entry(3, 20), Entry(4, 40)});
		PlayerData->Update_RankingData(ERankContent::WORLD_BOSS);
		// The scores 40, 30, 20, 10 belong to players 4, 2, 3, 1. Ranking each page alone would
		// have given both player 2 and player 4 the first rank.
		EXPECT_EQ(RanksByPlayer(ERankContent::WORLD_BOSS), (TMap<int32, int32>{{4, 1}, {2, 2}, {3, 3}, {1, 4}}));
	}

	TEST_F(RankingTest, ClearingNoneEmptiesEveryListAndNoneHoldsNothing)
	{
		PlayerData->Add_RankingList(ERankContent::PVP_Weekly, {Entry(1, 10)});
		PlayerData->Add_RankingList(ERankContent::STAGE_STORY, {Entry(2, 10)});
		// Clearing one content empties its list but keeps its key in the map, whereas clearing
		// None further down removes the keys as well.
		PlayerData->Clear_RankingList(ERankContent::PVP_Weekly);
		ASSERT_NE(PlayerData->RankingListData_Map.Find(ERankContent::PVP_Weekly), nullptr);
		EXPECT_TRUE(List(ERankContent::PVP_Weekly).IsEmpty());
		EXPECT_EQ(List(ERankContent::STAGE_STORY).Num(), 1);
		PlayerData->Clear_RankingList(ERankContent::None);
		EXPECT_TRUE(PlayerData->RankingListData_Map.IsEmpty());

		// None is no real content: neither the add nor the update may create an entry for it in
		// the map.
		PlayerData->Add_RankingList(ERankContent::None, {Entry(1, 10)});
		PlayerData->Update_RankingData(ERankContent::None);
		EXPECT_TRUE(PlayerData->RankingListData_Map.IsEmpty());
		// The shared list of None stays empty whatever a caller put into it.
		List(ERankContent::None).Add(Entry(5, 5));
		// Fetches the list a second time; the entry written through the first reference must be
		// gone by then, or it would leak to the next caller.
		EXPECT_TRUE(List(ERankContent::None).IsEmpty());
	}

	TEST_F(RankingTest, OwnEntryTakesThePlayersNicknameWhenItHasNone)
	{
		PlayerData->GetGameData().PlayerInfo_.NickName = TEXT("Ashen");
		FRankInfo Own = Entry(42, 900);
		// The rank comes with the entry and is kept as it is; the player's own entry is not ranked
		// against a list.
		Own.Rank = 3;
		Own.NickName.Reset();
		PlayerData->Add_MyRankInfo(ERankContent::PVP_Season, Own);
		const FRankInfo* Stored = PlayerData->GetMyRankInfo(ERankContent::PVP_Season);
		ASSERT_NE(Stored, nullptr);
		EXPECT_EQ(Stored->NickName, FString(TEXT("Ashen")));
		EXPECT_EQ(Stored->Rank, 3);
		EXPECT_EQ(Stored->Score, QVUnitCount(900));

		// Replaces the entry stored before. It has a nickname of its own, so the player's name is
		// not put in its place.
		PlayerData->Add_MyRankInfo(ERankContent::PVP_Season, Entry(42, 950));
		EXPECT_EQ(PlayerData->GetMyRankInfo(ERankContent::PVP_Season)->NickName, FString(TEXT("player 42")));
		// The order of these three checks matters. GetMyRankInfo only looks and finds nothing;
		// GetMyRankInfoRef then creates an entry with rank 0; the second look finds that entry.
		EXPECT_EQ(PlayerData->GetMyRankInfo(ERankContent::WORLD_BOSS), nullptr);
		EXPECT_EQ(PlayerData->GetMyRankInfoRef(ERankContent::WORLD_BOSS).Rank, 0);
		EXPECT_NE(PlayerData->GetMyRankInfo(ERankContent::WORLD_BOSS), nullptr);
		EXPECT_FALSE(PlayerData->GetMyRankInfoRef(ERankContent::None).NickName.IsEmpty());
		PlayerData->Clear_MyRankInfo();
		EXPECT_EQ(PlayerData->GetMyRankInfo(ERankContent::PVP_Season), nullptr);
	}

	TEST_F(RankingTest, LastPeriodsResultIsReplacedPerContent)
	{
		EXPECT_EQ(PlayerData->GetRankRewardInfo(ERankContent::PVP_Season), nullptr);
		PlayerData->Add_RankRewardInfo(ERankContent::PVP_Season, FPrev_RankInfo{5, QVUnitCount(100), 0});
		// The second result takes the place of the first, so the map holds one entry for this
		// content and not a history.
		PlayerData->Add_RankRewardInfo(ERankContent::PVP_Season, FPrev_RankInfo{4, QVUnitCount(120), 1});
		ASSERT_NE(PlayerData->GetRankRewardInfo(ERankContent::PVP_Season), nullptr);
		EXPECT_EQ(PlayerData->GetRankRewardInfo(ERankContent::PVP_Season)->Rank, 4);
		EXPECT_EQ(PlayerData->GetGameData().ContentInfo_.Prev_RankInfos.Num(), 1);
		PlayerData->Clear_RankRewardInfo();
		EXPECT_EQ(PlayerData->GetRankRewardInfo(ERankContent::PVP_Season), nullptr);
	}

	TEST_F(RankingTest, RewardRowIsTheFirstThatCoversTheRankAndScore)
	{
		FRankingRow Rows[3];
		// A cut is the last rank a row covers: the first row takes rank 1, the second reaches to 3
		// and the third to 10.
		const int32 Cuts[] = {1, 3, 10};
		const int32 Required[] = {0, 0, 50};
		// The list holds pointers into Rows, so the checks compare addresses and tell which row
		// was chosen, not just one with equal values.
		TArray<const FRankingRow*> List;
		for (int32 Index = 0; Index < 3; ++Index)
		{
			Rows[Index].RankingCut = Cuts[Index];
			Rows[Index].RequiredScore = Required[Index];
			List.Add(&Rows[Index]);
		}
		struct FCase
		{
			int32 Rank;
			int64 Score;
			int32 Row;
		};
		// Rank 2 with score 5 passes over the first row, since 2 > 1, and stops at the second,
		// since 2 <= 3 and 5 > 0. Rank 4 reaches the last row either way: with 60 it qualifies,
		// with 50 it lands there because nothing matched.
		const FCase Cases[] = {
			{1, 5, 0},
			{2, 5, 1},
			// The score must exceed the requirement; then the walk ends on the last row.
			{2, 0, 2},
			{4, 60, 2},
			{4, 50, 2},
			// Unranked, or ranked below every cut.
			{0, 1000, 2},
			{-7, 1000, 2},
			{MIN_int32, 1000, 2},
			{MAX_int32, 1000, 2},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(testing::Message() << "rank " << Case.Rank << " score " << Case.Score);
			EXPECT_EQ(UQVPlayerDataManager::Calc_WantRankingTable(List, Case.Rank, QVUnitCount(Case.Score)), &Rows[Case.Row]);
		}
		// With no rows there is no last one to fall back on, so callers have to be ready for null.
		EXPECT_EQ(UQVPlayerDataManager::Calc_WantRankingTable({}, 1, QVUnitCount(5)), nullptr);
		// A missing row in the list is passed over.
		List.Insert(nullptr, 0);
		EXPECT_EQ(UQVPlayerDataManager::Calc_WantRankingTable(List, 1, QVUnitCount(5)), &Rows[0]);
	}
}
