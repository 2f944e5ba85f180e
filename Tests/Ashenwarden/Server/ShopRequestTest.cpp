// The request bodies of the ranking, shop, mail and developer actions, and the summon, artifact,
// treasure, product and random-box answers.
#include "ShopRequestFixture.h"

#include "Ashenwarden/PlayerData/PlayerDataRewardFakes.h"

namespace
{
	using namespace AwShopTest;

	class ShopTest : public ShopRequestTest
	{
	protected:
		// Gives 0 when Item_GetCount reports no such item, so tests can compare counts without
		// checking for an entry first.
		int64 Held(int32 ItemID) const
		{
			QVUnitCount Count;
			return PlayerData->Item_GetCount(Count, ItemID) ? Count.ToInt64() : 0;
		}
		int64 Sapphires() const
		{
			QVUnitCount Count;
			PlayerData->Money_GetCount(Count, EMoneyKind::SAPPHIRE);
			return Count.ToInt64();
		}
	};

	// Each body: the envelope, then the action's members in order with their JSON types.
	TEST_F(ShopTest, EveryBodyCarriesItsMembersInOrderWithTheirTypes)
	{
		// The table needs each request to really go out, so this and the next two lines set up
		// what the guarded ones ask for.
		AllowDeveloperRequests(true);
		// Product 20201 costs 300 sapphires, and send_PurchaseProduct sends nothing when they are
		// not held.
		PlayerData->Money_AddCount(EMoneyKind::SAPPHIRE, QVUnitCount(100000), TEXT("test"));
		// Puts one bonus item at step 1 of the weapon family, the same kind and index that the
		// 2310 case collects. With none waiting there, that request would not be sent.
		Record().ContentInfo_.SetBonusItemCount(ESummonItemKind::Weapon, 1, 1);
		constexpr EJson S = EJson::String;
		constexpr EJson N = EJson::Number;
		// Members lists what follows the three envelope names, in body order, so an empty list
		// means a body with the envelope alone.
		struct FCase
		{
			int32 Action;
			TFunction<void()> Send;
			TArray<TPair<FString, EJson>> Members;
		};
		UServerMgr* M = Server;
		// Values must meet each request's own precondition. The merge case, for example, passes
		// four treasures because a group of three is not sent.
		const FCase Cases[] = {
			{5000, [M] { M->send_RankingList(ERankContent::WORLD_BOSS, FServerResponseDelegate()); }, {{TEXT("type"), N}}},
			{5010, [M] { M->send_Ranking_Reward_Confirm(ERankContent::PVP_Season, 3, FServerResponseDelegate()); }, {{TEXT("type"), N}, {TEXT("reward_id"), N}}},
			{5020, [M] { M->send_MyRankingList(); }, {}},
			{5030, [M] { M->send_GetOtherPlayerInfo(TEXT("n"), ERankContent::WORLD_BOSS); }, {{TEXT("target_player_nick"), S}, {TEXT("type"), N}}},
			{2300, [M] { M->send_Summon(ESummonItemKind::Glove, ESummonKind::GLOVE_90, FServerResponseDelegate()); }, {{TEXT("kind"), S}, {TEXT("summon_kind"), S}}},
			{2310, [M] { M->send_SummonGetBonusItem(ESummonItemKind::Weapon, 1, FServerResponseDelegate()); }, {{TEXT("kind"), N}, {TEXT("index"), N}}},
			{2100, [M] { M->send_LevelUpArtifact(45001, FServerResponseDelegate()); }, {{TEXT("id"), N}}},
			{2110, [M] { M->send_LevelUpAllArtifact(FServerResponseDelegate()); }, {}},
			{2140, [M] { M->send_SellArtifact(45001, FServerResponseDelegate()); }, {{TEXT("id"), N}}},
			{2120, [M] { M->send_MergeTreasure({{1, {50101, 50101, 50102, 50103}}}, FServerResponseDelegate()); }, {{TEXT("treasures"), S}}},
			{2600, [M] { M->send_PurchaseProduct(20201, 1, EDateKind::Day, FServerResponseDelegate()); }, {{TEXT("order_id"), N}, {TEXT("date_kind"), N}, {TEXT("count"), N}}},
			{2602, [M] { M->send_TakeAll_ADProduct(FServerResponseDelegate()); }, {}},
			{2320, [M] { M->send_OpenRewardBox(3001, 2, FServerResponseDelegate()); }, {{TEXT("Box_ID"), N}, {TEXT("Count"), N}}},
			{4000, [M] { M->send_GetMailList(); }, {{TEXT("check_time"), S}}},
			{4010, [M] { M->send_Recv_Mail({5, 9}, FServerResponseDelegate()); }, {{TEXT("mail_id"), S}, {TEXT("mail_all"), N}}},
			{1040, [M] { M->send_Register_Coupon(TEXT("CODE1"), FServerResponseDelegate()); }, {{TEXT("Code"), S}}},
			{2800, [M] { M->send_GetEventInfoDetail(4, FServerResponseDelegate()); }, {{TEXT("Event_ID"), N}}},
			{2810, [M] { M->send_Open_EventBox(4, true, -1, 0, FServerResponseDelegate()); },
				{{TEXT("Event_ID"), N}, {TEXT("Board_Reset"), N}, {TEXT("Board_Index"), N}, {TEXT("Complete_Reward"), N}}},
			{20000, [M] { M->send_UserFeedBack(FText::FromString(TEXT("hi")), FText::FromString(TEXT("a@b.c"))); }, {{TEXT("main_text"), S}, {TEXT("email"), S}}},
			{1100, [M] { M->send_RefreshPlayerData(); }, {}},
			{2020, [M] { M->send_ResetStat(FServerResponseDelegate()); }, {}},
			{10000, [M] { M->send_CheatResetDay(EDateKind::Week, FServerResponseDelegate()); }, {{TEXT("kind"), N}}},
			{10010, [M] { M->send_CheatFullSet(FServerResponseDelegate()); }, {}},
			{10020, [M] { M->send_CopyCharacter(12); }, {{TEXT("TargetPlayerID"), N}}},
		};
		for (const FCase& Case : Cases)
		{
			// Counting from here shows that the call sent exactly one request, whatever the
			// earlier cases left in the proxy.
			const int32 Before = Proxy->Sent.Num();
			Case.Send();
			// Stops the test when nothing went out, since Last would otherwise give the previous
			// case's request and the checks below would compare the wrong body.
			ASSERT_EQ(Proxy->Sent.Num(), Before + 1) << Case.Action;
			EXPECT_EQ(Proxy->Sent.Last(), Case.Action);
			const TSharedPtr<FJsonObject> Body = LastSent();
			ASSERT_TRUE(Body) << Case.Action;
			TArray<FString> Names;
			// The keys are collected in the iteration order of Values, and the index checks below
			// take that as the order of the members in the body.
			for (const auto& Pair : Body->Values)
			{
				Names.Add(Pair.Key);
			}
			// The 3 is the envelope: action, PlayerID and SessionID. Action 2810 has four members
			// of its own, so seven names are expected. This is an assertion because the loop below
			// indexes Names by the same count.
			ASSERT_EQ(Names.Num(), Case.Members.Num() + 3) << Case.Action;
			EXPECT_EQ(Names[0].GetStd(), "action");
			EXPECT_EQ(Body->GetNumberField(TEXT("action")), Case.Action);
			EXPECT_EQ(Names[1].GetStd(), "PlayerID");
			EXPECT_EQ(Names[2].GetStd(), "SessionID");
			for (int32 i = 0; i < Case.Members.Num(); ++i)
			{
				EXPECT_EQ(Names[i + 3], Case.Members[i].Key) << Case.Action;
				EXPECT_EQ(Body->Values[Names[i + 3]]->Type, Case.Members[i].Value) << Case.Action << " " << *Names[i + 3];
			}
			// The next request goes out once this one is answered.
			ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 701})")));
		}
		// A few values.
		const auto Find = [this](int32 Action) { return Json(Proxy->SentJson[Proxy->Sent.Find(Action)]); };
		// Sent and SentJson run in parallel, so Find takes the position of the action in the first
		// and parses the body at that position in the second. It may only be asked for an action
		// that was sent.
		EXPECT_EQ(Find(2300)->GetStringField(TEXT("kind")).GetStd(), "7");
		EXPECT_EQ(Find(2300)->GetStringField(TEXT("summon_kind")).GetStd(), "19");
		// The map key comes first and then the treasure IDs, all joined by colons. The repeated
		// 50101 is kept, because each copy is one of the four merged.
		EXPECT_EQ(Find(2120)->GetStringField(TEXT("treasures")).GetStd(), "1:50101:50101:50102:50103");
		// Day travels as 1 here, and Week as 2 in the 10000 case below.
		EXPECT_EQ(Find(2600)->GetNumberField(TEXT("date_kind")), 1);
		EXPECT_EQ(Find(4010)->GetStringField(TEXT("mail_id")).GetStd(), "5,9");
		EXPECT_EQ(Find(4010)->GetNumberField(TEXT("mail_all")), 1);
		EXPECT_EQ(Find(2810)->GetNumberField(TEXT("Board_Reset")), 1);
		EXPECT_EQ(Find(10000)->GetNumberField(TEXT("kind")), 2);
	}

	// Each call lacks something different, and the callback is not called either, so a caller
	// cannot count on it to learn that nothing was sent.
	TEST_F(ShopTest, RequestsWithAPreconditionSendNothingWithoutIt)
	{
		// No bonus item has been put into the fresh record, so step 0 has nothing to collect.
		Server->send_SummonGetBonusItem(ESummonItemKind::Weapon, 0, Counting());
		// Three treasures are one short of a group.
		Server->send_MergeTreasure({{1, {50101, 50102, 50103}}}, Counting());
		// No sapphires have been added in this test, and the product costs 300.
		Server->send_PurchaseProduct(20201, 1, EDateKind::Day, Counting()) ;
		Server->send_PurchaseProduct(99999999, 1, EDateKind::Day, Counting());
		EXPECT_EQ(Proxy->Sent.Num(), 0);
		// Only a group of exactly four is written: the groups of three and five are dropped whole,
		// not padded or cut, which leaves 3:4:5:6:7.
		EXPECT_EQ(UServerMgr::MergeTreasureText({{2, {1, 2, 3}}, {3, {4, 5, 6, 7}}, {4, {8, 9, 10, 11, 12}}}).GetStd(), "3:4:5:6:7");
		EXPECT_EQ(Calls, 0);
	}

	// The answer is handed straight to resp_Summon without a request. Owned counts are compared
	// with their values from before, so the test does not depend on what a fresh record starts
	// with.
	TEST_F(ShopTest, WeaponSummonGrantsCountsAndShowsInOrder)
	{
		const int32 DailyBefore = PlayerData->Assignment_GetCount(EAssignmentKind::Daily_Summon);
		const int32 Before1001 = PlayerData->Common_GetCount(EEquipType::Weapon, 1001);
		const int32 Before1002 = PlayerData->Common_GetCount(EEquipType::Weapon, 1002);
		Server->resp_Summon(0, Json(TEXT(R"({"kind": 1, "total_summon_count": 130, "bonus_money": "", "results": "1001:1,1002:2,1003:0",
			"bonus_item_counts": "1,0,0,0", "bonus_summon_counts": "30,0,0,0", "left_money": "500,7,9",
			"ad_summon_end_cool_time": "Tue, 05 Mar 2024 08:00:00 GMT"})")), Counting());
		EXPECT_EQ(Calls, 1);
		EXPECT_EQ(Record().ContentInfo_.WeaponSummonCount, 130);
		EXPECT_EQ(PlayerData->Common_GetCount(EEquipType::Weapon, 1001) - Before1001, 1);
		EXPECT_EQ(PlayerData->Common_GetCount(EEquipType::Weapon, 1002) - Before1002, 2);
		EXPECT_EQ(PlayerData->Common_GetCount(EEquipType::Weapon, 1003), 0) << "a count of 0 grants nothing";
		EXPECT_EQ(PlayerData->Assignment_GetCount(EAssignmentKind::Daily_Summon) - DailyBefore, 3);
		// The HTTP date is stored as the GMT time it names, with no shift to a local zone.
		EXPECT_EQ(Record().ContentInfo_.SummonWeaponEndCoolTime, FDateTime(2024, 3, 5, 8, 0, 0));
		// Three left amounts set the sapphires and the weapon and accessory ad tickets only.
		EXPECT_EQ(Stored(EMoneyKind::SAPPHIRE), 500);
		// The amounts are matched by position: 500 to the sapphires, 7 to the weapon tickets and 9
		// to the accessory tickets.
		EXPECT_EQ(Stored(EMoneyKind::AD_SUMMON_WEAPON), 7);
		EXPECT_EQ(Stored(EMoneyKind::AD_SUMMON_ACCESSORY), 9);
		// The list ends before the roulette tickets, so no event may be raised for them, while the
		// accessory tickets, which were set, must have one.
		EXPECT_EQ(Events.Find(EMoneyKind::AD_SUMMON_ROULETTE), INDEX_NONE);
		EXPECT_NE(Events.Find(EMoneyKind::AD_SUMMON_ACCESSORY), INDEX_NONE);
		ASSERT_EQ(UI.Log.Num(), 2);
		EXPECT_EQ(UI.Log[0].GetStd(), "BattlePower");
		// The results figure counts map entries, so 1003 with its count of 0 is still handed to
		// the screen although it grants nothing. The empty bonus_money gives an empty map.
		EXPECT_EQ(UI.Log[1].GetStd(), "Summon2 bonus 0, items 4, summons 4, results 3");
	}

	TEST_F(ShopTest, SummonAnswersThatAreNotGrantsStillCallBack)
	{
		// A failure tells the summon screen first.
		Server->resp_Summon(701, nullptr, Counting());
		ASSERT_EQ(UI.Log.Num(), 1);
		EXPECT_EQ(UI.Log[0].GetStd(), "SummonFail");
		// No answer object, an unknown kind, two left amounts: only the callback.
		Server->resp_Summon(0, nullptr, Counting());
		Server->resp_Summon(0, Json(TEXT(R"({"kind": 99, "results": "1001:1", "left_money": "5,5"})")), Counting());
		// One call each for the failure, the null object and the unknown kind: a waiting caller is
		// released in all three cases.
		EXPECT_EQ(Calls, 3);
		EXPECT_EQ(UI.Log.Num(), 1);
		// The second amount, 5, would have gone to the weapon tickets. No entry means that a list
		// of only two amounts is ignored as a whole.
		EXPECT_EQ(Stored(EMoneyKind::AD_SUMMON_WEAPON), AwPlayerDataTest::NoEntry);
		// A negative left amount of a garbled answer leaves what is held; the others are still set.
		Server->resp_Summon(0, Json(TEXT(R"({"kind": 99, "results": "", "left_money": "40,-5,3"})")), Counting());
		// Kind 99 is unknown, yet 40 and 3 are stored: the left amounts are applied apart from the
		// grant, and each is judged by itself once the list is long enough.
		EXPECT_EQ(Stored(EMoneyKind::SAPPHIRE), 40);
		EXPECT_EQ(Stored(EMoneyKind::AD_SUMMON_WEAPON), AwPlayerDataTest::NoEntry);
		EXPECT_EQ(Stored(EMoneyKind::AD_SUMMON_ACCESSORY), 3);
	}

	// Item 6001 is the sapphire. This answer has no left_money, so a changed balance could only
	// mean that the results themselves were granted.
	TEST_F(ShopTest, RouletteShowsTheSapphireWithoutGrantingItTwice)
	{
		const int64 Before = Sapphires();
		Server->resp_Summon(0, Json(TEXT(R"({"kind": 6, "total_summon_count": 4, "results": "6001:300,6002:50,0:4,6003:0"})")), Counting());
		EXPECT_EQ(Sapphires(), Before);
		EXPECT_EQ(Record().ContentInfo_.RouletteSummonCount, 4);
		ASSERT_EQ(UI.Log.Num(), 1);
		// The entry with ID 0 and the one with a count of 0 are left out, and the other two keep
		// the order of the answer.
		EXPECT_EQ(UI.Log[0].GetStd(), "Collect 6001 x300,6002 x50");
		EXPECT_EQ(LastResult, 0);
	}

	TEST_F(ShopTest, BonusItemIsGrantedAndTheCountersReplaced)
	{
		// Here reward_item is one ID and count split by a comma, 6001 and 25, unlike the colon
		// pairs of a summon's results.
		Server->resp_SummonGetBonusItem(0, Json(TEXT(R"({"kind": 1, "index": 2, "reward_item": "6001,25",
			"bonus_item_counts": "1,2,3,4", "bonus_summon_counts": "10,20"})")), Counting());
		EXPECT_EQ(Stored(EMoneyKind::SAPPHIRE), 25);
		FContentInfo& Content = Record().ContentInfo_;
		EXPECT_EQ(Content.GetBonusItemCount(ESummonItemKind::Weapon, 0), 1);
		EXPECT_EQ(Content.GetBonusItemCount(ESummonItemKind::Weapon, 1), 2);
		// Four item counts come with only two summon counts, so steps 0 and 1 are taken and the 3
		// sent for step 2 is not.
		EXPECT_EQ(Content.GetBonusItemCount(ESummonItemKind::Weapon, 2), 0) << "collected; the lists reach index 1 only";
		EXPECT_EQ(Content.GetBonusSummonCount(ESummonItemKind::Weapon, 1), 20);
		ASSERT_EQ(UI.Log.Num(), 1);
		EXPECT_EQ(UI.Log[0].GetStd(), "AtOnce 6001 x25");
		EXPECT_EQ(Calls, 1);
	}

	// A summon answer's bonus lists, taken without the summon run screen, land in the family the
	// answer names, step by step; a kind without bonus lists or no kind changes nothing.
	TEST_F(ShopTest, ASummonsBonusListsAreTakenIntoItsFamily)
	{
		FContentInfo& Content = Record().ContentInfo_;
		UServerMgr::TakeSummonBonusLists(*Json(TEXT(R"({"kind": 7, "bonus_item_counts": "0,1,0,2", "bonus_summon_counts": "300,3300,6300,9300"})")));
		EXPECT_EQ(Content.GloveBonusItemCount, TArray<int32>({0, 1, 0, 2}));
		EXPECT_EQ(Content.GloveBonusSummonCount, TArray<int32>({300, 3300, 6300, 9300}));
		// The weapon family must keep its four zeros, which shows that kind 7 wrote to the glove
		// lists alone.
		EXPECT_EQ(Content.WeaponBonusItemCount, TArray<int32>({0, 0, 0, 0}));
		// This is a copy, not a reference like Content, so the loop can notice a change to any
		// field of the record.
		const FContentInfo Before = Content;
		// Kind 4 has no bonus lists, the second answer names no kind and 99 is unknown. All three
		// carry counts of 5, so a write to the wrong family would show.
		for (const TCHAR* Answer : {TEXT(R"({"kind": 4, "bonus_item_counts": "5,5,5,5"})"), TEXT(R"({"bonus_item_counts": "5,5,5,5"})"),
				 TEXT(R"({"kind": 99, "bonus_item_counts": "5,5,5,5"})")})
		{
			UServerMgr::TakeSummonBonusLists(*Json(Answer));
			EXPECT_TRUE(Content == Before) << Answer;
		}
	}

	TEST_F(ShopTest, ArtifactAnswersSetLevelsAndASaleTakesTheSoldCopies)
	{
		struct FCase
		{
			const TCHAR* Answer;
			bool bAll;
			int32 ID;
			int32 Level;
			int32 Copies;
		};
		// An entry is ID:level or ID:copies:level, so the level is the last part. "45001:3:7"
		// means three copies at level 7, and "45002:9" means level 9 with no copies. The list in
		// the last two cases ends in a bare 45005, which must not disturb the entries before it.
		const FCase Cases[] = {
			{TEXT(R"({"artifacts": "45001:3:7"})"), false, 45001, 7, 3},
			{TEXT(R"({"artifacts": "45002:9"})"), false, 45002, 9, 0},
			{TEXT(R"({"artifacts": "45003:4,45004:2:5,45005"})"), true, 45003, 4, 0},
			{TEXT(R"({"artifacts": "45003:4,45004:2:5,45005"})"), true, 45004, 5, 2},
		};
		for (const FCase& Case : Cases)
		{
			// Emptied so that each case is read from its own answer: the last two use the same
			// text and would otherwise find the levels already set.
			Record().ArtifactInfos_.Empty();
			if (Case.bAll)
			{
				Server->resp_LevelUpAllArtifact(0, Json(Case.Answer), Counting());
			}
			else
			{
				Server->resp_LevelUpArtifact(0, Json(Case.Answer), Counting());
			}
			EXPECT_EQ(PlayerData->Artifact_GetLevel(Case.ID), Case.Level) << Case.Answer;
			EXPECT_EQ(PlayerData->Artifact_GetCount(Case.ID), Case.Copies) << Case.Answer;
		}

		// The sale's sapphires show as an acquisition in the reward list popup, through the collector;
		// the server sold every copy, so the record keeps none.
		AwPlayerDataTest::FFakeCollector Collector;
		// The collector is declared first so that it outlives the scope that installs it as the
		// reward service.
		TScopedQVServices<IQVActionReward> CollectorScope(Collector);
		PlayerData->Artifact_SetCount(45001, 3);
		const int64 Before = Sapphires();
		Server->resp_SellArtifact(0, Json(TEXT(R"({"count": "150"})")), Counting(), 45001);
		// The count of an answer is the sapphires paid, not the number of copies: three copies are
		// gone and 150 sapphires came in.
		EXPECT_EQ(Sapphires() - Before, 150);
		EXPECT_EQ(PlayerData->Artifact_GetCount(45001), 0);
		EXPECT_EQ(ItemsText(Collector.Items).GetStd(), "6001 x150");
		EXPECT_EQ(Collector.State, ERewardPopup::RewardAcquisition);
		EXPECT_EQ(Collector.DaysAway, -1);
		// Nothing held: nothing taken, no entry made.
		Server->resp_SellArtifact(0, Json(TEXT(R"({"count": "150"})")), Counting(), 45007);
		// The 150 sapphires are still granted and shown for this sale, which is why Shown becomes
		// 2, but taking copies must not create an empty artifact entry.
		EXPECT_FALSE(Record().ArtifactInfos_.Contains(45007));
		EXPECT_EQ(Collector.Shown, 2);
		// A garbled count is a failed answer: nothing granted, shown or taken.
		PlayerData->Artifact_SetCount(45001, 2);
		Server->resp_SellArtifact(0, Json(TEXT(R"({"count": "-40"})")), Counting(), 45001);
		Server->resp_SellArtifact(0, Json(TEXT(R"({})")), Counting(), 45001);
		// 300 is the two good sales of 150 each. Neither the negative count nor the missing one
		// has added or removed anything.
		EXPECT_EQ(Sapphires() - Before, 300);
		EXPECT_EQ(PlayerData->Artifact_GetCount(45001), 2);
		EXPECT_EQ(Collector.Shown, 2);
		PlayerData->Artifact_SetCount(45001, 1);
		// The body is a valid sale, so the copy that stays behind shows that the error code
		// decides before the body is used.
		Server->resp_SellArtifact(701, Json(TEXT(R"({"count": "150"})")), Counting(), 45001);
		EXPECT_EQ(PlayerData->Artifact_GetCount(45001), 1);
		EXPECT_EQ(Collector.Shown, 2);
		// Not the common reward popup.
		EXPECT_TRUE(UI.Log.IsEmpty()) << *FString::Join(UI.Log, TEXT("; "));
		// Four level-up answers and five sales make nine calls: failed and garbled answers call
		// back once as well.
		EXPECT_EQ(Calls, int32(std::size(Cases)) + 5);
	}

	TEST_F(ShopTest, MergedTreasuresAreAddedAndShown)
	{
		AwPlayerDataTest::FFakeCollector Collector;
		TScopedQVServices<IQVActionReward> CollectorScope(Collector);
		// Entries here are ID:count only. The three-part form that artifacts accept is not valid,
		// so 50103:1:5 is skipped and is missing from the shown items, while the entries on both
		// sides of it are granted.
		Server->resp_MergeTreasure(0, Json(TEXT(R"({"treasures": "50102:2,50103:1:5,50104:1"})")), Counting());
		EXPECT_EQ(PlayerData->Treasure_GetCount(50102), 2);
		EXPECT_EQ(PlayerData->Treasure_GetCount(50104), 1);
		// Shown as an acquisition in the reward list popup, not the common one.
		EXPECT_EQ(ItemsText(Collector.Items).GetStd(), "50102 x2,50104 x1");
		EXPECT_EQ(Collector.State, ERewardPopup::RewardAcquisition);
		EXPECT_EQ(Collector.DaysAway, -1);
		EXPECT_EQ(Collector.Shown, 1);
		EXPECT_TRUE(UI.Log.IsEmpty()) << *FString::Join(UI.Log, TEXT("; "));
		// A merge that gave nothing opens no popup.
		Server->resp_MergeTreasure(0, Json(TEXT(R"({"treasures": ""})")), Counting());
		// The count stays at 1 from the first merge.
		EXPECT_EQ(Collector.Shown, 1);
	}

	TEST_F(ShopTest, MergedTreasureEntriesAreWholeTreasureIdsWithPositiveCounts)
	{
		// An entry counts only if all of it parses: a known treasure ID, a colon and a positive
		// 32-bit count, with no space, plus sign or trailing letter. Empty entries between commas
		// are passed over, so the last case still grants one.
		const struct
		{
			const char* Treasures;
			int32 Granted;
		} Cases[] = {
			{"50102:1", 1},
			{"50102:0", 0},
			{"50102:-2", 0},
			{"50102:1x", 0},
			{" 50102:1", 0},
			{"50102:+1", 0},
			{"50102:99999999999", 0},
			{"3001:1", 0},
			{"999999:1", 0},
			{"50102", 0},
			{":", 0},
			{",,50102:1,,", 1},
		};
		for (const auto& Case : Cases)
		{
			// Grants from earlier cases stay in the record, so each case is measured from the
			// count just before it.
			const int32 Before = PlayerData->Treasure_GetCount(50102);
			Server->resp_MergeTreasure(0, Json(FString::Printf(TEXT(R"({"treasures": "%s"})"), Case.Treasures)), Counting());
			EXPECT_EQ(PlayerData->Treasure_GetCount(50102) - Before, Case.Granted) << Case.Treasures;
			QVUnitCount Dice;
			// Looked up after every case, because 3001 is a real item and the "3001:1" case would
			// add one if the treasure check were dropped.
			PlayerData->Item_GetCount(Dice, 3001);
			EXPECT_EQ(Dice.ToInt64(), 0) << "an item that is no treasure is never granted: " << Case.Treasures;
		}
	}

	TEST_F(ShopTest, PurchaseAppliesTheServersGrantAndFollowsItsPeriodCount)
	{
		// Product 20201: Day, 3 a day, 300 sapphires.
		PlayerData->Money_AddCount(EMoneyKind::SAPPHIRE, QVUnitCount(1000), TEXT("test"));
		const int64 Before = Sapphires();
		// A refusal pays nothing and still takes the server's period count.
		Server->resp_PurchaseProduct(701, Json(TEXT(R"({"order_id": 20201, "count": 1, "buy_count": 5})")), Counting(), 20201, 1);
		EXPECT_EQ(Sapphires(), Before);
		EXPECT_EQ(Record().Store_GetBuyCounts(EDateKind::Day, 20201), 5);

		// Back to 0, so that the 1 expected next can only have come from the answer.
		Record().Store_SetBuyCounts(EDateKind::Day, 20201, 0);
		Server->resp_PurchaseProduct(0, Json(TEXT(R"({"order_id": 20201, "count": 1, "buy_count": 1})")), Counting(), 20201, 1);
		// The client takes the price off itself when the answer arrives, 300 for one purchase.
		EXPECT_EQ(Before - Sapphires(), 300);
		EXPECT_EQ(Record().Store_GetBuyCounts(EDateKind::Day, 20201), 1);
		EXPECT_EQ(Proxy->Sent.Num(), 0);

		// The sapphires were spent elsewhere meanwhile: the server's record is asked for instead of
		// dropping what the server granted.
		PlayerData->Money_SetCount(EMoneyKind::SAPPHIRE, QVUnitCount(10), TEXT("test"));
		Server->resp_PurchaseProduct(0, Json(TEXT(R"({"order_id": 20201, "count": 1, "buy_count": 2})")), Counting(), 20201, 1);
		// The balance is left as it was, neither emptied nor taken below zero. The refresh
		// requested below is what brings it back in line.
		EXPECT_EQ(Sapphires(), 10);
		// What was gathered here since the last idle sync goes first, so the record brought back
		// holds it; the refresh follows once that is answered.
		ASSERT_EQ(Proxy->Sent.Num(), 1);
		EXPECT_EQ(Proxy->Sent[0], EServerAction::IdleSync);
		// Requests go out one at a time, so the refresh is not in Sent until the idle sync has its
		// answer.
		ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 0})")));
		ASSERT_EQ(Proxy->Sent.Num(), 2);
		EXPECT_EQ(Proxy->Sent[1], EServerAction::RefreshPlayerData);
		// The period count is taken even though the price could not be paid here, so it does not
		// have to wait for the refresh.
		EXPECT_EQ(Record().Store_GetBuyCounts(EDateKind::Day, 20201), 2);
		EXPECT_EQ(Calls, 3);

		// A negative period count leaves the held one (refused or not), and still calls back.
		for (const int32 Errors : {0, 701})
		{
			Server->resp_PurchaseProduct(Errors, Json(TEXT(R"({"order_id": 20201, "count": 0, "buy_count": -3})")), Counting(), 20201, 1);
			// Still 2 from the purchase above: -3 is ignored whether the answer is a success or a
			// refusal.
			EXPECT_EQ(Record().Store_GetBuyCounts(EDateKind::Day, 20201), 2) << Errors;
		}
		EXPECT_EQ(Calls, 5);
	}

	TEST_F(ShopTest, AdvertProductsAndRandomBoxesGrantWhatTheServerSays)
	{
		// Total_Reward is a flat list split by #, with IDs and counts in turn: 40 of 6001, then 7
		// of 6002.
		Server->resp_TakeAll_ADProduct(0, Json(TEXT(R"({"Total_Reward": "6001#40#6002#7"})")), Counting());
		EXPECT_EQ(Stored(EMoneyKind::SAPPHIRE), 40);
		EXPECT_EQ(UI.Log.Last().GetStd(), "ShowItems Purchase All 6001 x40,6002 x7");

		PlayerData->Item_AddCount(3001, QVUnitCount(5), TEXT("test"));
		// The answer names neither the box nor how many were opened. Both come from the last two
		// arguments, so two of the five boxes are taken and three remain.
		Server->resp_OpenRewardBox(0, Json(TEXT(R"({"results": "6001:10,bad,6002:3"})")), Counting(), 3001, 2);
		// The 40 from the advert products plus 10 from the boxes. The malformed "bad" entry is
		// skipped without losing the one after it.
		EXPECT_EQ(Stored(EMoneyKind::SAPPHIRE), 50);
		EXPECT_EQ(Held(3001), 3);
		// Guards the index below, which looks one entry back from the last.
		ASSERT_GE(UI.Log.Num(), 3);
		// The reward popup comes before the bag refresh.
		EXPECT_EQ(UI.Log[UI.Log.Num() - 2].GetStd(), "ShowItems RewardAcquisition All 6001 x10,6002 x3");
		EXPECT_EQ(UI.Log.Last().GetStd(), "Bag");
		// Empty results still take the boxes.
		Server->resp_OpenRewardBox(0, Json(TEXT(R"({"results": ""})")), Counting(), 3001, 1);
		EXPECT_EQ(Held(3001), 2);
		EXPECT_EQ(Calls, 3);
	}
	TEST_F(ShopTest, TakeAllSetsTheBuyCountsTheServerNamesAndSkipsTheRest)
	{
		// 20101: Day, 5 a day; 20102: Day, 3 a day. The other ad products are not named.
		Record().Store_SetBuyCounts(EDateKind::Day, 20101, 1);
		// Held at 1 beforehand, so that the -1 in the answer can be seen to leave the count alone.
		// With nothing stored, an ignored count and a count reset to 0 would look the same.
		Record().Store_SetBuyCounts(EDateKind::Day, 20103, 1);
		Server->resp_TakeAll_ADProduct(0,
			Json(TEXT(R"({"Total_Reward": "6001#200", "buy_count": "20101:5,20102:3,987654:2,20103:-1,bad,20201:99999999999"})")), Counting());
		// The count replaces the held one and is not added to it: 1 becomes 5, not 6. The unknown
		// product and the malformed entry in the same list do not stop the valid ones.
		EXPECT_EQ(Record().Store_GetBuyCounts(EDateKind::Day, 20101), 5);
		EXPECT_EQ(Record().Store_GetBuyCounts(EDateKind::Day, 20102), 3);
		EXPECT_EQ(Record().Store_GetBuyCounts(EDateKind::Day, 20103), 1) << "a negative count is no count";
		EXPECT_EQ(Record().Store_GetBuyCounts(EDateKind::Day, 20201), 0) << "a count beyond 32 bits is no count";
		// A refused take-all changes no count.
		Server->resp_TakeAll_ADProduct(7101, Json(TEXT(R"({"buy_count": "20101:0"})")), Counting());
		EXPECT_EQ(Record().Store_GetBuyCounts(EDateKind::Day, 20101), 5);
		EXPECT_EQ(Calls, 2);
	}
}
