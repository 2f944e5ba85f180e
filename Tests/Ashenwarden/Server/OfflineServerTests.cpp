// The offline server through its core: request text in, code and answer text out, on a database
// kept in memory (or on disk where the file layer is the point).
#include <gtest/gtest.h>

#include <cmath>

#include "Support/LogLines.h"
#include "Support/OfflineServerFixture.h"
#include "Support/SourceTree.h"
#include "Support/TempDir.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Core/QVMathUtil.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Ashenwarden/Server/Offline/QVServerData.h"
#include "Ashenwarden/Server/QVSDataConvert.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Table/ArtifactsInfoTable.h"
#include "Ashenwarden/Table/GoldStageInfosTable.h"
#include "Ashenwarden/Table/GuideQuestsInfoTable.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/MissionPassesTable.h"
#include "Ashenwarden/Table/ProductInfoTable.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/SummonTables.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/Paths.h"
#include "Engine/Core/Logging.h"
#include "Engine/Framework/Subsystem.h"
#include "Engine/Json/JsonObjectConverter.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Json/JsonValue.h"
#include "Engine/Platform/SignedRecord.h"
#include "Engine/SaveGame/SaveGameSystem.h"

namespace
{
	int32 CountParts(const FString& Text) { return UQVSDataConvert::GetStringArrayByString(Text, TEXT(",")).Num(); }

	// One reflected value as its JSON text.
	FString ValueText(const TSharedPtr<FJsonValue>& Value)
	{
		const TSharedPtr<FJsonObject> Holder = MakeShared<FJsonObject>();
		Holder->SetField(TEXT("v"), Value);
		return FJsonSerializer::ToCondensedString(Holder);
	}

	TSharedPtr<FJsonObject> Parse(const FString& Text)
	{
		TSharedPtr<FJsonObject> Object;
		FJsonSerializer::DeserializeObject(Text, Object);
		return Object;
	}

	using AwTest::FLogLines;

	class OfflineServerTest : public FOfflineServerFixture
	{
	protected:
		// The record answers: the login's and the refresh's.
		static constexpr const TCHAR* RecordRequests[] = {TEXT("{\"action\": 1010, \"UserKey\": \"player_1\"}"), TEXT("{\"action\": 1100}")};

		// The content record the game reads from a record answer; null when the request was refused.
		TSharedPtr<FJsonObject> ContentTakenFrom(const TCHAR* Request)
		{
			const FOfflineServerResult Answer = Send(Request);
			EXPECT_EQ(Answer.Code, 0);
			const TSharedPtr<FJsonObject> Parsed = Answer.Code == 0 ? Parse(Answer.Answer) : nullptr;
			if (!Parsed)
			{
				return nullptr;
			}
			UServerMgr::FWholeRecord Read;
			UServerMgr::ReadWholeRecord(*Parsed, Read);
			return FJsonObjectConverter::StructToJsonObject(Read.Record.ContentInfo_);
		}
	};
}

TEST_F(OfflineServerTest, DispatchRefusesWhatIsNotARequestAndAnswersUnknownActionsEmpty)
{
	struct FCase
	{
		const char* Request;
		int32 Code;
	};
	const FCase Cases[] = {
		{"", -1},
		{"not json", -1},
		{"[1010]", -1},
		{"{}", -1},
		{"{\"action\": \"abc\"}", -1},
		{"{\"action\": -5}", -1},
		// A number that names no request is refused; a request of the protocol without an offline
		// handler is answered empty.
		{"{\"action\": 1234}", -1},
		{"{\"action\": 20000}", 0},
		// A coupon this server does not know (it knows none).
		{"{\"action\": 1040, \"Code\": \"ASHEN2027\"}", EOfflineResult::CouponInvalid},
		// Developer actions need the developer setting.
		{"{\"action\": 10000, \"kind\": 1}", -1},
		// The action as text reaches the same handler as the number (an empty key: 123).
		{"{\"action\": \"1010\"}", 123},
		{"{\"action\": 1010}", 123},
	};
	for (const FCase& Case : Cases)
	{
		const FOfflineServerResult Result = Send(FString(Case.Request));
		EXPECT_EQ(Result.Code, Case.Code) << Case.Request;
		EXPECT_EQ(Result.Answer, TEXT("{}")) << Case.Request;
	}
	EXPECT_EQ(Store->GetWriteCount(), 0);
}

TEST_F(OfflineServerTest, NewAccountGoesThroughTheNicknameAndLogsInWithTheWholeRecord)
{
	// A new database: the name is still "None", so the client is asked for one; nothing is written.
	EXPECT_EQ(Login().Code, EOfflineResult::NoNickName);
	EXPECT_FALSE(Store->Exists(Slot()));

	// Names and keys are checked before anything is written.
	EXPECT_EQ(Create(TEXT("player_1"), TEXT("")).Code, EOfflineResult::BadName);
	EXPECT_EQ(Create(TEXT("player_1"), TEXT("nOnE")).Code, EOfflineResult::BadName);
	EXPECT_FALSE(Store->Exists(Slot()));

	const FOfflineServerResult Created = Create();
	ASSERT_EQ(Created.Code, 0);
	EXPECT_EQ(Parse(Created.Answer)->GetStringField(TEXT("GuestKey")), TEXT("player_1"));
	EXPECT_TRUE(Store->Exists(Slot()));

	const FOfflineServerResult Answer = Login();
	ASSERT_EQ(Answer.Code, 0);
	const TSharedPtr<FJsonObject> Json = Parse(Answer.Answer);
	ASSERT_TRUE(Json);
	EXPECT_EQ(Json->GetIntegerField(TEXT("user_id")), 33);
	EXPECT_EQ(Json->GetInt64Field(TEXT("player_id")), 111);
	EXPECT_EQ(Json->GetStringField(TEXT("player_nick")), TEXT("Rowan"));
	EXPECT_FALSE(Json->GetStringField(TEXT("session_id")).IsEmpty());
	EXPECT_EQ(Json->GetStringField(TEXT("session_id")), Server->GetSessionID());
	const TSharedPtr<FJsonObject> Info = Json->GetObjectField(TEXT("player_info"));
	ASSERT_TRUE(Info);
	for (const TCHAR* Key : {TEXT("level"), TEXT("money"), TEXT("ticket"), TEXT("equip"), TEXT("weapon"), TEXT("belt"), TEXT("glove"),
			 TEXT("treasure"), TEXT("equip_treasure"), TEXT("content_settings"), TEXT("store_day_buy_count")})
	{
		EXPECT_TRUE(Info->HasField(Key)) << Key;
	}
	// The equipped glove and belt follow the nine entries the older answer had.
	EXPECT_EQ(CountParts(Info->GetStringField(TEXT("equip"))), 11);
	EXPECT_EQ(Info->GetStringField(TEXT("money")).View().find(",,"), std::string_view::npos);
	EXPECT_EQ(CountParts(Info->GetStringField(TEXT("event_money"))), 10) << "EVENT_PAY_1 to EVENT_PAY_10";
	EXPECT_EQ(CountParts(Info->GetStringField(TEXT("equip_treasure"))), FEquipInfo::TreasureSlotNum);
	// A first login of the day: the attendance reward object is there.
	EXPECT_TRUE(Info->HasField(TEXT("daily_reward")));

	// A second login the same day: no second daily reward.
	const TSharedPtr<FJsonObject> Again = Parse(Login().Answer);
	EXPECT_FALSE(Again->GetObjectField(TEXT("player_info"))->HasField(TEXT("daily_reward")));

	// A creation for a key that has an account is refused and renames nothing, on this server and
	// on one started again over the same database.
	const FString Stored = Store->GetText(Slot());
	EXPECT_EQ(Create(TEXT("player_1"), TEXT("thief")).Code, EOfflineResult::Refused);
	Server = MakeServer(Store);
	EXPECT_EQ(Create(TEXT("player_1"), TEXT("thief")).Code, EOfflineResult::Refused);
	EXPECT_EQ(Store->GetText(Slot()), Stored);
	EXPECT_EQ(Parse(Login().Answer)->GetStringField(TEXT("player_nick")), TEXT("Rowan"));
}

// The record answers (the login and the refresh) carry every content's clear grade where the
// client reads it: each content record of the server's record gets a grade of its own, and the
// client's reader of the answer finds each again.
TEST_F(OfflineServerTest, TheRecordAnswersCarryEveryContentsClearGrade)
{
	ASSERT_NO_FATAL_FAILURE(SignUp());
	const TSharedPtr<FJsonObject> Content = FJsonObjectConverter::StructToJsonObject(Server->GetRecord().ContentInfo_);
	TMap<FString, int32> Grades;
	for (const auto& Member : Content->Values)
	{
		const TSharedPtr<FJsonObject> Record = Member.Value ? Member.Value->AsObject() : nullptr;
		if (Record && Record->HasField(TEXT("ClearGrade")))
		{
			Grades.Add(Member.Key, Grades.Num() + 2);
			Record->SetNumberField(TEXT("ClearGrade"), Grades[Member.Key]);
		}
	}
	ASSERT_GE(Grades.Num(), 4) << "the dragon raid, the gold dungeon, the defence and the awaken stages";
	FJsonObjectConverter::JsonObjectToStruct(*Content, Server->MutableRecord().ContentInfo_);
	for (const TCHAR* Request : RecordRequests)
	{
		SCOPED_TRACE(Request);
		const TSharedPtr<FJsonObject> Taken = ContentTakenFrom(Request);
		ASSERT_TRUE(Taken);
		for (const auto& Grade : Grades)
		{
			EXPECT_EQ(Taken->GetObjectField(Grade.Key)->GetIntegerField(TEXT("ClearGrade")), Grade.Value) << *Grade.Key;
		}
	}
}

// The record answers give back every content field the server holds at a value of its own, but
// for its own bookkeeping: the rating answered, the waiting offers and the purchase level, the
// occupation auto switch and the glove and belt bonus lists among them (each login reset those to
// nothing while the server kept them).
TEST_F(OfflineServerTest, TheRecordAnswersGiveBackEveryContentFieldTheServerHolds)
{
	ASSERT_NO_FATAL_FAILURE(SignUp());
	FContentInfo& Held = Server->MutableRecord().ContentInfo_;
	Held.RatingComplete = 1;
	Held.LastVictoryTreasureGrade = 700000;
	Held.LimitedTimeProductReserved = {0, 4, 0, 0, 0, 0, 0, 0, 7};
	Held.LimitedTimeLastPurchaseLevel = 2;
	Held.AutoOccupationOn = 1;
	Held.SetBonusItemCount(ESummonItemKind::Glove, 3, 2);
	Held.SetBonusSummonCount(ESummonItemKind::Belt, 0, 1500);
	const TSharedPtr<FJsonObject> Mine = FJsonObjectConverter::StructToJsonObject(Held);
	const TSharedPtr<FJsonObject> Nothing = MakeShared<FJsonObject>();
	Nothing->SetObjectField(TEXT("player_info"), MakeShared<FJsonObject>());
	UServerMgr::FWholeRecord Empty;
	UServerMgr::ReadWholeRecord(*Nothing, Empty);
	const TSharedPtr<FJsonObject> Default = FJsonObjectConverter::StructToJsonObject(Empty.Record.ContentInfo_);
	for (const TCHAR* Request : RecordRequests)
	{
		SCOPED_TRACE(Request);
		const TSharedPtr<FJsonObject> Taken = ContentTakenFrom(Request);
		ASSERT_TRUE(Taken);
		int32 Compared = 0;
		for (const auto& Member : Mine->Values)
		{
			const FString Value = ValueText(Member.Value);
			if (FOfflineServer::OwnContentFields().Contains(Member.Key) || Value == ValueText(Default->TryGetField(Member.Key)))
			{
				continue;
			}
			++Compared;
			EXPECT_EQ(ValueText(Taken->TryGetField(Member.Key)), Value) << *Member.Key;
		}
		EXPECT_GE(Compared, 7) << "the fields set above at least";
	}
}

// A login gives the game nine waiting offers: what a record saved before held past them is let go
// at the login, each offer named, and the record keeps what the answer gives.
TEST_F(OfflineServerTest, ALoginKeepsTheNineWaitingOffersItGivesAndNamesTheOthers)
{
	ASSERT_NO_FATAL_FAILURE(SignUp());
	Server->MutableRecord().ContentInfo_.LimitedTimeProductReserved = {1002, 1003, 0, 0, 0, 0, 0, 0, 11002, 41002, 0, 61002};
	FLogLines Log;
	const TSharedPtr<FJsonObject> Answer = Parse(Login().Answer);
	ASSERT_TRUE(Answer);
	EXPECT_EQ(Answer->GetObjectField(TEXT("player_info"))->GetObjectField(TEXT("limited_time_product"))->GetStringField(TEXT("reserved")),
		TEXT("1002,1003,0,0,0,0,0,0,11002"));
	EXPECT_EQ(Server->GetRecord().ContentInfo_.LimitedTimeProductReserved, (TArray<int32>{1002, 1003, 0, 0, 0, 0, 0, 0, 11002}));
	EXPECT_TRUE(Log.Contains(TEXT("limited-time offer 41002 is no longer kept waiting")));
	EXPECT_TRUE(Log.Contains(TEXT("limited-time offer 61002 is no longer kept waiting")));
}

// What a content leave's answer carries, for the game to keep what the record keeps: the world
// boss's damage (the game raises its best score by it) and a treasure stage won (the last one won,
// which the record answers give back).
TEST_F(OfflineServerTest, AContentLeaveKeepsAndAnswersWhatTheGameKeeps)
{
	if (!Tables)
	{
		GTEST_SKIP() << "no game content";
	}
	ASSERT_NO_FATAL_FAILURE(SignUp());
	Server->MutableRecord().PlayerInfo_.Money.SetMoney(EMoneyKind::TICKET_DRAGON_RAID, QVUnitCount(int64(3)));
	struct FCase
	{
		const char* Name;
		int32 Type;
		int32 StageID;
		int32 Victory;
		const TCHAR* Damage;
		// The answer's "total_damage", empty for none.
		const TCHAR* AnsweredDamage;
		int32 TreasureGrade;
		const TCHAR* BestScore;
	};
	const FCase Cases[] = {
		{"a world boss run", 4, 200000, 1, TEXT("100"), TEXT("100"), 0, TEXT("100")},
		{"a weaker world boss run keeps the best", 4, 200000, 1, TEXT("70"), TEXT("70"), 0, TEXT("100")},
		{"a treasure stage lost", 0, 700000, 0, TEXT("0"), TEXT(""), 0, TEXT("100")},
		{"a treasure stage won", 0, 700000, 1, TEXT("0"), TEXT(""), 700000, TEXT("100")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		ASSERT_EQ(Send(FString::Printf(TEXT("{\"action\": 2700, \"type\": %d, \"id\": %d}"), Case.Type, Case.StageID)).Code, 0);
		const FOfflineServerResult Leave = Send(FString::Printf(TEXT("{\"action\": 2710, \"type\": %d, \"id\": %d, \"victory\": %d, \"total_damage\": \"%s\"}"),
			Case.Type, Case.StageID, Case.Victory, Case.Damage));
		ASSERT_EQ(Leave.Code, 0) << *Leave.Answer;
		const TSharedPtr<FJsonObject> Answer = Parse(Leave.Answer);
		ASSERT_TRUE(Answer);
		FString Answered;
		Answer->TryGetStringField(TEXT("total_damage"), Answered);
		EXPECT_EQ(Answered, Case.AnsweredDamage);
		const FContentInfo& Held = Server->GetRecord().ContentInfo_;
		EXPECT_EQ(Held.LastVictoryTreasureGrade, Case.TreasureGrade);
		EXPECT_EQ(Held.DragonRaidInfo.BestScore, FBigInteger(Case.BestScore));
		for (const TCHAR* Request : RecordRequests)
		{
			const TSharedPtr<FJsonObject> Taken = ContentTakenFrom(Request);
			ASSERT_TRUE(Taken);
			EXPECT_EQ(Taken->GetIntegerField(TEXT("LastVictoryTreasureGrade")), Case.TreasureGrade) << Request;
		}
	}
}

// The refresh answer gives the player's own ranks and the previous period's results as the own-ranks
// answer does, a claimed reward included; the login answer carries neither key, since the game asks
// for its ranks right after it.
TEST_F(OfflineServerTest, TheRefreshAnswerCarriesTheOwnRanksAndTheLoginAnswerLeavesThemOut)
{
	ASSERT_NO_FATAL_FAILURE(SignUp());
	ASSERT_EQ(Send(TEXT("{\"action\": 5010, \"type\": 6}")).Code, 0);
	const TSharedPtr<FJsonObject> Ranks = Parse(Send(TEXT("{\"action\": 5020}")).Answer);
	ASSERT_TRUE(Ranks);
	EXPECT_EQ(Ranks->GetStringField(TEXT("RankReward_info")), TEXT("6:123401:9991:1,5:123402:9992:0"));

	const TSharedPtr<FJsonObject> Login = Parse(Send(TEXT("{\"action\": 1010, \"UserKey\": \"player_1\"}")).Answer);
	ASSERT_TRUE(Login);
	const TSharedPtr<FJsonObject> LoginInfo = Login->GetObjectField(TEXT("player_info"));
	ASSERT_TRUE(LoginInfo);
	EXPECT_FALSE(LoginInfo->HasField(TEXT("myRank_info")));
	EXPECT_FALSE(LoginInfo->HasField(TEXT("RankReward_info")));

	const TSharedPtr<FJsonObject> Refresh = Parse(Send(TEXT("{\"action\": 1100}")).Answer);
	ASSERT_TRUE(Refresh);
	const TSharedPtr<FJsonObject> Info = Refresh->GetObjectField(TEXT("player_info"));
	ASSERT_TRUE(Info);
	for (const TCHAR* Key : {TEXT("myRank_info"), TEXT("RankReward_info")})
	{
		EXPECT_EQ(Info->GetStringField(Key), Ranks->GetStringField(Key)) << Key;
	}
	UServerMgr::FWholeRecord Read;
	UServerMgr::ReadWholeRecord(*Refresh, Read);
	const FPrev_RankInfo* Season = Read.Record.ContentInfo_.Prev_RankInfos.Find(ERankContent::PVP_Season);
	ASSERT_TRUE(Season);
	EXPECT_EQ(Season->RewardState, 1);
	EXPECT_EQ(Read.Record.ContentInfo_.Cur_RankInfos.Num(), 4);
}

// A new account starts with a new player's record: the starting item, the soul equip cost, the
// tickets and ad summons, the four skills with the first one in the first slot set, the souls of
// every kind and grade, the equipment grades 1 to 31; the basic attack stands in the ninth slot.
TEST_F(OfflineServerTest, ANewAccountStartsWithTheNewPlayersRecord)
{
	ASSERT_EQ(Create().Code, 0);
	const FGameData& R = Server->GetRecord();
	EXPECT_EQ(R.PlayerInfo_.UserID, 111);
	EXPECT_EQ(R.PlayerInfo_.NickName, TEXT("Rowan"));
	ASSERT_TRUE(R.InventoryItemInfo_.Contains(3001));
	EXPECT_EQ(R.InventoryItemInfo_[3001].ItemCount, 400);
	const struct
	{
		EMoneyKind Kind;
		int64 Amount;
	} Money[] = {{EMoneyKind::SOUL_EQUIPCOST, 100}, {EMoneyKind::TICKET_PVP, 3}, {EMoneyKind::AD_SUMMON_WEAPON, 10}};
	for (const auto& M : Money)
	{
		EXPECT_EQ(R.PlayerInfo_.Money.GetMoney(M.Kind).ToInt64(), M.Amount) << int32(M.Kind);
	}
	for (const int32 Skill : {11, 107, 1001, 1003})
	{
		EXPECT_TRUE(R.SkillInfos_.Contains(Skill)) << Skill;
	}
	ASSERT_GE(R.EquipInfo_.ActiveSkillSlot1_.Num(), FEquipInfo::ActiveSkillSlotNum);
	EXPECT_EQ(R.EquipInfo_.ActiveSkillSlot1_[0], 107);
	EXPECT_EQ(R.EquipInfo_.ActiveSkillSlot1_[FEquipInfo::BasicAttackSlotIndex], 11);
	EXPECT_EQ(R.SoulInfos_.Num(), 28);
	EXPECT_EQ(R.ContentInfo_.AutoSkillOn, 1);
	EXPECT_EQ(R.WeaponInfos_.Num(), UPlayerDBSaveData::EquipGradeNum) << "grades, not item ids";
	EXPECT_EQ(R.WeaponInfos_[1].Count, 1);
	EXPECT_EQ(R.ContentInfo_.OfflineTicks, Server->GetServerTime().GetTicks()) << "no offline reward at the first login";

	// Stored so: a server started again over the database reads the same record.
	Server = MakeServer(Store);
	ASSERT_EQ(Login().Code, 0);
	EXPECT_EQ(Server->GetRecord().InventoryItemInfo_[3001].ItemCount, 400);
}

TEST_F(OfflineServerTest, UnsafeUserKeysAreRefusedAndNameNoFile)
{
	const FString Long(std::string(129, 'a'));
	for (const FString& Key : {FString(TEXT("")), FString(TEXT("../escape")), FString(TEXT("a/b")), FString(TEXT("a\\\\b")),
			 FString(TEXT(".hidden")), FString(TEXT("sp ace")), Long})
	{
		EXPECT_EQ(Login(Key).Code, EOfflineResult::BadName) << *Key;
		EXPECT_EQ(Create(Key).Code, EOfflineResult::BadName) << *Key;
	}
	EXPECT_EQ(Store->GetWriteCount(), 0);
	EXPECT_EQ(Create(FString(std::string(128, 'a'))).Code, 0);
}

TEST_F(OfflineServerTest, IdleSyncAppliesTheBatchAndRefusesImpossibleClaimsChangingNothing)
{
	ASSERT_NO_FATAL_FAILURE(SignUp());
	const FString Sync = TEXT("{\"action\": 2000, \"step_seconds\": 119, \"add_money\": \"100,5,0,0,0,\", \"stage_id\": \"102\", "
							  "\"buff\": \"10,0,0,0,3.5\"}");
	const int64 Gold = Server->GetRecord().PlayerInfo_.Money.GetMoney(EMoneyKind::GOLD).ToInt64();
	const FOfflineServerResult Done = Send(Sync);
	ASSERT_EQ(Done.Code, 0) << *Done.Answer;
	const FGameData& R = Server->GetRecord();
	EXPECT_EQ(R.PlayerInfo_.PlayMinute, 1);
	EXPECT_EQ(R.PlayerInfo_.TodayPlayMinutes, 1);
	EXPECT_EQ(R.ContentInfo_.LastPlayStageID, 102);
	EXPECT_EQ(R.PlayerInfo_.Money.GetMoney(EMoneyKind::GOLD).ToInt64() - Gold, 100);
	EXPECT_DOUBLE_EQ(R.ExpendableBuffInfo_.GetRemainBuffTime(EExpendableType::BUFF_ABRASIVE_ADD), 3.5);

	const FString Stored = Store->GetText(Slot());
	const FGameData Before = Server->GetRecord();
	const char* Refused[] = {
		// No money part, or not five parts.
		"{\"action\": 2000, \"step_seconds\": 60}",
		"{\"action\": 2000, \"add_money\": \"1,2,3,4\"}",
		"{\"action\": 2000, \"add_money\": \"1,2,3,4,5,6\"}",
		// Negative or garbled amounts and counts.
		"{\"action\": 2000, \"add_money\": \"-100,0,0,0,0\"}",
		"{\"action\": 2000, \"add_money\": \"1e9,0,0,0,0\"}",
		"{\"action\": 2000, \"step_seconds\": -60, \"add_money\": \"0,0,0,0,0\"}",
		"{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"add_weapon\": \"1001:-3\"}",
		"{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"add_weapon\": \"1001:3:4\"}",
		"{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"monster_hunt\": \"1:x\"}",
		// Buff seconds: five finite values at or above zero.
		"{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"buff\": \"1,2,3,4\"}",
		"{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"buff\": \"1,2,3,4,-1\"}",
		"{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"buff\": \"1,2,3,4,nan\"}",
		"{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"buff\": \"1,2,3,4,inf\"}",
		// A level the server cannot pay for (no gold for it) is refused after the money was added.
		"{\"action\": 2000, \"add_money\": \"5,0,0,0,0\", \"levelup_weapon\": \"1001:0:500:0\"}",
	};
	for (const char* Request : Refused)
	{
		const FOfflineServerResult Result = Send(FString(Request));
		EXPECT_EQ(Result.Code, EOfflineResult::IdleSyncRefused) << Request;
		EXPECT_EQ(Result.Answer, TEXT("{}")) << Request;
		EXPECT_TRUE(Server->GetRecord() == Before) << Request;
		EXPECT_EQ(Store->GetText(Slot()), Stored) << Request;
	}
}

// The rating answered, the waiting limited-time offers and the purchase level the game sends with an
// idle sync are kept; a value no game sends refuses the batch, changing nothing.
TEST_F(OfflineServerTest, IdleSyncKeepsTheRatingAndTheWaitingOffers)
{
	ASSERT_NO_FATAL_FAILURE(SignUp());
	const FOfflineServerResult Done = Send(TEXT("{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"ratings_complete\": 1, "
												 "\"limited_time_product\": {\"reserved\": \"0,4,0,0,0,0,0,0,7\", \"last_purchase_level\": 2}}"));
	ASSERT_EQ(Done.Code, 0) << *Done.Answer;
	const FContentInfo& C = Server->GetRecord().ContentInfo_;
	EXPECT_EQ(C.RatingComplete, 1);
	EXPECT_EQ(C.LimitedTimeProductReserved, TArray<int32>({0, 4, 0, 0, 0, 0, 0, 0, 7}));
	EXPECT_EQ(C.LimitedTimeLastPurchaseLevel, 2);

	const FGameData Before = Server->GetRecord();
	const char* Refused[] = {
		"{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"ratings_complete\": 2}",
		"{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"ratings_complete\": \"yes\"}",
		"{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"limited_time_product\": {\"reserved\": \"4,-1\"}}",
		"{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"limited_time_product\": {\"reserved\": \"4:1\"}}",
		"{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"limited_time_product\": {\"last_purchase_level\": -1}}",
		"{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"limited_time_product\": {\"reserved\": [4]}}",
		// Ten entries: more than a login gives the game.
		"{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"limited_time_product\": {\"reserved\": \"1002,0,0,0,0,0,0,0,0,1003\"}}",
	};
	for (const char* Request : Refused)
	{
		EXPECT_NE(Send(FString(Request)).Code, 0) << Request;
		EXPECT_TRUE(Server->GetRecord() == Before) << Request;
	}
}

// The skill slots of an idle sync land in the group each entry names, whatever group is in use;
// an entry for a skill not learned, or the basic attack out of its slot, is skipped alone; a group or
// slot out of range refuses the batch, changing nothing.
TEST_F(OfflineServerTest, SkillSlotEntriesLandInTheirGroupAndBadEntriesAreRefused)
{
	ASSERT_NO_FATAL_FAILURE(SignUp());
	FGameData& Record = Server->MutableRecord();
	for (const int32 Id : {1001, 1002})
	{
		Record.SkillInfos_.FindOrAdd(Id).ID = Id;
		Record.SkillInfos_.FindOrAdd(Id).AwakenLevel = 1;
	}
	Record.SkillInfos_.FindOrAdd(1003).ID = 1003; // known, not learned
	Record.SkillInfos_.FindOrAdd(1003).AwakenLevel = 0;
	Record.EquipInfo_.Select_ActiveSkillSlot = 0;
	const auto Sync = [](const char* Skills)
	{
		return FString::Printf("{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"skill_equip\": {\"skills\": \"%s\"}}", Skills);
	};
	const FOfflineServerResult Done = Send(Sync("2:1001:0,2:1002:1,2:0:2,2:11:8,2:1003:3,2:1002:8,2:11:4,1:1001:5"));
	ASSERT_EQ(Done.Code, 0) << *Done.Answer;
	const FEquipInfo& Equip = Server->GetRecord().EquipInfo_;
	EXPECT_EQ(Equip.ActiveSkillSlot3_, (TArray<int32>{1001, 1002, 0, 0, 0, 0, 0, 0, 11}));
	EXPECT_EQ(Equip.ActiveSkillSlot2_, (TArray<int32>{0, 0, 0, 0, 0, 1001, 0, 0, 11}));
	EXPECT_EQ(Equip.ActiveSkillSlot1_, (TArray<int32>{107, 0, 0, 0, 0, 0, 0, 0, 11})) << "the group in use is left as a new player has it";

	const FGameData Before = Server->GetRecord();
	for (const char* Skills : {"4:1001:0", "-1:1001:0", "0:1001:9", "0:1001:-1", "0:-5:1", "0:1001"})
	{
		EXPECT_EQ(Send(Sync(Skills)).Code, EOfflineResult::IdleSyncRefused) << Skills;
		EXPECT_TRUE(Server->GetRecord() == Before) << Skills;
	}
}

// The passive reset: refused, changing nothing, without the sapphires or without a passive level;
// else the sapphires are spent, the passives go back to level 0 and the answer's "Refund" gives
// back the skill points their levels cost, which the server's record holds too.
TEST_F(OfflineServerTest, PassiveResetSpendsTheSapphiresAndRefundsTheLevels)
{
	ASSERT_NO_FATAL_FAILURE(SignUp());
	UQVPlayerDataManager* Manager = Server->GetPlayerDataManager();
	ASSERT_NE(Manager, nullptr);
	const auto SetPassives = [&](int32 Level)
	{
		for (const int32 Id : {2001, 2002})
		{
			FSkillInfo& Info = Server->MutableRecord().SkillInfos_.FindOrAdd(Id);
			Info.ID = Id;
			Info.AwakenLevel = 1;
			Info.Level = Level;
		}
	};
	const auto Sapphires = [&]() { return Manager->Money_GetSaturated(EMoneyKind::SAPPHIRE); };
	const FString Reset = TEXT("{\"action\": 2020}");
	const struct
	{
		const char* Name;
		int32 Level;
		int64 Held;
	} Refused[] = {
		{"too few sapphires", 300, FOfflineServer::ResetStatPrice - 1},
		{"nothing to reset", 0, FOfflineServer::ResetStatPrice * 2},
	};
	for (const auto& C : Refused)
	{
		SCOPED_TRACE(C.Name);
		SetPassives(C.Level);
		ASSERT_TRUE(Manager->Money_SetCount(EMoneyKind::SAPPHIRE, QVUnitCount(C.Held), TEXT("test")));
		const FGameData Before = Server->GetRecord();
		const FOfflineServerResult Result = Send(Reset);
		EXPECT_EQ(Result.Code, EOfflineResult::Refused);
		EXPECT_TRUE(Server->GetRecord() == Before);
	}

	SetPassives(300);
	ASSERT_TRUE(Manager->Money_SetCount(EMoneyKind::SAPPHIRE, QVUnitCount(FOfflineServer::ResetStatPrice + 5), TEXT("test")));
	const int64 Cost = 300LL * (Manager->Passive_GetLevelUpCost(2001) + Manager->Passive_GetLevelUpCost(2002));
	const int64 PointsBefore = Manager->Money_GetSaturated(EMoneyKind::SKILL_POINT);
	const FOfflineServerResult Done = Send(Reset);
	ASSERT_EQ(Done.Code, 0) << *Done.Answer;
	const TSharedPtr<FJsonObject> Answer = Parse(Done.Answer);
	ASSERT_TRUE(Answer);
	EXPECT_EQ(Answer->GetStringField(TEXT("Refund")), FString::Printf(TEXT("6004:%lld"), static_cast<long long>(Cost)));
	EXPECT_EQ(Sapphires(), 5);
	EXPECT_EQ(Manager->Money_GetSaturated(EMoneyKind::SKILL_POINT), PointsBefore + Cost);
	EXPECT_EQ(Manager->Common_GetSumLevel(EEquipType::Passive), 0);
	EXPECT_EQ(Send(Reset).Code, EOfflineResult::Refused) << "a second reset has nothing to reset";
}

// Skill level-ups of an idle sync: an active skill is levelled against awakening stones, a passive
// (an id above 1000) against skill points.
TEST_F(OfflineServerTest, SkillLevelUpsAreTakenByTheSkillsOwnKind)
{
	ASSERT_NO_FATAL_FAILURE(SignUp());
	UQVPlayerDataManager* Manager = Server->GetPlayerDataManager();
	ASSERT_NE(Manager, nullptr);
	for (const int32 Id : {202, 1001, 2001})
	{
		FSkillInfo& Info = Server->MutableRecord().SkillInfos_.FindOrAdd(Id);
		Info.ID = Id;
		Info.AwakenLevel = 1;
		Info.Level = 1;
	}
	ASSERT_TRUE(Manager->Money_SetCount(EMoneyKind::AWAKENING_STONE, QVUnitCount(int64(100000)), TEXT("test")));
	ASSERT_TRUE(Manager->Money_SetCount(EMoneyKind::SKILL_POINT, QVUnitCount(int64(100000)), TEXT("test")));
	const struct
	{
		const char* Entry;
		int32 Id;
		EMoneyKind Paid;
	} Cases[] = {{"202:0:2", 202, EMoneyKind::AWAKENING_STONE}, {"1001:0:2", 1001, EMoneyKind::SKILL_POINT}, {"2001:0:2", 2001, EMoneyKind::SKILL_POINT}};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Entry);
		const int64 Held = Manager->Money_GetSaturated(C.Paid);
		const FOfflineServerResult Result =
			Send(FString::Printf("{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"levelup_skill\": \"%s\"}", C.Entry));
		ASSERT_EQ(Result.Code, 0) << *Result.Answer;
		EXPECT_EQ(Server->GetRecord().SkillInfos_.Find(C.Id)->Level, 3);
		EXPECT_LT(Manager->Money_GetSaturated(C.Paid), Held);
	}
}

// Where the game runs in the same process, a replayed level-up must end at the level the game's own
// record holds for that item, or the batch is refused and the server's record stays as it was.
TEST_F(OfflineServerTest, ALevelUpEndsAtTheLevelTheGamesOwnRecordHolds)
{
	ASSERT_NO_FATAL_FAILURE(SignUp());
	UQVPlayerDataManager* Manager = Server->GetPlayerDataManager();
	ASSERT_NE(Manager, nullptr);
	FSkillInfo& Info = Server->MutableRecord().SkillInfos_.FindOrAdd(202);
	Info.ID = 202;
	Info.AwakenLevel = 1;
	Info.Level = 1;
	ASSERT_TRUE(Manager->Money_SetCount(EMoneyKind::AWAKENING_STONE, QVUnitCount(int64(100000)), TEXT("test")));

	UQVPlayerDataManager* const Previous = UQVPlayerDataManager::Get();
	FGameData ClientRecord = Server->GetRecord();
	UQVPlayerDataManager* Client = NewObject<UQVPlayerDataManager>();
	Client->InitWithRecord(&ClientRecord);
	UQVPlayerDataManager::SetClient(Client);
	const FString Request = TEXT("{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"levelup_skill\": \"202:0:2\"}");

	// The game holds level 2 after a level-up of 2 from 1: the batch is refused, nothing is kept.
	ClientRecord.SkillInfos_.FindOrAdd(202).Level = 2;
	const FGameData Before = Server->GetRecord();
	EXPECT_EQ(Send(Request).Code, EOfflineResult::IdleSyncRefused);
	EXPECT_TRUE(Server->GetRecord() == Before);

	// The game holds level 3: the same batch goes through.
	ClientRecord.SkillInfos_.FindOrAdd(202).Level = 3;
	const FOfflineServerResult Done = Send(Request);
	EXPECT_EQ(Done.Code, 0) << *Done.Answer;
	EXPECT_EQ(Server->GetRecord().SkillInfos_.Find(202)->Level, 3);
	UQVPlayerDataManager::SetClient(Previous);
}

TEST_F(OfflineServerTest, MailIsListedReceivedOnceAndItsIdsAreNeverGivenAgain)
{
	ASSERT_NO_FATAL_FAILURE(SignUp());
	FMailInfo Mail;
	Mail.MailTitle_ = TEXT("Gift");
	Mail.send_Date_ = StartTime;
	Mail.Item_List_.Add(FItemCount(3001, QVUnitCount(int64(100))));
	const int64 First = Server->AddMail(Mail);
	const int64 Second = Server->AddMail(Mail);
	Mail.expire_Date_ = FDateTime(StartTime.GetTicks() - 1);
	const int64 Expired = Server->AddMail(Mail);

	// A check time that is empty, not a text or not a date lists every mail, expired ones too.
	for (const TCHAR* Check : {TEXT("\"\""), TEXT("{}"), TEXT("20270104"), TEXT("\"soon\"")})
	{
		SCOPED_TRACE(Check);
		const FOfflineServerResult Listed = Send(FString::Printf(TEXT("{\"action\": 4000, \"check_time\": %s}"), Check));
		EXPECT_EQ(Listed.Code, 0);
		const TSharedPtr<FJsonObject> All = Parse(Listed.Answer);
		ASSERT_TRUE(All);
		const TArray<TSharedPtr<FJsonValue>>& List = All->GetArrayField(TEXT("mail_list"));
		ASSERT_EQ(List.Num(), 3);
		EXPECT_FALSE(List[0]->AsObject()->HasField(TEXT("table_id"))) << "the preset is not sent";
	}
	const FString Same = StartTime.ToString();
	const TSharedPtr<FJsonObject> Sent = Parse(Send(FString::Printf(TEXT("{\"action\": 4000, \"check_time\": \"%s\"}"), *Same)).Answer);
	EXPECT_EQ(Sent->GetArrayField(TEXT("mail_list")).Num(), 3) << "sent at the check time";
	const FString Later = FDateTime(StartTime.GetTicks() + 10000000).ToString();
	const TSharedPtr<FJsonObject> None = Parse(Send(FString::Printf(TEXT("{\"action\": 4000, \"check_time\": \"%s\"}"), *Later)).Answer);
	EXPECT_EQ(None->GetArrayField(TEXT("mail_list")).Num(), 0);

	const int64 HeldBefore = Server->GetRecord().GetItemCount(3001);
	const FOfflineServerResult Recv = Send(FString::Printf(TEXT("{\"action\": 4010, \"mail_id\": \"%lld,%lld,%lld,%lld\"}"),
		static_cast<long long>(First), static_cast<long long>(First), static_cast<long long>(Second), static_cast<long long>(Expired)));
	ASSERT_EQ(Recv.Code, 0);
	const TSharedPtr<FJsonObject> Json = Parse(Recv.Answer);
	EXPECT_EQ(Json->GetStringField(TEXT("mail_id")), FString::Printf(TEXT("%lld,%lld,%lld"), static_cast<long long>(First),
		static_cast<long long>(Second), static_cast<long long>(Expired)));
	// One total for the two live mails; the expired one is deleted without its attachment.
	EXPECT_EQ(Json->GetStringField(TEXT("reward")), TEXT("3001#200"));
	EXPECT_EQ(Server->GetRecord().GetItemCount(3001) - HeldBefore, 200);
	EXPECT_EQ(Server->GetRecord().MailInfos_.Num(), 0);
	// Received ids stay used, also after the database is read again.
	TUniquePtr<FOfflineServer> Reloaded = MakeServer(Store);
	Server = MoveTemp(Reloaded);
	ASSERT_EQ(Login().Code, 0);
	EXPECT_GT(Server->AddMail(Mail), Expired);
}

TEST_F(OfflineServerTest, MailExpiryIsCheckedOnTheGameClockItIsHandedOver)
{
	// In the game's process the server reads the game's clock; here it runs an hour ahead of the
	// server's own clock, past the mail's expiry.
	FDateTime GameNow(StartTime.GetTicks() + 3600 * 10000000LL);
	FOfflineServerOptions Options;
	Options.Store = Store;
	Options.StartTime = StartTime;
	Options.Seed = Seed;
	Options.VerifyKeys = Keys;
	Options.GameClock = [&GameNow] { return GameNow; };
	Server = MakeUnique<FOfflineServer>(Options);
	ASSERT_NO_FATAL_FAILURE(SignUp());
	FMailInfo Mail;
	Mail.send_Date_ = StartTime;
	Mail.expire_Date_ = FDateTime(StartTime.GetTicks() + 1800 * 10000000LL);
	Mail.Item_List_.Add(FItemCount(3001, QVUnitCount(int64(100))));
	const int64 Late = Server->AddMail(Mail);
	const int64 InTime = Server->AddMail(Mail);
	ASSERT_LT(Server->GetServerTime(), Mail.expire_Date_);

	const struct
	{
		int64 Id;
		FDateTime Game;
		const TCHAR* Reward;
	} Cases[] = {{Late, GameNow, TEXT("")}, {InTime, StartTime, TEXT("3001#100")}};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Reward);
		GameNow = C.Game;
		const FOfflineServerResult Recv = Send(FString::Printf(TEXT("{\"action\": 4010, \"mail_id\": \"%lld\"}"), static_cast<long long>(C.Id)));
		ASSERT_EQ(Recv.Code, 0);
		const TSharedPtr<FJsonObject> Json = Parse(Recv.Answer);
		ASSERT_TRUE(Json);
		EXPECT_EQ(Json->GetStringField(TEXT("mail_id")), FString::Printf(TEXT("%lld"), static_cast<long long>(C.Id)));
		EXPECT_EQ(Json->GetStringField(TEXT("reward")), C.Reward);
	}
	EXPECT_EQ(Server->GetRecord().MailInfos_.Num(), 0);
}

TEST_F(OfflineServerTest, DatabaseOfANewerVersionIsRefusedAndLeftUntouched)
{
	ASSERT_NO_FATAL_FAILURE(SignUp());
	FString Text = Store->GetText(Slot());
	const FString Current = FString::Printf(TEXT("\"DatabaseVersion_\": %d"), UOfflineServerDatabase::CurrentVersion);
	ASSERT_NE(Text.View().find(Current.View()), std::string_view::npos) << *Text;
	Text = Text.Replace(*Current, TEXT("\"DatabaseVersion_\": 99"));
	Store->SetText(Slot(), Text);

	Server = MakeServer(Store);
	EXPECT_EQ(Login().Code, EOfflineResult::Refused);
	EXPECT_EQ(Server->GetDatabaseState(), EOfflineDatabaseState::RefusedNewer);
	EXPECT_NE(Server->GetDatabaseError().View().find("99"), std::string_view::npos) << *Server->GetDatabaseError();
	// Nothing the server answers afterwards writes over it.
	EXPECT_EQ(Create().Code, EOfflineResult::Refused);
	EXPECT_EQ(Send(TEXT("{\"action\": 2000, \"add_money\": \"1,0,0,0,0\"}")).Code, EOfflineResult::Refused);
	EXPECT_EQ(Store->GetText(Slot()), Text);
}

TEST_F(OfflineServerTest, OlderDatabaseIsMigratedAndItsFileKeptOnce)
{
	UServerPlayerDBSaveData* Older = NewObject<UServerPlayerDBSaveData>();
	Older->SetSaveSlotName(TEXT("player_1"));
	Older->PlayerInfo_.NickName = TEXT("Elder");
	Older->PlayerInfo_.UserID = 111;
	FMailInfo Mail;
	Mail.MailID_ = 41;
	Older->MailInfos_.Add(Mail);
	const FString OldText = FSaveGameSystem::SaveGameToText(Older);
	Older->MarkAsGarbage();
	Store->SetText(Slot(), OldText);

	const FOfflineServerResult Answer = Login();
	ASSERT_EQ(Answer.Code, 0);
	EXPECT_EQ(Parse(Answer.Answer)->GetStringField(TEXT("player_nick")), TEXT("Elder"));
	EXPECT_EQ(Server->GetDatabaseState(), EOfflineDatabaseState::Migrated);
	EXPECT_EQ(Store->GetText(Slot() + TEXT("_v1")), OldText);
	EXPECT_NE(Store->GetText(Slot()).View().find(FString::Printf(TEXT("\"DatabaseVersion_\": %d"), UOfflineServerDatabase::CurrentVersion).View()),
		std::string_view::npos);
	// The mail ids go on after the older database's.
	EXPECT_EQ(Server->AddMail(FMailInfo()), 42);
}

TEST_F(OfflineServerTest, InterruptedWriteLosesNothingSavedBefore)
{
	const std::filesystem::path Dir = AwTest::MakeTempDir("aw_offline_db");
	FPaths::SetProjectSavedDir(FString(Dir.string()));
	TSharedPtr<IOfflineDatabaseStore> Files = MakeShared<FOfflineFileStore>();
	Server = MakeServer(Files);
	ASSERT_EQ(Login().Code, EOfflineResult::NoNickName);
	ASSERT_EQ(Create().Code, 0);
	ASSERT_EQ(Login().Code, 0);
	ASSERT_EQ(Send(TEXT("{\"action\": 2000, \"step_seconds\": 1, \"add_money\": \"77,0,0,0,0\"}")).Code, 0);
	const FGameData Saved = Server->GetRecord();

	// The next write stops between the finished temporary file and the rename, as a crash would.
	FSaveGameSystem::SetBeforeRenameHookForTesting([]() { return false; });
	const FOfflineServerResult Stopped = Send(TEXT("{\"action\": 2000, \"step_seconds\": 1, \"add_money\": \"1000,0,0,0,0\"}"));
	FSaveGameSystem::SetBeforeRenameHookForTesting(nullptr);
	EXPECT_EQ(Stopped.Code, EOfflineResult::Refused);
	EXPECT_TRUE(Server->GetRecord() == Saved);

	Server = MakeServer(Files);
	ASSERT_EQ(Login().Code, 0);
	EXPECT_TRUE(Server->GetRecord().PlayerInfo_ == Saved.PlayerInfo_);
	Server.reset();
	FPaths::ResetRoots();
	AwTest::RemoveTempDir(Dir);
}

TEST_F(OfflineServerTest, TwoServersInOneProcessKeepTheirOwnRecordsAndManagers)
{
	ASSERT_NO_FATAL_FAILURE(SignUp());
	const int64 Gold = Server->GetRecord().PlayerInfo_.Money.GetMoney(EMoneyKind::GOLD).ToInt64();
	TUniquePtr<FOfflineServer> Other = MakeServer(MakeShared<FOfflineMemoryStore>());
	ASSERT_EQ(Other->Handle(TEXT("{\"action\": 1000, \"UserKey\": \"other\", \"NickName\": \"Ash\"}")).Code, 0);
	ASSERT_EQ(Other->Handle(TEXT("{\"action\": 1010, \"UserKey\": \"other\"}")).Code, 0);
	ASSERT_EQ(Other->Handle(TEXT("{\"action\": 2000, \"step_seconds\": 1, \"add_money\": \"5,0,0,0,0\"}")).Code, 0);
	EXPECT_NE(Other->GetPlayerDataManager(), Server->GetPlayerDataManager());
	EXPECT_EQ(&Other->GetPlayerDataManager()->GetGameData(), &Other->GetRecord());
	EXPECT_EQ(Server->GetRecord().PlayerInfo_.Money.GetMoney(EMoneyKind::GOLD).ToInt64(), Gold);
	EXPECT_EQ(Other->GetRecord().PlayerInfo_.Money.GetMoney(EMoneyKind::GOLD).ToInt64(), Gold + 5);
	EXPECT_EQ(Server->GetRecord().PlayerInfo_.NickName, TEXT("Rowan"));
	EXPECT_EQ(Other->GetRecord().PlayerInfo_.NickName, TEXT("Ash"));
	// Neither is the client's manager.
	EXPECT_NE(UQVPlayerDataManager::Get(), Server->GetPlayerDataManager());
}

TEST_F(OfflineServerTest, ClockAndCalendar)
{
	Server->Tick(0.016f);
	EXPECT_EQ(Server->GetServerTime().GetTicks() - StartTime.GetTicks(), 160000);
	Server->Tick(0.00000004f);
	EXPECT_EQ(Server->GetServerTime().GetTicks() - StartTime.GetTicks(), 160000);

	struct FCase
	{
		FDateTime Last;
		FDateTime Now;
		bool bDay, bWeek, bMonth;
	};
	const FCase Cases[] = {
		// A day back in the calendar is not a new day, whatever its day of the month.
		{FDateTime(2027, 2, 10), FDateTime(2027, 1, 20), false, false, false},
		{FDateTime(2026, 12, 31), FDateTime(2027, 1, 1), true, false, true},
		// A Monday that passed without a login still starts a new week.
		{FDateTime(2027, 1, 1), FDateTime(2027, 1, 13), true, true, false},
		{FDateTime(2027, 1, 4, 1), FDateTime(2027, 1, 4, 23), false, false, false},
		{FDateTime(2027, 1, 31), FDateTime(2027, 3, 2), true, true, true},
	};
	for (const FCase& Case : Cases)
	{
		Server->MutableRecord().ContentInfo_.LastDay = Case.Last;
		Server->SetServerTime(Case.Now);
		EXPECT_EQ(Server->IsNewDay(), Case.bDay) << *Case.Now.ToString();
		EXPECT_EQ(Server->IsNewWeek(), Case.bWeek) << *Case.Now.ToString();
		EXPECT_EQ(Server->IsNewMonth(), Case.bMonth) << *Case.Now.ToString();
	}
}

TEST_F(OfflineServerTest, DeveloperDayResetOnlyWithTheSetting)
{
	Server = MakeServer(Store, true);
	ASSERT_NO_FATAL_FAILURE(SignUp());
	const FDateTime Last = Server->GetRecord().ContentInfo_.LastDay;
	const auto Tickets = [this] { return Server->GetRecord().PlayerInfo_.Money.GetMoney(EMoneyKind::TICKET_GOLD_DUNGEON).ToInt64(); };
	Server->MutableRecord().PlayerInfo_.Money.SetMoney(EMoneyKind::TICKET_GOLD_DUNGEON, QVUnitCount(int64(0)));
	ASSERT_EQ(Send(TEXT("{\"action\": 10000, \"kind\": 1}")).Code, 0);
	EXPECT_EQ(Last.GetTicks() - Server->GetRecord().ContentInfo_.LastDay.GetTicks(), 864000000000LL);
	EXPECT_EQ(Tickets(), 0) << "the day is reset by the next answer's new day, not here as well";
	// The next idle sync brings the new day, once: its attendance in the answer (the client's reset)
	// and one refill of the tickets on the server.
	const TCHAR* const Sync = TEXT("{\"action\": 2000, \"step_seconds\": 0, \"add_money\": \"0,0,0,0,0\"}");
	const FOfflineServerResult NewDay = Send(Sync);
	ASSERT_EQ(NewDay.Code, 0);
	EXPECT_TRUE(Parse(NewDay.Answer)->HasField(TEXT("daily_reward")));
	EXPECT_EQ(Tickets(), 3);
	const FOfflineServerResult SameDay = Send(Sync);
	ASSERT_EQ(SameDay.Code, 0);
	EXPECT_FALSE(Parse(SameDay.Answer)->HasField(TEXT("daily_reward")));
	EXPECT_EQ(Tickets(), 3);
	const FGameData Before = Server->GetRecord();
	EXPECT_EQ(Send(TEXT("{\"action\": 10000, \"kind\": 5}")).Code, 0);
	EXPECT_TRUE(Server->GetRecord() == Before);
}

TEST_F(OfflineServerTest, DungeonsTakeTicketsBeforeRewardsAndWriteTheOpponentAsTheClientReadsIt)
{
	if (!Tables)
	{
		GTEST_SKIP() << "no game content";
	}
	ASSERT_NO_FATAL_FAILURE(SignUp());
	FMoneyInfo& Money = Server->MutableRecord().PlayerInfo_.Money;
	Money.SetMoney(EMoneyKind::TICKET_GOLD_DUNGEON, QVUnitCount(int64(0)));
	Money.SetMoney(EMoneyKind::TICKET_RAID_DUNGEON, QVUnitCount(int64(0)));

	// No ticket: code 1 and nothing changes.
	const FGameData Before = Server->GetRecord();
	for (const char* Request : {"{\"action\": 2700, \"type\": 3, \"id\": 400000}", "{\"action\": 2720, \"type\": 3, \"id\": 400000}"})
	{
		EXPECT_EQ(Send(FString(Request)).Code, EOfflineResult::TicketShort) << Request;
		EXPECT_TRUE(Server->GetRecord() == Before) << Request;
	}
	// Impossible requests are refused.
	for (const char* Request : {"{\"action\": 2700, \"type\": 9, \"id\": 1}", "{\"action\": 2710, \"type\": 3, \"id\": 1, \"total_damage\": \"-5\"}",
			 "{\"action\": 2710, \"type\": 1, \"id\": 987654321, \"victory\": 1}", "{\"action\": 2700, \"type\": 3}"})
	{
		EXPECT_EQ(Send(FString(Request)).Code, EOfflineResult::Refused) << Request;
		EXPECT_TRUE(Server->GetRecord() == Before) << Request;
	}

	Money.SetMoney(EMoneyKind::TICKET_GOLD_DUNGEON, QVUnitCount(int64(2)));
	const TSharedPtr<FJsonObject> Enter = Parse(Send(TEXT("{\"action\": 2700, \"type\": 3, \"id\": 400000, \"content_setting\": \"1,0,0\"}")).Answer);
	ASSERT_TRUE(Enter);
	EXPECT_EQ(Enter->GetIntegerField(TEXT("id")), 400000);
	EXPECT_TRUE(Enter->GetStringField(TEXT("left_money")).EndsWith(TEXT(":1")));

	// A run past the last row's threshold is past what a new hero can deal: refused and nothing
	// changes, even for a player whose best run came near it (a best score lends no reach).
	const TArray<const FGoldStageInfoRow*>& GoldRows = Tables->GoldStageInfo_GetList();
	if (!GoldRows.IsEmpty())
	{
		const FString Huge = (GoldRows.Last()->TargetHp + FBigInteger(TEXT("1"))).ToString();
		Server->MutableRecord().ContentInfo_.GoldDungeonInfo.BestScore = GoldRows.Last()->TargetHp;
		const FGameData BeforeHuge = Server->GetRecord();
		const FOfflineServerResult Leave = Send(FString::Printf(TEXT("{\"action\": 2710, \"type\": 3, \"id\": 400000, \"victory\": 1, \"total_damage\": \"%s\"}"), *Huge));
		EXPECT_EQ(Leave.Code, EOfflineResult::Refused);
		EXPECT_TRUE(Server->GetRecord() == BeforeHuge);
	}

	// The practice opponent in the reader's form.
	Money.SetMoney(EMoneyKind::TICKET_PVP, QVUnitCount(int64(1)));
	const FOfflineServerResult Pvp = Send(TEXT("{\"action\": 2700, \"type\": 5, \"id\": 300000}"));
	if (Tables->TestOpponentPlayer_GetNextRank(Server->GetRecord().ContentInfo_.PVPRank2))
	{
		ASSERT_EQ(Pvp.Code, 0);
		const TSharedPtr<FJsonObject> Opponent = Parse(Pvp.Answer)->GetObjectField(TEXT("opponent_player"));
		ASSERT_TRUE(Opponent);
		EXPECT_EQ(Opponent->GetStringField(TEXT("stats4")).View().size() > 0, true);
		EXPECT_EQ(UQVSDataConvert::GetStringArrayByString(Opponent->GetStringField(TEXT("stats4")), TEXT(",")).Num(), 7);
		for (const FString& Skill : UQVSDataConvert::GetStringArrayByString(Opponent->GetStringField(TEXT("skills")), TEXT(",")))
		{
			EXPECT_EQ(UQVSDataConvert::GetStringArrayByString(Skill, TEXT(":")).Num(), 4) << *Skill;
		}
	}
	else
	{
		// No opponent for the rank: nothing more written, no ticket taken.
		EXPECT_EQ(Pvp.Code, 0);
		EXPECT_FALSE(Parse(Pvp.Answer)->HasField(TEXT("left_money")));
	}

	// Every dungeon's sweep takes its ticket, one a sweep; a count that no play could send is refused.
	Money.SetMoney(EMoneyKind::TICKET_AWAKEN_DUNGEON, QVUnitCount(int64(2)));
	const FGameData BeforeSweeps = Server->GetRecord();
	for (const char* Request : {"{\"action\": 2720, \"type\": 8, \"id\": 5, \"count\": 3}", "{\"action\": 2720, \"type\": 1, \"id\": 987654321}"})
	{
		EXPECT_NE(Send(FString(Request)).Code, 0) << Request;
		EXPECT_TRUE(Server->GetRecord() == BeforeSweeps) << Request;
	}
	for (const char* Count : {"0", "-2", "10001", "\"two\""})
	{
		EXPECT_EQ(Send(FString::Printf(TEXT("{\"action\": 2720, \"type\": 8, \"id\": 5, \"count\": %s}"), Count)).Code, EOfflineResult::Refused) << Count;
	}
	const TSharedPtr<FJsonObject> Sweep = Parse(Send(TEXT("{\"action\": 2720, \"type\": 8, \"id\": 5, \"count\": 2}")).Answer);
	ASSERT_TRUE(Sweep);
	EXPECT_TRUE(Sweep->GetStringField(TEXT("left_money")).EndsWith(TEXT(":0")));
	EXPECT_EQ(Server->GetRecord().PlayerInfo_.Money.GetMoney(EMoneyKind::TICKET_AWAKEN_DUNGEON), QVUnitCount(int64(0)));
}

// A dungeon enter's content setting replaces the one the record keeps for its content and adds none
// where the record keeps none.
TEST_F(OfflineServerTest, ADungeonEnterReplacesOnlyAContentSettingTheRecordKeeps)
{
	if (!Tables || !Tables->StageTable_FindOrAdd(400000))
	{
		GTEST_SKIP() << "no gold dungeon stage";
	}
	ASSERT_NO_FATAL_FAILURE(SignUp());
	constexpr int32 Gold = 3;
	Server->MutableRecord().PlayerInfo_.Money.SetMoney(EMoneyKind::TICKET_GOLD_DUNGEON, QVUnitCount(int64(2)));
	Server->MutableRecord().ContentInfo_.ContentSettings.Empty();
	ASSERT_EQ(Send(TEXT("{\"action\": 2700, \"type\": 3, \"id\": 400000, \"content_setting\": \"1,0,0\"}")).Code, 0);
	EXPECT_TRUE(Server->GetRecord().ContentInfo_.ContentSettings.IsEmpty());

	Server->MutableRecord().ContentInfo_.ContentSettings.Add(Gold, FContentSetting{0, 0, 0});
	ASSERT_EQ(Send(TEXT("{\"action\": 2700, \"type\": 3, \"id\": 400000, \"content_setting\": \"2,1,1\"}")).Code, 0);
	const TMap<int32, FContentSetting>& Settings = Server->GetRecord().ContentInfo_.ContentSettings;
	EXPECT_EQ(Settings.Num(), 1);
	EXPECT_TRUE(Settings.FindRef(Gold) == (FContentSetting{2, 1, 1}));
}

TEST_F(OfflineServerTest, RankingBoardsAreMadeOnceAndEachSeededRewardIsClaimedOnce)
{
	ASSERT_NO_FATAL_FAILURE(SignUp());
	struct FBoardCase
	{
		int32 Wire;
		const TCHAR* First;
		const TCHAR* FirstScore;
		const TCHAR* Last;
		const TCHAR* LastScore;
	};
	const FBoardCase Boards[] = {
		{5, TEXT("1RankUser-PW"), TEXT("10000"), TEXT("100RankUser-PW"), TEXT("100")},
		{6, TEXT("1RankUser-PS"), TEXT("111345"), TEXT("100RankUser-PS"), TEXT("12345")},
		{4, TEXT("1RankUser-W"), TEXT("14452"), TEXT("100RankUser-W"), TEXT("9997")},
		// The story board's scores are the stages reached: 8-47 down to 1-1.
		{10, TEXT("1RankUser"), TEXT("847"), TEXT("100RankUser"), TEXT("101")},
	};
	for (const FBoardCase& Case : Boards)
	{
		const FString Request = FString::Printf(TEXT("{\"action\": 5000, \"type\": %d}"), Case.Wire);
		const FOfflineServerResult First = Send(Request);
		ASSERT_EQ(First.Code, 0) << Case.Wire;
		const TSharedPtr<FJsonObject> Answer = Parse(First.Answer);
		ASSERT_TRUE(Answer);
		const TSharedPtr<FJsonObject> List = Answer->GetObjectField(TEXT("Rank_List"));
		ASSERT_TRUE(List);
		ASSERT_EQ(List->Values.Num(), 100) << Case.Wire;
		auto It = List->Values.begin();
		EXPECT_EQ(It->Key, Case.First);
		EXPECT_EQ(It->Value->AsString(), Case.FirstScore);
		TPair<FString, TSharedPtr<FJsonValue>> Last;
		for (const auto& Pair : List->Values)
		{
			Last = Pair;
		}
		EXPECT_EQ(Last.Key, Case.Last);
		EXPECT_EQ(Last.Value->AsString(), Case.LastScore);
		// The player's own row stays at rank 0, so no "MyRank".
		EXPECT_FALSE(Answer->HasField(TEXT("MyRank"))) << Case.Wire;
		// Asked again: the same board, not a new one.
		EXPECT_EQ(Send(Request).Answer, First.Answer);
	}
	const TSharedPtr<FJsonObject> Unknown = Parse(Send(TEXT("{\"action\": 5000, \"type\": 7}")).Answer);
	ASSERT_TRUE(Unknown);
	EXPECT_EQ(Unknown->GetObjectField(TEXT("Rank_List"))->Values.Num(), 0);

	auto Mine = [this]
	{
		const FOfflineServerResult Result = Send(TEXT("{\"action\": 5020}"));
		EXPECT_EQ(Result.Code, 0);
		const TSharedPtr<FJsonObject> Answer = Parse(Result.Answer);
		return Answer ? Answer->GetStringField(TEXT("myRank_info")) + TEXT("|") + Answer->GetStringField(TEXT("RankReward_info")) : FString();
	};
	EXPECT_EQ(Mine(), TEXT("4:0:0,5:0:0,6:0:0,10:0:0|6:123401:9991:0,5:123402:9992:0"));

	// The season reward once; then refused with nothing changed. Contents without a result are refused.
	const FOfflineServerResult Claim = Send(TEXT("{\"action\": 5010, \"type\": 6, \"reward_id\": 0}"));
	ASSERT_EQ(Claim.Code, 0);
	const TSharedPtr<FJsonObject> Claimed = Parse(Claim.Answer);
	ASSERT_TRUE(Claimed);
	EXPECT_EQ(Claimed->GetIntegerField(TEXT("type")), 6);
	EXPECT_TRUE(Claimed->HasField(TEXT("reward_id")));
	const FGameData AfterClaim = Server->GetRecord();
	const FString StoredAfterClaim = Store->GetText(Slot());
	for (const char* Request : {"{\"action\": 5010, \"type\": 6, \"reward_id\": 0}", "{\"action\": 5010, \"type\": 4, \"reward_id\": 0}",
			 "{\"action\": 5010, \"type\": 10}", "{\"action\": 5010, \"type\": \"x\"}"})
	{
		EXPECT_EQ(Send(FString(Request)).Code, EOfflineResult::Refused) << Request;
		EXPECT_TRUE(Server->GetRecord() == AfterClaim) << Request;
		EXPECT_EQ(Store->GetText(Slot()), StoredAfterClaim) << Request;
	}
	EXPECT_EQ(Mine(), TEXT("4:0:0,5:0:0,6:0:0,10:0:0|6:123401:9991:1,5:123402:9992:0"));

	// The boards and the claimed state come back from the database.
	TUniquePtr<FOfflineServer> Again = MakeServer(Store);
	Server = MoveTemp(Again);
	ASSERT_EQ(Login().Code, 0);
	EXPECT_EQ(Mine(), TEXT("4:0:0,5:0:0,6:0:0,10:0:0|6:123401:9991:1,5:123402:9992:0"));
	EXPECT_EQ(Send(TEXT("{\"action\": 5010, \"type\": 6}")).Code, EOfflineResult::Refused);
	EXPECT_EQ(Send(TEXT("{\"action\": 5010, \"type\": 5}")).Code, 0);
}

TEST_F(OfflineServerTest, RankingActionsNeedAnOpenDatabase)
{
	for (const char* Request : {"{\"action\": 5000, \"type\": 5}", "{\"action\": 5010, \"type\": 6}", "{\"action\": 5020}"})
	{
		EXPECT_EQ(Send(FString(Request)).Code, EOfflineResult::Refused) << Request;
	}
}

TEST_F(OfflineServerTest, PurchasesKeepTheStoreRulesAndDeliverByMailAndSubscription)
{
	if (!Tables || !Tables->ProductInfo_Find(20001) || !Tables->ProductInfo_Find(20404) || !Tables->ProductInfo_Find(25010))
	{
		GTEST_SKIP() << "no game content";
	}
	ASSERT_NO_FATAL_FAILURE(SignUp());
	FMoneyInfo& Money = Server->MutableRecord().PlayerInfo_.Money;
	Money.SetMoney(EMoneyKind::SAPPHIRE, QVUnitCount(int64(1000)));

	// Game money: bought once, counted, paid; the second one is short of money and changes nothing.
	const FOfflineServerResult Bought = Send(TEXT("{\"action\": 2600, \"order_id\": 20001, \"date_kind\": 1, \"count\": 1}"));
	ASSERT_EQ(Bought.Code, 0);
	const TSharedPtr<FJsonObject> Answer = Parse(Bought.Answer);
	EXPECT_EQ(Answer->GetIntegerField(TEXT("order_id")), 20001);
	EXPECT_EQ(Answer->GetIntegerField(TEXT("count")), 1);
	EXPECT_EQ(Answer->GetIntegerField(TEXT("buy_count")), 1);
	EXPECT_EQ(Server->GetRecord().PlayerInfo_.Money.GetMoney(EMoneyKind::SAPPHIRE).ToInt64Saturated(), 100);
	const FGameData Before = Server->GetRecord();
	const FString StoredBefore = Store->GetText(Slot());
	// Refused for want of money, the answer still names the product, the count and the unchanged
	// purchase count.
	const FOfflineServerResult Short = Send(TEXT("{\"action\": 2600, \"order_id\": 20001, \"date_kind\": 1, \"count\": 1}"));
	EXPECT_EQ(Short.Code, EOfflineResult::Refused);
	const TSharedPtr<FJsonObject> ShortAnswer = Parse(Short.Answer);
	ASSERT_TRUE(ShortAnswer) << *Short.Answer;
	EXPECT_EQ(ShortAnswer->GetIntegerField(TEXT("order_id")), 20001);
	EXPECT_EQ(ShortAnswer->GetIntegerField(TEXT("count")), 1);
	EXPECT_EQ(ShortAnswer->GetIntegerField(TEXT("buy_count")), 1);
	for (const char* Request : {"{\"action\": 2600, \"order_id\": 20001, \"date_kind\": 1, \"count\": 1}",
			 // A real-money product is not sold for game money.
			 "{\"action\": 2600, \"order_id\": 20003, \"date_kind\": 2, \"count\": 1}",
			 "{\"action\": 2600, \"order_id\": 20001, \"date_kind\": 1, \"count\": 0}",
			 "{\"action\": 2600, \"order_id\": 20001, \"date_kind\": 1, \"count\": -3}",
			 "{\"action\": 2600, \"order_id\": 987654, \"date_kind\": 1, \"count\": 1}",
			 "{\"action\": 2610, \"ProductID\": 20001}", "{\"action\": 2610, \"ProductID\": 987654}",
			 "{\"action\": 2620, \"ProductID\": 987654}", "{\"action\": 2100, \"id\": 987654}"})
	{
		EXPECT_EQ(Send(FString(Request)).Code, EOfflineResult::Refused) << Request;
		EXPECT_TRUE(Server->GetRecord() == Before) << Request;
		EXPECT_EQ(Store->GetText(Slot()), StoredBefore) << Request;
	}

	const TSharedPtr<FJsonObject> Order = Parse(Send(TEXT("{\"action\": 2610, \"ProductID\": 20003}")).Answer);
	ASSERT_TRUE(Order);
	EXPECT_EQ(Order->GetStringField(TEXT("OfferID")), TEXT("com.ashenwarden.summonpack"));
	// Each order has its own id.
	const TSharedPtr<FJsonObject> Second = Parse(Send(TEXT("{\"action\": 2610, \"ProductID\": 20003}")).Answer);
	ASSERT_TRUE(Second);
	EXPECT_NE(Order->GetStringField(TEXT("OrderID")), Second->GetStringField(TEXT("OrderID")));

	// A mail-delivered product while mails 7 and 12 are held: mail 13 with the product's items.
	for (const int64 Id : {7, 12})
	{
		FMailInfo Mail;
		Mail.MailID_ = Id;
		Server->MutableRecord().MailInfos_.Add(Mail);
	}
	ASSERT_EQ(Send(TEXT("{\"action\": 2620, \"ProductID\": 20404, ") + ReceiptOf(20404, TEXT("tx-1")) + TEXT("}")).Code, 0);
	const FMailInfo& Delivered = Server->GetRecord().MailInfos_.Last();
	EXPECT_EQ(Delivered.MailID_, 13);
	ASSERT_EQ(Delivered.Item_List_.Num(), 2);
	EXPECT_EQ(Delivered.Item_List_[0].ItemID, 6001);
	EXPECT_EQ(Delivered.Item_List_[0].Count.ToInt64Saturated(), 5000);
	EXPECT_EQ(Delivered.send_Date_, StartTime);
	// Bought once a month: the second confirmation is refused.
	EXPECT_EQ(Send(TEXT("{\"action\": 2620, \"ProductID\": 20404, ") + ReceiptOf(20404, TEXT("tx-2")) + TEXT("}")).Code, EOfflineResult::Refused);

	// A subscription confirmed at 15:30 starts that day and is due at once.
	Server->SetServerTime(FDateTime(2027, 1, 4, 15, 30, 0));
	ASSERT_EQ(Send(TEXT("{\"action\": 2620, \"ProductID\": 25010, ") + ReceiptOf(25010, TEXT("tx-3")) + TEXT("}")).Code, 0);
	const FContentInfo& C = Server->GetRecord().ContentInfo_;
	EXPECT_EQ(C.MonthlySapphire_Start, FDateTime(2027, 1, 4));
	EXPECT_EQ(C.MonthlySapphire_LastDay, FDateTime(2027, 1, 3, 15, 30, 0));
	ASSERT_EQ(C.MonthlySapphire_Items.Num(), 1);
	EXPECT_EQ(C.MonthlySapphire_Items[0].Count.ToInt64Saturated(), 100);
}

TEST_F(OfflineServerTest, ArtifactsAnswerEveryRowAndTheAdBonusIsTakenOnce)
{
	if (!Tables || Tables->ArtifactInfo_All().IsEmpty())
	{
		GTEST_SKIP() << "no game content";
	}
	ASSERT_NO_FATAL_FAILURE(SignUp());
	UQVPlayerDataManager* Manager = Server->GetPlayerDataManager();
	const int32 First = Tables->ArtifactInfo_All().begin()->Value.ID;
	Manager->Artifact_AddCount(First, 3);
	// The server rolls with the game's own generator: each roll moves its sequence on by two.
	const uint64 GameDraws = UQVMathUtil::GetGeneratorDrawCount();
	const FOfflineServerResult One = Send(FString::Printf(TEXT("{\"action\": 2100, \"id\": %d}"), First));
	ASSERT_EQ(One.Code, 0);
	const uint64 Moved = UQVMathUtil::GetGeneratorDrawCount() - GameDraws;
	EXPECT_GE(Moved, 2u);
	EXPECT_EQ(Moved % 2, 0u);
	EXPECT_EQ(Parse(One.Answer)->GetStringField(TEXT("artifacts")),
		FString::Printf(TEXT("%d:%d:%d"), First, Manager->Artifact_GetCount(First), Manager->Artifact_GetLevel(First)));
	EXPECT_GE(Manager->Artifact_GetLevel(First), 1);
	// More copies than the top level takes: every copy is used up, the level reads back at the top,
	// and the answer says so.
	Manager->Artifact_AddCount(First, 400);
	const FOfflineServerResult ToTop = Send(FString::Printf(TEXT("{\"action\": 2100, \"id\": %d}"), First));
	ASSERT_EQ(ToTop.Code, 0);
	const int32 Top = UQVPlayerDataManager::Artifact_GetMaxLevel(First);
	ASSERT_EQ(Manager->Artifact_GetLevel(First), Top);
	const int32 Left = Manager->Artifact_GetCount(First);
	EXPECT_EQ(Left, 0);
	EXPECT_EQ(Parse(ToTop.Answer)->GetStringField(TEXT("artifacts")), FString::Printf(TEXT("%d:%d:%d"), First, Left, Top));
	// Written with the next request: the player left at the start time.
	Server->MutableRecord().ContentInfo_.OfflineTicks = StartTime.GetTicks();
	const FOfflineServerResult All = Send(TEXT("{\"action\": 2110}"));
	ASSERT_EQ(All.Code, 0);
	const TArray<FString> Entries = UQVSDataConvert::GetStringArrayByString(Parse(All.Answer)->GetStringField(TEXT("artifacts")), TEXT(","));
	EXPECT_EQ(Entries.Num(), Tables->ArtifactInfo_All().Num());
	for (const FString& Entry : Entries)
	{
		EXPECT_EQ(UQVSDataConvert::GetStringArrayByString(Entry, TEXT(":")).Num(), 3) << *Entry;
	}

	// Two hours away: the login reports the reward and the record holds it; the ad bonus adds 0.2x once.
	Server.reset();
	Server = MakeServer(Store);
	Server->SetServerTime(StartTime + FTimespan::FromHours(2.0));
	const FOfflineServerResult Back = Login();
	ASSERT_EQ(Back.Code, 0);
	const TSharedPtr<FJsonObject> Info = Parse(Back.Answer)->GetObjectField(TEXT("player_info"));
	ASSERT_TRUE(Info);
	const TSharedPtr<FJsonObject> Reward = Info->HasField(TEXT("offline_reward")) ? Info->GetObjectField(TEXT("offline_reward")) : nullptr;
	if (!Reward)
	{
		GTEST_SKIP() << "no offline reward rows";
	}
	const TArray<FString> Items = UQVSDataConvert::GetStringArrayByString(Reward->GetStringField(TEXT("offline_reward_items")), TEXT(","));
	ASSERT_FALSE(Items.IsEmpty());
	// An item the record holds as a count (experience, for one, is not kept as an item).
	int32 ItemID = 0;
	QVUnitCount Pending;
	auto Held = [&]
	{
		QVUnitCount Count;
		Server->GetPlayerDataManager()->Item_GetCount(Count, ItemID);
		return Count;
	};
	for (const FString& Entry : Items)
	{
		const TArray<FString> Item = UQVSDataConvert::GetStringArrayByString(Entry, TEXT(":"));
		ASSERT_EQ(Item.Num(), 2);
		ItemID = UQVSDataConvert::ReadInt32(Item[0].View());
		Pending = QVUnitCount(Item[1]);
		if (Held() >= Pending && Pending >= QVUnitCount(int64(10)))
		{
			break;
		}
		ItemID = 0;
	}
	ASSERT_NE(ItemID, 0);
	const QVUnitCount BeforeBonus = Held();
	EXPECT_EQ(Server->GetWaitOfflineMinute(), 120);
	ASSERT_EQ(Send(TEXT("{\"action\": 3100, \"B\": 1, ") + AdProof(TEXT("rw-1")) + TEXT("}")).Code, 0);
	EXPECT_EQ((Held() - BeforeBonus).ToJsonString(), (Pending * double(1.2f) - Pending).ToJsonString());
	EXPECT_EQ(Server->GetWaitOfflineMinute(), 0);
	const QVUnitCount AfterBonus = Held();
	ASSERT_EQ(Send(TEXT("{\"action\": 3100, \"B\": 1, ") + AdProof(TEXT("rw-2")) + TEXT("}")).Code, 0);
	EXPECT_EQ(Held().ToJsonString(), AfterBonus.ToJsonString());
}

TEST_F(OfflineServerTest, SummonLevelsFollowTheTotals)
{
	const struct
	{
		int64 Total;
		int32 Level;
	} Cases[] = {{0, 0}, {599, 0}, {600, 1}, {1199, 1}, {1200, 2}, {2399, 2}, {2400, 3}, {6799, 3}, {6800, 4}, {10799, 4}, {10800, 5}, {-1, 5}};
	FGameData Record;
	Record.Init();
	for (const auto& Case : Cases)
	{
		Record.ContentInfo_.WeaponSummonCount = Case.Total;
		Record.ContentInfo_.ArmorSummonCount = Case.Total;
		EXPECT_EQ(UQVServerData::GetCurrentSummonLevel(Record, ESummonItemKind::Weapon), Case.Level) << Case.Total;
		EXPECT_EQ(UQVServerData::GetCurrentSummonLevel(Record, ESummonItemKind::Class), Case.Level) << Case.Total;
		EXPECT_EQ(UQVServerData::GetCurrentSummonLevel(Record, ESummonItemKind::Soul), 0) << Case.Total;
	}
}

TEST_F(OfflineServerTest, SummonsPayRollGrantAndCountTheBonusGoals)
{
	if (!Tables || !Tables->Summon_Find(ESummonKind::WEAPON_30) || !Tables->SummonChance_FindWeapon(1))
	{
		GTEST_SKIP() << "no game content";
	}
	ASSERT_NO_FATAL_FAILURE(SignUp());
	FGameData& Record = Server->MutableRecord();
	FMoneyInfo& Money = Record.PlayerInfo_.Money;
	Money.SetMoney(EMoneyKind::SAPPHIRE, QVUnitCount(int64(100000)));
	Money.SetMoney(EMoneyKind::AD_SUMMON_WEAPON, QVUnitCount(int64(1)));
	Money.SetMoney(EMoneyKind::AD_SUMMON_ACCESSORY, QVUnitCount(int64(0)));
	const int32 Abrasive = Tables->MoneyTable_GetItemID(EMoneyKind::ABRASIVE);
	const int32 Awakening = Tables->MoneyTable_GetItemID(EMoneyKind::AWAKENING_STONE);
	const int32 Growth = Tables->MoneyTable_GetItemID(EMoneyKind::GROWTH_STONE);

	// Refused before anything is spent: unknown offer, families without a roll, money short.
	const FGameData Before = Server->GetRecord();
	for (const char* Request : {"{\"action\": 2300, \"kind\": \"1\", \"summon_kind\": \"0\"}", "{\"action\": 2300, \"kind\": \"7\", \"summon_kind\": \"0\"}",
			 "{\"action\": 2300, \"kind\": \"0\", \"summon_kind\": \"1\"}", "{\"action\": 2300, \"kind\": \"6\", \"summon_kind\": \"26\"}",
			 "{\"action\": 2300, \"kind\": \"2\", \"summon_kind\": \"8\"}"})
	{
		EXPECT_EQ(Send(FString(Request)).Code, EOfflineResult::Refused) << Request;
		EXPECT_TRUE(Server->GetRecord() == Before) << Request;
	}

	// Weapons, 30 at a total of 590, every bonus goal at 2990: the roll sees level 1 (620), the
	// abrasive bonus level 0; index 0 reaches its goal, the others go on to 3020.
	Record.ContentInfo_.WeaponSummonCount = 590;
	for (int32 I = 0; I < 4; ++I)
	{
		Record.ContentInfo_.SetBonusSummonCount(ESummonItemKind::Weapon, I, 2990);
	}
	const FOfflineServerResult Weapon = Send(TEXT("{\"action\": 2300, \"kind\": \"1\", \"summon_kind\": \"1\"}"));
	ASSERT_EQ(Weapon.Code, 0);
	const TSharedPtr<FJsonObject> Answer = Parse(Weapon.Answer);
	EXPECT_EQ(Answer->GetIntegerField(TEXT("kind")), 1);
	EXPECT_EQ(Answer->GetIntegerField(TEXT("total_summon_count")), 620);
	EXPECT_EQ(Answer->GetStringField(TEXT("bonus_item_counts")), TEXT("1,0,0,0"));
	EXPECT_EQ(Answer->GetStringField(TEXT("bonus_summon_counts")), TEXT("20,3020,3020,3020"));
	EXPECT_EQ(Answer->GetStringField(TEXT("left_money")), FString("99500,1,0,0,10,10")) << "sapphires, then the ad tickets of weapons, accessories, the roulette, gloves and belts";
	EXPECT_FALSE(Answer->HasField(TEXT("ad_summon_end_cool_time")));
	int32 Rolled = 0;
	int64 Stones = 0;
	for (const FString& Entry : UQVSDataConvert::GetStringArrayByString(Answer->GetStringField(TEXT("results")), TEXT(",")))
	{
		const TArray<FString> Parts = UQVSDataConvert::GetStringArrayByString(Entry, TEXT(":"));
		ASSERT_EQ(Parts.Num(), 2);
		const int32 ID = UQVSDataConvert::ReadInt32(Parts[0].View());
		const int32 N = UQVSDataConvert::ReadInt32(Parts[1].View());
		EXPECT_TRUE(ID >= 1001 && ID <= 1024) << ID;
		Rolled += N;
		Stones += int64(ID - 1001) * N;
	}
	EXPECT_EQ(Rolled, 30);
	EXPECT_EQ(Answer->GetStringField(TEXT("bonus_money")), FString::Printf(TEXT("%d:1500,%d:%lld"), Abrasive, Awakening, static_cast<long long>(Stones)));

	// Armour, 10 at level 2: abrasive 600 x 1.5 x 10.
	Record.ContentInfo_.ArmorSummonCount = 1200;
	const TSharedPtr<FJsonObject> Armor = Parse(Send(TEXT("{\"action\": 2300, \"kind\": \"3\", \"summon_kind\": \"13\"}")).Answer);
	ASSERT_TRUE(Armor);
	EXPECT_TRUE(Armor->GetStringField(TEXT("bonus_money")).StartsWith(FString::Printf(TEXT("%d:9000,"), Abrasive)));

	// Souls, 10: one growth-stone entry, no bonus lists, ids of grade 1 to 6 and step 0 to 3.
	const TSharedPtr<FJsonObject> Soul = Parse(Send(TEXT("{\"action\": 2300, \"kind\": \"4\", \"summon_kind\": \"10\"}")).Answer);
	ASSERT_TRUE(Soul);
	EXPECT_EQ(Soul->GetStringField(TEXT("bonus_money")), FString::Printf(TEXT("%d:5000"), Growth));
	EXPECT_FALSE(Soul->HasField(TEXT("bonus_item_counts")));
	for (const FString& Entry : UQVSDataConvert::GetStringArrayByString(Soul->GetStringField(TEXT("results")), TEXT(",")))
	{
		const int32 ID = UQVSDataConvert::ReadInt32(UQVSDataConvert::GetStringArrayByString(Entry, TEXT(":"))[0].View());
		EXPECT_TRUE(ID % 100 >= 1 && ID % 100 <= 6 && ID / 100 >= 21 && ID / 100 <= 24) << ID;
	}

	// Gloves and belts roll from their own ids, with their counters, bonus lists and stones.
	struct FEquipRoll
	{
		const char* Request;
		int32 FirstID;
		int64 FContentInfo::*Total;
	};
	const FEquipRoll Rolls[] = {
		{"{\"action\": 2300, \"kind\": \"7\", \"summon_kind\": \"18\"}", 12001, &FContentInfo::GloveSummonCount},
		{"{\"action\": 2300, \"kind\": \"8\", \"summon_kind\": \"22\"}", 13001, &FContentInfo::BeltSummonCount},
	};
	for (const FEquipRoll& Roll : Rolls)
	{
		const FOfflineServerResult Result = Send(FString(Roll.Request));
		ASSERT_EQ(Result.Code, 0) << Roll.Request;
		const TSharedPtr<FJsonObject> Equip = Parse(Result.Answer);
		int32 N = 0;
		for (const FString& Entry : UQVSDataConvert::GetStringArrayByString(Equip->GetStringField(TEXT("results")), TEXT(",")))
		{
			const TArray<FString> Parts = UQVSDataConvert::GetStringArrayByString(Entry, TEXT(":"));
			const int32 ID = UQVSDataConvert::ReadInt32(Parts[0].View());
			EXPECT_TRUE(ID >= Roll.FirstID && ID < Roll.FirstID + 24) << Roll.Request << " " << ID;
			N += UQVSDataConvert::ReadInt32(Parts[1].View());
		}
		EXPECT_EQ(N, 30) << Roll.Request;
		EXPECT_EQ(Server->GetRecord().ContentInfo_.*Roll.Total, 30) << Roll.Request;
		EXPECT_EQ(Equip->GetStringField(TEXT("bonus_summon_counts")), TEXT("30,30,30,30")) << Roll.Request;
		EXPECT_TRUE(Equip->GetStringField(TEXT("bonus_money")).StartsWith(FString::Printf(TEXT("%d:1500,"), Abrasive))) << Roll.Request;
	}

	// The ad offer of the weapon family starts its cool-down on the server's clock.
	const TSharedPtr<FJsonObject> Ad =
		Parse(Send(TEXT("{\"action\": 2300, \"kind\": \"1\", \"summon_kind\": \"4\", ") + AdProof(TEXT("rw-1")) + TEXT("}")).Answer);
	ASSERT_TRUE(Ad);
	const FDateTime CoolDown = StartTime + FTimespan::FromSeconds(600.0);
	EXPECT_EQ(Server->GetRecord().ContentInfo_.SummonWeaponEndCoolTime, CoolDown);
	EXPECT_EQ(Ad->GetStringField(TEXT("ad_summon_end_cool_time")), CoolDown.ToHttpDate());

	// The waiting bonus item is taken once (an index out of range is refused, see the request checks).
	struct FTake
	{
		const char* Request;
		const TCHAR* Reward;
	};
	const FTake Takes[] = {
		{"{\"action\": 2310, \"kind\": 1, \"index\": 0}", TEXT("1021,1")},
	};
	for (const FTake& Take : Takes)
	{
		const FOfflineServerResult Result = Send(FString(Take.Request));
		ASSERT_EQ(Result.Code, 0) << Take.Request;
		EXPECT_EQ(Parse(Result.Answer)->GetStringField(TEXT("reward_item")), Take.Reward) << Take.Request;
	}
	// Taken: a second claim finds nothing waiting and is refused.
	EXPECT_EQ(Send(TEXT("{\"action\": 2310, \"kind\": 1, \"index\": 0}")).Code, EOfflineResult::Refused);

	// The next login names every family's count, the gloves' and belts' with their bonus lists.
	const TSharedPtr<FJsonObject> Again = Parse(Login().Answer);
	ASSERT_TRUE(Again);
	const TSharedPtr<FJsonObject> Info = Again->GetObjectField(TEXT("player_info"));
	ASSERT_TRUE(Info);
	const TSharedPtr<FJsonObject> Summon = Info->GetObjectField(TEXT("summon_info"));
	ASSERT_TRUE(Summon);
	const TArray<FString> Counts = UQVSDataConvert::GetStringArrayByString(Summon->GetStringField(TEXT("summon_count")), TEXT(","));
	ASSERT_EQ(Counts.Num(), 9) << "weapon, accessory, armor, soul, artifact, roulette, glove, belt, wings";
	EXPECT_EQ(Counts[6], TEXT("30"));
	EXPECT_EQ(Counts[7], TEXT("30"));
	EXPECT_EQ(Summon->GetStringField(TEXT("glove_bonus")), TEXT("30,30,30,30"));
	EXPECT_EQ(Summon->GetStringField(TEXT("belt_bonus")), TEXT("30,30,30,30"));
}

TEST_F(OfflineServerTest, TheRouletteSpinsOncePerCoolDownForATicketAndAProvenAd)
{
	if (!Tables || !Tables->SummonRoulette_Find(1) || !Tables->Summon_Find(ESummonKind::ROULETTE))
	{
		GTEST_SKIP() << "no game content";
	}
	ASSERT_NO_FATAL_FAILURE(SignUp());
	FGameData& Record = Server->MutableRecord();
	Record.PlayerInfo_.Money.SetMoney(EMoneyKind::AD_SUMMON_ROULETTE, QVUnitCount(int64(0)));
	const FString Spin = TEXT("{\"action\": 2300, \"kind\": \"6\", \"summon_kind\": \"26\", ");

	// Refused, nothing changed: no ticket, a family or offer that is not the roulette's (also by
	// the low byte of a larger number), no number at all.
	const struct
	{
		const char* Request;
		int32 Code;
	} Refusals[] = {
		{"{\"action\": 2300, \"kind\": \"6\", \"summon_kind\": \"26\"}", EOfflineResult::Refused},
		{"{\"action\": 2300, \"kind\": \"6\", \"summon_kind\": \"4\"}", EOfflineResult::Refused},
		{"{\"action\": 2300, \"kind\": \"1\", \"summon_kind\": \"26\"}", EOfflineResult::Refused},
		{"{\"action\": 2300, \"kind\": \"262\", \"summon_kind\": \"26\"}", EOfflineResult::Refused},
		{"{\"action\": 2300, \"kind\": \"6\", \"summon_kind\": \"282\"}", EOfflineResult::Refused},
		{"{\"action\": 2300, \"kind\": \"6\"}", EOfflineResult::Refused},
	};
	for (const auto& Case : Refusals)
	{
		const FGameData Before = Server->GetRecord();
		EXPECT_EQ(Send(FString(Case.Request)).Code, Case.Code) << Case.Request;
		EXPECT_TRUE(Server->GetRecord() == Before) << Case.Request;
	}

	// A ticket without the ad's proof: refused, the ticket kept.
	Record.PlayerInfo_.Money.SetMoney(EMoneyKind::AD_SUMMON_ROULETTE, QVUnitCount(int64(2)));
	{
		const FGameData Before = Server->GetRecord();
		EXPECT_EQ(Send(TEXT("{\"action\": 2300, \"kind\": \"6\", \"summon_kind\": \"26\"}")).Code, EOfflineResult::ProofRefused);
		EXPECT_TRUE(Server->GetRecord() == Before);
	}

	// A spin: one ticket spent, one prize of the table granted and named, the cool-down five minutes.
	const QVUnitCount SapphiresBefore = Server->GetRecord().PlayerInfo_.Money.GetMoney(EMoneyKind::SAPPHIRE);
	const FOfflineServerResult First = Send(Spin + AdProof(TEXT("rw-1")) + TEXT("}"));
	ASSERT_EQ(First.Code, 0);
	const TSharedPtr<FJsonObject> Answer = Parse(First.Answer);
	ASSERT_TRUE(Answer);
	const FDateTime End = StartTime + FTimespan::FromSeconds(300.0);
	EXPECT_EQ(Server->GetRecord().ContentInfo_.SummonRouletteEndCoolTime, End);
	EXPECT_EQ(Answer->GetStringField(TEXT("ad_summon_end_cool_time")), End.ToHttpDate());
	EXPECT_EQ(Answer->GetIntegerField(TEXT("kind")), 6);
	EXPECT_EQ(Answer->GetIntegerField(TEXT("total_summon_count")), 1);
	EXPECT_EQ(Server->GetRecord().PlayerInfo_.Money.GetMoney(EMoneyKind::AD_SUMMON_ROULETTE).ToInt64(), 1);
	const TArray<FString> Prize = UQVSDataConvert::GetStringArrayByString(Answer->GetStringField(TEXT("results")), TEXT(":"));
	ASSERT_EQ(Prize.Num(), 2);
	const int32 PrizeID = UQVSDataConvert::ReadInt32(Prize[0].View());
	const int32 PrizeCount = UQVSDataConvert::ReadInt32(Prize[1].View());
	EXPECT_NE(Tables->SummonRoulette_FindID(PrizeID, PrizeCount), 0) << *Answer->GetStringField(TEXT("results"));
	if (PrizeID == 6001)
	{
		EXPECT_EQ(Server->GetRecord().PlayerInfo_.Money.GetMoney(EMoneyKind::SAPPHIRE).ToInt64(), SapphiresBefore.ToInt64() + PrizeCount);
	}
	EXPECT_TRUE(Answer->GetStringField(TEXT("left_money")).StartsWith(
		FString::Printf(TEXT("%lld,"), static_cast<long long>(Server->GetRecord().PlayerInfo_.Money.GetMoney(EMoneyKind::SAPPHIRE).ToInt64()))));

	// Inside the cool-down, even a second before its end: refused with its code, nothing spent,
	// the proof not used up.
	Server->SetServerTime(End - FTimespan::FromSeconds(1.0));
	{
		const FGameData Before = Server->GetRecord();
		EXPECT_EQ(Send(Spin + AdProof(TEXT("rw-2")) + TEXT("}")).Code, EOfflineResult::AdSummonCoolDown);
		EXPECT_TRUE(Server->GetRecord() == Before);
	}
	// At its end the next spin runs; the ad remover needs no proof. The last ticket is then spent.
	Server->SetServerTime(End);
	Server->MutableRecord().PlayerInfo_.Money.SetMoney(EMoneyKind::REMOVE_AD, QVUnitCount(int64(1)));
	EXPECT_EQ(Send(TEXT("{\"action\": 2300, \"kind\": \"6\", \"summon_kind\": \"26\"}")).Code, 0);
	EXPECT_EQ(Server->GetRecord().ContentInfo_.RouletteSummonCount, 2);
	Server->SetServerTime(End + FTimespan::FromSeconds(301.0));
	EXPECT_EQ(Send(TEXT("{\"action\": 2300, \"kind\": \"6\", \"summon_kind\": \"26\"}")).Code, EOfflineResult::Refused) << "no ticket left";
}

TEST_F(OfflineServerTest, SummonGradesFollowTheTablesPercentages)
{
	const FSummonChanceRow* Row = Tables ? Tables->SummonChance_FindWeapon(1) : nullptr;
	if (!Row || Row->Level.Num() < 2)
	{
		GTEST_SKIP() << "no game content";
	}
	ASSERT_NO_FATAL_FAILURE(SignUp());
	constexpr int32 Rolls = 20000;
	const TMap<int32, int32> Batch = Server->GetServerData()->MakeSummonItems(ESummonItemKind::Weapon, Rolls);
	int32 Grades[6] = {};
	for (const auto& Pair : Batch)
	{
		Grades[(Pair.Key - 1001) / 4] += Pair.Value;
	}
	// The first two grades hold their table shares within 1.5 points (the rolls are seeded).
	for (int32 G = 0; G < 2; ++G)
	{
		EXPECT_NEAR(100.0 * Grades[G] / Rolls, Row->Level[G], 1.5) << G;
	}
}

TEST_F(OfflineServerTest, OfflineRewardIsReckonedInTheStageOfTheServersOwnRecord)
{
	if (!Tables || !Tables->StageTable_FindOrAdd(103) || !Tables->StageTable_FindOrAdd(109))
	{
		GTEST_SKIP() << "no game content";
	}
	// No battle stage runs on the server's side (nothing installed): the record alone decides.
	struct FCase
	{
		int32 LastPlayed;
		int32 OpenOffline;
		int32 Expected;
	};
	const FCase Cases[] = {{109, 103, 103}, {103, 109, 103}, {109, 109, 109}};
	ASSERT_NO_FATAL_FAILURE(SignUp());
	const int32 GoldItem = Tables->MoneyTable_GetItemID(EMoneyKind::GOLD);
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << Case.LastPlayed << " / " << Case.OpenOffline);
		FContentInfo& Content = Server->MutableRecord().ContentInfo_;
		Content.LastPlayStageID = Case.LastPlayed;
		Content.OpenOfflineStageID = Case.OpenOffline;
		Content.OfflineTicks = (Server->GetServerTime() - FTimespan::FromHours(2.0)).GetTicks();
		const FOfflineServerResult Back = Login();
		ASSERT_EQ(Back.Code, 0);
		const TSharedPtr<FJsonObject> Info = Parse(Back.Answer)->GetObjectField(TEXT("player_info"));
		ASSERT_TRUE(Info);
		ASSERT_TRUE(Info->HasField(TEXT("offline_reward")));
		const TSharedPtr<FJsonObject> Reward = Info->GetObjectField(TEXT("offline_reward"));
		EXPECT_EQ(int32(Reward->GetNumberField(TEXT("stage_id"))), Case.Expected);
		EXPECT_EQ(int32(Reward->GetNumberField(TEXT("minutes"))), 120);
		// The gold of 120 minutes of kills at the stage's own gold per monster.
		const FStageRow* Row = Tables->StageTable_FindOrAdd(Case.Expected);
		const FBigInteger Gold = Row->Reward_GoldPerMonster * FBigInteger(int64(120) * UQVPlayerDataManager::OfflineKillsPerMinute);
		const FString Entry = FString::Printf(TEXT("%d:%s"), GoldItem, *QVUnitCount(Gold).ToJsonString());
		EXPECT_TRUE(UQVSDataConvert::GetStringArrayByString(Reward->GetStringField(TEXT("offline_reward_items")), TEXT(",")).Contains(Entry))
			<< *Reward->GetStringField(TEXT("offline_reward_items"));
	}
}

TEST_F(OfflineServerTest, CraftsAreCheckedAgainOnTheServersOwnRecord)
{
	if (!Tables || !Tables->MakingInfo_Find(201))
	{
		GTEST_SKIP() << "no game content";
	}
	ASSERT_NO_FATAL_FAILURE(SignUp());
	UQVPlayerDataManager* Manager = Server->GetPlayerDataManager();
	Manager->Item_AddCount(6003, QVUnitCount(int64(150)), TEXT("test"));
	Manager->Item_AddCount(6002, QVUnitCount(int64(10000)), TEXT("test"));
	auto Held = [&](int32 ItemID) {
		QVUnitCount Count(int64(0));
		Manager->Item_GetCount(Count, ItemID);
		return Count.ToInt64();
	};
	const int64 Gold = Held(6002);
	const int64 Dice = Held(3001);
	// 201 is paid for; the second 201 finds too little abrasive left, 203 is locked below level 60,
	// 202 lacks its materials and 99999 names no recipe: each is skipped and the rest go on.
	const FOfflineServerResult Done = Send(TEXT("{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"craft_id\": \"201,201,203,202,99999\"}"));
	ASSERT_EQ(Done.Code, 0) << *Done.Answer;
	const TSharedPtr<FJsonObject> Craft = Parse(Done.Answer)->GetObjectField(TEXT("craft"));
	ASSERT_TRUE(Craft) << *Done.Answer;
	EXPECT_EQ(Craft->GetStringField(TEXT("craft_items")), TEXT("3001:5"));
	EXPECT_EQ(Craft->GetStringField(TEXT("need_items")), TEXT("6003:100,6002:10000"));
	EXPECT_EQ(Held(3001), Dice + 5);
	EXPECT_EQ(Held(6003), 50);
	EXPECT_EQ(Held(6002), Gold - 10000);
	EXPECT_EQ(Held(1002), 0) << "the locked recipe made nothing";

	const FGameData Before = Server->GetRecord();
	for (const char* Request : {"{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"craft_id\": \"201:1\"}",
			 "{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"craft_id\": \"x\"}"})
	{
		const FOfflineServerResult Result = Send(FString(Request));
		EXPECT_EQ(Result.Code, EOfflineResult::IdleSyncRefused) << Request;
		EXPECT_TRUE(Server->GetRecord() == Before) << Request;
	}
}

// The answer's blocks follow the steps of the replay: item uses, booty exchanges, then added abilities.
TEST_F(OfflineServerTest, IdleSyncAnswerBlocksComeInTheOrderOfTheReplay)
{
	ASSERT_NO_FATAL_FAILURE(SignUp());
	const FOfflineServerResult Done = Send(TEXT("{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"advancement_add_ability\": {\"select_group\": 0}, "
												"\"skill_add_ability\": {\"select_group\": 0}, \"booty_change_money_all\": true, \"item_use\": \"\"}"));
	ASSERT_EQ(Done.Code, 0) << *Done.Answer;
	const TCHAR* Blocks[] = {TEXT("\"item_use\""), TEXT("\"booty_change_money_all\""), TEXT("\"skill_add_ability\""), TEXT("\"advancement_add_ability\"")};
	int32 Last = INDEX_NONE;
	for (const TCHAR* Block : Blocks)
	{
		const int32 At = Done.Answer.Find(Block);
		ASSERT_NE(At, INDEX_NONE) << Block << " in " << *Done.Answer;
		EXPECT_GT(At, Last) << Block << " in " << *Done.Answer;
		Last = At;
	}
}

TEST_F(OfflineServerTest, AddedAbilityLinesAreAppliedWhenTheServersDicePayForThem)
{
	ASSERT_NO_FATAL_FAILURE(SignUp());
	UQVPlayerDataManager* Manager = Server->GetPlayerDataManager();
	// Ten dice (a new player starts with more).
	FInventoryItemInfo& Held = Server->MutableRecord().InventoryItemInfo_.FindOrAdd(UQVPlayerDataManager::AddAbilityDiceItemID);
	Held.ItemID = UQVPlayerDataManager::AddAbilityDiceItemID;
	Held.ItemCount = 10;
	auto Dice = [&] {
		QVUnitCount Count(int64(0));
		Manager->Item_GetCount(Count, UQVPlayerDataManager::AddAbilityDiceItemID);
		return Count.ToInt64();
	};
	// Both sides in one batch; the answer's blocks carry the server's groups.
	const FOfflineServerResult Done = Send(TEXT("{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", "
												"\"skill_add_ability\": {\"select_group\": 1, \"add_ability\": \"1:0:1:12.50:2:1,1:1:3:4.00:0:0\", \"used_dice\": 4}, "
												"\"advancement_add_ability\": {\"add_ability\": \"0:0:7:3.25:1:0\", \"used_dice\": 2}}"));
	ASSERT_EQ(Done.Code, 0) << *Done.Answer;
	EXPECT_EQ(Dice(), 4);
	const FGameData& R = Server->GetRecord();
	EXPECT_EQ(R.SkillAddAbilityGroups_.SelectGroupIndex, 1);
	// Read from the record itself: the lines are stored as reported, open or not.
	auto StoredLine = [](const FAddAbilityGroups& Groups, int32 Group, int32 Index) -> const FAddAbility* {
		return Groups.AddAbilityGroups.IsValidIndex(Group) && Groups.AddAbilityGroups[Group].AddAbilities.IsValidIndex(Index)
			? &Groups.AddAbilityGroups[Group].AddAbilities[Index]
			: nullptr;
	};
	const FAddAbility* Line = StoredLine(R.SkillAddAbilityGroups_, 1, 0);
	ASSERT_TRUE(Line);
	EXPECT_EQ(Line->Kind, EAddAbilityKind::AttackPower);
	EXPECT_FLOAT_EQ(Line->Value, 12.5f);
	EXPECT_EQ(Line->GradeIndex, 2);
	EXPECT_TRUE(Line->Lock);
	ASSERT_TRUE(StoredLine(R.AdvancementFAddAbilityGroups_, 0, 0));
	EXPECT_EQ(StoredLine(R.AdvancementFAddAbilityGroups_, 0, 0)->Kind, EAddAbilityKind::AddGold);
	const TSharedPtr<FJsonObject> Answer = Parse(Done.Answer);
	const TSharedPtr<FJsonObject> Skill = Answer->GetObjectField(TEXT("skill_add_ability"));
	ASSERT_TRUE(Skill) << *Done.Answer;
	EXPECT_EQ(int32(Skill->GetNumberField(TEXT("select_group"))), 1);
	EXPECT_EQ(Skill->GetStringField(TEXT("add_ability2")), UQVSDataConvert::GetAddAbilityGroupToString(R.SkillAddAbilityGroups_.AddAbilityGroups[1]));
	ASSERT_TRUE(Answer->GetObjectField(TEXT("advancement_add_ability"))) << *Done.Answer;

	// More dice than held: the lines and the dice stay as they were, and the batch goes through.
	const FGameData Kept = Server->GetRecord();
	const FOfflineServerResult Short = Send(TEXT("{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", "
												 "\"skill_add_ability\": {\"add_ability\": \"1:0:3:1.00:0:0\", \"used_dice\": 5}}"));
	ASSERT_EQ(Short.Code, 0) << *Short.Answer;
	EXPECT_EQ(Dice(), 4);
	EXPECT_EQ(StoredLine(Server->GetRecord().SkillAddAbilityGroups_, 1, 0)->Kind, EAddAbilityKind::AttackPower);
	EXPECT_TRUE(Server->GetRecord().SkillAddAbilityGroups_ == Kept.SkillAddAbilityGroups_);

	// A number of dice is taken whole: 1.9 uses one die.
	const FOfflineServerResult Truncated = Send(TEXT("{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", "
													 "\"skill_add_ability\": {\"add_ability\": \"1:0:3:1.00:0:0\", \"used_dice\": 1.9}}"));
	ASSERT_EQ(Truncated.Code, 0) << *Truncated.Answer;
	EXPECT_EQ(Dice(), 3);
	EXPECT_EQ(StoredLine(Server->GetRecord().SkillAddAbilityGroups_, 1, 0)->Kind, EAddAbilityKind::HP);

	// Broken lines, ids outside the lists and bad dice counts refuse the batch and change nothing.
	const FGameData Before = Server->GetRecord();
	for (const char* Block : {R"({"add_ability": "3:0:1:1.0:0:0", "used_dice": 1})", R"({"add_ability": "0:1000:1:1.0:0:0", "used_dice": 1})",
			 R"({"add_ability": "0:0:11:1.0:0:0", "used_dice": 1})", R"({"add_ability": "0:0:1:1.0:6:0", "used_dice": 1})",
			 R"({"add_ability": "0:0:1:1.0:0:2", "used_dice": 1})", R"({"add_ability": "0:0:1:nan:0:0", "used_dice": 1})",
			 R"({"add_ability": "0:0:1:1.0:0", "used_dice": 1})", R"({"add_ability": "0:x:1:1.0:0:0", "used_dice": 1})",
			 R"({"add_ability": "0:0:1:1.0:0:0", "used_dice": -1})",
			 R"({"select_group": 3})", R"({"select_group": -1})"})
	{
		const FString Request = FString::Printf(TEXT("{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"skill_add_ability\": %s}"), *FString(Block));
		const FOfflineServerResult Result = Send(Request);
		EXPECT_EQ(Result.Code, EOfflineResult::IdleSyncRefused) << Block;
		EXPECT_TRUE(Server->GetRecord() == Before) << Block;
	}
}

TEST_F(OfflineServerTest, UsesMadeOnTheDeviceAreSpentOnceAndAnsweredWithNothing)
{
	if (!Tables || !Tables->ItemTable_Find(3005) || Tables->ItemTable_Find(3005)->Category != EItemCategory::EXPENDABLE)
	{
		GTEST_SKIP() << "no game content";
	}
	ASSERT_NO_FATAL_FAILURE(SignUp());
	UQVPlayerDataManager* Manager = Server->GetPlayerDataManager();
	Manager->Item_AddCount(3005, QVUnitCount(int64(3)), TEXT("test"));
	auto Held = [&](int32 ItemID) {
		QVUnitCount Count(int64(0));
		Manager->Item_GetCount(Count, ItemID);
		return Count.ToInt64();
	};
	// Two taps of the experience buff's hot key: spent and started on the server too, and nothing
	// answered (the device spent them when they were made).
	const FOfflineServerResult Done = Send(TEXT("{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"used_item\": \"3005:1,3005:1,\"}"));
	ASSERT_EQ(Done.Code, 0) << *Done.Answer;
	EXPECT_EQ(Held(3005), 1);
	EXPECT_DOUBLE_EQ(Server->GetRecord().ExpendableBuffInfo_.ActiveBuffs.FindRef(EExpendableType::BUFF_EXP_ADD), 2 * 3600.0);
	const TSharedPtr<FJsonObject> Answer = Parse(Done.Answer);
	EXPECT_FALSE(Answer->HasField(TEXT("used_item")));
	EXPECT_FALSE(Answer->HasField(TEXT("item_use"))) << "no use the device would spend again";

	// More uses than the server holds (added up per item): none is made, the batch goes through.
	const FOfflineServerResult Short = Send(TEXT("{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"used_item\": \"3005:1,3005:1\"}"));
	ASSERT_EQ(Short.Code, 0) << *Short.Answer;
	EXPECT_EQ(Held(3005), 1);

	// Broken entries, counts that are no whole use, and items that are no known consumable (gold,
	// a weapon, an id without a row) refuse the batch and change nothing.
	const FGameData Before = Server->GetRecord();
	for (const char* List : {"3005", "3005:1:1", "3005:x", "3005:1.5", "3005:0", "3005:-1", "3005:2147483648", "0:1", "99999:1", "6002:1",
			 "1001:1", "3005:1,6002:1"})
	{
		const FString Request = FString::Printf(TEXT("{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"used_item\": \"%s\"}"), *FString(List));
		const FOfflineServerResult Result = Send(Request);
		EXPECT_EQ(Result.Code, EOfflineResult::IdleSyncRefused) << List;
		EXPECT_TRUE(Server->GetRecord() == Before) << List;
	}
}

// Booties bought with sapphires on the device: bought again from the server's own record (a
// sapphire a booty) and answered with nothing; more than the sapphires held buys none and lets the
// batch through; a malformed list or anything but a whole count of a known booty refuses the batch.
TEST_F(OfflineServerTest, SapphireBootyPurchasesAreMadeOnTheServersRecord)
{
	if (!Tables || !Tables->ItemTable_Find(60001) || Tables->ItemTable_Find(60001)->Category != EItemCategory::BOOTY)
	{
		GTEST_SKIP() << "no game content";
	}
	ASSERT_NO_FATAL_FAILURE(SignUp());
	UQVPlayerDataManager* Manager = Server->GetPlayerDataManager();
	ASSERT_TRUE(Manager->Money_SetCount(EMoneyKind::SAPPHIRE, QVUnitCount(int64(10)), TEXT("test")));
	auto Held = [&](int32 ItemID) {
		QVUnitCount Count(int64(0));
		Manager->Item_GetCount(Count, ItemID);
		return Count.ToInt64();
	};
	const int64 Booty1 = Held(60001);
	const int64 Booty2 = Held(60002);
	const FOfflineServerResult Done =
		Send(TEXT("{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"bought_booty_with_sapphire\": \"60001:5,60002:3\"}"));
	ASSERT_EQ(Done.Code, 0) << *Done.Answer;
	EXPECT_EQ(Held(60001), Booty1 + 5);
	EXPECT_EQ(Held(60002), Booty2 + 3);
	EXPECT_EQ(Held(6001), 2);
	EXPECT_FALSE(Parse(Done.Answer)->HasField(TEXT("bought_booty_with_sapphire")));

	// The two sapphires left cannot pay for three booties: none is bought, the batch goes through.
	const FOfflineServerResult Short =
		Send(TEXT("{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"bought_booty_with_sapphire\": \"60001:2,60002:1\"}"));
	ASSERT_EQ(Short.Code, 0) << *Short.Answer;
	EXPECT_EQ(Held(60001), Booty1 + 5);
	EXPECT_EQ(Held(6001), 2);

	const FGameData Before = Server->GetRecord();
	for (const char* List : {"60001", "60001:1:1", "60001:x", "60001:0", "60001:-1", "60001:2147483648", "0:1", "99999:1", "6001:1", "3005:1",
			 "60001:1,3005:1"})
	{
		const FString Request =
			FString::Printf(TEXT("{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"bought_booty_with_sapphire\": \"%s\"}"), *FString(List));
		const FOfflineServerResult Result = Send(Request);
		EXPECT_EQ(Result.Code, EOfflineResult::IdleSyncRefused) << List;
		EXPECT_TRUE(Server->GetRecord() == Before) << List;
	}
}

TEST_F(OfflineServerTest, AssignmentClaimsArePaidOnlyForTheServersOwnReachedCounters)
{
	if (!Tables || Tables->Assignment_FindKind(101) != EAssignmentKind::Daily_Hunt)
	{
		GTEST_SKIP() << "no game content";
	}
	ASSERT_NO_FATAL_FAILURE(SignUp());
	UQVPlayerDataManager* Manager = Server->GetPlayerDataManager();
	Manager->Assignment_SetCount(EAssignmentKind::Daily_Hunt, 300, false);
	Manager->Assignment_SetCount(EAssignmentKind::LevelUp, 25, false);
	auto Held = [&](int32 ItemID) {
		QVUnitCount Count(int64(0));
		Manager->Item_GetCount(Count, ItemID);
		return Count.ToInt64();
	};
	const int64 Sapphire = Held(6001);
	// 101 (300 of 300 hunts) and 1 (25 levels of 10: two goals, 5 kept) are paid; 101 again is
	// claimed today, 2 is below its goal, 9 is disabled and 99999 names nothing.
	const FOfflineServerResult Done = Send(TEXT("{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"assignments_req\": \"101,1,101,2,9,99999\"}"));
	ASSERT_EQ(Done.Code, 0) << *Done.Answer;
	const TSharedPtr<FJsonObject> Paid = Parse(Done.Answer)->GetObjectField(TEXT("assignments"));
	ASSERT_TRUE(Paid) << *Done.Answer;
	EXPECT_EQ(Paid->GetStringField(TEXT("rewards")),
		FString::Printf(TEXT("%d:300:6001:30:0:0,%d:5:6001:200:0:0"), int32(EAssignmentKind::Daily_Hunt), int32(EAssignmentKind::LevelUp)));
	EXPECT_EQ(Held(6001) - Sapphire, 230);
	EXPECT_EQ(Manager->Assignment_GetState(EAssignmentKind::Daily_Hunt), EAssignmentState::DailyFinish);

	const FOfflineServerResult Again = Send(TEXT("{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"assignments_req\": \"101\"}"));
	ASSERT_EQ(Again.Code, 0);
	EXPECT_FALSE(Parse(Again.Answer)->HasField(TEXT("assignments"))) << "nothing paid twice";
	EXPECT_EQ(Held(6001) - Sapphire, 230);
	EXPECT_EQ(Send(TEXT("{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"assignments_req\": \"1:2\"}")).Code, EOfflineResult::IdleSyncRefused);
}

TEST_F(OfflineServerTest, OnlyTheServersCurrentGuideQuestIsPaidAndTheNextOneStarts)
{
	if (!Tables || !Tables->GuideQuestInfo_Find(1, 0) || Tables->GuideQuestInfo_Find(1, 0)->RewardItems.IsEmpty())
	{
		GTEST_SKIP() << "no game content";
	}
	ASSERT_NO_FATAL_FAILURE(SignUp());
	UQVPlayerDataManager* Manager = Server->GetPlayerDataManager();
	Server->MutableRecord().GuideQuest_ = FGuideQuestInfo();
	Server->MutableRecord().GuideQuest_.ID = 1;
	const FUpgradeNeedItem Reward = Tables->GuideQuestInfo_Find(1, 0)->RewardItems[0];
	auto Held = [&]() {
		QVUnitCount Count(int64(0));
		Manager->Item_GetCount(Count, Reward.ItemID);
		return Count.ToInt64();
	};
	// Quest 1 asks for attack training level 5: reached on the server's record.
	ASSERT_EQ(Tables->GuideQuestInfo_Find(1, 0)->GuideQuestKind, EGuideQuestKind::EnhanceLevel_AttackPower);
	TArray<int32>& Levels = Server->MutableRecord().StatLevelInfo_.EnhanceLevel_;
	Levels.SetNum(FMath::Max(Levels.Num(), int32(EEnhanceLevel::AttackPower) + 1));
	Levels[int32(EEnhanceLevel::AttackPower)] = Tables->GuideQuestInfo_Find(1, 0)->Goal;
	const int64 Before = Held();
	const FOfflineServerResult Done = Send(TEXT("{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"guide_quest_reward_id\": 1}"));
	ASSERT_EQ(Done.Code, 0) << *Done.Answer;
	const TSharedPtr<FJsonObject> Quest = Parse(Done.Answer)->GetObjectField(TEXT("guide_quest"));
	ASSERT_TRUE(Quest) << *Done.Answer;
	EXPECT_EQ(Quest->GetIntegerField(TEXT("new_id")), 2);
	EXPECT_EQ(Quest->GetStringField(TEXT("rewards")), FString::Printf(TEXT("%d:%lld"), Reward.ItemID, static_cast<long long>(Reward.Count)));
	EXPECT_EQ(Held() - Before, Reward.Count);
	EXPECT_EQ(Server->GetRecord().GuideQuest_.ID, 2);
	EXPECT_EQ(Manager->GuideQuest_GetState(), EGuideQuestState::Progressing);

	// The same id again, or one further on, pays nothing and moves nothing.
	for (const TCHAR* Id : {TEXT("1"), TEXT("5")})
	{
		const FOfflineServerResult Again = Send(FString::Printf(TEXT("{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"guide_quest_reward_id\": %s}"), Id));
		ASSERT_EQ(Again.Code, 0);
		EXPECT_FALSE(Parse(Again.Answer)->HasField(TEXT("guide_quest"))) << Id;
		EXPECT_EQ(Held() - Before, Reward.Count) << Id;
		EXPECT_EQ(Server->GetRecord().GuideQuest_.ID, 2) << Id;
	}
	EXPECT_EQ(Send(TEXT("{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"guide_quest_reward_id\": \"x\"}")).Code, EOfflineResult::IdleSyncRefused);
}

TEST_F(OfflineServerTest, AGuideQuestClaimIsPaidOnlyOnceTheServersOwnRecordReachesTheGoal)
{
	if (!Tables || !Tables->GuideQuestInfo_Find(14, 0) || Tables->GuideQuestInfo_Find(14, 0)->GuideQuestKind != EGuideQuestKind::Soul_Equip)
	{
		GTEST_SKIP() << "no game content";
	}
	ASSERT_NO_FATAL_FAILURE(SignUp());
	UQVPlayerDataManager* Manager = Server->GetPlayerDataManager();
	FGameData& R = Server->MutableRecord();
	Manager->Common_SetCount(EEquipType::Weapon, 1002, 1);
	Manager->Common_SetCount(EEquipType::Accessory, 11001, 1);
	Manager->Common_SetCount(EEquipType::Accessory, 11002, 1);
	// Level 100: the soul slots' cost budget holds both souls.
	R.PlayerInfo_.Money.Level = 100;
	for (const int32 Soul : {2101, 2102})
	{
		FSoulInfo Info;
		Info.ID = Soul;
		Info.Count = 1;
		R.SoulInfos_.Add(Soul, Info);
	}

	// Each case: the sample quest, what the batch brings beside the claim when the goal is not met,
	// then when it is (the server's own record counts; the client's word is only the id).
	struct FCase
	{
		int32 Quest;
		EGuideQuestKind Kind;
		const char* Short;
		const char* Enough;
		TFunction<void()> Reach;
	};
	const FCase Cases[] = {
		{2, EGuideQuestKind::Stage_MoveTo, "", "", [&R]() { R.ContentInfo_.OccupationStageID = 105; }},
		{4, EGuideQuestKind::Weapon_Equip, "\"equip_weapon_grade\": \"1001\"", "\"equip_weapon_grade\": \"1002\"", nullptr},
		{10, EGuideQuestKind::AutoSkillOn, "\"auto_skill_on\": 0", "\"auto_skill_on\": 1", nullptr},
		{12, EGuideQuestKind::Accessory_Equip, "\"equip_accessory_grade\": \"11001\"", "\"equip_accessory_grade\": \"11002\"", nullptr},
		{14, EGuideQuestKind::Soul_Equip, "\"equip_soul_id1\": \"2102\"", "\"equip_soul_id2\": \"2101\"", nullptr},
		{18, EGuideQuestKind::Assignment_Finish, "", "", [Manager]() { Manager->GuideQuest_AddComplete(EGuideQuestKind::Assignment_Finish, 3, 0); }},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Quest);
		const FGuideQuestInfoRow* Row = Tables->GuideQuestInfo_Find(Case.Quest, 0);
		ASSERT_NE(Row, nullptr);
		ASSERT_EQ(Row->GuideQuestKind, Case.Kind);
		R.GuideQuest_ = FGuideQuestInfo();
		R.GuideQuest_.ID = Case.Quest;
		Manager->GuideQuest_Init();
		auto Claim = [&](const char* Fields) {
			const FString Extra = FString(Fields).IsEmpty() ? FString() : FString::Printf(TEXT("%s, "), *FString(Fields));
			const FOfflineServerResult Result = Send(FString::Printf(
				TEXT("{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", %s\"guide_quest_reward_id\": %d}"), *Extra, Case.Quest));
			EXPECT_EQ(Result.Code, 0) << *Result.Answer;
			return Parse(Result.Answer)->HasField(TEXT("guide_quest"));
		};
		EXPECT_FALSE(Claim(Case.Short)) << "the goal is not reached on the server";
		EXPECT_EQ(Server->GetRecord().GuideQuest_.ID, Case.Quest);
		if (Case.Reach)
		{
			Case.Reach();
		}
		EXPECT_TRUE(Claim(Case.Enough));
		EXPECT_EQ(Server->GetRecord().GuideQuest_.ID, Case.Quest + 1);
	}
}

TEST_F(OfflineServerTest, PassStepsArePaidOnlyForTheServersReachedGoalsAndHeldPasses)
{
	const FMissionPassRow* Step = Tables ? Tables->MissionPass_Find(3001) : nullptr;
	if (!Step || Step->MissionKind != EMissionKind::Level)
	{
		GTEST_SKIP() << "no game content";
	}
	ASSERT_NO_FATAL_FAILURE(SignUp());
	UQVPlayerDataManager* Manager = Server->GetPlayerDataManager();
	auto Held = [&](int32 ItemID) {
		QVUnitCount Count(int64(0));
		Manager->Item_GetCount(Count, ItemID);
		return Count.ToInt64();
	};
	auto Claim = [&](const TCHAR* Entries) {
		return Send(FString::Printf(TEXT("{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"mission_pass_reward\": \"%s\"}"), Entries));
	};
	// Below the step's level nothing is paid, free or paid.
	const FOfflineServerResult Early = Claim(TEXT("3001:1,3001:0"));
	ASSERT_EQ(Early.Code, 0);
	EXPECT_FALSE(Parse(Early.Answer)->HasField(TEXT("mission_pass")));

	Server->MutableRecord().PlayerInfo_.Money.Level = Step->Goal;
	const int64 Free = Held(Step->FreeRewardItem.ItemID);
	const FOfflineServerResult Done = Claim(TEXT("3001:1,3001:0,99999:1"));
	ASSERT_EQ(Done.Code, 0) << *Done.Answer;
	const TSharedPtr<FJsonObject> Paid = Parse(Done.Answer)->GetObjectField(TEXT("mission_pass"));
	ASSERT_TRUE(Paid) << *Done.Answer;
	EXPECT_EQ(Paid->GetStringField(TEXT("rewards")),
		FString::Printf(TEXT("%d:%lld"), Step->FreeRewardItem.ItemID, static_cast<long long>(Step->FreeRewardItem.Count))) << "no level pass held";
	EXPECT_EQ(Held(Step->FreeRewardItem.ItemID) - Free, Step->FreeRewardItem.Count);
	EXPECT_EQ(Manager->MissionPasses_GetState(EMissionKind::Level, 3001), EMissionState::Finish);

	const FOfflineServerResult Again = Claim(TEXT("3001:1"));
	ASSERT_EQ(Again.Code, 0);
	EXPECT_FALSE(Parse(Again.Answer)->HasField(TEXT("mission_pass"))) << "paid once";
	EXPECT_EQ(Held(Step->FreeRewardItem.ItemID) - Free, Step->FreeRewardItem.Count);
	EXPECT_EQ(Claim(TEXT("3001")).Code, EOfflineResult::IdleSyncRefused);
}

TEST_F(OfflineServerTest, TheAchievementPassResetWaitsForEveryRewardTakenOnTheServer)
{
	if (!Tables || !Tables->MissionPass_Find(5001))
	{
		GTEST_SKIP() << "no game content";
	}
	ASSERT_NO_FATAL_FAILURE(SignUp());
	UQVPlayerDataManager* Manager = Server->GetPlayerDataManager();
	ASSERT_TRUE(Manager->Money_SetCount(EMoneyKind::ACHIEVEMENT_POINT, QVUnitCount(int64(600)), TEXT("test")));
	auto Points = [&] {
		QVUnitCount Count(int64(0));
		Manager->Money_GetCount(Count, EMoneyKind::ACHIEVEMENT_POINT);
		return Count.ToInt64();
	};
	auto Reset = [&] {
		return Send(TEXT("{\"action\": 2000, \"add_money\": \"0,0,0,0,0\", \"missionPasses_achievements_reset\": 1}")).Code;
	};
	EXPECT_EQ(Reset(), EOfflineResult::IdleSyncRefused) << "nothing taken yet";
	EXPECT_EQ(Points(), 600);
	const std::pair<EMissionKind, int32> Passes[] = {{EMissionKind::PointWeapon, 5001}, {EMissionKind::PointAccessory, 6001}, {EMissionKind::PointSoul, 7001}};
	for (const auto& [Kind, First] : Passes)
	{
		for (int32 Step = First; Step < First + 3; ++Step)
		{
			Manager->MissionPasses_SetState(Kind, Step, EMissionState::Finish);
		}
	}
	EXPECT_EQ(Reset(), 0);
	EXPECT_EQ(Points(), 0);
	EXPECT_EQ(Manager->MissionPasses_GetState(EMissionKind::PointSoul, 7001), EMissionState::ING);
}
