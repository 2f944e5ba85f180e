// The idle sync's request body: which members a batch gives, their order, their text forms, the
// markers a reset keeps, and what becomes of a batch until the server has taken it.
#include "ServerModelFixture.h"
#include "IdleSyncBatchSamples.h"

#include <functional>

#include "Ashenwarden/Server/QVSDataConvert.h"
#include "Engine/Json/JsonValue.h"

using namespace AwServerModelTest;

namespace
{
	// The member as text: a string as it stands, a number as an integer (or with decimals when it
	// has any), true/false, "{...}" for an object; "<absent>" when the member is missing.
	std::string ValueText(const TSharedPtr<FJsonObject>& Json, const char* Key)
	{
		// A null object reads as "<absent>" too, so a body that was not sent shows up as a failed
		// comparison and not as a crash.
		if (!Json || !Json->HasField(Key))
		{
			return "<absent>";
		}
		const TSharedPtr<FJsonValue>& Value = Json->Values.FindChecked(FString(Key));
		switch (Value->Type)
		{
		case EJson::String: return Value->AsString().GetStd();
		case EJson::Boolean: return Value->AsBool() ? "true" : "false";
		// The content of an inner object is not shown; tests that need it fetch the object and
		// look at its members.
		case EJson::Object: return "{...}";
		case EJson::Number:
		{
			const double Number = Value->AsNumber();
			char Buffer[64];
			// Whole numbers print without a decimal point, so the action reads "2000" and not
			// "2e+03"; 2.5 takes the other branch and stays "2.5".
			if (Number == double(int64(Number)))
			{
				std::snprintf(Buffer, sizeof(Buffer), "%lld", static_cast<long long>(Number));
			}
			else
			{
				std::snprintf(Buffer, sizeof(Buffer), "%g", Number);
			}
			return Buffer;
		}
		default: return "?";
		}
	}

	// The first three names are the envelope, the rest are the batch's members. The order is part
	// of the test, so a new member belongs at the place where the body writes it.
	const char* const EveryMemberInOrder[] = {"action", "PlayerID", "SessionID", "stage_id", "open_offline_stage_id",
		"auto_skill_on", "auto_occupation_on", "step_seconds", "monster_hunt", "add_exp", "add_level", "add_money",
		"add_expendable", "add_booty", "add_weapon", "add_accessory", "add_glove", "add_belt", "add_armor", "add_treasure",
		"add_soul", "levelup_stat", "levelup_stat_spend", "levelup_stat_info", "levelup_weapon", "levelup_weapon_spend",
		"levelup_weapon_info", "levelup_accessory", "levelup_accessory_spend", "levelup_accessory_info", "levelup_armor",
		"levelup_armor_spend", "levelup_armor_info", "levelup_soul", "levelup_soul_spend", "levelup_soul_info",
		"levelup_skill", "levelup_skill_spend", "levelup_skill_info", "levelup_rune", "levelup_rune_spend",
		"levelup_rune_info", "levelup_player_awaken", "levelup_player_awaken_spend", "levels_pet", "levels_pet_spend",
		"levels_pet_info", "levelup_belt", "levelup_belt_spend", "levelup_belt_info", "levelup_glove", "levelup_glove_spend",
		"levelup_glove_info", "levelup_treasure", "levelup_treasure_spend", "levelup_treasure_info", "equip_weapon_grade",
		"equip_accessory_grade", "equip_armor_grade", "equip_pet_id", "equip_soul_id1", "equip_soul_id2", "equip_soul_id3",
		"equip_soul_id4", "equip_glove_grade", "equip_belt_grade", "equip_treasure", "skill_equip", "guide_quest_reward_id",
		"assignments_req", "mission_pass_reward", "craft_id", "item_use", "used_item", "booty_change_money", "booty_reg",
		"booty_change_money_all", "booty_reg_all", "skill_add_ability", "advancement_add_ability", "buff", "stats", "stats2",
		"stats3", "stats4", "mm", "limited_time_product", "missionPasses_achievements_reset", "ratings_complete",
		"pvp_skill_slot", "bought_booty_with_sapphire"};

	class IdleSyncBodyTest : public ServerModelTest
	{
	protected:
		// Gives the batch that is gathering now. Once a send has taken a batch, later changes made
		// through this call belong to the next one.
		FBattleSyncData& Batch() { return Client->GetBattleSyncData(); }
		FGameData& Record() { return PlayerData->GetGameData(); }
		// Sends the batch as it stands and answers the request with the result.
		TSharedPtr<FJsonObject> SendAndAnswer(int32 Result = 0)
		{
			// The count before the send is the index of the body about to be written.
			const int32 Before = Held->SentJson.Num();
			// EXPECT is used here because the ASSERT macros cannot stand in a function that
			// returns a value.
			EXPECT_TRUE(Server->send_IdleSync(Recording()));
			// The body is taken by its index and before the answer, because an answer of 1005
			// makes a further request go out.
			TSharedPtr<FJsonObject> Body = Sent(Before);
			// Without an answer the idle sync would stay open and the next send would be refused.
			// The result also decides the batch's fate: 0 finishes it, 500 folds it back and 1005
			// drops it.
			EXPECT_TRUE(Held->Answer(FString::Printf(TEXT("{\"errors\": %d}"), Result)));
			return Body;
		}
	};
}

TEST_F(IdleSyncBodyTest, EveryMemberInItsPlace)
{
	AwIdleSyncSamples::FillEveryMember(Batch(), Record());
	const TSharedPtr<FJsonObject> Body = SendAndAnswer();
	const TArray<FString> Got = Names(Body);
	// The counts must agree before the loop, which reads both lists by the same index.
	ASSERT_EQ(Got.Num(), int32(std::size(EveryMemberInOrder)));
	for (int32 i = 0; i < Got.Num(); ++i)
	{
		EXPECT_EQ(Got[i].GetStd(), EveryMemberInOrder[i]) << "member " << i;
	}
	// Guards the list itself: a name added or removed there has to be matched by this number.
	EXPECT_EQ(std::size(EveryMemberInOrder), 88u + 3u) << "the envelope and the 88 members";
	// The inner objects.
	const TSharedPtr<FJsonObject> Skills = Body->GetObjectField(TEXT("skill_equip"));
	EXPECT_EQ(Names(Skills), (TArray<FString>{TEXT("select_slot"), TEXT("skills")}));
	EXPECT_EQ(ValueText(Skills, "skills"), "1:11:8");
	const TSharedPtr<FJsonObject> Ability = Body->GetObjectField(TEXT("skill_add_ability"));
	EXPECT_EQ(Names(Ability), (TArray<FString>{TEXT("select_group"), TEXT("add_ability"), TEXT("used_dice")}));
	// Traced from the sample {1, 0, HP, 1.5f, 2, true}: the float gets two decimals and the flag
	// becomes 1.
	EXPECT_EQ(ValueText(Ability, "add_ability"), "1:0:" + std::to_string(int(EAddAbilityKind::HP)) + ":1.50:2:1");
	EXPECT_EQ(Names(Body->GetObjectField(TEXT("advancement_add_ability"))), (TArray<FString>{TEXT("select_group")}))
		<< "a chosen group without rerolls holds only the group";
	const TSharedPtr<FJsonObject> Limited = Body->GetObjectField(TEXT("limited_time_product"));
	// The sample only opens a product, yet the object has its four members; those without entries
	// are empty texts.
	EXPECT_EQ(Names(Limited), (TArray<FString>{TEXT("open"), TEXT("index"), TEXT("reserved"), TEXT("last_purchase_level")}));
	EXPECT_EQ(ValueText(Limited, "open"), "4:864000000000");
	EXPECT_EQ(ValueText(Limited, "index"), "");
}

TEST_F(IdleSyncBodyTest, BatchesAndTheBodiesTheyGive)
{
	// One batch and the members to look at. Members not listed go unchecked, so a member that must
	// be missing is listed as "<absent>".
	struct FCase
	{
		const char* Name;
		std::function<void(FBattleSyncData&, FGameData&)> Fill;
		std::vector<std::pair<const char*, std::string>> Members;
	};
	// The first case shows the members that go out even from an empty batch, among them the five
	// money amounts as zeros. The later cases each fill one area.
	const FCase Cases[] = {
		{"nothing gathered", [](FBattleSyncData&, FGameData&) {},
			{{"step_seconds", "0"}, {"monster_hunt", ""}, {"add_exp", "0"}, {"add_money", "0,0,0,0,0"}, {"pvp_skill_slot", "0"},
				{"add_level", "<absent>"}, {"add_expendable", "<absent>"}, {"stats", "<absent>"}, {"buff", "<absent>"},
				{"equip_belt_grade", "<absent>"}}},
		{"kills, level-ups and money",
			[](FBattleSyncData& B, FGameData&)
			{
				// Each call adds one kill, so the two loops give "101:15,102:3", in the order in
				// which the kinds were first met.
				for (int i = 0; i < 15; ++i) B.AddKillMonster(101);
				for (int i = 0; i < 3; ++i) B.AddKillMonster(102);
				// The added levels do not travel alone: add_level pairs them with the experience
				// as "2,350", while add_exp gives the 350 once more.
				B.CharacterAddLevel = 2;
				B.CharacterExp = FBigInteger(350);
				B.MoneyInfo.AddMoney(EMoneyKind::GOLD, QVUnitCount(int64(5000)));
				// The five amounts have fixed places, gold first and the awakening stone last.
				// With 23 digits this one is beyond 64 bits and must come through digit for digit.
				B.MoneyInfo.AddMoney(EMoneyKind::AWAKENING_STONE, QVUnitCount(FString(TEXT("12345678901234567890123"))));
			},
			{{"monster_hunt", "101:15,102:3"}, {"add_exp", "350"}, {"add_level", "2,350"},
				{"add_money", "5000,0,0,0,12345678901234567890123"}}},
		{"growth families: four and three numbers, spend and info always with the steps",
			[](FBattleSyncData& B, FGameData&)
			{
				// A weapon step is written with four numbers. No spend is recorded here, and the
				// member still appears as an empty text.
				B.LevelUpWeapons.Add(5, FLevelUpInfo{5, 0, 3, 0});
				// A skill step is written with three numbers: the trailing 9 must not show up, and
				// the text is "11:1:2".
				B.LevelUpSkills.Add(11, FLevelUpInfo{11, 1, 2, 9});
				B.LevelUpSkills_Spend.Add(6002, FBigInteger(70));
				B.LevelUpSkillsInfo.Add(11, FLevelUpInfo{11, 1, 12, 0});
				B.LevelUpStats.Add(EEnhanceLevel::HP, 4);
				// A cost without a level is enough to send the awakening, whose level then reads
				// "0".
				B.Awaken_LevelUp_Spend.Add(6002, FBigInteger(9));
			},
			{{"levelup_weapon", "5:0:3:0"}, {"levelup_weapon_spend", ""}, {"levelup_weapon_info", ""},
				{"levelup_skill", "11:1:2"}, {"levelup_skill_spend", "6002:70"}, {"levelup_skill_info", "11:1:12"},
				{"levelup_stat", std::to_string(int(EEnhanceLevel::HP)) + ":4"}, {"levelup_stat_info", ""},
				{"levelup_player_awaken", "0"}, {"levelup_player_awaken_spend", "6002:9"},
				{"levelup_accessory", "<absent>"}, {"levelup_accessory_spend", "<absent>"}}},
		{"equipment and claims",
			[](FBattleSyncData& B, FGameData&)
			{
				// Only the slot that changed is reported; slot 1 stays absent.
				B.EquipSoulIDs.Add(3, 2305);
				// Zero is a reported value here, "0", and not the same as no change.
				B.EquipPetID = 0;
				// A chosen slot without any skill entry already gives the skill_equip object.
				B.SelectSkillSlot = 2;
				B.SkillAddAbility.SelectGroup = 1;
				B.EquipTreasureItemIDs = {50101, 50102};
				// Only the id and the flag are written, as "7:0"; the mission state stays out.
				B.MissionPassInfos.Add(FMissionPassInfo{7, false, EMissionState::Finish});
				B.ItemUse.Add(FItemCount(3001, QVUnitCount(int64(5))));
				B.UsedItems.Add(FItemCount(3005, QVUnitCount(int64(1))));
				// The same item used twice stays two entries, "3005:1,3005:1"; they are not
				// summed.
				B.UsedItems.Add(FItemCount(3005, QVUnitCount(int64(1))));
				// The two flags have different forms in the body: this one is the boolean true,
				// the next one reads 1.
				B.BootyChangeMoneyAll = true;
				B.BootyRegAll = true;
				B.AssignmentsReq = {3, 4};
			},
			{{"equip_soul_id3", "2305"}, {"equip_soul_id1", "<absent>"}, {"equip_pet_id", "0"}, {"skill_equip", "{...}"},
				{"equip_treasure", "50101,50102"}, {"mission_pass_reward", "7:0"}, {"item_use", "3001:5"}, {"used_item", "3005:1,3005:1"},
				{"booty_change_money_all", "true"}, {"booty_reg_all", "1"}, {"assignments_req", "3,4"},
				{"skill_add_ability", "{...}"}}},
		{"a developer batch carries the developer's own grants",
			[](FBattleSyncData& B, FGameData&)
			{
				// This flag is what lets the grants out; the next case adds grants without it and
				// expects neither member.
				B.bDeveloper = true;
				B.DeveloperItems.Add(45001, 3);
				// The grants are written as id:count in the order added.
				B.DeveloperItems.Add(401, 1);
			},
			{{"developer", "1"}, {"developer_items", "45001:3,401:1"}}},
		{"the developer's grants never go with a played batch",
			[](FBattleSyncData& B, FGameData&) { B.DeveloperItems.Add(45001, 3); },
			{{"developer", "<absent>"}, {"developer_items", "<absent>"}}},
		{"the experience buff alone",
			[](FBattleSyncData&, FGameData& R) { R.ExpendableBuffInfo_.ActiveBuffs.Add(EExpendableType::BUFF_EXP_ADD, 12.5); },
			{{"buff", "0.000000,0.000000,12.500000,0.000000,0.000000"}}},
		{"event money gathered alone still travels",
			[](FBattleSyncData& B, FGameData&) { B.MoneyInfo.AddMoney(EMoneyKind::EVENT_PAY_2, QVUnitCount(int64(40))); },
			{{"add_expendable", "9002:40"}}},
		{"expendables then event money",
			[](FBattleSyncData& B, FGameData&)
			{
				B.AddExpendableItems.Add(3001, 2);
				// Event money has no place among the five amounts of add_money. It is written
				// behind the expendables under an item id, 9001 for this kind and 9002 for
				// EVENT_PAY_2.
				B.MoneyInfo.AddMoney(EMoneyKind::EVENT_PAY_1, QVUnitCount(int64(7)));
			},
			{{"add_expendable", "3001:2,9001:7"}}},
		{"the stat snapshot",
			[](FBattleSyncData& B, FGameData&)
			{
				// Rates are rounded to two decimals, 1.234 to "1.23", and big numbers are written
				// whole. The figures not set here show their defaults, such as the 0.80 and 1.20
				// in stats3.
				FPlayerStatus& S = B.PlayerStatus;
				S.bChange = true;
				S.HP = FBigInteger(1000);
				S.MP = 50;
				S.HPRegen = 1.234;
				S.AttackSpeed = 1.1f;
				S.CriticalChance = 0.25f;
				S.Accuracy = 9;
				S.CombatPower = FBigInteger(777);
				S.SuperCriticalDamage = 2.5;
			},
			{{"stats", "1000,50,1.23,0.00,0,0,1.10"}, {"stats2", "0.25,0.00,0.00,0.00,9,0"}, {"stats3", "0,0,0.80,1.20"},
				{"stats4", "777,0,0,0.00,0.00,0.00,2.50"}}},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		// Each case starts from an emptied batch, but a reset keeps belt, glove and pvp slot. A
		// case that sets one of these would carry over into those behind it.
		Batch().Reset();
		// The buffs live in the record, so the batch's reset does not reach them and the buff case
		// would leak into the next ones.
		Record().ExpendableBuffInfo_.ActiveBuffs.Reset();
		C.Fill(Batch(), Record());
		const TSharedPtr<FJsonObject> Body = SendAndAnswer();
		ASSERT_TRUE(Body);
		const TArray<FString> Got = Names(Body);
		// Stops before Got[0] is read if even the envelope is missing.
		ASSERT_GE(Got.Num(), 3);
		EXPECT_EQ(Got[0].GetStd(), "action");
		EXPECT_EQ(ValueText(Body, "action"), "2000");
		EXPECT_EQ(ValueText(Body, "PlayerID"), "1");
		EXPECT_EQ(ValueText(Body, "SessionID"), "test-session");
		for (const auto& [Key, Expected] : C.Members)
		{
			EXPECT_EQ(ValueText(Body, Key), Expected) << Key;
		}
		// Checks the string members of the whole body, not only those listed, for a separator left
		// over after the last entry.
		for (const FString& Name : Got)
		{
			const TSharedPtr<FJsonValue>& Value = Body->Values.FindChecked(Name);
			if (Value->Type == EJson::String)
			{
				EXPECT_FALSE(Value->AsString().EndsWith(TEXT(","))) << Name.GetStd() << " ends with a comma";
			}
		}
	}
	// Reads the last body sent, so the stat snapshot has to remain the last case of the table.
	const TSharedPtr<FJsonObject> Status = Sent(Held->SentJson.Num() - 1);
	EXPECT_NE(ValueText(Status, "mm"), "<absent>") << "with the player data the bonus figures go with the snapshot";
}

TEST_F(IdleSyncBodyTest, ResetKeepsTheBeltTheGloveAndThePvpSlot)
{
	Batch().EquipBeltItemID = 13002;
	Batch().EquipGloveItemID = 12003;
	Batch().PvpSkillSlot = 2;
	// The weapon is the counterpart: it is reported in the first body and then cleared by the
	// reset.
	Batch().EquipWeaponItemID = 1003;
	TSharedPtr<FJsonObject> First = SendAndAnswer();
	EXPECT_EQ(ValueText(First, "equip_weapon_grade"), "1003");
	// Two rounds, so that the values have to outlast a second reset and not just the first.
	for (int32 Round = 0; Round < 2; ++Round)
	{
		const TSharedPtr<FJsonObject> Later = SendAndAnswer();
		EXPECT_EQ(ValueText(Later, "equip_belt_grade"), "13002");
		EXPECT_EQ(ValueText(Later, "equip_glove_grade"), "12003");
		EXPECT_EQ(ValueText(Later, "pvp_skill_slot"), "2");
		EXPECT_EQ(ValueText(Later, "equip_weapon_grade"), "<absent>") << "the weapon is reported once";
	}
	// The kept slot would be sent again; this marker is what takes the member out.
	Batch().PvpSkillSlot = FBattleSyncData::Unchanged;
	EXPECT_EQ(ValueText(SendAndAnswer(), "pvp_skill_slot"), "<absent>");
}

TEST_F(IdleSyncBodyTest, OnlyOneAtATimeAndNothingBeforeLogin)
{
	Batch().AddKillMonster(101);
	// The send takes the batch with the kill of 101 and is left unanswered, so the idle sync stays
	// open.
	ASSERT_TRUE(Server->send_IdleSync(Recording()));
	EXPECT_FALSE(Server->CanSendIdleSync());
	// This kill falls into the new batch. The refused send that follows must not take it away.
	Batch().AddKillMonster(102);
	EXPECT_FALSE(Server->send_IdleSync(Recording())) << "a second one waits";
	EXPECT_EQ(Held->SentJson.Num(), 1);
	EXPECT_EQ(Batch().KillMonsterInfo.FindRef(102), 1) << "the new kill stays in the batch";
	// Closes the open idle sync, so the refusals below come from the missing login alone.
	ASSERT_TRUE(Held->Answer(TEXT("{\"errors\": 0}")));

	Held->SessionID_.Empty();
	EXPECT_FALSE(Server->send_IdleSync(Recording()));
	// The session is given back before the player id is cleared, so each of the two conditions is
	// tested by itself.
	Held->SessionID_ = TEXT("s");
	Held->UserID_ = 0;
	EXPECT_FALSE(Server->send_IdleSync(Recording()));
	EXPECT_EQ(Held->SentJson.Num(), 1);
	// The kill is still there after three refused sends.
	EXPECT_EQ(Batch().KillMonsterInfo.FindRef(102), 1);
	EXPECT_TRUE(Results.IsEmpty() || Results.Num() == 1) << "a refused send calls nothing";
}

TEST_F(IdleSyncBodyTest, NoReportedChangeIsLost)
{
	// Period one, sent and answered with an error: folded back.
	Batch().AddKillMonster(101);
	Batch().AddKillMonster(101);
	Batch().MoneyInfo.AddMoney(EMoneyKind::GOLD, QVUnitCount(int64(100)));
	// After error 500 the batch returns to the one being gathered, so the next period counts on
	// top of it.
	TSharedPtr<FJsonObject> First = SendAndAnswer(500);
	EXPECT_EQ(ValueText(First, "monster_hunt"), "101:2");
	// Period two, then a success.
	Batch().AddKillMonster(101);
	Batch().AddKillMonster(103);
	Batch().MoneyInfo.AddMoney(EMoneyKind::GOLD, QVUnitCount(int64(50)));
	TSharedPtr<FJsonObject> Second = SendAndAnswer(0);
	// Monster 101 has 2 returned kills plus 1 new one, and 103 has its first. The gold adds up
	// likewise: 100 + 50 = 150.
	EXPECT_EQ(ValueText(Second, "monster_hunt"), "101:3,103:1");
	EXPECT_EQ(ValueText(Second, "add_money"), "150,0,0,0,0");
	// Taken: the next body starts empty.
	EXPECT_EQ(ValueText(SendAndAnswer(0), "monster_hunt"), "");

	// A refresh-required answer drops the batch: the whole record comes back from the server.
	Batch().AddKillMonster(101);
	// Compare with the 500 above: folding this kill back would count it twice once the server's
	// record is loaded.
	SendAndAnswer(1005);
	// Last() needs at least one entry, so the test stops here when nothing was sent.
	ASSERT_FALSE(Held->Sent.IsEmpty());
	EXPECT_EQ(Held->Sent.Last(), EServerAction::RefreshPlayerData);
	// The refresh is left unanswered.
	Held->NetMsgQueue_.Reset();
	// With the waiting refresh out of the queue, the answer reaches this idle sync. The empty text
	// shows that the kill was dropped.
	EXPECT_EQ(ValueText(SendAndAnswer(0), "monster_hunt"), "");
}

TEST_F(IdleSyncBodyTest, TheLastBodyIsMeasured)
{
	Batch().AddKillMonster(101);
	ASSERT_TRUE(Server->send_IdleSync(Recording()));
	// The size is the length of the JSON text that was handed over for sending.
	EXPECT_EQ(Server->LastIdleSyncBytes, Held->SentJson[0].Len());
	// Only top-level names are counted, with the envelope's three included.
	EXPECT_EQ(Server->LastIdleSyncKeys, Names(Sent(0)).Num());
}
