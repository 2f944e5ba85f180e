// The idle-sync answer: its steps in order, the rewards and confirmations it applies, and what a
// failed or refresh-required answer leaves alone.
#include "ServerModelFixture.h"

using namespace AwServerModelTest;

namespace
{
	// Fixture for the idle-sync answer tests. What happens during one answer is appended to Log as
	// short words, so a test checks the order of the steps by comparing one list.
	class IdleSyncAnswerTest : public ServerModelTest
	{
	protected:
		void SetUp() override
		{
			// The base set-up comes first because the next line already uses Server.
			ServerModelTest::SetUp();
			// Registered once per test, this adds "broadcast" on each finished idle sync. Its
			// place behind "callback" in the expected lists fixes that the broadcast follows the
			// caller's callback.
			Server->OnIdleSyncResponded.AddLambda([this] { Log.Add(TEXT("broadcast")); });
		}
		// Sends an idle sync and answers it with the text. The callback notes first whether the whole
		// record was asked for (the refresh waits behind the idle sync in the queue).
		void Answer(const FString& Json)
		{
			// Log is emptied so that it holds the steps of this answer alone.
			Log.Reset();
			// A refresh left in the queue by an earlier answer, such as the 1005 case, would
			// otherwise be noted again as "refresh" for this one.
			Held->NetMsgQueue_.Reset();
			FServerResponseDelegate Callback;
			Callback.BindLambda([this](int32 Result, const TSharedPtr<FJsonObject>&)
				{
					// The queue is read inside the callback and before "callback" is logged, so
					// "refresh" appears only if the request was queued before the callback ran.
					for (const FNetMsgContainer& Queued : Held->NetMsgQueue_)
					{
						if (Queued.ProtocolID == EServerAction::RefreshPlayerData)
						{
							Log.Add(TEXT("refresh"));
						}
					}
					Log.Add(FString::Printf(TEXT("callback %d"), Result));
				});
			// A failed ASSERT leaves only this helper; the calling test goes on and then fails on
			// its own checks of Log.
			ASSERT_TRUE(Server->send_IdleSync(Callback));
			// The answer is handled within this call, so callers can check Log and the player data
			// straight afterwards.
			ASSERT_TRUE(Held->Answer(Json));
		}
		// Gives null when there is no reward controller or nothing has opened. The pointer leads
		// into the Opened array, so take it again after another popup may have been added.
		const UCtrl_ActionReward::FOpening* LastPopup() const { return Reward && !Reward->Opened.IsEmpty() ? &Reward->Opened.Last() : nullptr; }
	};

	TArray<FString> Strings(std::initializer_list<const char*> Items)
	{
		TArray<FString> Out;
		for (const char* Item : Items)
		{
			Out.Add(FString(Item));
		}
		return Out;
	}
}

TEST_F(IdleSyncAnswerTest, StepsInOrderForEachResult)
{
	struct FCase
	{
		const char* Json;
		TArray<FString> Steps;
	};
	// The two failed answers differ: 1005 asks for the whole record before the callback and still
	// shows its notice, while 500 leads only to the callback and the broadcast. Both carry guide
	// quest 77, which must not be applied.
	const FCase Cases[] = {
		{R"({"errors": 0})", Strings({"callback 0", "broadcast"})},
		{R"({"errors": 0, "notice_info": {"notice_msg": "Maintenance", "notice_interval": 3}, "event_info": {"event_id": 5}})",
			Strings({"notice", "callback 0", "broadcast"})},
		{R"({"errors": 1005, "notice_info": {"notice_msg": "x", "notice_interval": 1}, "guide_quest": {"new_id": 77}})",
			Strings({"notice", "refresh", "callback 1005", "broadcast"})},
		{R"({"errors": 500, "guide_quest": {"new_id": 77}, "craft": {"craft_items": "6001:3"}})",
			Strings({"callback 500", "broadcast"})},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Json);
		// Read anew for each case, as the check below compares the quest before and after this one
		// answer.
		const int32 GuideQuest = PlayerData->GetGameData().GuideQuest_.ID;
		Answer(FString(C.Json));
		EXPECT_EQ(Log, C.Steps);
		EXPECT_EQ(PlayerData->GetGameData().GuideQuest_.ID, GuideQuest) << "no reward of a failed answer is applied";
	}
	// The third case's notice replaced the second one's "Maintenance" and 3, and the fourth case
	// brings none, so "x" and 1 remain.
	EXPECT_EQ(UI.Notice.GetStd(), "x");
	EXPECT_EQ(UI.NoticeInterval, 1);
	// Event 5 came with the second answer, so it has also outlasted two later answers that carry
	// no event_info.
	EXPECT_NE(Client->GetEventInfoPtr(5), nullptr) << "the answer's running event is kept by the client";
}

TEST_F(IdleSyncAnswerTest, AssignmentClaims)
{
	// The amounts before the answer are kept, since claims add to the money rather than set it.
	const QVUnitCount Sapphire = MoneyOf(EMoneyKind::SAPPHIRE);
	const QVUnitCount Gold = MoneyOf(EMoneyKind::GOLD);
	UI.bAssignmentOpen = true;
	const int32 RaidKind = int32(EAssignmentKind::Daily_Hunt);
	const int32 GoldKind = int32(EAssignmentKind::Daily_Gold_Dungeon);
	// An entry reads kind, counter, then two item:count pairs. Sapphire is item 6001 and gets 100
	// + 5 = 105; gold is item 6002 and gets 50 + 0 = 50. The malformed third entry must not stop
	// the fourth from being read.
	Answer(FString::Printf(TEXT("{\"errors\": 0, \"assignments\": {\"rewards\": \"%d:3:6001:100:0:0,%d:1:0:0:6002:50,bad:entry,%d:2:6001:5:6002:0\"}}"),
		RaidKind, GoldKind, RaidKind));
	EXPECT_EQ(MoneyOf(EMoneyKind::SAPPHIRE), Sapphire + QVUnitCount(int64(105)));
	EXPECT_EQ(MoneyOf(EMoneyKind::GOLD), Gold + QVUnitCount(int64(50)));
	EXPECT_EQ(PlayerData->Assignment_GetCount(EAssignmentKind::Daily_Hunt), 2) << "the last entry of a kind sets its counter";
	EXPECT_EQ(PlayerData->Assignment_GetCount(EAssignmentKind::Daily_Gold_Dungeon), 1) << "an entry with item 0 still sets its counter";
	ASSERT_EQ(UI.AssignmentRewards.Num(), 3) << "the malformed entry is skipped";
	// The gold dungeon entry has 0:0 as its first pair, so its item 6002 arrives in AddItem, the
	// second pair.
	EXPECT_EQ(UI.AssignmentRewards[1].AddItem.ItemID, 6002);
	const UCtrl_ActionReward::FOpening* Popup = LastPopup();
	ASSERT_TRUE(Popup);
	EXPECT_EQ(Popup->Widget.GetStd(), "WL_RewardAll2");
	EXPECT_EQ(Popup->State, ERewardPopup::RewardAcquisition);
	// The counts are summed per item over the entries: 6001 once with 105 and 6002 once with 50,
	// and nothing for item 0.
	ASSERT_EQ(Popup->Items.Num(), 2) << "one entry per item";
	EXPECT_EQ(Popup->Items[0].Count, QVUnitCount(int64(105)));
	EXPECT_EQ(Log, Strings({"assignment_screen", "callback 0", "broadcast"}));

	// No entries: the screen still gets its empty list, and no popup opens.
	const int32 Popups = Reward->Opened.Num();
	// The list is replaced, not extended: the three rewards of the first answer are gone
	// afterwards.
	Answer(TEXT("{\"errors\": 0, \"assignments\": {\"rewards\": \"\"}}"));
	EXPECT_TRUE(UI.AssignmentRewards.IsEmpty());
	EXPECT_EQ(Reward->Opened.Num(), Popups);
}

TEST_F(IdleSyncAnswerTest, GuideQuestMissionPassAndCraft)
{
	const QVUnitCount Sapphire = MoneyOf(EMoneyKind::SAPPHIRE);
	const QVUnitCount Gold = MoneyOf(EMoneyKind::GOLD);
	// Sapphire rises by 30 from the quest and 3 from the craft; the bare "6001" has no count and
	// adds nothing. Gold rises by 5000000000 and loses the 1 that the craft needs, which leaves
	// 4999999999.
	Answer(TEXT(R"({"errors": 0, "guide_quest": {"new_id": 12, "loop_count": 2, "rewards": "6001:30,6001"},
		"mission_pass": {"rewards": "6002:5000000000"}, "craft": {"craft_items": "6001:3", "need_items": "6002:1"}})"));
	EXPECT_EQ(PlayerData->GetGameData().GuideQuest_.ID, 12);
	EXPECT_EQ(PlayerData->GuideQuest_GetServerState(), EServerState::ResultSuccess);
	EXPECT_EQ(MoneyOf(EMoneyKind::SAPPHIRE), Sapphire + QVUnitCount(int64(33)));
	EXPECT_EQ(MoneyOf(EMoneyKind::GOLD), Gold + QVUnitCount(int64(4999999999LL))) << "mission-pass counts are 64-bit";
	// Answer does not clear Opened, so indexes 0 and 1 are right only while this is the first
	// answer of the test. The quest's popup opens before the mission pass's.
	ASSERT_GE(Reward->Opened.Num(), 2);
	EXPECT_EQ(Reward->Opened[0].Items.Num(), 1) << "the guide quest's own popup";
	EXPECT_EQ(Reward->Opened[1].Items[0].Count, QVUnitCount(int64(5000000000LL)));
	EXPECT_EQ(Reward->Opened.Num(), 2) << "crafting opens no popup";
	EXPECT_EQ(Log, Strings({"quest_guide", "making", "rune", "callback 0", "broadcast"}));
}

TEST_F(IdleSyncAnswerTest, BootyMoneyAndAbilities)
{
	// Money events noted so far are dropped, so that the check below sees only those of this
	// answer.
	Events.Reset();
	// The member gives the new total, not a gain. It travels as text because 21 digits do not fit
	// a 64-bit integer.
	Answer(TEXT(R"({"errors": 0, "booty_change_money": {"booty_ids": "6101,6102", "all_growth_stone": "123456789012345678901"}})"));
	EXPECT_EQ(MoneyOf(EMoneyKind::GROWTH_STONE), QVUnitCount(FString(TEXT("123456789012345678901"))));
	EXPECT_TRUE(Events.Contains(EMoneyKind::GROWTH_STONE));

	Events.Reset();
	Answer(TEXT(R"({"errors": 0, "booty_change_money_all": {"all_growth_stone": "7"}})"));
	// The total drops to 7, which shows that the amount is set and not added.
	EXPECT_EQ(MoneyOf(EMoneyKind::GROWTH_STONE), QVUnitCount(int64(7)));
	EXPECT_FALSE(Events.Contains(EMoneyKind::GROWTH_STONE)) << "the exchange of all booty changes the money silently";

	const QVUnitCount Sapphire = MoneyOf(EMoneyKind::SAPPHIRE);
	Answer(TEXT(R"({"errors": 0, "booty_reg": {"booty": "6101:2:40,1:2", "sapphire": ""}})"));
	EXPECT_EQ(MoneyOf(EMoneyKind::SAPPHIRE), Sapphire) << "an empty sapphire text leaves the sapphire";
	// The registration refreshes the player's stats, and with them the offline stage.
	EXPECT_EQ(Log, Strings({"picture", "RefreshOfflineStage", "callback 0", "broadcast"})) << "the closed picture book skips only its effect";
	// The sapphire here is a total too, and it is applied although the answer names no booty.
	Answer(TEXT(R"({"errors": 0, "booty_reg": {"sapphire": "900"}})"));
	EXPECT_EQ(MoneyOf(EMoneyKind::SAPPHIRE), QVUnitCount(int64(900)));

	Answer(TEXT(R"({"errors": 0, "skill_add_ability": {"select_group": 2.7, "add_ability1": "1:1.5:0:0,2:3.0:1:1"},
		"advancement_add_ability": {"select_group": 1}})"));
	const FAddAbilityGroups& Skill = PlayerData->GetGameData().SkillAddAbilityGroups_;
	// The group arrives as 2.7 and is cut to 2, not rounded to 3.
	EXPECT_EQ(Skill.SelectGroupIndex, 2);
	ASSERT_EQ(Skill.AddAbilityGroups.Num(), 3);
	// The member add_ability1 fills index 0, with one ability per comma-separated entry; the
	// groups that the answer leaves out exist but stay empty.
	EXPECT_EQ(Skill.AddAbilityGroups[0].AddAbilities.Num(), 2);
	EXPECT_TRUE(Skill.AddAbilityGroups[1].AddAbilities.IsEmpty());
	const FAddAbilityGroups& Advancement = PlayerData->GetGameData().AdvancementFAddAbilityGroups_;
	EXPECT_EQ(Advancement.SelectGroupIndex, 1);
	EXPECT_EQ(Advancement.AddAbilityGroups.Num(), 3) << "three groups in every case";

	// The item detail popup is closed: the use is ignored, nothing else is touched.
	Answer(TEXT(R"({"errors": 0, "item_use": {"3001": 1}})"));
	EXPECT_EQ(Log, Strings({"item_detail", "callback 0", "broadcast"}));
}
