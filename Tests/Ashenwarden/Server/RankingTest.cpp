// The ranking requests: the once-a-minute limit of the list, the list and own-rank readers, the
// reward confirmation and another player's record.
#include "ShopRequestFixture.h"

#include "Ashenwarden/UI/Controller/ClientDataControllers.h"

namespace
{
	using namespace AwShopTest;

	class RankingTest : public ShopRequestTest
	{
	};

	TEST_F(RankingTest, ListIsAskedForAtMostOncePerMinuteOfAContent)
	{
		// The return value tells whether a request went out.
		EXPECT_TRUE(Server->send_RankingList(ERankContent::PVP_Weekly, Counting()));
		EXPECT_EQ(LastSent()->GetNumberField(TEXT("type")), 5);
		ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 701})")));
		// The first request was answered with an error, and that doesn't lift the limit: the time
		// of asking counts, not the success.
		EXPECT_FALSE(Server->send_RankingList(ERankContent::PVP_Weekly, Counting())) << "within the minute";
		EXPECT_TRUE(Server->send_RankingList(ERankContent::STAGE_STORY, Counting())) << "another content in that minute";
		EXPECT_EQ(LastSent()->GetNumberField(TEXT("type")), 10);
		ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 701})")));

		// No wire number: not sent, yet held back for the minute all the same.
		EXPECT_FALSE(Server->send_RankingList(ERankContent::BATTLE_POWER, Counting()));
		EXPECT_TRUE(Server->RankingList_RefreshTime.Contains(ERankContent::BATTLE_POWER));
		// Taken after the refused BATTLE_POWER call, so the count below shows one new request.
		const int32 Sent = Proxy->Sent.Num();
		// 600,000,000 ticks of 100 ns are exactly sixty seconds, so the limit has ended at the
		// full minute, not after it.
		ServerServices.Now = FDateTime(ServerServices.Now.GetTicks() + 600000000LL);
		EXPECT_TRUE(Server->send_RankingList(ERankContent::PVP_Weekly, Counting())) << "a minute later";
		EXPECT_EQ(Proxy->Sent.Num(), Sent + 1);
		// The last request is still unanswered, and the two refused calls didn't run their
		// callbacks.
		EXPECT_EQ(Calls, 2) << "the two answered requests only";
	}

	TEST_F(RankingTest, ListAnswerKeepsTheAnswerOrderThenRanksAndReadsOwnRanks)
	{
		// An own-rank entry has just content, rank and score, so the player's ID and name must
		// come from the local record.
		Record().PlayerInfo_.UserID = 77;
		Record().PlayerInfo_.NickName = TEXT("Me");
		Server->resp_RankingList(0, Json(TEXT(R"({"Rank_List": {"zed": "800", "amy": "900", "bob": "8E2"},
			"MyRank": "5:3:1.5E3,6:9,4:2:10"})")), Counting(), ERankContent::PVP_Weekly);
		EXPECT_EQ(Calls, 1);
		const TArray<FRankInfo>& Rows = PlayerData->GetRankingList_ContainerRef(ERankContent::PVP_Weekly).RankList;
		ASSERT_EQ(Rows.Num(), 3);
		// The rows are sorted by score, highest first, so amy leads with 900 although zed came
		// first. "8E2" is 800, which ties bob with zed, and both get rank 2.
		EXPECT_EQ(Rows[0].NickName.GetStd(), "amy");
		EXPECT_EQ(Rows[0].Rank, 1);
		EXPECT_EQ(Rows[1].Rank, 2);
		EXPECT_EQ(Rows[2].Rank, 2);
		EXPECT_EQ(Rows[2].Score.ToInt64(), 800) << "E-notation read as plain digits";

		// "5:3:1.5E3" is wire number 5 (the weekly content), rank 3 and score 1500.
		const FRankInfo* Mine = PlayerData->GetMyRankInfo(ERankContent::PVP_Weekly);
		ASSERT_TRUE(Mine);
		EXPECT_EQ(Mine->Rank, 3);
		EXPECT_EQ(Mine->Score.ToInt64(), 1500);
		EXPECT_EQ(Mine->PlayerID, 77);
		EXPECT_EQ(Mine->NickName.GetStd(), "Me");
		EXPECT_FALSE(PlayerData->GetMyRankInfo(ERankContent::PVP_Season)) << "an entry of two parts is skipped";
		// This entry comes after the skipped one, so a bad entry doesn't end the reading.
		ASSERT_TRUE(PlayerData->GetMyRankInfo(ERankContent::WORLD_BOSS));

		// Without "Rank_List" the list is emptied; a failure changes nothing and still calls back.
		Server->resp_RankingList(0, Json(TEXT("{}")), Counting(), ERankContent::PVP_Weekly);
		EXPECT_EQ(PlayerData->GetRankingList_ContainerRef(ERankContent::PVP_Weekly).RankList.Num(), 0);
		Server->resp_RankingList(0, Json(TEXT(R"({"Rank_List": {"a": "1"}})")), Counting(), ERankContent::PVP_Weekly);
		// This answer carries an empty "Rank_List", which would clear the list if a failed result
		// were read. The row added just before must survive it.
		Server->resp_RankingList(701, Json(TEXT(R"({"Rank_List": {}})")), Counting(), ERankContent::PVP_Weekly);
		EXPECT_EQ(PlayerData->GetRankingList_ContainerRef(ERankContent::PVP_Weekly).RankList.Num(), 1);
		EXPECT_EQ(Calls, 4);
	}

	TEST_F(RankingTest, RewardConfirmationGrantsTheRowAndMarksLastPeriodTaken)
	{
		Server->send_Ranking_Reward_Confirm(ERankContent::BATTLE_POWER, 1, Counting());
		EXPECT_EQ(Proxy->Sent.Num(), 0) << "no wire number, nothing sent";

		PlayerData->Add_RankRewardInfo(ERankContent::PVP_Weekly, FPrev_RankInfo{2, QVUnitCount(2600), 0});
		// Measured as a difference, so the sapphires the player starts with don't matter.
		QVUnitCount Before;
		PlayerData->Money_GetCount(Before, EMoneyKind::SAPPHIRE);
		// The reward_id in the answer picks the reward row. Row 2 grants the 2000 sapphires, shown
		// as item 6001.
		Server->resp_Ranking_Reward_Confirm(0, Json(TEXT(R"({"reward_id": 2})")), Counting(), ERankContent::PVP_Weekly);
		QVUnitCount After;
		PlayerData->Money_GetCount(After, EMoneyKind::SAPPHIRE);
		EXPECT_EQ(After.ToInt64() - Before.ToInt64(), 2000);
		EXPECT_EQ(PlayerData->GetRankRewardInfo(ERankContent::PVP_Weekly)->RewardState, 1);
		ASSERT_EQ(UI.Log.Num(), 1);
		EXPECT_EQ(UI.Log[0].GetStd(), "ShowItems Purchase Single 6001 x2000");

		// An unknown reward row still marks the reward taken, grants nothing and shows nothing.
		PlayerData->Add_RankRewardInfo(ERankContent::PVP_Weekly, FPrev_RankInfo{2, QVUnitCount(2600), 0});
		// The line above puts the state back to 0. Without that, the check for 1 would pass on
		// what the first confirmation left behind.
		Server->resp_Ranking_Reward_Confirm(0, Json(TEXT(R"({"reward_id": 999})")), Counting(), ERankContent::PVP_Weekly);
		EXPECT_EQ(PlayerData->GetRankRewardInfo(ERankContent::PVP_Weekly)->RewardState, 1);
		EXPECT_EQ(UI.Log.Num(), 1);
		// One call for each of the two answers. The confirmation that was never sent didn't call
		// back.
		EXPECT_EQ(Calls, 2);
	}

	TEST_F(RankingTest, OwnRanksReplaceTheKeptOnesAndThePopupRedrawsWhateverTheResult)
	{
		// STAGE_STORY isn't in the answer below, so its rank must vanish. That tells replacing the
		// ranks from merging them.
		PlayerData->Add_MyRankInfo(ERankContent::STAGE_STORY, FRankInfo{1, 1, QVUnitCount(5), TEXT("x")});
		// A reward entry is content, rank, score and state, and needs exactly these four parts.
		// The delegate is unbound, so the response must cope without a callback.
		Server->resp_MyRankingList(0, Json(TEXT(R"({"myRank_info": "5:4:1200", "RankReward_info": "6:2:3000:1,5:1:2:3:4,4:7:9"})")), FServerResponseDelegate());
		EXPECT_FALSE(PlayerData->GetMyRankInfo(ERankContent::STAGE_STORY));
		ASSERT_TRUE(PlayerData->GetMyRankInfo(ERankContent::PVP_Weekly));
		EXPECT_EQ(PlayerData->GetMyRankInfo(ERankContent::PVP_Weekly)->Rank, 4);
		const FPrev_RankInfo* Season = PlayerData->GetRankRewardInfo(ERankContent::PVP_Season);
		ASSERT_TRUE(Season);
		EXPECT_EQ(Season->Rank, 2);
		EXPECT_EQ(Season->Score.ToInt64(), 3000);
		EXPECT_EQ(Season->RewardState, 1);
		EXPECT_FALSE(PlayerData->GetRankRewardInfo(ERankContent::PVP_Weekly)) << "five parts";
		EXPECT_FALSE(PlayerData->GetRankRewardInfo(ERankContent::WORLD_BOSS)) << "three parts";

		// A failed result may come with no JSON at all, so nothing may be read from it. The popup
		// is still redrawn, which makes the second line of the log.
		Server->resp_MyRankingList(701, nullptr, FServerResponseDelegate());
		ASSERT_EQ(UI.Log.Num(), 2);
		EXPECT_EQ(UI.Log[1].GetStd(), "RankingPVPReward");
	}

	TEST_F(RankingTest, OtherPlayerRecordFillsTheEquipmentFromWhatIsListed)
	{
		// The record the client keeps the profile in is made by the UI layer.
		TScopedQVServices<IQVClientDataUI> ClientUI(FClientDataControllers::Get());
		struct FCase
		{
			ERankContent Content;
			int32 Type;
		};
		// These types are not the wire numbers of the list: both PVP contents give 5 here, while
		// the list uses 5 and 6. Contents without a type give 0.
		for (const FCase& Case : {FCase{ERankContent::PVP_Weekly, 5}, FCase{ERankContent::PVP_Season, 5}, FCase{ERankContent::WORLD_BOSS, 4},
				 FCase{ERankContent::STAGE_STORY, 0}, FCase{ERankContent::BATTLE_POWER, 0}})
		{
			EXPECT_EQ(UServerMgr::OtherPlayerInfoType(Case.Content), Case.Type) << *EnumToString(Case.Content);
		}

		Server->send_GetOtherPlayerInfo(TEXT("Rival"), ERankContent::PVP_Season);
		EXPECT_EQ(LastSent()->GetStringField(TEXT("target_player_nick")).GetStd(), "Rival");
		EXPECT_EQ(LastSent()->GetNumberField(TEXT("type")), 5);

		// Equipment comes as full record texts, of which the ID is used. "Soul2" and "Soul4" name
		// their slots, so the first and third stay 0.
		Server->resp_GetOtherPlayerInfo(0, Json(TEXT(R"({"Level": 42, "AdvancementLevel": 3, "PVPScore": 1234, "AwakenLevel": 2,
			"Weapon": "1003:1:0:5", "Armor": "", "Pet": "8001:0:3", "Soul2": "2203:1:0:1", "Soul4": "2401:1:0:1",
			"SkillList": "3:0:1:0,11:0:1:0,7:0:1:0"})")), FServerResponseDelegate(), TEXT("Rival"));
		const FOtherPlayerInfo& Other = Client->GetOtherPlayerInfo_Data();
		// The answer holds no name, so it is taken from the one passed along with the request.
		EXPECT_EQ(Other.NickName.GetStd(), "Rival");
		EXPECT_EQ(Other.Level, 42);
		EXPECT_EQ(Other.PVPScore, 1234);
		EXPECT_EQ(Other.LastOccupationStage, 101) << "not in the answer: the default";
		EXPECT_EQ(Other.EquipInfo_.Equip_WeaponItemID, 1003);
		// The armor text is empty, so the default of a new FEquipInfo stays in place.
		EXPECT_EQ(Other.EquipInfo_.Equip_ArmorItemID, FEquipInfo().Equip_ArmorItemID);
		EXPECT_EQ(Other.EquipInfo_.Equip_PetID, 8001);
		EXPECT_EQ(Other.EquipInfo_.Equip_SoulIDs, (TArray<int32>{0, 2203, 0, 2401}));
		// A skill's slot doesn't follow from its place in the list: 11 is listed second but lands
		// in the ninth slot, and 7 in the third. Unused slots are 0.
		EXPECT_EQ(Other.EquipInfo_.ActiveSkillSlot1_, (TArray<int32>{3, 0, 7, 0, 0, 0, 0, 0, 11}));
		ASSERT_EQ(UI.Log.Num(), 1);
		EXPECT_EQ(UI.Log[0].GetStd(), "OtherPlayer WidgetBlueprint'/Game/UI/MainMenu/Popup/WL_OtherPlayerInfo.WL_OtherPlayerInfo_C'");

		// A failure shows nothing and keeps the last record.
		Server->resp_GetOtherPlayerInfo(701, Json(TEXT(R"({"Level": 1})")), FServerResponseDelegate(), TEXT("Other"));
		// Neither the level nor the name "Other" of the failed request may replace parts of the
		// kept record.
		EXPECT_EQ(Client->GetOtherPlayerInfo_Data().NickName.GetStd(), "Rival");
		EXPECT_EQ(UI.Log.Num(), 1);
	}
}
