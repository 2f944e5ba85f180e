// The developer grant commands on the recording proxy: with developer requests allowed, the levels'
// experience and the items given go with an idle sync marked as a developer batch (pets,
// artifacts, runes and the money play never gains in its developer list, equipment as drops);
// without the setting they change nothing and send nothing, so the two records stay the same. The
// full set fills every listed equipment up to the most copies a record holds.
#include "Ashenwarden/Battle/BattleModeDevCommands.h"

#include <filesystem>
#include <limits>

#include "Ashenwarden/UI/UITestFixture.h"

#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerNetSettings.h"
#include "Ashenwarden/Server/ServerTypes.h"
#include "Engine/Config/ConsoleManager.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonSerializer.h"

namespace
{
	class FBattleModeDevCommandsTest : public FUITest
	{
	protected:
		void SetUp() override
		{
			if (!AwBattleDevCommands::AreAvailable())
			{
				GTEST_SKIP() << "no developer commands in this build";
			}
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			// The game's tables: the items given are looked up in them.
			namespace fs = std::filesystem;
			const fs::path Root = AwTest::GameContentDir();
			for (const fs::directory_entry& Entry : fs::directory_iterator(Root / "Tavik/Table/jsons"))
			{
				if (Entry.is_regular_file())
				{
					CopyContent(fs::relative(Entry.path(), Root).generic_string());
				}
			}
			FUITest::SetUp();
			if (IsSkipped() || HasFatalFailure())
			{
				return;
			}
			Saved = FServerNetSettings::Get();
			// A logged-in player: the idle sync leaves only with a session.
			Harness.GetProxy()->SessionID_ = TEXT("session");
			Harness.GetProxy()->UserID_ = 7;
		}

		void TearDown() override
		{
			FServerNetSettings::Set(Saved);
			FUITest::TearDown();
		}

		void AllowDeveloperRequests(bool bAllow)
		{
			FServerNetSettings Settings = Saved;
			Settings.bAllowDeveloperRequests = bAllow;
			FServerNetSettings::Set(Settings);
		}

		static void Exec(const TCHAR* Command) { IConsoleManager::Get().Exec(Command); }
		static UQVPlayerDataManager* Player() { return UQVPlayerDataManager::Get(); }
		int32 SyncsSent() const { return Harness.GetProxy()->CountSent(int32(EServerAction::IdleSync)); }
		// A member of the last request sent, as text ("" when absent).
		FString SentField(const TCHAR* Key) const
		{
			TSharedPtr<FJsonObject> Body;
			const TArray<FString>& Sent = Harness.GetProxy()->SentJson;
			if (Sent.IsEmpty() || !FJsonSerializer::DeserializeObject(Sent.Last(), Body) || !Body || !Body->HasField(Key))
			{
				return FString();
			}
			FString Text;
			if (Body->TryGetStringField(Key, Text))
			{
				return Text;
			}
			return FString::Printf(TEXT("%lld"), static_cast<long long>(Body->GetNumberField(Key)));
		}

		FServerNetSettings Saved;
	};
}

TEST_F(FBattleModeDevCommandsTest, WithoutTheSettingTheGrantsChangeNothingAndSendNothing)
{
	AllowDeveloperRequests(false);
	ASSERT_NE(Player(), nullptr);
	const FGameData Before = Player()->GetGameData();
	for (const TCHAR* Command : {TEXT("LevelUp 5"), TEXT("AddItemID 45001 3"), TEXT("AddItemID 401 1"), TEXT("AddItemID 1001 2"), TEXT("AllSetSkill"),
			 TEXT("AllSetPassive"), TEXT("AllSetEquip"), TEXT("FullSet")})
	{
		SCOPED_TRACE(*FString(Command));
		Exec(Command);
		EXPECT_TRUE(Player()->GetGameData() == Before);
		EXPECT_EQ(SyncsSent(), 0);
		EXPECT_EQ(Harness.GetProxy()->CountSent(int32(EServerAction::CheatFullSet)), 0);
		const FBattleSyncData* Batch = Player()->FindIdleSyncBatch();
		ASSERT_NE(Batch, nullptr);
		EXPECT_FALSE(Batch->bDeveloper);
		EXPECT_TRUE(Batch->DeveloperItems.IsEmpty());
	}
}

TEST_F(FBattleModeDevCommandsTest, TheGrantsGoWithADeveloperBatchWhileTheSettingAllowsThem)
{
	AllowDeveloperRequests(true);
	UQVPlayerDataManager* PlayerData = Player();
	ASSERT_NE(PlayerData, nullptr);
	const int32 Level = PlayerData->GetLevel();
	const FBigInteger Exp = UQVPlayerDataManager::GetMaxExpOfLevel(Level) + UQVPlayerDataManager::GetMaxExpOfLevel(Level + 1);

	// The levels: the client's, and the experience the server levels from by the same table.
	Exec(TEXT("LevelUp 2"));
	EXPECT_EQ(PlayerData->GetLevel(), Level + 2);
	ASSERT_EQ(SyncsSent(), 1);
	EXPECT_EQ(SentField(TEXT("developer")), TEXT("1"));
	EXPECT_EQ(SentField(TEXT("add_exp")), Exp.ToString());
	// A count below 1 raises nothing and still sends the idle sync.
	for (const TCHAR* Command : {TEXT("LevelUp 0"), TEXT("LevelUp -3")})
	{
		SCOPED_TRACE(*FString(Command));
		const int32 Before = SyncsSent();
		Exec(Command);
		EXPECT_EQ(PlayerData->GetLevel(), Level + 2);
		EXPECT_EQ(SyncsSent(), Before + 1);
	}

	// The items: each in the list the server takes it from (the recording proxy answers nothing).
	struct FCase
	{
		const TCHAR* Command;
		const TCHAR* Key;
		const TCHAR* Sent;
	};
	const FCase Cases[] = {
		{TEXT("AddItemID 45001 3"), TEXT("developer_items"), TEXT("45001:3")},  // an artifact
		{TEXT("AddItemID 401 1"), TEXT("developer_items"), TEXT("401:1")},      // a pet
		{TEXT("AddItemID 40001 1"), TEXT("developer_items"), TEXT("40001:1")},  // a rune
		{TEXT("AddItemID 6001 500"), TEXT("developer_items"), TEXT("6001:500")},  // sapphire
		{TEXT("AddItemID 1001 2"), TEXT("add_weapon"), TEXT("1001:2")},         // a weapon, as a drop
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(*FString(Case.Command));
		const int32 Before = SyncsSent();
		Exec(Case.Command);
		ASSERT_EQ(SyncsSent(), Before + 1);
		EXPECT_EQ(SentField(TEXT("developer")), TEXT("1"));
		// Unanswered, the batch goes again whole with what was added since.
		TArray<FString> Entries;
		SentField(Case.Key).ParseIntoArray(Entries, TEXT(","));
		EXPECT_TRUE(Entries.Contains(FString(Case.Sent))) << *SentField(Case.Key);
	}
	const FGameData& Record = PlayerData->GetGameData();
	EXPECT_TRUE(Record.Pet_Has(401));
	EXPECT_TRUE(Record.RuneInfos_.Contains(40001));
	ASSERT_TRUE(Record.ArtifactInfos_.Contains(45001));
	EXPECT_EQ(Record.ArtifactInfos_[45001].Count, 3);

	// A rune already held is not given again, so nothing of it is sent twice.
	const int32 Before = SyncsSent();
	Exec(TEXT("AddItemID 40001 1"));
	EXPECT_EQ(SyncsSent(), Before);
}

// The grants the server makes again by the same steps: the batch names them, and carries none of
// the level-ups, spends or equips they made here, which would otherwise be applied twice.
TEST_F(FBattleModeDevCommandsTest, TheAllSetGrantsAreNamedInTheBatchAndNotRepeatedInIt)
{
	AllowDeveloperRequests(true);
	UQVPlayerDataManager* PlayerData = Player();
	ASSERT_NE(PlayerData, nullptr);
	Exec(TEXT("AllSetEquip"));
	ASSERT_EQ(SyncsSent(), 1);
	EXPECT_EQ(SentField(TEXT("developer")), TEXT("1"));
	EXPECT_EQ(SentField(TEXT("developer_grants")), TEXT("3"));
	for (const TCHAR* Key : {TEXT("levelup_weapon"), TEXT("levelup_accessory"), TEXT("levelup_armor"), TEXT("levelup_soul")})
	{
		EXPECT_TRUE(SentField(Key).IsEmpty()) << *FString(Key) << ": " << *SentField(Key);
	}
	EXPECT_EQ(PlayerData->Common_GetLevel(EEquipType::Weapon, 1001), PlayerData->Common_GetMaxLevel(EEquipType::Weapon, 1001));
	EXPECT_GT(PlayerData->GetGameData().EquipInfo_.Equip_WeaponItemID, 1001);

	Exec(TEXT("AllSetSkill"));
	Exec(TEXT("AllSetPassive"));
	// Unanswered, the batch goes again whole with the grants in their order.
	EXPECT_EQ(SentField(TEXT("developer_grants")), TEXT("3,1,2"));
	EXPECT_TRUE(SentField(TEXT("levelup_skill")).IsEmpty()) << *SentField(TEXT("levelup_skill"));

	Exec(TEXT("FullSet"));
	EXPECT_EQ(Harness.GetProxy()->CountSent(int32(EServerAction::CheatFullSet)), 1);
}

// A skill whose next awaken row is of the other kind is not done: each of the 100 steps grants its
// current row's items again (passive 2003's first row lists 300 sapphires).
TEST_F(FBattleModeDevCommandsTest, AnAwakenRowOfTheOtherKindIsGrantedOnEveryStep)
{
	AllowDeveloperRequests(true);
	UQVPlayerDataManager* PlayerData = Player();
	ASSERT_NE(PlayerData, nullptr);
	Exec(TEXT("AllSetSkill"));
	QVUnitCount Before;
	PlayerData->Item_GetCount(Before, 6001);
	Exec(TEXT("AllSetSkill"));
	QVUnitCount After;
	PlayerData->Item_GetCount(After, 6001);
	EXPECT_GE(After.ToInt64Saturated() - Before.ToInt64Saturated(), int64(100) * 300);
}

TEST_F(FBattleModeDevCommandsTest, TheFullSetFillsEveryListedEquipmentToTheMostARecordHolds)
{
	AllowDeveloperRequests(true);
	UQVPlayerDataManager* PlayerData = Player();
	ASSERT_NE(PlayerData, nullptr);
	// A weapon already held is filled up, not refused for going past the count.
	Exec(TEXT("AddItemID 1001 2"));
	Exec(TEXT("FullSet"));
	const QVUnitCount Most(int64(std::numeric_limits<int32>::max()));
	for (const int32 ItemID : {1001, 1028, 7001, 7009, 7028, 11028, 2101, 2407})
	{
		QVUnitCount Held;
		ASSERT_TRUE(PlayerData->Item_GetCount(Held, ItemID)) << ItemID;
		EXPECT_EQ(Held.Compare(Most), 0) << ItemID << " holds " << *Held.ToJsonString();
	}
	// The class list's equip takes a class the full set gave.
	EXPECT_TRUE(PlayerData->Class_SetEquipItemID(7028));
	EXPECT_EQ(PlayerData->Class_GetEquipItemID(), 7028);
	QVUnitCount Gold;
	ASSERT_TRUE(PlayerData->Item_GetCount(Gold, 6002));
	EXPECT_GE(Gold.Compare(QVUnitCount(FBigInteger("1999999999999999999999999"))), 0);
}
