// The offline server's other-player profiles (5030) for the ranking boards' players, read back by
// the client's reader, and the booty registrations an idle sync carries, paid on the server's own
// record and answered with the server's levels, counts and sapphire.
#include <gtest/gtest.h>

#include "Support/OfflineServerFixture.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Json/JsonValue.h"

namespace
{
	TSharedPtr<FJsonObject> Parse(const FString& Text)
	{
		TSharedPtr<FJsonObject> Object;
		FJsonSerializer::DeserializeObject(Text, Object);
		return Object;
	}

	class OfflinePictureBookTest : public FOfflineServerFixture
	{
	protected:
		void SetUp() override
		{
			if (!Tables)
			{
				GTEST_SKIP() << "no sample content";
			}
			FOfflineServerFixture::SetUp();
			ASSERT_NO_FATAL_FAILURE(SignUp());
		}
		FOfflineServerResult Ask(const TCHAR* Nick)
		{
			return Send(FString::Printf(TEXT("{\"action\": 5030, \"target_player_nick\": \"%s\", \"type\": 0}"), Nick));
		}
	};
}

TEST_F(OfflinePictureBookTest, ABoardPlayersProfileIsTheSameOnEveryAskAndReadsIntoAProfile)
{
	struct FCase
	{
		const TCHAR* Nick;
		int32 Level;
		const TCHAR* Weapon;
		int32 Occupation;
	};
	// Rank 1 is the strongest; the weapon is the weapon table's first row.
	const FCase Cases[] = {
		{TEXT("1RankUser"), 250, TEXT("1001:1:5:100"), 150},
		{TEXT("100RankUser-PW"), 52, TEXT("1001:1:0:1"), 101},
		{TEXT("50RankUser-W"), 152, TEXT("1001:1:2:51"), 125},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Nick);
		const FOfflineServerResult First = Ask(Case.Nick);
		ASSERT_EQ(First.Code, 0) << *First.Answer;
		EXPECT_EQ(Ask(Case.Nick).Answer, First.Answer);
		const TSharedPtr<FJsonObject> Answer = Parse(First.Answer);
		ASSERT_TRUE(Answer);
		EXPECT_EQ(Answer->GetStringField(TEXT("Weapon")), Case.Weapon);

		const FOtherPlayerInfo Info = UServerMgr::ReadOtherPlayerInfo(*Answer, Case.Nick);
		EXPECT_EQ(Info.NickName, Case.Nick);
		EXPECT_EQ(Info.Level, Case.Level);
		EXPECT_EQ(Info.LastOccupationStage, Case.Occupation);
		EXPECT_EQ(Info.EquipInfo_.Equip_WeaponItemID, 1001);
		EXPECT_EQ(Info.EquipInfo_.Equip_ArmorItemID, 7001);
		EXPECT_EQ(Info.EquipInfo_.Equip_SoulIDs[0], 2101);
		EXPECT_TRUE(Info.SkillInfos.Contains(11));
		EXPECT_TRUE(Info.SkillInfos.Contains(107)) << "a new player's first skill";
		EXPECT_TRUE(Info.BootyInfos.Contains(60001));
		EXPECT_TRUE(Info.ArtifactInfos.Contains(45001));
		EXPECT_EQ(Info.EquipInfo_.ActiveSkillSlot1_[8], 11) << "the basic attack in the ninth slot";
	}
	for (const TCHAR* Nobody : {TEXT("Nobody"), TEXT(""), TEXT("Rowan"), TEXT("1rankuser")})
	{
		EXPECT_EQ(Ask(Nobody).Code, EOfflineResult::NoSuchPlayer) << Nobody;
	}
}

TEST_F(OfflinePictureBookTest, BootyRegistrationsArePaidOnTheServersRecordAndAnsweredWithItsState)
{
	constexpr int32 Booty = 60001;  // 100 a level, attack
	Server->MutableRecord().GetBootyInfo(Booty)->Count = FBigInteger(250);
	Server->MutableRecord().PlayerInfo_.Money.SetMoney(EMoneyKind::SAPPHIRE, QVUnitCount(int64(60)));
	// From the held booties twice, the shortfall of the third in sapphire, the fourth unpaid, then
	// an id that is no booty.
	const FOfflineServerResult Done = Send(FString::Printf(
		TEXT("{\"action\": 2000, \"step_seconds\": 10, \"add_money\": \"0,0,0,0,0\", \"booty_reg\": \"%d,%d,%d,%d,424242\"}"), Booty, Booty, Booty, Booty));
	ASSERT_EQ(Done.Code, 0) << *Done.Answer;
	const FGameData& R = Server->GetRecord();
	ASSERT_NE(R.BootyInfos_.Find(Booty), nullptr);
	EXPECT_EQ(R.BootyInfos_.Find(Booty)->Level, 3);
	EXPECT_EQ(R.BootyInfos_.Find(Booty)->Count.ToInt64(), 0);
	EXPECT_EQ(R.PlayerInfo_.Money.GetMoney(EMoneyKind::SAPPHIRE).ToInt64(), 10);
	EXPECT_EQ(R.BootyInfos_.Find(424242), nullptr) << "no record for an id that is no booty";

	const TSharedPtr<FJsonObject> Answer = Parse(Done.Answer);
	ASSERT_TRUE(Answer);
	const TSharedPtr<FJsonObject> Reg = Answer->GetObjectField(TEXT("booty_reg"));
	ASSERT_TRUE(Reg);
	EXPECT_EQ(Reg->GetStringField(TEXT("booty")), TEXT("60001:1:150,60001:2:50,60001:3:0,60001:3:0"));
	EXPECT_EQ(Reg->GetStringField(TEXT("sapphire")), TEXT("10"));

	// A batch without registrations answers none.
	const FOfflineServerResult Plain = Send(TEXT("{\"action\": 2000, \"step_seconds\": 10, \"add_money\": \"0,0,0,0,0\"}"));
	ASSERT_EQ(Plain.Code, 0);
	EXPECT_FALSE(Parse(Plain.Answer)->HasField(TEXT("booty_reg")));
}

TEST_F(OfflinePictureBookTest, RegisterAllRaisesEveryPayableBootyOnceAndExchangesAnswerTheServersGrowthStones)
{
	constexpr int32 Attack = 60001; // 100 a level
	constexpr int32 Magic = 60002;  // 1000 a level
	constexpr int32 Third = 60003;  // 10000 a level
	FGameData& R = Server->MutableRecord();
	R.GetBootyInfo(Attack)->Count = FBigInteger(250);
	R.GetBootyInfo(Magic)->Count = FBigInteger(1000);
	R.GetBootyInfo(Third)->Count = FBigInteger(5);
	R.PlayerInfo_.Money.SetMoney(EMoneyKind::SAPPHIRE, QVUnitCount(int64(0)));
	R.PlayerInfo_.Money.SetMoney(EMoneyKind::GROWTH_STONE, QVUnitCount(int64(0)));

	// One level for each booty the held count pays, in the table's order; the third cannot be paid.
	const FOfflineServerResult All = Send(TEXT("{\"action\": 2000, \"step_seconds\": 10, \"add_money\": \"0,0,0,0,0\", \"booty_reg_all\": 1}"));
	ASSERT_EQ(All.Code, 0) << *All.Answer;
	EXPECT_EQ(R.BootyInfos_.Find(Attack)->Level, 1);
	EXPECT_EQ(R.BootyInfos_.Find(Magic)->Level, 1);
	EXPECT_EQ(R.BootyInfos_.Find(Third)->Level, 0);
	const TSharedPtr<FJsonObject> Reg = Parse(All.Answer)->GetObjectField(TEXT("booty_reg"));
	ASSERT_TRUE(Reg);
	EXPECT_EQ(Reg->GetStringField(TEXT("booty")), TEXT("60001:1:150,60002:1:0"));

	// One exchange: only the listed booty the player holds, unknown and empty ones skipped.
	const FOfflineServerResult One = Send(TEXT("{\"action\": 2000, \"step_seconds\": 10, \"add_money\": \"0,0,0,0,0\", \"booty_change_money\": \"60001,60002,424242,x\"}"));
	ASSERT_EQ(One.Code, 0) << *One.Answer;
	const TSharedPtr<FJsonObject> Change = Parse(One.Answer)->GetObjectField(TEXT("booty_change_money"));
	ASSERT_TRUE(Change);
	EXPECT_EQ(Change->GetStringField(TEXT("booty_ids")), TEXT("60001"));
	EXPECT_EQ(Change->GetStringField(TEXT("all_growth_stone")), TEXT("150"));
	EXPECT_TRUE(R.BootyInfos_.Find(Attack)->Count.isZero());
	EXPECT_EQ(R.BootyInfos_.Find(424242), nullptr);

	// Every held booty at once.
	const FOfflineServerResult Every = Send(TEXT("{\"action\": 2000, \"step_seconds\": 10, \"add_money\": \"0,0,0,0,0\", \"booty_change_money_all\": true}"));
	ASSERT_EQ(Every.Code, 0) << *Every.Answer;
	const TSharedPtr<FJsonObject> ChangeAll = Parse(Every.Answer)->GetObjectField(TEXT("booty_change_money_all"));
	ASSERT_TRUE(ChangeAll);
	EXPECT_EQ(ChangeAll->GetStringField(TEXT("all_growth_stone")), TEXT("155"));
	EXPECT_TRUE(R.BootyInfos_.Find(Third)->Count.isZero());
}
