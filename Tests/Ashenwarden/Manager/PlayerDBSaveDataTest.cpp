// The player database saves: a new player's record, the repairs and the snapshot copies.
#include <gtest/gtest.h>

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/PlayerDBSaveData.h"
#include "Ashenwarden/Manager/SaveDataAsset.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonObjectConverter.h"
#include "Engine/Platform/PlatformClock.h"

namespace
{
	// These tests run without a booted game, on save objects made by hand. The clock is fixed
	// before CreateData because a new record stores the current time, and it is uninstalled
	// afterwards so that later tests do not read a frozen time.
	class PlayerDBSaveDataTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			FPlatformClock::InstallAsDateTimeClock();
			FPlatformClock::Get().SetUtcNow(FDateTime(2025, 6, 1, 12, 0, 0));
			Save = NewObject<UPlayerDBSaveData>();
			Save->CreateData();
		}
		void TearDown() override
		{
			// The save belongs to no game instance that would release it, so the test gives it up
			// itself.
			Save->MarkAsGarbage();
			FPlatformClock::UninstallDateTimeClock();
		}

		UPlayerDBSaveData* Save = nullptr;
	};
}

TEST_F(PlayerDBSaveDataTest, ANewPlayersRecord)
{
	EXPECT_EQ(Save->SkillInfos_.Num(), 4);
	struct FSkill
	{
		int32 ID, Level, Awaken;
	};
	// Two skills start at level 1 and two at level 0, but all four have awaken level 1.
	for (const FSkill& S : {FSkill{11, 1, 1}, FSkill{107, 1, 1}, FSkill{1001, 0, 1}, FSkill{1003, 0, 1}})
	{
		ASSERT_TRUE(Save->SkillInfos_.Contains(S.ID));
		EXPECT_EQ(Save->SkillInfos_[S.ID].ID, S.ID);
		EXPECT_EQ(Save->SkillInfos_[S.ID].Level, S.Level);
		EXPECT_EQ(Save->SkillInfos_[S.ID].AwakenLevel, S.Awaken);
	}
	// Four kinds of seven grades. The key is 2000 + kind * 100 + grade, so 2305 is kind 3, grade
	// 5, and the range runs from 2101 to 2407.
	ASSERT_EQ(Save->SoulInfos_.Num(), 28);
	EXPECT_TRUE(Save->SoulInfos_.Contains(2101) && Save->SoulInfos_.Contains(2407));
	EXPECT_EQ(Save->SoulInfos_[2305].Kind, 3);
	EXPECT_EQ(Save->SoulInfos_[2305].Grade, 5);
	ASSERT_EQ(Save->CostumeInfos_.Num(), 1);
	EXPECT_TRUE(Save->CostumeInfos_[30000].LookVisible);
	EXPECT_EQ(Save->InventoryItemInfos_[3001].ItemCount, 400);
	struct FMoney
	{
		uint8 Kind;
		int64 Amount;
	};
	for (const FMoney& M : {FMoney{15, 3}, FMoney{14, 3}, FMoney{18, 3}, FMoney{16, 3}, FMoney{39, 10}, FMoney{40, 10}, FMoney{8, 100}})
	{
		// The cast to int makes the failure message show a number; a uint8 would be streamed as a
		// character.
		EXPECT_EQ(Save->PlayerInfo_.Money.GetMoney(EMoneyKind(M.Kind)).ToInt64(), M.Amount) << int(M.Kind);
	}
	// Exactly the seven kinds listed above have an entry, so no other kind is stored as zero.
	EXPECT_EQ(Save->PlayerInfo_.Money.MoneyKindCount_.Num(), 7);
	EXPECT_EQ(Save->ContentInfo_.AutoSkillOn, 1);
	// Exact equality works only because the clock stands still at the time set in SetUp.
	EXPECT_EQ(Save->ContentInfo_.OfflineTicks, FDateTime(2025, 6, 1, 12, 0, 0).GetTicks());
	EXPECT_EQ(Save->EquipInfo_.Equip_WeaponItemID, 1001);
	EXPECT_EQ(Save->EquipInfo_.Equip_AccessoryItemID, 11001);
	EXPECT_EQ(Save->EquipInfo_.Equip_ArmorItemID, 7001);
	// Four sets of nine empty slots, the first with skill 107 in front.
	EXPECT_EQ(Save->EquipInfo_.ActiveSkillSlot1_, (TArray<int32>{107, 0, 0, 0, 0, 0, 0, 0, 0}));
	for (const TArray<int32>* Slots : {&Save->EquipInfo_.ActiveSkillSlot2_, &Save->EquipInfo_.ActiveSkillSlot3_,
			 &Save->EquipInfo_.ActiveSkillSlot4_})
	{
		EXPECT_EQ(*Slots, (TArray<int32>{0, 0, 0, 0, 0, 0, 0, 0, 0}));
	}
	EXPECT_EQ(Save->PlayerInfo_.UserID, 1);
	EXPECT_EQ(Save->PlayerInfo_.NickName, FString("None"));
	// Each equipment map holds its owned starter piece.
	ASSERT_EQ(Save->WeaponInfos_.Num(), 1);
	EXPECT_EQ(Save->WeaponInfos_[1001].Count, 1);
	EXPECT_EQ(Save->ArmorInfos_[7001].Level, 1);
	EXPECT_EQ(Save->AccessoryInfos_[11001].ID, 11001);
	// A save refuses to copy itself and reports it with false.
	EXPECT_FALSE(Save->DuplicateData(Save));
	EXPECT_EQ(Save->GetSlotName(), FString("Palyer_DB"));
}

TEST_F(PlayerDBSaveDataTest, RepairsOfANewRecord)
{
	Save->Check_Data();
	EXPECT_EQ(Save->SoulInfos_.Num(), 28);
	// The repair puts skill 11 into the ninth slot, index 8, and leaves 107 in front.
	EXPECT_EQ(Save->EquipInfo_.ActiveSkillSlot1_, (TArray<int32>{107, 0, 0, 0, 0, 0, 0, 0, 11}));
	// The other sets stay as they are: the record of a login brings them repaired.
	EXPECT_EQ(Save->EquipInfo_.ActiveSkillSlot2_, (TArray<int32>{0, 0, 0, 0, 0, 0, 0, 0, 0}));
	for (const auto* Map : {&Save->WeaponInfos_})
	{
		// CreateData stored only weapon 1001; the repair adds keys 1 to 31 beside it.
		for (int32 Key = 1; Key <= 31; ++Key)
		{
			EXPECT_TRUE(Map->Contains(Key)) << Key;
		}
	}
	EXPECT_EQ(Save->WeaponInfos_[1].Level, 1);
	// Only key 1 is owned; the other added entries are placeholders with count 0.
	EXPECT_EQ(Save->WeaponInfos_[1].Count, 1);
	EXPECT_EQ(Save->WeaponInfos_[2].Count, 0);
	// The 31 added keys and the starter piece.
	EXPECT_EQ(Save->AccessoryInfos_.Num(), 32);
	EXPECT_EQ(Save->ArmorInfos_.Num(), 32);
	EXPECT_EQ(Save->SkillInfos_[1003].Count, 1);
}

TEST_F(PlayerDBSaveDataTest, RepairsOfStoredRecords)
{
	UPlayerDBSaveData* S = NewObject<UPlayerDBSaveData>();
	// Skill 11 sits at index 3 of a list longer than nine. It leaves a 0 there and takes index 8,
	// where the 9 is lost; the entries behind it stay, so the list is not cut.
	S->EquipInfo_.ActiveSkillSlot1_ = {1, 2, 3, 11, 5, 6, 7, 8, 9, 10, 12, 13};
	S->EquipInfo_.ExpendableSlot_ = {4};
	// Too short by five: the repair extends it to 25 and fills the new entries with 1.
	S->StatLevelInfo_.EnhanceLevel_.SetNum(20);
	// Six counts are cut to four, whereas the single glove count below is not padded.
	S->ContentInfo_.ArmorBonusSummonCount = {1, 2, 3, 4, 5, 6};
	S->ContentInfo_.GloveBonusItemCount = {1};
	FSkillInfo High;
	// Values above the minimum must survive the repair; only the missing count is set to 1.
	High.AwakenLevel = 5;
	High.Level = 7;
	S->SkillInfos_.Add(1003, High);
	// Keys 2 to 32 are 31 entries with key 1 left out. The repair goes by the number of entries,
	// so it does not notice the gap.
	for (int32 Key = 2; Key <= 32; ++Key)
	{
		FWeaponInfo W;
		W.ID = Key;
		S->WeaponInfos_.Add(Key, W);
	}
	// Seven souls under keys other than 1 to 7, to show that again the number decides.
	for (int32 Key = 11; Key <= 17; ++Key)
	{
		S->SoulInfos_.Add(Key, FSoulInfo());
	}
	S->Check_Data();
	EXPECT_EQ(S->EquipInfo_.ActiveSkillSlot1_, (TArray<int32>{1, 2, 3, 0, 5, 6, 7, 8, 11, 10, 12, 13}));
	EXPECT_EQ(S->EquipInfo_.ExpendableSlot_, (TArray<int32>{4, 0, 0, 0}));
	ASSERT_EQ(S->StatLevelInfo_.EnhanceLevel_.Num(), 25);
	EXPECT_EQ(S->StatLevelInfo_.EnhanceLevel_[20], 1);
	EXPECT_EQ(S->ContentInfo_.ArmorBonusSummonCount, (TArray<int32>{1, 2, 3, 4}));
	EXPECT_EQ(S->ContentInfo_.GloveBonusItemCount, (TArray<int32>{1}));
	EXPECT_EQ(S->SkillInfos_[1003].AwakenLevel, 5);
	EXPECT_EQ(S->SkillInfos_[1003].Level, 7);
	EXPECT_EQ(S->SkillInfos_[1003].Count, 1);
	EXPECT_EQ(S->SkillInfos_[1001].Level, 1);
	EXPECT_EQ(S->SkillInfos_[11].AwakenLevel, 1);
	// 31 or more entries: untouched, even without key 1; exactly 7 souls: untouched.
	EXPECT_FALSE(S->WeaponInfos_.Contains(1));
	EXPECT_EQ(S->SoulInfos_.Num(), 7);
	// Fewer souls: keys 1 to 7, key 1 owned.
	EXPECT_EQ(S->AccessoryInfos_.Num(), 31);

	UPlayerDBSaveData* Low = NewObject<UPlayerDBSaveData>();
	FSkillInfo Bad;
	// Both values lie below their minimum and are raised, awaken level to 1 and level to 0.
	Bad.AwakenLevel = 0;
	Bad.Level = -2;
	Low->SkillInfos_.Add(1003, Bad);
	// More than 25 entries are left as they are, so this repair only ever lengthens the list.
	Low->StatLevelInfo_.EnhanceLevel_.SetNum(30);
	// One soul is fewer than seven, so the six missing keys are added around key 3. The added
	// entries take their grade from the key: key 7 gets grade 7.
	Low->SoulInfos_.Add(3, FSoulInfo());
	Low->Check_Data();
	EXPECT_EQ(Low->SkillInfos_[1003].AwakenLevel, 1);
	EXPECT_EQ(Low->SkillInfos_[1003].Level, 0);
	EXPECT_EQ(Low->StatLevelInfo_.EnhanceLevel_.Num(), 30);
	ASSERT_EQ(Low->SoulInfos_.Num(), 7);
	EXPECT_EQ(Low->SoulInfos_[1].Level, 1);
	EXPECT_EQ(Low->SoulInfos_[1].Count, 1);
	EXPECT_EQ(Low->SoulInfos_[7].Grade, 7);
	EXPECT_EQ(Low->SoulInfos_[7].Level, 0);

	S->SetSaveSlotName(TEXT("K"));
	EXPECT_EQ(S->GetSlotName(), FString("K_DB"));
	UPlayerDB_V2SaveData* V2 = NewObject<UPlayerDB_V2SaveData>();
	V2->SetSaveSlotName(TEXT("K"));
	EXPECT_EQ(V2->GetSlotName(), FString("K_DBV2"));
	// An empty name is accepted and leaves just the suffix.
	V2->SetSaveSlotName(TEXT(""));
	EXPECT_EQ(V2->GetSlotName(), FString("_DBV2"));
	EXPECT_EQ(V2->AutoSaveInterval, 10.0f);
	EXPECT_EQ(S->AutoSaveInterval, 0.0f);
	S->MarkAsGarbage();
	Low->MarkAsGarbage();
	V2->MarkAsGarbage();
}

TEST_F(PlayerDBSaveDataTest, SnapshotLeavesTheUnsavedPartsAlone)
{
	UClientDataManager* Client = NewObject<UClientDataManager>();
	// Must be set before GetGameData is called, because the record is reached through the
	// published instance and no booted game provides one here.
	UClientDataManager::_Instance = Client;
	FGameData& Record = *UClientDataManager::GetGameData();
	Record.Init();
	Record.PlayerInfo_.NickName = TEXT("Hero");
	Record.InventoryItemInfo_.FindOrAdd(3001).ItemCount = 12;
	// Belts, mail and chat are filled to show which parts the snapshot leaves out.
	FBeltInfo Belt;
	Belt.Level = 4;
	Record.BeltInfos_.Add(13001, Belt);
	FMailInfo Mail;
	Mail.MailID_ = 9;
	Record.MailInfos_.Add(Mail);
	Record.ChatInfo_.ChannelID = 3;

	UPlayerDB_V2SaveData* V2 = NewObject<UPlayerDB_V2SaveData>();
	V2->Save();
	// Everything changed from here on happens after the snapshot. The load brings back the name
	// and the item count of 12, but the belt stays at 9 and does not return to 4.
	Record.PlayerInfo_.NickName = TEXT("Changed");
	Record.InventoryItemInfo_.Empty();
	Record.BeltInfos_[13001].Level = 9;
	V2->Load();
	EXPECT_EQ(Record.PlayerInfo_.NickName, FString("Hero"));
	EXPECT_EQ(Record.InventoryItemInfo_[3001].ItemCount, 12);
	EXPECT_EQ(Record.BeltInfos_[13001].Level, 9);
	EXPECT_EQ(Record.MailInfos_.Num(), 1);
	EXPECT_EQ(Record.ChatInfo_.ChannelID, 3);
	V2->MarkAsGarbage();
	// Unpublished before the object is given up, so that no later test finds this manager.
	UClientDataManager::_Instance = nullptr;
	Client->MarkAsGarbage();
}

TEST_F(PlayerDBSaveDataTest, TheServerDatabaseLoadsRepairedActiveSkillSets)
{
	FGameData ServerRecord;
	FServerDatabaseAccess& Access = FServerDatabaseAccess::Get();
	// The hook captures the local record by reference, so it has to be replaced before this test
	// returns.
	Access.GameData = [&]() { return &ServerRecord; };

	UServerPlayerDBSaveData* Server = NewObject<UServerPlayerDBSaveData>();
	Server->CreateData();
	// Skill 11 leaves a 0 at the front, the set is padded to nine slots and 11 goes to the ninth:
	// {0, 5, 6, 0, 0, 0, 0, 0, 11}.
	Server->EquipInfo_.ActiveSkillSlot2_ = {11, 5, 6};
	// Already ten long, so nothing is padded: the 9 at index 8 gives way to 11 and the 10 stays.
	Server->EquipInfo_.ActiveSkillSlot3_ = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
	Server->Load();
	const TArray<int32> Set1 = {107, 0, 0, 0, 0, 0, 0, 0, 11};
	const TArray<int32> Set2 = {0, 5, 6, 0, 0, 0, 0, 0, 11};
	const TArray<int32> Set3 = {1, 2, 3, 4, 5, 6, 7, 8, 11, 10};
	const TArray<int32> Set4 = {0, 0, 0, 0, 0, 0, 0, 0, 11};
	// The load repairs the save's own sets as well as those it hands to the server's record.
	for (const FEquipInfo* Equip : {&ServerRecord.EquipInfo_, &Server->EquipInfo_})
	{
		EXPECT_EQ(Equip->ActiveSkillSlot1_, Set1);
		EXPECT_EQ(Equip->ActiveSkillSlot2_, Set2);
		EXPECT_EQ(Equip->ActiveSkillSlot3_, Set3);
		EXPECT_EQ(Equip->ActiveSkillSlot4_, Set4);
	}
	// Without the offline server only the save's own copy is repaired.
	Access = FServerDatabaseAccess();
	Server->EquipInfo_.ActiveSkillSlot4_ = {11};
	Server->Load();
	EXPECT_EQ(Server->EquipInfo_.ActiveSkillSlot4_, Set4);
	Server->MarkAsGarbage();
}

TEST_F(PlayerDBSaveDataTest, ThePresetAssetHoldsANewPlayersRecord)
{
	USaveDataAsset* Asset = NewObject<USaveDataAsset>();
	FGameData Expected;
	Expected.Init();
	EXPECT_EQ(Asset->GameData_, Expected);
	EXPECT_TRUE(Asset->GameData_.SkillInfos_.Contains(11));
	// The preset is filled by Init, which gives all 31 weapons, while CreateData of the save
	// starts with a single one.
	EXPECT_EQ(Asset->GameData_.WeaponInfos_.Num(), 31);
	EXPECT_TRUE(Asset->IsA<UPrimaryDataAsset>());
	// Its record is its one reflected field, as an asset file names it.
	const TSharedPtr<FJsonObject> Json = FJsonObjectConverter::ObjectToJsonObject(Asset);
	ASSERT_NE(Json, nullptr);
	EXPECT_TRUE(Json->HasField(TEXT("GameData_")));
	Asset->MarkAsGarbage();
}
