// The whole record of the login and refresh answers: a full answer fills the client record; the
// list minimums, the money positions and the repair of equipped ids that are not owned.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "LoginAnswerSample.h"
#include "Support/TableTestFixture.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Server/ProxyServer.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Server/ServerServices.h"
#include "Engine/Json/JsonSerializer.h"

namespace
{
	// The check is not fatal: text that does not parse records a failure, and the caller still
	// gets the pointer as the parser left it, which may be null.
	TSharedPtr<FJsonObject> Parse(const std::string& Text)
	{
		TSharedPtr<FJsonObject> Object;
		EXPECT_TRUE(FJsonSerializer::DeserializeObject(FString(Text), Object));
		return Object;
	}

	// The game clock the answers set.
	struct FClock : IQVServerServices
	{
		// Keeps the last time handed over, so a test can tell that an answer set no clock by
		// finding the earlier time still here.
		FDateTime Time;
		void SetServerTime(const FDateTime& InTime) override { Time = InTime; }
	};

	// Every test runs on its own server manager, client manager and clock, built in SetUp and
	// released in TearDown, so no record carries over from one test to the next through them.
	class WholeRecordTest : public FTableTestBase
	{
	protected:
		void SetUp() override
		{
			FTableTestBase::SetUp();
			// The rows are in place before StartManager runs. They give the three cases an owned
			// item can fall into: a MONEY row inside the id range, a MONEY row one id below it,
			// and a plain expendable. The two MONEY rows differ in id and kind, so a mix-up shows
			// up in the inventory checks.
			WriteTable("Items", "ItemsTable",
				R"({"nID": 1000001, "szName": "Rune stone", "szCategory": "MONEY", "szMoneyKind": "RUNE_ENHANCE_STONE", "szRowName": "RUNE_ENHANCE_STONE"},
				   {"nID": 1000000, "szName": "Money below the range", "szCategory": "MONEY", "szMoneyKind": "TOPAZ", "szRowName": "TOPAZ_LOW"},
				   {"nID": 6101, "szName": "Dice", "szCategory": "EXPENDABLE", "szRowName": "DICE"})");
			StartManager();
			Server = NewObject<UServerMgr>();
			Server->Initialize(Collection);
			Server->SetServerProxy(NewObject<UProxyServer>(Server));
			Client = NewObject<UClientDataManager>();
			Client->Initialize(Collection);
			// From here until the scope is released, the server services are the fixture's clock,
			// so the time in an answer lands in Clock.Time.
			ClockScope = MakeUnique<TScopedQVServices<IQVServerServices>>(Clock);
		}

		void TearDown() override
		{
			// The clock goes first, then the client and the server, the reverse of SetUp. The base
			// class comes last because both managers were initialized with its Collection.
			ClockScope.reset();
			Client->Deinitialize();
			Client->MarkAsGarbage();
			Server->Deinitialize();
			Server->MarkAsGarbage();
			FTableTestBase::TearDown();
		}

		// The answer's "player_info" with one key replaced.
		static UServerMgr::FWholeRecord ReadWith(const TCHAR* Key, const FString& Value)
		{
			// The "player_info" built here holds this one key and nothing else, so whatever else
			// is in the result is a default. The static reader is called directly: neither manager
			// takes part, and the steps RespAllPlayerData adds, such as the attendance reward, do
			// not run.
			TSharedPtr<FJsonObject> Answer = MakeShared<FJsonObject>();
			TSharedPtr<FJsonObject> Info = MakeShared<FJsonObject>();
			Info->SetStringField(Key, Value);
			Answer->SetObjectField(TEXT("player_info"), Info);
			UServerMgr::FWholeRecord Out;
			UServerMgr::ReadWholeRecord(*Answer, Out);
			return Out;
		}

		// Set in SetUp and usable until TearDown marks the objects as garbage; a test must not
		// keep them longer or free them itself.
		UServerMgr* Server = nullptr;
		UClientDataManager* Client = nullptr;
		// Declared before ClockScope because members are destroyed in reverse order: the scope
		// must end while the clock it was given still exists.
		FClock Clock;
		TUniquePtr<TScopedQVServices<IQVServerServices>> ClockScope;
	};
}

TEST_F(WholeRecordTest, FullAnswerFillsTheClientRecord)
{
	// The reference is taken before the answer and read after it, so the checks below also require
	// that the answer is written into this same object rather than into a new one.
	FGameData& Record = *UClientDataManager::GetGameData();
	// The costume and the mail are put in beforehand as markers; the last two checks of the test
	// look for them again after the record has been replaced.
	Record.CostumeInfos_.Add(5, FCostumeInfo{5});
	Record.MailInfos_.Add(FMailInfo{77});
	Server->RespAllPlayerData(Parse(LoginSample::FullAnswer()));

	// Session, player id (its low 32 bits to the proxy) and the clock.
	EXPECT_EQ(Server->GetServerProxy()->SessionID_, TEXT("session-7f3a"));
	// 4294967301 is 2^32 + 5, so its low 32 bits are 5, while the client record below keeps the
	// full 64-bit id.
	EXPECT_EQ(Server->GetServerProxy()->UserID_, 5);
	EXPECT_EQ(Clock.Time, FDateTime(2024, 3, 5, 7, 8, 9));
	EXPECT_EQ(Record.PlayerInfo_.UserID, 4294967301LL);
	EXPECT_EQ(Record.PlayerInfo_.NickName, TEXT("Hero"));
	EXPECT_EQ(Record.PlayerInfo_.PlayMinute, 120);
	EXPECT_EQ(Record.PlayerInfo_.SumOfflineRewardMinutes, 30);

	// Level and the content list.
	EXPECT_EQ(Record.PlayerInfo_.Money.Level, 25);
	// With 24 digits this is beyond the 19 digits of a 64-bit integer, so it comes through exactly
	// only if it is never read as one.
	EXPECT_EQ(Record.PlayerInfo_.Money.Exp, FBigInteger("123456789012345678901234"));
	EXPECT_EQ(Record.ContentInfo_.AdvancementLevel, 3);
	EXPECT_EQ(Record.ContentInfo_.LastPlayStageID, 205);
	EXPECT_EQ(Record.ContentInfo_.OpenOfflineStageID, 180);
	EXPECT_EQ(Record.ContentInfo_.OccupationStageID, 150);
	EXPECT_EQ(Record.ContentInfo_.AwakenLevel, 4);
	EXPECT_EQ(Record.ContentInfo_.AutoOccupationOn, 1);
	EXPECT_EQ(Record.ContentInfo_.GoldDungeonInfo.BestScore, FBigInteger(99999));
	EXPECT_EQ(Record.ContentInfo_.PVPRank2, 42);
	EXPECT_EQ(Record.ContentInfo_.AwakenStageInfo.ClearGrade, 8);

	// Money positions: first, the monthly group and the last; a big amount stays big.
	const FMoneyInfo& Money = Record.PlayerInfo_.Money;
	EXPECT_EQ(Money.GetMoney(EMoneyKind::GOLD), QVUnitCount("1234567890123456789012"));
	EXPECT_EQ(Money.GetMoney(EMoneyKind::SAPPHIRE), QVUnitCount(3000));
	EXPECT_EQ(Money.GetMoney(EMoneyKind::REMOVE_AD), QVUnitCount(17000));
	EXPECT_EQ(Money.GetMoney(EMoneyKind::MONTHLY_BUFF), QVUnitCount(18000));
	EXPECT_EQ(Money.GetMoney(EMoneyKind::FREE7_BUFF), QVUnitCount(21000));
	EXPECT_EQ(Money.GetMoney(EMoneyKind::AWAKEN_POINT), QVUnitCount(24000));
	// The answer's daily reward replays the day's refill on the record it came with: 7 and 3.
	EXPECT_EQ(Money.GetMoney(EMoneyKind::TICKET_AWAKEN_DUNGEON), QVUnitCount(10));
	EXPECT_EQ(Money.GetMoney(EMoneyKind::ACHIEVEMENT_POINT_SOUL_PASS), QVUnitCount(112));
	EXPECT_EQ(Money.GetMoney(EMoneyKind::AD_SUMMON_WINGS), QVUnitCount(7));
	// A MONEY item from 1000001 sets its money; 1000000 is an item whatever its row says.
	EXPECT_EQ(Money.GetMoney(EMoneyKind::RUNE_ENHANCE_STONE), QVUnitCount(777));
	EXPECT_FALSE(Record.InventoryItemInfo_.Contains(1000001));
	EXPECT_EQ(Record.InventoryItemInfo_.FindRef(1000000).ItemCount, 3);
	EXPECT_EQ(Record.InventoryItemInfo_.FindRef(6101).ItemCount, 5);
	// Two entries are 1000000 and 6101; a third would mean that the money item had been stored as
	// an item too.
	EXPECT_EQ(Record.InventoryItemInfo_.Num(), 2);
	// The server manager's own record has the money of the lists, not what items set later.
	EXPECT_EQ(Server->GameData_.PlayerInfo_.Money.GetMoney(EMoneyKind::SAPPHIRE), QVUnitCount(3000));
	EXPECT_TRUE(Server->GameData_.PlayerInfo_.Money.IsZero(EMoneyKind::RUNE_ENHANCE_STONE));

	// Equipment: the armour 7009 is not owned and becomes the first class (not 1).
	const FEquipInfo& Equip = Record.EquipInfo_;
	EXPECT_EQ(Equip.Equip_WeaponItemID, 1003);
	EXPECT_EQ(Equip.Equip_AccessoryItemID, 11002);
	EXPECT_EQ(Equip.Equip_ArmorItemID, 7001);
	EXPECT_EQ(Equip.Equip_PetID, 8001);
	// Arrays are compared by length as well as content, so the two trailing zeros have to be
	// present.
	EXPECT_EQ(Equip.Equip_SoulIDs, (TArray<int32>{2101, 2201, 0, 0}));
	EXPECT_EQ(Equip.Equip_GloveItemID, 12001);
	EXPECT_EQ(Equip.Equip_BeltItemID, 13001);
	EXPECT_EQ(Equip.Equip_Treasures, (TArray<int32>{50101, 50203}));
	EXPECT_EQ(Equip.Select_ActiveSkillSlot, 1);
	EXPECT_EQ(Equip.ActiveSkillSlot2_.Num(), FEquipInfo::ActiveSkillSlotNum);
	EXPECT_EQ(Equip.ActiveSkillSlot2_[FEquipInfo::BasicAttackSlotIndex], 11);
	EXPECT_FLOAT_EQ(float(Record.ExpendableBuffInfo_.GetRemainBuffTime(EExpendableType::BUFF_WEAPON_DROP_ADD)), 10.5f);
	EXPECT_FLOAT_EQ(float(Record.ExpendableBuffInfo_.GetRemainBuffTime(EExpendableType::BUFF_ABRASIVE_ADD)), 50.f);
	EXPECT_EQ(Record.StatLevelInfo_.EnhanceLevel_.Num(), FEnhanceLevelInfo::EntryNum);
	EXPECT_EQ(Record.StatLevelInfo_.EnhanceLevel_[2], 3);

	// Owned items, treasures sorted into their bands.
	EXPECT_EQ(Record.WeaponInfos_.FindRef(1003).Level, 5);
	EXPECT_EQ(Record.SoulInfos_.Num(), 2);
	EXPECT_EQ(Record.PetInfos_.FindRef(8001).Level, 2);
	// The three sample ids differ in their hundreds digit: 501xx is found among the rings, 502xx
	// among the necklaces and 503xx among the earrings. The third is owned but is not one of the
	// two equipped above.
	EXPECT_TRUE(Record.TreasureRingInfos_.Contains(50101));
	EXPECT_TRUE(Record.TreasureNecklaceInfos_.Contains(50203));
	EXPECT_TRUE(Record.TreasureEarringInfos_.Contains(50301));
	EXPECT_EQ(Record.SkillAddAbilityGroups_.SelectGroupIndex, 2);
	EXPECT_EQ(Record.SkillAddAbilityGroups_.AddAbilityGroups.Num(), 3);

	// Summons, counts, quests, passes, assignments, settings, offers and ranks.
	const FContentInfo& Content = Record.ContentInfo_;
	EXPECT_EQ(Content.WingsSummonCount, 18);
	EXPECT_EQ(Content.ArmorBonusSummonCount, (TArray<int32>{8, 8, 8, 8}));
	EXPECT_EQ(Content.SummonWeaponEndCoolTime, FDateTime(2024, 3, 5, 8, 0, 0));
	EXPECT_EQ(Content.SummonSoulEndCoolTime.GetTicks(), 0);
	EXPECT_EQ(Content.Store_ForeverBuyCounts.FindRef(401), 4);
	EXPECT_EQ(Record.GuideQuest_.ID, 12);
	EXPECT_EQ(Record.GuideQuest_.CompleteCount, 3);
	EXPECT_EQ(Record.GuideQuest_.LoopCount, 2);
	// The daily parts as read (the attendance reward then starts the new day on them).
	UServerMgr::FWholeRecord Read;
	// Reads the same answer a second time into a separate record, without touching the client or
	// the server manager.
	UServerMgr::ReadWholeRecord(*Parse(LoginSample::FullAnswer()), Read);
	EXPECT_EQ(Read.Record.ContentInfo_.Store_DayBuyCounts.Num(), 1);
	EXPECT_EQ(Read.Record.MissionPasses_.Battle_Free_MissionStates.FindRef(2), EMissionState::Finish);
	EXPECT_EQ(Read.Record.MissionPasses_.PointSoul_Free_MissionStates.FindRef(4), EMissionState::Complete);
	EXPECT_EQ(Read.Record.Assignments_.Counts.Num(), 2);
	EXPECT_TRUE(Read.Record.Assignments_.DailyFinish.FindRef(EAssignmentKind(1)));
	EXPECT_EQ(Read.Record.ContentInfo_.AttendanceDate, 6);
	EXPECT_EQ(Content.ContentSettings.Num(), 1);
	EXPECT_EQ(Content.ContentSettings.FindRef(1).AdvancementAddAbilityIndex, 1);
	EXPECT_EQ(Content.RatingComplete, 1);
	EXPECT_EQ(Content.LimitedTimeProductOpen.FindRef(5).EndTime.GetTicks(), 638000000000000000LL);
	EXPECT_EQ(Content.LimitedTimeProductIndex, (TArray<int32>{1, 2, 3, 0, 0, 0, 0, 0, 0}));
	EXPECT_EQ(Content.LimitedTimeProductReserved, (TArray<int32>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
	EXPECT_EQ(Content.LimitedTimeLastPurchaseLevel, 30);
	const FRankInfo& Weekly = Content.Cur_RankInfos.FindRef(ERankContent::PVP_Weekly);
	EXPECT_EQ(Weekly.Rank, 12);
	EXPECT_EQ(Weekly.Score, QVUnitCount(34567));
	EXPECT_EQ(Weekly.PlayerID, 5);
	EXPECT_EQ(Weekly.NickName, TEXT("Hero"));
	EXPECT_EQ(Content.Prev_RankInfos.FindRef(ERankContent::PVP_Season).RewardState, 1);

	// Chat: "layer_code" replaces the address; the ban flag is kept.
	EXPECT_EQ(Record.ChatInfo_.MainChatIP, TEXT("layer03"));
	EXPECT_EQ(Record.ChatInfo_.MainPort, 7000);
	EXPECT_EQ(Server->ChatBanFlag_, 1);

	// The attendance reward ran after the replacement, on the new record.
	EXPECT_EQ(Content.AttendanceDate, 4);
	// What the answer does not carry stays.
	EXPECT_TRUE(Record.CostumeInfos_.Contains(5));
	EXPECT_EQ(Record.MailInfos_.Num(), 1);
}

TEST_F(WholeRecordTest, AnswerWithoutPlayerInfoChangesOnlyTheSessionAndTheClock)
{
	FGameData& Record = *UClientDataManager::GetGameData();
	// A name that differs from the answer's "player_nick", so that taking over the nick without a
	// "player_info" would show up in the comparison below.
	Record.PlayerInfo_.NickName = TEXT("Kept");
	// A full copy, not a reference: comparing it with the live record afterwards covers every
	// field its equality looks at, not just the name.
	const FGameData Before = Record;
	const FMoneyInfo ServerMoney = Server->GameData_.PlayerInfo_.Money;
	Server->RespAllPlayerData(Parse(R"({"session_id": "s2", "player_id": 77, "player_nick": "Other", "server_time": "2025.01.02-03.04.05", "play_minutes": 9})"));
	EXPECT_EQ(Server->GetServerProxy()->SessionID_, TEXT("s2"));
	EXPECT_EQ(Server->GetServerProxy()->UserID_, 77);
	EXPECT_EQ(Clock.Time, FDateTime(2025, 1, 2, 3, 4, 5));
	EXPECT_TRUE(Record == Before);
	EXPECT_TRUE(Server->GameData_.PlayerInfo_.Money == ServerMoney);

	// Without "player_id" the proxy's id falls back to 1; without a time the clock stays.
	Server->RespAllPlayerData(Parse(R"({})"));
	EXPECT_EQ(Server->GetServerProxy()->UserID_, 1);
	// The session is not kept like the clock: the "s2" of the previous answer is replaced by an
	// empty text.
	EXPECT_EQ(Server->GetServerProxy()->SessionID_, TEXT(""));
	EXPECT_EQ(Clock.Time, FDateTime(2025, 1, 2, 3, 4, 5));
	// A null answer has no expectation of its own; the test passes if the call returns.
	Server->RespAllPlayerData(nullptr);
}

TEST_F(WholeRecordTest, ListsBelowTheirMinimumSetNothing)
{
	// One row is one "player_info" key with its comma-separated text, and the check to run on the
	// record read from it.
	struct FCase
	{
		const TCHAR* Key;
		const TCHAR* Value;
		TFunction<void(const FGameData&)> Check;
	};
	// Some checks capture this record by reference, so it has to be declared before the table and
	// outlive the loop.
	const FGameData Defaults;
	// The rows sit on both sides of a limit where they can. Six "level" entries leave level 1,
	// while seven set it to 9 but leave the awaken level at its default. Sixteen "money" entries
	// set nothing. For "buff", four and six entries both set nothing while five are read, so a
	// longer list is not simply cut off.
	const FCase Cases[] = {
		{TEXT("level"), TEXT("9,10,2,1,5,6"), [&](const FGameData& R) { EXPECT_EQ(R.PlayerInfo_.Money.Level, 1); EXPECT_EQ(R.PlayerInfo_.Money.Exp, FBigInteger()); }},
		{TEXT("level"), TEXT("9,10,2,1,5,6,7"), [&](const FGameData& R) { EXPECT_EQ(R.PlayerInfo_.Money.Level, 9); EXPECT_EQ(R.ContentInfo_.AwakenLevel, Defaults.ContentInfo_.AwakenLevel); }},
		{TEXT("money"), TEXT("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16"), [](const FGameData& R) { EXPECT_EQ(R.PlayerInfo_.Money.MoneyKindCount_.Num(), 0); }},
		{TEXT("money"), TEXT("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18"), [](const FGameData& R)
			{
				// Of 18 entries the first 17 are set and the 18th is dropped: one entry of the
				// monthly group is not enough to set any of it. The next row has all 21 and sets
				// 21 kinds.
				EXPECT_EQ(R.PlayerInfo_.Money.MoneyKindCount_.Num(), 17);
				EXPECT_FALSE(R.PlayerInfo_.Money.MoneyKindCount_.Contains(EMoneyKind::MONTHLY_BUFF));
			}},
		{TEXT("money"), TEXT("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21"), [](const FGameData& R)
			{
				EXPECT_EQ(R.PlayerInfo_.Money.MoneyKindCount_.Num(), 21);
				EXPECT_EQ(R.PlayerInfo_.Money.GetMoney(EMoneyKind::FREE7_BUFF), QVUnitCount(21));
			}},
		{TEXT("ticket"), TEXT("1,2,3,4,5"), [](const FGameData& R) { EXPECT_EQ(R.PlayerInfo_.Money.MoneyKindCount_.Num(), 0); }},
		{TEXT("event_money"), TEXT("1,2,3,4,5,6,7,8,9"), [](const FGameData& R) { EXPECT_EQ(R.PlayerInfo_.Money.MoneyKindCount_.Num(), 0); }},
		{TEXT("event_money"), TEXT("0,20,0,0,0,0,0,0,0,7"), [](const FGameData& R)
			{
				EXPECT_EQ(R.PlayerInfo_.Money.GetMoney(EMoneyKind::EVENT_PAY_2), QVUnitCount(20));
				EXPECT_EQ(R.PlayerInfo_.Money.GetMoney(EMoneyKind::EVENT_PAY_10), QVUnitCount(7));
			}},
		{TEXT("mission_pass"), TEXT("1,2,3,4,5,6,7,8,9,10,11,12,13"), [](const FGameData& R) { EXPECT_EQ(R.PlayerInfo_.Money.MoneyKindCount_.Num(), 0); }},
		{TEXT("buff"), TEXT("1,2,3,4"), [](const FGameData& R) { EXPECT_EQ(R.ExpendableBuffInfo_.ActiveBuffs.Num(), 0); }},
		{TEXT("buff"), TEXT("1,2,3,4,5,6"), [](const FGameData& R) { EXPECT_EQ(R.ExpendableBuffInfo_.ActiveBuffs.Num(), 0); }},
		// Times that are no finite number or below zero are no time left; a huge one is single
		// precision's largest: the record still saves.
		{TEXT("buff"), TEXT("nan,inf,-30,1e300,-0"), [](const FGameData& R)
			{
				const TMap<EExpendableType, double>& Buffs = R.ExpendableBuffInfo_.ActiveBuffs;
				// Fatal, because the lookups below need the keys to exist. It only leaves this
				// lambda, so the loop still goes on to the remaining rows.
				ASSERT_EQ(Buffs.Num(), 5);
				EXPECT_EQ(Buffs[EExpendableType::BUFF_WEAPON_DROP_ADD], 0.0);
				EXPECT_EQ(Buffs[EExpendableType::BUFF_ACCESSORY_DROP_ADD], 0.0);
				EXPECT_EQ(Buffs[EExpendableType::BUFF_EXP_ADD], 0.0);
				// 1e300 is finite as a double but above the largest float, so narrowing it
				// unclamped would give infinity.
				EXPECT_EQ(Buffs[EExpendableType::BUFF_GOLD_ADD], double(std::numeric_limits<float>::max()));
				// Negative zero compares equal to 0.0, so only the sign bit shows whether "-0" was
				// turned into plain zero.
				EXPECT_FALSE(std::signbit(Buffs[EExpendableType::BUFF_ABRASIVE_ADD]));
			}},
		{TEXT("guide_quest"), TEXT("9"), [](const FGameData& R) { EXPECT_EQ(R.GuideQuest_.ID, 1); EXPECT_EQ(R.GuideQuest_.CompleteCount, 0); }},
		{TEXT("equip"), TEXT("1003,11002,7001,2,8001,0,0,0"), [&](const FGameData& R) { EXPECT_EQ(R.EquipInfo_.Equip_PetID, Defaults.EquipInfo_.Equip_PetID); }},
		{TEXT("content"), TEXT("5,2,3,4,5,6,7,8"), [](const FGameData& R) { EXPECT_EQ(R.ContentInfo_.LastVictoryRaidStageID, 0); }},
		// The eleventh entry is the last treasure stage won; an answer of ten gives none.
		{TEXT("content"), TEXT("5,2,3,4,5,6,7,8,9,10,700000"), [](const FGameData& R) { EXPECT_EQ(R.ContentInfo_.LastVictoryTreasureGrade, 700000); }},
		{TEXT("content"), TEXT("5,2,3,4,5,6,7,8,9,10"), [](const FGameData& R) { EXPECT_EQ(R.ContentInfo_.LastVictoryTreasureGrade, 0); }},
		{TEXT("stat_enhance_level"), TEXT("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27"), [](const FGameData& R)
			{
				EXPECT_EQ(R.StatLevelInfo_.EnhanceLevel_.Num(), 27);
				EXPECT_EQ(R.StatLevelInfo_.EnhanceLevel_[26], 27);
			}},
	};
	for (const FCase& Case : Cases)
	{
		// Several rows share a key, so a failure inside a check needs both key and value to tell
		// which row it came from.
		SCOPED_TRACE(testing::Message() << *FString(Case.Key) << " = " << *FString(Case.Value));
		// The record belongs to a temporary that lives until the end of this statement; a check
		// must not keep the reference.
		Case.Check(ReadWith(Case.Key, Case.Value).Record);
	}
}

TEST_F(WholeRecordTest, EquippedIdsNotOwnedBecomeTheKindsFirstItem)
{
	// No weapon owned at all: the first weapon, never id 1.
	UServerMgr::FWholeRecord Read = ReadWith(TEXT("equip"), TEXT("1005,11009,7003,2,0,0,0,0,0"));
	// The answer lists no owned items, so all three ids are replaced: 1005 by 1001, 11009 by 11001
	// and 7003 by 7001. As only the static reader ran, the repair is part of reading the record
	// and does not depend on RespAllPlayerData.
	EXPECT_EQ(Read.Record.EquipInfo_.Equip_WeaponItemID, 1001);
	EXPECT_EQ(Read.Record.EquipInfo_.Equip_AccessoryItemID, 11001);
	EXPECT_EQ(Read.Record.EquipInfo_.Equip_ArmorItemID, 7001);
}
