// Dungeon enter, sweep and leave: the request bodies, what each answer changes in the record, the
// result popups and the follow-ups they run, and the opponent record.
#include "ServerModelFixture.h"

#include "Ashenwarden/Table/AdvancementPlayersTable.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"

using namespace AwServerModelTest;

namespace
{
	// Each test sends a request through Server, answers the one in flight with JSON written by
	// hand, and then compares the player record, Log, Results and the last popup with what that
	// answer should have caused. The record lasts for the whole test, so later steps start from
	// what earlier ones left.
	class DungeonTest : public ServerModelTest
	{
	public:
		// The case tables look at these.
		using ServerModelTest::Log;
		using ServerModelTest::MoneyOf;
		using PlayerDataTest::PlayerData;

	protected:
		void SetUp() override
		{
			ServerModelTest::SetUp();
			// This is the story stage that the "SetStage 105 0" checks expect once a result popup
			// has closed. An occupation victory moves it.
			Content().LastPlayStageID = 105;
		}
		// Hands out the live record by reference, so a test can set up a starting state by writing
		// to it directly.
		FContentInfo& Content() { return PlayerData->GetGameData().ContentInfo_; }
		// Answers the request in flight with the JSON text (result 0 unless "errors" says otherwise).
		void AnswerWith(const FString& Json)
		{
			// Clearing here drops whatever the sending logged, so the log checks see what the
			// answer caused and what timers run afterwards add.
			Log.Reset();
			// A failed ASSERT leaves this helper but not the test that called it.
			ASSERT_TRUE(Held->Answer(Json));
		}
		// The request is the same each time: stage 100101, victory 1, damage 5. The type, id and
		// victory of the answer often differ from it, so the checks show that the bookkeeping goes
		// by the answer and not by what was sent.
		void Leave(const FString& Json)
		{
			Server->send_DungeonLeave(100101, 1, FBigInteger(5), Recording());
			AnswerWith(Json);
		}
		// Null without a reward controller or before the first popup. The pointer goes into the
		// Opened array, so fetch it again after each answer rather than keeping it over another
		// opening.
		const UCtrl_ActionReward::FOpening* LastPopup() const { return Reward && !Reward->Opened.IsEmpty() ? &Reward->Opened.Last() : nullptr; }
	};

	// Turns plain literals into the array type that Log and Names are compared with. The
	// comparison is element by element, so a missing, extra or reordered entry fails.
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

TEST_F(DungeonTest, RequestBodies)
{
	// The caller passes just a stage id; the type in the body follows from the kind registered
	// here: raid gives 1, defence 2, gold 3.
	Stages.Kinds.Add(100101, EBattleKind::RaidStage);
	Stages.Kinds.Add(400000, EBattleKind::GoldStage);
	Stages.Kinds.Add(500001, EBattleKind::DefenceStage);
	Server->send_DungeonEnter(100101, 1, 2, 0, Recording());
	TSharedPtr<FJsonObject> Enter = Sent(0);
	EXPECT_EQ(Names(Enter), Strings({"action", "PlayerID", "SessionID", "type", "id", "content_setting"}));
	EXPECT_EQ(Enter->GetIntegerField(TEXT("type")), 1) << "a raid stage";
	// The three numbers after the stage id are joined in the order of the call. They all differ,
	// so a swapped pair would show.
	EXPECT_EQ(Enter->GetStringField(TEXT("content_setting")).GetStd(), "1,2,0");
	ASSERT_TRUE(Held->Answer(TEXT("{\"errors\": 0}")));

	Server->send_DungeonSweep(400000, 3, Recording());
	TSharedPtr<FJsonObject> Sweep = Sent(1);
	EXPECT_EQ(Names(Sweep), Strings({"action", "PlayerID", "SessionID", "type", "id", "count"}));
	EXPECT_EQ(Sweep->GetIntegerField(TEXT("type")), 3) << "the gold stage";
	EXPECT_EQ(Sweep->GetIntegerField(TEXT("count")), 3);
	ASSERT_TRUE(Held->Answer(TEXT("{\"errors\": 0}")));

	// The damage goes out as a string of digits, -1234 becoming "1234", so its size is not bound
	// by a JSON number.
	Server->send_DungeonLeave(500001, 1, FBigInteger(-1234), Recording());
	TSharedPtr<FJsonObject> Leave = Sent(2);
	EXPECT_EQ(Names(Leave), Strings({"action", "PlayerID", "SessionID", "type", "id", "total_damage", "victory"}));
	EXPECT_EQ(Leave->GetStringField(TEXT("total_damage")).GetStd(), "1234") << "no sign";
	EXPECT_EQ(Leave->GetIntegerField(TEXT("type")), 2);
	EXPECT_EQ(Leave->GetIntegerField(TEXT("victory")), 1);
}

TEST_F(DungeonTest, EnterSetsTheStageTheMoneyAndTheOpponent)
{
	// The kind decides what an enter does to the stored opponent: a raid leaves it, pvp replaces
	// it from the answer, and advancement builds it from the tables.
	Stages.Kinds.Add(100101, EBattleKind::RaidStage);
	Stages.Kinds.Add(9001, EBattleKind::Pvp);
	Stages.Kinds.Add(9002, EBattleKind::Advancement);

	// A held amount beyond 32 bits survives.
	Server->send_DungeonEnter(100101, 0, 0, 0, Recording());
	AnswerWith(TEXT(R"({"errors": 0, "id": 100101, "left_money": "6001:3000000000"})"));
	// 3,000,000,000 is above the largest signed 32-bit value, 2,147,483,647, so a narrowing on the
	// way would change it.
	EXPECT_EQ(MoneyOf(EMoneyKind::SAPPHIRE), QVUnitCount(int64(3000000000LL)));
	// The stage is set before the callback, so the caller is told last.
	EXPECT_EQ(Log, Strings({"SetStage 100101 1", "callback 0"}));

	FOpponentPlayer Marked;
	// The name marks the stored record, which tells an opponent left alone from one reset to its
	// defaults.
	Marked.PlayerName = TEXT("earlier");
	PlayerData->ResetOpponentPlayer(Marked);
	Server->send_DungeonEnter(100101, 0, 0, 0, Recording());
	AnswerWith(TEXT(R"({"errors": 0, "id": 100101})"));
	EXPECT_EQ(PlayerData->GetOpponentPlayer().PlayerName.GetStd(), "earlier") << "a raid leaves the opponent";
	// An answer without left_money keeps the amount held rather than clearing it.
	EXPECT_EQ(MoneyOf(EMoneyKind::SAPPHIRE), QVUnitCount(int64(3000000000LL)));

	Server->send_DungeonEnter(9001, 0, 0, 0, Recording());
	AnswerWith(TEXT(R"({"errors": 0, "id": 9001})"));
	EXPECT_EQ(PlayerData->GetOpponentPlayer(), FOpponentPlayer()) << "a pvp answer without an opponent stores the default record";

	// Advancement: the opponent of the next step, its health from the stage.
	Content().AdvancementLevel = 1;
	// The answer carries no opponent, so what is stored has to come from the tables.
	Server->send_DungeonEnter(9002, 0, 0, 0, Recording());
	AnswerWith(TEXT(R"({"errors": 0, "id": 9002})"));
	EXPECT_EQ(Results.Last(), 0);
	FOpponentPlayer Expected;
	// Takes the level already reached: 1 asks for step 2, the row looked up below to check the
	// health.
	ASSERT_TRUE(UServerMgr::BuildAdvancementOpponent(1, Expected));
	EXPECT_EQ(PlayerData->GetOpponentPlayer(), Expected);
	EXPECT_EQ(Expected.SoulIDs.Num(), 4);
	const FAdvancementPlayerRow* Row = UTableManager::_Instance->AdvancementPlayer_GetStep(2);
	ASSERT_TRUE(Row);
	// The health is that of the stage named by the step's row, times 100.
	EXPECT_EQ(Expected.HP, UTableManager::_Instance->StageTable_FindOrAdd(int32(Row->StageID))->HP * 100.0);

	// No step after the last one: the caller still hears, with a failure, and nothing is stored.
	Content().AdvancementLevel = 1000000;
	Server->send_DungeonEnter(9002, 0, 0, 0, Recording());
	AnswerWith(TEXT(R"({"errors": 0, "id": 9002})"));
	// The answer itself reports no error; the failure handed to the caller comes from finding no
	// next step.
	EXPECT_NE(Results.Last(), 0);
	EXPECT_EQ(PlayerData->GetOpponentPlayer(), Expected);

	// A failed answer changes nothing and is handed on.
	Server->send_DungeonEnter(100101, 0, 0, 0, Recording());
	AnswerWith(TEXT(R"({"errors": 500, "id": 100101, "left_money": "6001:1"})"));
	// Comparing the whole log also proves that no stage was set, although the answer names one.
	EXPECT_EQ(Log, Strings({"callback 500"}));
	EXPECT_EQ(MoneyOf(EMoneyKind::SAPPHIRE), QVUnitCount(int64(3000000000LL)));
}

TEST_F(DungeonTest, SweepGrantsCountsAndReturns)
{
	const QVUnitCount Gold = MoneyOf(EMoneyKind::GOLD);
	Server->send_DungeonSweep(100101, 3, Recording());
	// Sapphire (6001) appears both as a reward and as a held amount. Granting 500 and then setting
	// 77 leaves 77; the other order would leave 577. Gold (6002) has no held amount, so its grant
	// stands.
	AnswerWith(TEXT(R"({"errors": 0, "id": 100101, "rewards": "6001:500,6002:12345678901234567890123", "left_money": "6001:77"})"));
	// The 23 digits do not fit a 64-bit integer, so the count is built from a string.
	EXPECT_EQ(MoneyOf(EMoneyKind::GOLD), Gold + QVUnitCount(FString(TEXT("12345678901234567890123"))));
	EXPECT_EQ(MoneyOf(EMoneyKind::SAPPHIRE), QVUnitCount(int64(77))) << "the held amount is set after the grants";
	const UCtrl_ActionReward::FOpening* Popup = LastPopup();
	ASSERT_TRUE(Popup);
	EXPECT_EQ(Popup->Widget.GetStd(), "WL_ContentResult");
	EXPECT_EQ(Popup->Layer, 3);
	EXPECT_EQ(Popup->Kind, ERewardKind::RaidStage);
	ASSERT_EQ(Popup->Items.Num(), 2);
	EXPECT_EQ(Popup->Items[0].ItemID, 6001);
	EXPECT_EQ(Popup->Items[1].Count, QVUnitCount(FString(TEXT("12345678901234567890123"))));
	// The caller hears at once, while the return to the story stage waits for the popup to close.
	EXPECT_EQ(Log, Strings({"callback 0"}));
	// The popup closes by itself one second later and the player is back on the story stage.
	RunTimers(0.5f);
	EXPECT_TRUE(Reward->IsContentResultOpen());
	// Together with the 0.5 before, this makes 1.1 seconds, just past the popup's one second.
	RunTimers(0.6f);
	EXPECT_FALSE(Reward->IsContentResultOpen());
	EXPECT_EQ(Log, Strings({"callback 0", "SetStage 105 0"}));

	// The grade shown is the one held before the sweep; no rewards open an empty popup; the daily
	// assignment counts the sweeps.
	Content().GoldDungeonInfo.ClearGrade = 4;
	// Read before the sweep, since the check below asks for a rise and not for exactly two more.
	const int32 GoldCount = PlayerData->Assignment_GetCount(EAssignmentKind::Daily_Gold_Dungeon);
	Server->send_DungeonSweep(400000, 2, Recording());
	AnswerWith(TEXT(R"({"errors": 0, "id": 400000})"));
	EXPECT_GT(PlayerData->Assignment_GetCount(EAssignmentKind::Daily_Gold_Dungeon), GoldCount) << "up to the assignment's goal";
	ASSERT_TRUE(LastPopup());
	EXPECT_EQ(LastPopup()->Grade, 4);
	EXPECT_TRUE(LastPopup()->Items.IsEmpty());

	// A stage that cannot be swept, or has no row: nothing changes, the caller hears a failure.
	for (const TCHAR* Json : {TEXT(R"({"errors": 0, "id": 101, "left_money": "6001:1"})"), TEXT(R"({"errors": 0, "id": 0, "left_money": "6001:1"})")})
	{
		// The request names 101 both times; it is the id in the answer that makes the difference.
		// Had left_money been applied, sapphire would read 1 instead of 77.
		Server->send_DungeonSweep(101, 1, Recording());
		AnswerWith(Json);
		EXPECT_NE(Results.Last(), 0) << Json;
		EXPECT_EQ(MoneyOf(EMoneyKind::SAPPHIRE), QVUnitCount(int64(77)));
	}
}

TEST_F(DungeonTest, LeaveBookkeepingByContent)
{
	// Before prepares the record and Check looks at it after the answer. Check is handed the test
	// itself because its lambda captures nothing and some cases need the log or the money.
	struct FCase
	{
		const char* Name;
		std::function<void(FContentInfo&)> Before;
		const char* Json;
		std::function<void(DungeonTest&, FContentInfo&)> Check;
	};
	// The cases share one record and run in this order. The lost duel expects the rank 21 that the
	// won duel before it stored, so moving or removing a case can break a later one.
	const FCase Cases[] = {
		{"gold: the best grade and score only rise",
			[](FContentInfo& C)
			{
				C.GoldDungeonInfo.ClearGrade = 7;
				C.GoldDungeonInfo.BestScore = FBigInteger(1000);
			},
			R"({"errors": 0, "type": 3, "victory": 1, "id": 400000, "clear_level": 5, "total_damage": "123456789012345678901234567890"})",
			[](DungeonTest&, FContentInfo& C)
			{
				// The answer's 5 is below the 7 held, so the grade stays, while the score rises
				// from 1000 in the same answer.
				EXPECT_EQ(C.GoldDungeonInfo.ClearGrade, 7);
				EXPECT_EQ(C.GoldDungeonInfo.BestScore, FBigInteger("123456789012345678901234567890"));
			}},
		{"gold without total damage: no best score changes", [](FContentInfo& C) { C.GoldDungeonInfo.BestScore = FBigInteger(1000); },
			R"({"errors": 0, "type": 3, "victory": 1, "id": 400000, "clear_level": 9})",
			[](DungeonTest&, FContentInfo& C)
			{
				// The request did send a damage of 5, yet without total_damage in the answer the
				// score is not touched. The grade still goes from 7 to 9.
				EXPECT_EQ(C.GoldDungeonInfo.BestScore, FBigInteger(1000));
				EXPECT_EQ(C.GoldDungeonInfo.ClearGrade, 9);
			}},
		{"defence: the grade is replaced, not raised", [](FContentInfo& C) { C.DefenceDungeonInfo.ClearGrade = 5; },
			R"({"errors": 0, "type": 2, "victory": 1, "id": 500001, "clear_level": 3, "rewards": "6001:1"})",
			[](DungeonTest& T, FContentInfo& C)
			{
				// Keeping the higher grade, as gold does, would leave 5 here.
				EXPECT_EQ(C.DefenceDungeonInfo.ClearGrade, 3);
				EXPECT_TRUE(T.Log.Contains(TEXT("KillAllMonsters")));
			}},
		{"world boss: best score and grade rise", [](FContentInfo& C) { C.DragonRaidInfo.ClearGrade = 2; },
			R"({"errors": 0, "type": 4, "victory": 1, "id": 200000, "clear_level": 6, "total_damage": "999"})",
			[](DungeonTest&, FContentInfo& C)
			{
				EXPECT_EQ(C.DragonRaidInfo.ClearGrade, 6);
				EXPECT_EQ(C.DragonRaidInfo.BestScore, FBigInteger(999));
			}},
		{"pvp: a won duel's clear level is the practice rank", [](FContentInfo& C) { C.PVPRank2 = 100000000; },
			R"({"errors": 0, "type": 5, "victory": 1, "id": 300000, "clear_level": 21, "rewards": "6001:1"})",
			[](DungeonTest&, FContentInfo& C) { EXPECT_EQ(C.PVPRank2, 21); }},
		{"pvp: a lost duel's answer names no rank, and the rank stays", [](FContentInfo&) {},
			R"({"errors": 0, "type": 5, "victory": 0, "id": 300000, "rewards": "6001:1"})",
			[](DungeonTest&, FContentInfo& C) { EXPECT_EQ(C.PVPRank2, 21); }},
		{"awaken: the grade rises", [](FContentInfo& C) { C.AwakenStageInfo.ClearGrade = 1; },
			R"({"errors": 0, "type": 8, "victory": 1, "id": 800001, "clear_level": 4, "rewards": "6001:1"})",
			[](DungeonTest&, FContentInfo& C) { EXPECT_EQ(C.AwakenStageInfo.ClearGrade, 4); }},
		{"advancement: the level is the clear level", [](FContentInfo& C) { C.AdvancementLevel = 1; },
			R"({"errors": 0, "type": 6, "victory": 1, "id": 105, "clear_level": 2})",
			[](DungeonTest& T, FContentInfo& C)
			{
				EXPECT_EQ(T.PlayerData->Advancement_GetLevel(), 2);
				EXPECT_TRUE(T.Log.Contains(TEXT("battle_power")));
			}},
		{"occupation: the three stages move to the answer's", [](FContentInfo&) {},
			R"({"errors": 0, "type": 7, "victory": 1, "id": 150, "rewards": "6001:1"})",
			[](DungeonTest& T, FContentInfo& C)
			{
				// All three take the answer's id, so from here on the story stage is 150 and no
				// longer 105.
				EXPECT_EQ(C.OccupationStageID, 150);
				EXPECT_EQ(C.LastPlayStageID, 150);
				EXPECT_EQ(C.OpenOfflineStageID, 150);
				EXPECT_TRUE(T.Log.Contains(TEXT("RefreshOfflineStage")));
			}},
		{"type 0: only the money", [](FContentInfo&) {}, R"({"errors": 0, "type": 0, "victory": 1, "id": 1, "left_money": "6001:42"})",
			[](DungeonTest& T, FContentInfo&)
			{
				EXPECT_EQ(T.MoneyOf(EMoneyKind::SAPPHIRE), QVUnitCount(int64(42)));
				// The whole log is compared, so a type 0 answer may set no stage and kill no
				// monsters.
				EXPECT_EQ(T.Log, Strings({"callback 0"}));
			}},
	};
	// Only the occupation victory tells of a new occupation stage, once the record holds it.
	TArray<int32> OccupationChanges;
	// The lambda reads the record at the moment of the call, so it notes 150 only if the stage was
	// stored before the event was raised.
	PlayerData->OnOccupationStageChanged.AddLambda([&] { OccupationChanges.Add(Content().OccupationStageID); });
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		C.Before(Content());
		Leave(FString(C.Json));
		EXPECT_EQ(Results.Last(), 0);
		C.Check(*this, Content());
		// Lets the popup's second run out, so that its follow-up falls in this case and not in the
		// next.
		RunTimers(1.1f);
	}
	// One entry means the event was raised once over all the cases, the defeats and the other
	// contents included.
	EXPECT_EQ(OccupationChanges, TArray<int32>({150}));
	// The lambda holds a reference to a local array, so it must be gone before the test returns.
	PlayerData->OnOccupationStageChanged.Clear();
}

TEST_F(DungeonTest, LeaveResultsAndFollowUps)
{
	// A reward list with a malformed entry grants nothing at all; the result still shows.
	const QVUnitCount Sapphire = MoneyOf(EMoneyKind::SAPPHIRE);
	PlayerData->SetAutoOccupation(false);
	// The middle entry, 6001:5, is well formed and is still not granted, because its neighbours
	// are not.
	Leave(TEXT(R"({"errors": 0, "type": 1, "victory": 1, "id": 100101, "rewards": "x1:3,6001:5,6002"})"));
	EXPECT_EQ(MoneyOf(EMoneyKind::SAPPHIRE), Sapphire);
	ASSERT_TRUE(LastPopup());
	EXPECT_TRUE(LastPopup()->bVictory);
	// A leave opens its result on layer 0, a sweep on layer 3.
	EXPECT_EQ(LastPopup()->Layer, 0);
	EXPECT_TRUE(LastPopup()->Items.IsEmpty());
	RunTimers(1.1f);
	EXPECT_EQ(Log.Last().GetStd(), "SetStage 105 0") << "automatic subjugation is off: back to the story stage";

	// An entry that is no id and count refuses the whole list; an unknown item or a count of 0 is
	// granted (to no effect) and listed like any other entry.
	const struct
	{
		const TCHAR* Rewards;
		int64 Granted;
		// Entries of the same item are merged into one: "6001:5,6001:2," grants 7 and lists 1, and
		// its trailing comma does no harm. With 99999 there are two items, so 2 are listed.
		int32 Listed;
	} Lists[] = {{TEXT("6001:5,6001:-2"), 0, 0}, {TEXT("6001:5,99999:1"), 5, 2}, {TEXT("6001:5,6001:0"), 5, 1}, {TEXT("6001:5,6001:1.5"), 0, 0},
		{TEXT("6001:5,:3"), 0, 0}, {TEXT("6001:5,6001:2:1"), 0, 0}, {TEXT("6001:5,-6001:2"), 0, 0}, {TEXT("6001:5,6001:2,"), 7, 1}};
	for (const auto& List : Lists)
	{
		SCOPED_TRACE(List.Rewards);
		// Read anew each round, because the grants of the earlier lists stay in the record.
		const QVUnitCount Before = MoneyOf(EMoneyKind::SAPPHIRE);
		Leave(FString::Printf(TEXT(R"({"errors": 0, "type": 1, "victory": 1, "id": 100101, "rewards": "%s"})"), List.Rewards));
		EXPECT_EQ(MoneyOf(EMoneyKind::SAPPHIRE), Before + QVUnitCount(List.Granted));
		ASSERT_TRUE(LastPopup());
		EXPECT_EQ(LastPopup()->Items.Num(), List.Listed);
		RunTimers(1.1f);
	}

	// A raid victory without rewards still shows its result and runs its follow-up.
	Leave(TEXT(R"({"errors": 0, "type": 1, "victory": 1, "id": 100101})"));
	ASSERT_TRUE(LastPopup());
	EXPECT_TRUE(LastPopup()->Items.IsEmpty());
	RunTimers(1.1f);
	EXPECT_EQ(Log.Last().GetStd(), "SetStage 105 0");

	// A raid defeat lists nothing gained, even after a reward popup left its items in the collection.
	Reward->Reset(ERewardActionType::All);
	// These 9 go into the popup's collection and not into the player's money, which is why the sum
	// at the end of the test leaves them out.
	Reward->AddItem(6001, QVUnitCount(int64(9)));
	Reward->Result_Popup(ERewardPopup::RewardAcquisition, -1);
	Leave(TEXT(R"({"errors": 0, "type": 1, "victory": 0, "id": 100101})"));
	ASSERT_TRUE(LastPopup());
	EXPECT_FALSE(LastPopup()->bVictory);
	EXPECT_TRUE(LastPopup()->Items.IsEmpty());
	RunTimers(1.1f);

	// Player versus player: the victory flag is not looked at; a lost duel shows the victory-style result.
	Leave(TEXT(R"({"errors": 0, "type": 5, "victory": 0, "id": 9001, "rewards": "6001:1"})"));
	ASSERT_TRUE(LastPopup());
	EXPECT_TRUE(LastPopup()->bVictory);
	EXPECT_EQ(LastPopup()->Kind, ERewardKind::Pvp);
	RunTimers(1.1f);

	// Occupation defeat: automatic occupation goes off before the popup opens.
	PlayerData->SetAutoOccupation(true);
	Leave(TEXT(R"({"errors": 0, "type": 7, "victory": 0, "id": 150})"));
	EXPECT_FALSE(PlayerData->IsAutoOccupation());
	EXPECT_FALSE(LastPopup()->bVictory);
	RunTimers(1.1f);

	// Occupation victory without automatic occupation moves to the answer's stage itself, also when
	// no popup can open (headless).
	WithoutRewardController();
	Leave(TEXT(R"({"errors": 0, "type": 7, "victory": 1, "id": 151, "rewards": "6001:2"})"));
	// No timer is run here: with no popup to wait for, the move to stage 151 happens while the
	// answer is handled, before the callback.
	EXPECT_EQ(Log, Strings({"RefreshOfflineStage", "SetStage 151 1", "callback 0"}));
	// 5, 5 and 7 come from the lists above, 1 from the lost duel and 2 from this victory, 20 in
	// all. The refused lists add nothing.
	EXPECT_EQ(MoneyOf(EMoneyKind::SAPPHIRE), Sapphire + QVUnitCount(int64(5 + 5 + 7 + 1 + 2))) << "the server's grant is applied without a popup";
}

TEST_F(DungeonTest, OpponentRecordFromTheAnswer)
{
	// A null Opponent stands for an answer that lacks the opponent_player field altogether.
	struct FCase
	{
		const char* Name;
		const char* Opponent;
		std::function<void(const FOpponentPlayer&)> Check;
	};
	const FCase Cases[] = {
		{"no opponent: the record stays at its defaults", nullptr,
			[](const FOpponentPlayer& P)
			{
				EXPECT_EQ(P, FOpponentPlayer());
				EXPECT_TRUE(P.SoulIDs.IsEmpty());
			}},
		{"a short stats list stops the reading",
			R"({"player_name": "Rival", "level": 40, "weapon_id": 1003.7, "awaken_level": 3.9, "soul_ids": "11,,12", "stats": "1,2,3,4,5,6", "stats2": "1,1,1,1,1,1"})",
			[](const FOpponentPlayer& P)
			{
				EXPECT_EQ(P.PlayerName.GetStd(), "Rival");
				EXPECT_EQ(P.Level, 40);
				// Fractions are cut off and not rounded: 1003.7 gives 1003, and the awaken level
				// 3.9 gives 3.
				EXPECT_EQ(P.WeaponID, 1003);
				EXPECT_EQ(P.AwakenLevel, 3);
				// The empty entry in "11,,12" is passed over rather than read as 0, and the rest
				// is filled with zeros up to four.
				EXPECT_EQ(P.SoulIDs, (TArray<int32>{11, 12, 0, 0}));
				// stats holds six of its seven numbers, so not even its first is stored, and
				// stats2 is not read although it is complete.
				EXPECT_EQ(P.HP, FBigInteger());
				EXPECT_EQ(P.CriticalChance, 0.0);
			}},
		{"a short stats4 list keeps the penetration and skips the skills",
			R"({"stats": "1000,50,1.5,2.5,300,200,1.25", "stats2": "0.1,1.5,0.2,2.0,90,80", "stats3": "30,20,0.9,1.1", "stats4": "0,1,2,3,4,5", "skills": "5:2:7:0"})",
			[](const FOpponentPlayer& P)
			{
				EXPECT_EQ(P.HP, FBigInteger(1000));
				EXPECT_EQ(P.MP, 50);
				EXPECT_EQ(P.HP_Regen, 1.5);
				// The seventh number of stats. The dodge and the maximum damage below are the last
				// of stats2 and stats3, so each list is shown to be read to its end.
				EXPECT_EQ(P.AttackSpeed, 1.25f);
				EXPECT_EQ(P.Dodge, 80);
				EXPECT_EQ(P.MaxDamage, 1.1);
				EXPECT_EQ(P.PenetrationArmor, 0);
				// The entry "5:2:7:0" is well formed, but stats4 is one number short of seven and
				// the reading ends before the skills.
				EXPECT_TRUE(P.Skills.IsEmpty());
				EXPECT_EQ(P.Level, 0) << "an absent level keeps the previous one";
			}},
		{"skills: four numbers each, a short entry skipped",
			R"({"stats": "1,1,1,1,1,1,1", "stats2": "1,1,1,1,1,1", "stats3": "1,1,1,1", "stats4": "0,1,2,3,4,5,6", "skills": "5:2:7:0,6:1:1,9:0:3:1"})",
			[](const FOpponentPlayer& P)
			{
				EXPECT_EQ(P.SuperCriticalDamage, 6.0);
				// "6:1:1" has three numbers and is dropped alone, unlike a reward list, which one
				// bad entry refuses whole. The entry for 9 therefore moves up to index 1.
				ASSERT_EQ(P.Skills.Num(), 2);
				EXPECT_EQ(P.Skills[0].ID, 5);
				EXPECT_EQ(P.Skills[0].AwakenLevel, 2);
				EXPECT_EQ(P.Skills[0].Level, 7);
				EXPECT_EQ(P.Skills[0].Count, 0);
				// The toggle follows the fourth number: 0 in the first entry, 1 in the second.
				EXPECT_FALSE(P.Skills[0].bToggleOn);
				EXPECT_TRUE(P.Skills[1].bToggleOn);
			}},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		TSharedPtr<FJsonObject> Answer;
		const FString Text = C.Opponent ? FString::Printf(TEXT("{\"opponent_player\": %s}"), C.Opponent) : FString(TEXT("{}"));
		ASSERT_TRUE(FJsonSerializer::DeserializeObject(Text, Answer));
		// A new record for each case, so a field that was not read shows its default and not a
		// value from the case before.
		FOpponentPlayer Player;
		UServerMgr::GetOpponentPlayer(Player, Answer);
		C.Check(Player);
	}
}
