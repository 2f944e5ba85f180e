// The offline server refuses what play could not produce: idle-sync claims beyond the play time at
// the stage's own rates, dungeon leaves without their enter, and requests that would change nothing.
// Each refused request leaves the record and the database as they were.
#include <gtest/gtest.h>

#include <string>

#include "Support/OfflineServerFixture.h"
#include "Support/SourceTree.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Ashenwarden/Table/AdvancementsInfoTable.h"
#include "Ashenwarden/Table/ArtifactsInfoTable.h"
#include "Ashenwarden/Table/AwakenInfosTable.h"
#include "Ashenwarden/Table/GoldStageInfosTable.h"
#include "Ashenwarden/Table/SummonTables.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/Table/UpgradeCostTable.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/Subsystem.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonSerializer.h"

namespace
{
	const FDateTime StartTime(2027, 1, 4, 10, 0, 0);
	constexpr int32 GoldStage = 400000;

	class OfflineRequestChecksTest : public TSuiteGameTables<>
	{
	protected:
		void SetUp() override
		{
			if (!Tables)
			{
				GTEST_SKIP() << "no game content";
			}
			Server = MakeServer(false);
			ASSERT_NO_FATAL_FAILURE(SignUp());
		}

		TUniquePtr<FOfflineServer> MakeServer(bool bDeveloper)
		{
			FOfflineServerOptions Options;
			Options.Store = Store;
			Options.StartTime = StartTime;
			Options.Seed = 7;
			Options.bAllowDeveloperActions = bDeveloper;
			return MakeUnique<FOfflineServer>(Options);
		}

		FOfflineServerResult Send(const FString& Json) { return Server->Handle(Json); }
		static TSharedPtr<FJsonObject> Parse(const FString& Text)
		{
			TSharedPtr<FJsonObject> Json;
			return FJsonSerializer::DeserializeObject(Text, Json) ? Json : nullptr;
		}
		void SignUp()
		{
			ASSERT_EQ(Send(TEXT("{\"action\": 1010, \"UserKey\": \"player_1\"}")).Code, EOfflineResult::NoNickName);
			ASSERT_EQ(Send(TEXT("{\"action\": 1000, \"UserKey\": \"player_1\", \"NickName\": \"Rowan\"}")).Code, 0);
			ASSERT_EQ(Send(TEXT("{\"action\": 1010, \"UserKey\": \"player_1\"}")).Code, 0);
			Server->MutableRecord().ContentInfo_.LastPlayStageID = 101;
		}
		// An idle sync with the given fields (and no money unless they bring it).
		static FString Sync(const char* Fields)
		{
			const FString Extra(Fields);
			const FString Money = Extra.Contains(TEXT("add_money")) ? FString() : FString(TEXT("\"add_money\": \"0,0,0,0,0\", "));
			return FString::Printf(TEXT("{\"action\": 2000, %s%s}"), *Money, *Extra);
		}
		// A batch as 180 seconds of play at stage 101 make it, with the clock moved as play moves it.
		FOfflineServerResult PlayedSync()
		{
			Server->Tick(180.0f);
			return Send(Sync("\"step_seconds\": 180, \"monster_hunt\": \"101:120,102:60\", \"stage_id\": \"102\", "
							 "\"open_offline_stage_id\": \"102\", \"add_exp\": \"2100\", \"add_money\": \"11880,90,0,40,9\", "
							 "\"add_expendable\": \"3001:2\""));
		}
		// Refused with the code, and nothing changed: not the record, not the database.
		void ExpectRefusedUnchanged(const FString& Request, int32 Code)
		{
			const FGameData Before = Server->GetRecord();
			const FString Stored = Store->GetText(OfflineDatabase::SlotForUserKey(TEXT("player_1")));
			const FOfflineServerResult Result = Send(Request);
			EXPECT_EQ(Result.Code, Code) << *Request;
			EXPECT_EQ(Result.Answer, TEXT("{}")) << *Request;
			EXPECT_TRUE(Server->GetRecord() == Before) << *Request;
			EXPECT_EQ(Store->GetText(OfflineDatabase::SlotForUserKey(TEXT("player_1"))), Stored) << *Request;
		}

		TSharedPtr<FOfflineMemoryStore> Store = MakeShared<FOfflineMemoryStore>();
		TUniquePtr<FOfflineServer> Server;
	};
}

TEST_F(OfflineRequestChecksTest, IdleSyncTakesWhatPlayProducesAndRefusesTheRestWhole)
{
	const FOfflineServerResult First = PlayedSync();
	ASSERT_EQ(First.Code, 0) << *First.Answer;
	EXPECT_EQ(Server->GetRecord().ContentInfo_.LastPlayStageID, 102);

	struct FCase
	{
		const char* Why;
		const char* Fields;
	};
	const FCase Cases[] = {
		{"premium currency as an expendable", "\"step_seconds\": 60, \"add_expendable\": \"6001:1000000\""},
		{"gold no kill pays", "\"step_seconds\": 60, \"add_money\": \"100000000000000000000000000000000000000000000000000000000000,0,0,0,0\""},
		{"levels the experience does not pay", "\"step_seconds\": 60, \"add_exp\": \"10\", \"add_level\": \"8000,5\""},
		{"a stage without a row", "\"step_seconds\": 60, \"stage_id\": \"999999\""},
		{"a stage far beyond the one reached", "\"step_seconds\": 60, \"stage_id\": \"850\""},
		{"an offline stage not reached", "\"step_seconds\": 60, \"open_offline_stage_id\": \"850\""},
		{"more kills than the time allows", "\"step_seconds\": 60, \"monster_hunt\": \"101:2000000000\""},
		{"a monster without a row", "\"step_seconds\": 60, \"monster_hunt\": \"987654:1\""},
		{"a weapon without a row", "\"step_seconds\": 60, \"add_weapon\": \"987654:1\""},
		{"an item of another kind in a list", "\"step_seconds\": 60, \"add_weapon\": \"3001:1\""},
		{"experience no kill pays", "\"step_seconds\": 60, \"add_exp\": \"99999999999999999999\""},
		{"a money kind no stage drops", "\"step_seconds\": 60, \"add_money\": \"0,0,5,0,0\""},
		{"a treasure, which no stage drops", "\"step_seconds\": 60, \"add_treasure\": \"1:1\""},
		{"play time the clock did not pass", "\"step_seconds\": 86400"},
		{"a developer batch with developer requests off, beyond play", "\"step_seconds\": 60, \"developer\": 1, \"monster_hunt\": \"101:50000\""},
	};
	Server->Tick(60.0f);
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Why);
		ExpectRefusedUnchanged(Sync(Case.Fields), EOfflineResult::IdleSyncRefused);
	}
	// Play goes on as before.
	EXPECT_EQ(PlayedSync().Code, 0);
}

// The play time of an account's batches is a budget of the server clock: their seconds laid end to
// end may run ahead of the clock by the margin, however often they come, across logins and a server
// started again over the same database; play at the clock's pace never meets it.
TEST_F(OfflineRequestChecksTest, IdleSyncPlayTimeIsABudgetOfTheServerClockAcrossBatchesAndLogins)
{
	constexpr int64 Margin = FOfflineServer::IdleSyncPlayMarginSeconds;
	const FString Batch = Sync("\"step_seconds\": 300");
	auto Accepted = [this, &Batch](int32 Tries)
	{
		int32 Taken = 0;
		for (int32 I = 0; I < Tries; ++I)
		{
			Taken += Send(Batch).Code == 0 ? 1 : 0;
		}
		return Taken;
	};
	// Two hundred batches of 300 s at once: the margin's worth is taken.
	EXPECT_EQ(Accepted(200), Margin / 300);
	ExpectRefusedUnchanged(Batch, EOfflineResult::IdleSyncRefused);
	// A new login, and a server started again over the database, bring no new budget.
	ASSERT_EQ(Send(TEXT("{\"action\": 1010, \"UserKey\": \"player_1\"}")).Code, 0);
	EXPECT_EQ(Accepted(10), 0);
	Server = MakeServer(false);
	ASSERT_EQ(Send(TEXT("{\"action\": 1010, \"UserKey\": \"player_1\"}")).Code, 0);
	EXPECT_EQ(Accepted(10), 0);
	// The clock gives it back as it passes.
	Server->Tick(600.0f);
	EXPECT_EQ(Accepted(10), 2);
	// A batch a minute of a minute's play, for two hours: always taken.
	for (int32 Minute = 0; Minute < 120; ++Minute)
	{
		Server->Tick(60.0f);
		ASSERT_EQ(Send(Sync("\"step_seconds\": 60")).Code, 0) << Minute;
	}
}

TEST_F(OfflineRequestChecksTest, IdleSyncOfADeveloperBatchOnlyBehindTheSwitchAndStillOnRows)
{
	Server.reset();
	Server = MakeServer(true);
	ASSERT_EQ(Send(TEXT("{\"action\": 1010, \"UserKey\": \"player_1\"}")).Code, 0);
	Server->MutableRecord().ContentInfo_.LastPlayStageID = 101;
	// Ten thousand kills in a second (the developer kill command): taken.
	EXPECT_EQ(Send(Sync("\"step_seconds\": 1, \"developer\": 1, \"monster_hunt\": \"101:10000\", \"add_money\": \"330000,0,0,0,0\", "
						  "\"add_expendable\": \"3001:5\"")).Code, 0);
	// Ids must still name rows.
	ExpectRefusedUnchanged(Sync("\"step_seconds\": 1, \"developer\": 1, \"add_weapon\": \"987654:1\""), EOfflineResult::IdleSyncRefused);
	ExpectRefusedUnchanged(Sync("\"step_seconds\": 1, \"developer\": 1, \"stage_id\": \"999999\""), EOfflineResult::IdleSyncRefused);
	// The developer commands' levels (the experience of each next level) and their pets, artifacts
	// and runes, which no drop list carries.
	const int64 Level = Server->GetRecord().PlayerInfo_.Money.Level;
	FBigInteger Exp;
	for (int64 I = 0; I < 49; ++I)
	{
		Exp += UQVPlayerDataManager::GetMaxExpOfLevel(Level + I);
	}
	const FString Grant = FString::Printf(TEXT("{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"step_seconds\": 1, \"developer\": 1, "
											   "\"add_exp\": \"%s\", \"developer_items\": \"401:1,45001:3,40001:1\"}"),
		*Exp.ToString());
	ASSERT_EQ(Send(Grant).Code, 0);
	const FGameData& Record = Server->GetRecord();
	EXPECT_EQ(Record.PlayerInfo_.Money.Level, Level + 49);
	EXPECT_TRUE(Record.Pet_Has(401));
	ASSERT_TRUE(Record.ArtifactInfos_.Contains(45001));
	EXPECT_EQ(Record.ArtifactInfos_[45001].Count, 3);
	EXPECT_TRUE(Record.RuneInfos_.Contains(40001));
	for (const char* Items : {"\"developer_items\": \"987654:1\"", "\"developer_items\": \"45002:0\"", "\"developer_items\": \"45002\""})
	{
		SCOPED_TRACE(Items);
		ExpectRefusedUnchanged(Sync((std::string("\"step_seconds\": 1, \"developer\": 1, ") + Items).c_str()), EOfflineResult::IdleSyncRefused);
	}
	// Outside a developer batch they are refused whole, even behind the switch.
	ExpectRefusedUnchanged(Sync("\"step_seconds\": 1, \"developer_items\": \"45002:1\""), EOfflineResult::IdleSyncRefused);
}

TEST_F(OfflineRequestChecksTest, DeveloperGrantsAreRefusedWholeWithDeveloperRequestsOff)
{
	Server->Tick(60.0f);
	for (const char* Fields : {"\"step_seconds\": 1, \"developer\": 1, \"developer_items\": \"45001:1\"",
			 "\"step_seconds\": 1, \"developer\": 1, \"add_exp\": \"100000000\""})
	{
		SCOPED_TRACE(Fields);
		ExpectRefusedUnchanged(Sync(Fields), EOfflineResult::IdleSyncRefused);
	}
}

TEST_F(OfflineRequestChecksTest, DungeonLeaveNeedsItsEnterOnceAndDamageWithinTheStage)
{
	FMoneyInfo& Money = Server->MutableRecord().PlayerInfo_.Money;
	Money.SetMoney(EMoneyKind::TICKET_GOLD_DUNGEON, QVUnitCount(int64(5)));
	Money.SetMoney(EMoneyKind::TICKET_PVP, QVUnitCount(int64(5)));
	const FString Damage80(TEXT("12345678901234567890123456789012345678901234567890123456789012345678901234567890"));
	struct FCase
	{
		const char* Why;
		FString Request;
	};
	const FCase Cases[] = {
		{"a gold leave without an enter",
			FString::Printf(TEXT("{\"action\": 2710, \"type\": 3, \"id\": %d, \"victory\": 1, \"total_damage\": \"%s\"}"), GoldStage, *Damage80)},
		{"a PvP victory without an enter", TEXT("{\"action\": 2710, \"type\": 5, \"id\": 300000, \"victory\": 1}")},
		{"an advancement victory without an enter", TEXT("{\"action\": 2710, \"type\": 6, \"id\": 600000, \"victory\": 1}")},
		{"an occupation victory without an enter", TEXT("{\"action\": 2710, \"type\": 7, \"id\": 850, \"victory\": 1}")},
		{"an awaken leave without an enter", TEXT("{\"action\": 2710, \"type\": 8, \"id\": 800001, \"victory\": 1}")},
		{"an enter of a stage of another content", TEXT("{\"action\": 2700, \"type\": 7, \"id\": 850}")},
		{"an enter of a stage without a row", TEXT("{\"action\": 2700, \"type\": 3, \"id\": 1}")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Why);
		ExpectRefusedUnchanged(Case.Request, EOfflineResult::Refused);
	}

	// Entered once: an 80-digit damage is beyond the stage; a damage within it is paid once.
	ASSERT_EQ(Send(FString::Printf(TEXT("{\"action\": 2700, \"type\": 3, \"id\": %d, \"content_setting\": \"0,0,0\"}"), GoldStage)).Code, 0);
	ExpectRefusedUnchanged(FString::Printf(TEXT("{\"action\": 2710, \"type\": 3, \"id\": %d, \"victory\": 1, \"total_damage\": \"%s\"}"),
							   GoldStage, *Damage80),
		EOfflineResult::Refused);
	const FString Leave = FString::Printf(TEXT("{\"action\": 2710, \"type\": 3, \"id\": %d, \"victory\": 1, \"total_damage\": \"1000\"}"), GoldStage);
	// A leave of another stage than the one entered.
	ExpectRefusedUnchanged(FString(TEXT("{\"action\": 2710, \"type\": 3, \"id\": 401, \"victory\": 1, \"total_damage\": \"1000\"}")),
		EOfflineResult::Refused);
	const FBigInteger GoldBefore = Server->GetRecord().PlayerInfo_.Money.GetMoney(EMoneyKind::GOLD).ToBigInteger();
	const FOfflineServerResult Paid = Send(Leave);
	ASSERT_EQ(Paid.Code, 0) << *Paid.Answer;
	EXPECT_TRUE(Server->GetRecord().PlayerInfo_.Money.GetMoney(EMoneyKind::GOLD).ToBigInteger() >= GoldBefore);
	ExpectRefusedUnchanged(Leave, EOfflineResult::Refused);

	// A story stage's leave (the end of a story run) has no enter and grants nothing.
	const FOfflineServerResult Story = Send(TEXT("{\"action\": 2710, \"type\": 0, \"id\": 101, \"victory\": 0}"));
	EXPECT_EQ(Story.Code, 0) << *Story.Answer;
}

TEST_F(OfflineRequestChecksTest, AFieldOfAKindTheGameNeverSendsIsRefusedInEveryRequestAsTheIdleSyncDoes)
{
	Server->MutableRecord().PlayerInfo_.Money.SetMoney(EMoneyKind::TICKET_GOLD_DUNGEON, QVUnitCount(int64(5)));
	ASSERT_EQ(Send(FString::Printf(TEXT("{\"action\": 2700, \"type\": 3, \"id\": %d}"), GoldStage)).Code, 0);
	// Each was read as absent: a leave's object damage was paid as a claim of 0, a name of true
	// made an account called "true".
	const struct
	{
		const char* Why;
		FString Request;
	} Cases[] = {
		{"a leave's victory as an object", FString::Printf(TEXT("{\"action\": 2710, \"type\": 3, \"id\": %d, \"victory\": {}, \"total_damage\": \"5\"}"), GoldStage)},
		{"a leave's victory as true", FString::Printf(TEXT("{\"action\": 2710, \"type\": 3, \"id\": %d, \"victory\": true, \"total_damage\": \"5\"}"), GoldStage)},
		{"a leave's total_damage as an object", FString::Printf(TEXT("{\"action\": 2710, \"type\": 3, \"id\": %d, \"victory\": 1, \"total_damage\": {}}"), GoldStage)},
		{"a leave's total_damage as a number", FString::Printf(TEXT("{\"action\": 2710, \"type\": 3, \"id\": %d, \"victory\": 1, \"total_damage\": 5}"), GoldStage)},
		{"an enter's content_setting as a list", FString::Printf(TEXT("{\"action\": 2700, \"type\": 3, \"id\": %d, \"content_setting\": [0, 0, 0]}"), GoldStage)},
		{"an enter's content_setting as a number", FString::Printf(TEXT("{\"action\": 2700, \"type\": 3, \"id\": %d, \"content_setting\": 0}"), GoldStage)},
		{"the ad bonus B as an object", TEXT("{\"action\": 3100, \"B\": {}}")},
		{"the ad bonus B as null", TEXT("{\"action\": 3100, \"B\": null}")},
		{"an account's NickName as true", TEXT("{\"action\": 1000, \"UserKey\": \"player_2\", \"NickName\": true}")},
		{"an account's UserKey as a number", TEXT("{\"action\": 1000, \"UserKey\": 2, \"NickName\": \"Ash\"}")},
		{"a login's UserKey as true", TEXT("{\"action\": 1010, \"UserKey\": true}")},
		{"a login's UserKey as a number", TEXT("{\"action\": 1010, \"UserKey\": 7}")},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Why);
		ExpectRefusedUnchanged(Case.Request, EOfflineResult::Refused);
	}
	// As the game writes them, they are taken.
	EXPECT_EQ(Send(FString::Printf(TEXT("{\"action\": 2710, \"type\": 3, \"id\": %d, \"victory\": 1, \"total_damage\": \"5\"}"), GoldStage)).Code, 0);
	EXPECT_EQ(Send(FString::Printf(TEXT("{\"action\": 2700, \"type\": 3, \"id\": %d, \"content_setting\": \"0,0,0\"}"), GoldStage)).Code, 0);
	EXPECT_EQ(Send(TEXT("{\"action\": 3100, \"B\": 0}")).Code, 0);
}

TEST_F(OfflineRequestChecksTest, RequestsThatWouldChangeNothingAreRefusedAndAMailReceiptSkipsWhatIsNotInTheBox)
{
	const int32 Artifact = Tables->ArtifactInfo_All().IsEmpty() ? 1 : Tables->ArtifactInfo_All().begin()->Value.ID;
	struct FCase
	{
		const char* Why;
		FString Request;
	};
	const FCase Cases[] = {
		{"an action no one knows", TEXT("{\"action\": 2999}")},
		{"an artifact the player does not own", FString::Printf(TEXT("{\"action\": 2100, \"id\": %d}"), Artifact)},
		{"a summon bonus step that does not exist", TEXT("{\"action\": 2310, \"kind\": 1, \"index\": 9}")},
		{"a summon bonus of a family without steps", TEXT("{\"action\": 2310, \"kind\": 0, \"index\": 0}")},
		{"a summon bonus with nothing earned", TEXT("{\"action\": 2310, \"kind\": 1, \"index\": 0}")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Why);
		ExpectRefusedUnchanged(Case.Request, EOfflineResult::Refused);
	}
	// A coupon that does not exist, and a thousand stat levels in one batch (beyond what the gold
	// held pays): refused with their codes.
	ExpectRefusedUnchanged(TEXT("{\"action\": 1040, \"Code\": \"NOSUCHCODE\"}"), EOfflineResult::CouponInvalid);
	Server->Tick(60.0f);
	ExpectRefusedUnchanged(Sync("\"step_seconds\": 60, \"levelup_stat\": \"1:1000\""), EOfflineResult::IdleSyncRefused);
	// A request of the protocol the offline server does not serve is still answered empty.
	EXPECT_EQ(Send(TEXT("{\"action\": 20000}")).Code, 0);
	// A receipt naming no mail of the box receives nothing and answers so: empty lists, code 0.
	for (const TCHAR* Request : {TEXT("{\"action\": 4010, \"mail_id\": \"424242\"}"), TEXT("{\"action\": 4010, \"mail_id\": \"\"}")})
	{
		SCOPED_TRACE(Request);
		const FGameData Before = Server->GetRecord();
		const FOfflineServerResult Nothing = Send(Request);
		EXPECT_EQ(Nothing.Code, 0);
		const TSharedPtr<FJsonObject> Answer = Parse(Nothing.Answer);
		ASSERT_TRUE(Answer);
		EXPECT_EQ(Answer->GetStringField(TEXT("mail_id")), FString());
		EXPECT_EQ(Answer->GetStringField(TEXT("reward")), FString());
		EXPECT_TRUE(Server->GetRecord() == Before);
	}
	// A mail that exists is received, beside one that does not and a part that is no id.
	FMailInfo Mail;
	Mail.MailTitle_ = TEXT("Gift");
	Mail.send_Date_ = StartTime;
	Mail.Item_List_.Add(FItemCount(3001, QVUnitCount(int64(1))));
	const int64 Id = Server->AddMail(Mail);
	const FOfflineServerResult Taken = Send(FString::Printf(TEXT("{\"action\": 4010, \"mail_id\": \"424242,x7,%lld\"}"), static_cast<long long>(Id)));
	EXPECT_EQ(Taken.Code, 0);
	const TSharedPtr<FJsonObject> TakenAnswer = Parse(Taken.Answer);
	ASSERT_TRUE(TakenAnswer);
	EXPECT_EQ(TakenAnswer->GetStringField(TEXT("mail_id")), FString::Printf(TEXT("%lld"), static_cast<long long>(Id)));
	EXPECT_TRUE(Server->GetRecord().MailInfos_.IsEmpty());
}

TEST_F(OfflineRequestChecksTest, TreasureMergeTurnsFourOfAGradeIntoTheNextAndRefusesImpossibleGroupsWhole)
{
	UQVPlayerDataManager* Manager = Server->GetPlayerDataManager();
	ASSERT_NE(Manager, nullptr);
	if (!Tables->TreasureInfo_Find(50101) || !Tables->TreasureInfo_Find(50102) || !Tables->TreasureInfo_Find(50105))
	{
		GTEST_SKIP() << "no treasure rows";
	}
	// Five grade-1 rings (one of them worn), two grade-1 necklaces, four top-grade rings.
	Manager->Treasure_SetCount(50101, 5);
	ASSERT_TRUE(Manager->Treasure_SetEquipItemIDs(50101, EEquipType::TreasureRing));
	Manager->Treasure_SetCount(50201, 2);
	Manager->Treasure_SetCount(50105, 4);
	Manager->Treasure_SetCount(50102, 1);

	auto Merge = [](const char* Groups) { return FString::Printf(TEXT("{\"action\": 2120, \"treasures\": \"%s\"}"), Groups); };
	struct FCase
	{
		const char* Why;
		FString Request;
	};
	const FCase Cases[] = {
		{"no groups", TEXT("{\"action\": 2120}")},
		{"an empty list", Merge("")},
		{"three copies", Merge("1:50101:50101:50101")},
		{"five copies", Merge("1:50101:50101:50101:50101:50101")},
		{"a text in place of an id", Merge("1:50101:50101:ring:50101")},
		{"a number with a tail", Merge("1:50101:50101:50101:50101x")},
		{"an id out of range", Merge("1:50101:50101:50101:99999999999")},
		{"an id that is no treasure", Merge("1:50101:50101:50101:3001")},
		{"a copy of another grade", Merge("1:50101:50101:50101:50102")},
		{"a grade the copies do not have", Merge("2:50101:50101:50101:50101")},
		{"the top grade", Merge("5:50105:50105:50105:50105")},
		{"the worn copy", Merge("1:50101:50101:50101:50101,1:50201:50201:50101:50101")},
		{"copies not held", Merge("1:50201:50201:50201:50201")},
		{"a good group beside a bad one", Merge("1:50101:50101:50101:50101,1:50101")},
		{"an empty group after a good one", Merge("1:50101:50101:50101:50101,")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Why);
		ExpectRefusedUnchanged(Case.Request, EOfflineResult::Refused);
	}

	// Four of the five rings go (the worn one stays); after that no ring is free for another group.
	const FOfflineServerResult Rings = Send(Merge("1:50101:50101:50101:50101"));
	ASSERT_EQ(Rings.Code, 0) << *Rings.Answer;
	EXPECT_NE(Rings.Answer.Find(TEXT("\"treasures\": \"50102:1\"")), INDEX_NONE) << *Rings.Answer;
	EXPECT_EQ(Manager->Treasure_GetCount(50101), 1) << "the worn ring stays";
	EXPECT_EQ(Manager->Treasure_GetCount(50102), 2);
	ExpectRefusedUnchanged(Merge("1:50201:50201:50101:50101"), EOfflineResult::Refused);

	// A group mixing kinds yields the kind of its first copy; two groups to one id are one entry.
	Manager->Treasure_SetCount(50101, 11);
	Manager->Treasure_SetCount(50201, 2);
	const FOfflineServerResult Mixed = Send(Merge("1:50201:50101:50201:50101,1:50101:50101:50101:50101,1:50101:50101:50101:50101"));
	ASSERT_EQ(Mixed.Code, 0) << *Mixed.Answer;
	EXPECT_NE(Mixed.Answer.Find(TEXT("\"treasures\": \"50202:1,50102:2\"")), INDEX_NONE) << *Mixed.Answer;
	EXPECT_EQ(Manager->Treasure_GetCount(50101), 1) << "ten taken, the worn copy left";
	EXPECT_EQ(Manager->Treasure_GetCount(50201), 0);
	EXPECT_EQ(Manager->Treasure_GetCount(50202), 1);
	EXPECT_EQ(Manager->Treasure_GetCount(50102), 4);
}

// An artifact at its top level sells every copy for 500 sapphires each ("count" names the
// sapphires) and keeps its level; an artifact below its top level, without copies, not owned or
// unknown, or a request without an id, is refused and changes nothing, and so is a second sale.
TEST_F(OfflineRequestChecksTest, ArtifactCopiesSellOnlyAtTheTopLevel)
{
	UQVPlayerDataManager* Manager = Server->GetPlayerDataManager();
	ASSERT_NE(Manager, nullptr);
	const int32 Capped = 45001;
	const int32 Below = 45002;
	const int32 Empty = 45003;
	if (!Tables->ArtifactInfo_Find(Capped) || !Tables->ArtifactInfo_Find(Empty))
	{
		GTEST_SKIP() << "no artifact rows";
	}
	Manager->Artifact_SetLevel(Capped, 3, UQVPlayerDataManager::Artifact_GetMaxLevel(Capped));
	Manager->Artifact_SetLevel(Below, 4, 1);
	Manager->Artifact_SetLevel(Empty, 0, UQVPlayerDataManager::Artifact_GetMaxLevel(Empty));
	ASSERT_EQ(Manager->Artifact_GetCount(Capped), 3);
	ASSERT_TRUE(Manager->Artifact_IsMaxLevel(Capped));
	const struct
	{
		const char* Why;
		FString Request;
	} Refused[] = {
		{"below its top level", FString::Printf(TEXT("{\"action\": 2140, \"id\": %d}"), Below)},
		{"no copy at its top level", FString::Printf(TEXT("{\"action\": 2140, \"id\": %d}"), Empty)},
		{"never owned", TEXT("{\"action\": 2140, \"id\": 45008}")},
		{"unknown id", TEXT("{\"action\": 2140, \"id\": 987654}")},
		{"a negative id", TEXT("{\"action\": 2140, \"id\": -45001}")},
		{"an id as text", TEXT("{\"action\": 2140, \"id\": \"45001x\"}")},
		{"no id", TEXT("{\"action\": 2140}")},
	};
	for (const auto& Case : Refused)
	{
		SCOPED_TRACE(Case.Why);
		ExpectRefusedUnchanged(Case.Request, EOfflineResult::Refused);
	}

	const int64 Before = Manager->Money_GetSaturated(EMoneyKind::SAPPHIRE);
	const int32 Level = Manager->Artifact_GetLevel(Capped);
	const FOfflineServerResult Sold = Send(FString::Printf(TEXT("{\"action\": 2140, \"id\": %d}"), Capped));
	ASSERT_EQ(Sold.Code, 0) << *Sold.Answer;
	TSharedPtr<FJsonObject> Answer;
	ASSERT_TRUE(FJsonSerializer::DeserializeObject(Sold.Answer, Answer) && Answer);
	// 500 sapphires a copy.
	EXPECT_EQ(Answer->GetStringField(TEXT("count")), FString(TEXT("1500")));
	EXPECT_EQ(Manager->Money_GetSaturated(EMoneyKind::SAPPHIRE) - Before, 1500);
	EXPECT_EQ(Manager->Artifact_GetCount(Capped), 0);
	EXPECT_EQ(Manager->Artifact_GetLevel(Capped), Level);
	ExpectRefusedUnchanged(FString::Printf(TEXT("{\"action\": 2140, \"id\": %d}"), Capped), EOfflineResult::Refused);

	// A copy sells for less than any artifact summon costs a copy: summoning to sell never pays.
	for (const ESummonKind Offer : {ESummonKind::ARTIFACT_5, ESummonKind::ARTIFACT_30, ESummonKind::ARTIFACT_90})
	{
		const FSummonInfoRow* Row = Tables->Summon_Find(Offer);
		ASSERT_NE(Row, nullptr);
		ASSERT_EQ(Row->MoneyKind, EMoneyKind::SAPPHIRE);
		EXPECT_LT(FOfflineServer::ArtifactCopyPrice * Row->Count, int64(Row->Price)) << Row->Count << " copies for " << Row->Price;
	}
}

// The hero's awaken steps in an idle sync: the levels gained must be rows of the awaken table and
// each paid at least its step's price in awaken stones the server holds (failed tries pay without
// a level); anything else refuses the whole batch. The login answer then carries the level.
TEST_F(OfflineRequestChecksTest, TheHerosAwakenStepsArePaidWithHeldStonesAndKept)
{
	UQVPlayerDataManager* Manager = Server->GetPlayerDataManager();
	ASSERT_NE(Manager, nullptr);
	const int32 Stone = Tables->MoneyTable_GetItemID(EMoneyKind::AWAKEN_STONE);
	const int32 From = Manager->Awaken_GetLevel();
	const FAwakenInfoRow* Next = Tables->AwakenInfo_Find(From + 1);
	if (Stone <= 0 || !Next || Next->NeedCount < 2)
	{
		GTEST_SKIP() << "no awaken rows";
	}
	const int64 Price = Next->NeedCount;
	Server->MutableRecord().PlayerInfo_.Money.SetMoney(EMoneyKind::AWAKEN_STONE, QVUnitCount(Price * 3));
	const auto Steps = [](int32 Levels, const FString& Spend) {
		return FString::Printf(TEXT("{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"step_seconds\": 1, \"levelup_player_awaken\": %d, ")
							   TEXT("\"levelup_player_awaken_spend\": \"%s\"}"),
			Levels, *Spend);
	};
	const struct
	{
		const char* Why;
		FString Request;
	} Refused[] = {
		{"a level paid less than its step", Steps(1, FString::Printf(TEXT("%d:%lld,"), Stone, static_cast<long long>(Price - 1)))},
		{"another item spent", Steps(1, FString::Printf(TEXT("6001:%lld,"), static_cast<long long>(Price)))},
		{"more stones than held", Steps(1, FString::Printf(TEXT("%d:%lld,"), Stone, static_cast<long long>(Price * 4)))},
		{"levels beyond the table", Steps(100000, FString::Printf(TEXT("%d:%lld,"), Stone, static_cast<long long>(Price)))},
		{"a negative level count", Steps(-1, FString::Printf(TEXT("%d:%lld,"), Stone, static_cast<long long>(Price)))},
		{"a spend without its count", Steps(1, FString::Printf(TEXT("%d,"), Stone))},
	};
	Server->Tick(60.0f);
	for (const auto& Case : Refused)
	{
		SCOPED_TRACE(Case.Why);
		ExpectRefusedUnchanged(Case.Request, EOfflineResult::IdleSyncRefused);
	}

	// A failed try and a successful one: both paid, one level.
	const FOfflineServerResult Taken = Send(Steps(1, FString::Printf(TEXT("%d:%lld,"), Stone, static_cast<long long>(Price * 2))));
	ASSERT_EQ(Taken.Code, 0) << *Taken.Answer;
	EXPECT_EQ(Manager->Awaken_GetLevel(), From + 1);
	EXPECT_EQ(Manager->Money_GetSaturated(EMoneyKind::AWAKEN_STONE), Price);

	const FOfflineServerResult Login = Send(TEXT("{\"action\": 1010, \"UserKey\": \"player_1\"}"));
	ASSERT_EQ(Login.Code, 0);
	TSharedPtr<FJsonObject> Answer;
	ASSERT_TRUE(FJsonSerializer::DeserializeObject(Login.Answer, Answer) && Answer);
	FString Level;
	const TSharedPtr<FJsonObject>* Info = nullptr;
	ASSERT_TRUE(Answer->TryGetObjectField(TEXT("player_info"), Info) && Info);
	(*Info)->TryGetStringField(TEXT("level"), Level);
	EXPECT_TRUE(Level.EndsWith(FString::Printf(TEXT(",%d"), From + 1))) << *Level;
}

// A developer grant named by the batch is made again on the server's record, by the client's own
// steps; outside a developer batch, behind the switch or unknown, it is refused whole.
TEST_F(OfflineRequestChecksTest, DeveloperGrantsAreMadeAgainOnTheServersRecord)
{
	ExpectRefusedUnchanged(Sync("\"step_seconds\": 1, \"developer\": 1, \"developer_grants\": \"3\""), EOfflineResult::IdleSyncRefused);
	Server.reset();
	Server = MakeServer(true);
	ASSERT_EQ(Send(TEXT("{\"action\": 1010, \"UserKey\": \"player_1\"}")).Code, 0);
	for (const char* Fields : {"\"step_seconds\": 1, \"developer_grants\": \"3\"", "\"step_seconds\": 1, \"developer\": 1, \"developer_grants\": \"9\"",
			 "\"step_seconds\": 1, \"developer\": 1, \"developer_grants\": \"3:1\""})
	{
		SCOPED_TRACE(Fields);
		ExpectRefusedUnchanged(Sync(Fields), EOfflineResult::IdleSyncRefused);
	}

	ASSERT_EQ(Send(Sync("\"step_seconds\": 1, \"developer\": 1, \"developer_grants\": \"3,1\"")).Code, 0);
	UQVPlayerDataManager* Manager = Server->GetPlayerDataManager();
	ASSERT_NE(Manager, nullptr);
	// Every weapon the sample has among the first 31 is held and at its maximum level, and the
	// highest is worn; each soul group's seventh soul sits in its slot.
	int32 Weapons = 0;
	for (int32 ID = 1001; ID <= 1031; ++ID)
	{
		if (Manager->Common_GetInfo(EEquipType::Weapon, ID) && Manager->Common_GetInfo(EEquipType::Weapon, ID)->Count > 0)
		{
			++Weapons;
			EXPECT_EQ(Manager->Common_GetLevel(EEquipType::Weapon, ID), Manager->Common_GetMaxLevel(EEquipType::Weapon, ID)) << ID;
		}
	}
	EXPECT_GT(Weapons, 0);
	const FEquipInfo& Equip = Server->GetRecord().EquipInfo_;
	EXPECT_GT(Equip.Equip_WeaponItemID, 1001);
	ASSERT_EQ(Equip.Equip_SoulIDs.Num(), 4);
	for (int32 Group = 1; Group <= 4; ++Group)
	{
		EXPECT_EQ(Equip.Equip_SoulIDs[Group - 1], Manager->Soul_IsOwned(2007 + 100 * Group) ? 2007 + 100 * Group : 0) << Group;
	}
	// The attack and active skills were awakened past their first level.
	const UTableManager* T = UTableManager::_Instance.Get();
	int32 Awakened = 0;
	for (const auto& Entry : T->SKillAwakenGroup_GetAll())
	{
		Awakened += Manager->Common_GetAwakenLevel(EEquipType::Skill, Entry.Key) > 1 ? 1 : 0;
	}
	EXPECT_GT(Awakened, 0);
}

// The stat levels the client paid for cost the server the same, the 500th step of the curve
// among them: the server prices the first 500 from their own rows as the client does (priced from
// the next block's row, the critical-damage levels up to 10 came to 1,860 gold more than the client
// paid, and the batch was refused).
TEST_F(OfflineRequestChecksTest, StatLevelsCostTheServerWhatTheClientPaid)
{
	UQVPlayerDataManager* Manager = Server->GetPlayerDataManager();
	ASSERT_NE(Manager, nullptr);
	// Critical damage prices level B at the curve's step 50 x B: levels 0 to 10 reach step 500.
	FBigInteger Price;
	for (int32 Level = 1; Level <= 10; ++Level)
	{
		const FUpgradeCostRow* Row = Tables->UpgradeCost_Find(50 * Level);
		ASSERT_TRUE(Row && Row->ID == 50 * Level) << Level;
		Price += Row->Cost;
	}
	FBigInteger Quoted;
	ASSERT_TRUE(Manager->Enhance_GetUpgradeCost(Quoted, EEnhanceLevel::CriticalDamage_P, 11));
	EXPECT_EQ(Quoted.ToString(), Price.ToString());
	Manager->Money_SetCount(EMoneyKind::GOLD, QVUnitCount(Price), TEXT("test"));
	Server->Tick(60.0f);
	const std::string Levels = "\"step_seconds\": 60, \"levelup_stat\": \"" + std::to_string(int(EEnhanceLevel::CriticalDamage_P)) + ":11\"";
	ASSERT_EQ(Send(Sync(Levels.c_str())).Code, 0);
	EXPECT_EQ(Manager->Enhance_GetLevel(EEnhanceLevel::CriticalDamage_P), 11);
	EXPECT_EQ(Server->GetRecord().PlayerInfo_.Money.GetMoney(EMoneyKind::GOLD).GetBigCount(), FBigInteger());
}

// The growth simulation's advancement step, named in a developer batch, is taken again on the
// server's record by the same rule: the next row's level once the player's level opens it.
TEST_F(OfflineRequestChecksTest, TheAdvancementStepOfADeveloperBatchRisesOnlyWhereTheLevelOpensIt)
{
	Server.reset();
	Server = MakeServer(true);
	ASSERT_EQ(Send(TEXT("{\"action\": 1010, \"UserKey\": \"player_1\"}")).Code, 0);
	const FAdvancementInfoRow* Next = Tables->AdvancementsInfo_Find(Server->GetRecord().ContentInfo_.AdvancementLevel + 1);
	ASSERT_NE(Next, nullptr);
	FMoneyInfo& Money = Server->MutableRecord().PlayerInfo_.Money;
	const struct
	{
		const char* Why;
		int64 Level;
		int32 Expected;
	} Cases[] = {{"below the open level", Next->OpenLevel - 1, Next->nID - 1}, {"at the open level", Next->OpenLevel, Next->nID}};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Why);
		Money.Level = Case.Level;
		Server->MutableRecord().ContentInfo_.AdvancementLevel = Next->nID - 1;
		ASSERT_EQ(Send(Sync("\"step_seconds\": 1, \"developer\": 1, \"developer_grants\": \"4\"")).Code, 0);
		EXPECT_EQ(Server->GetRecord().ContentInfo_.AdvancementLevel, Case.Expected);
	}
}
