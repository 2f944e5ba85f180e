// The save-game manager on the booted game: slots, the guest key, repairs, bad files, interrupted
// writes, auto-save and delete-all.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Support/QVGameTestHarness.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/SaveGameManager.h"
#include "Engine/Framework/GameplayStatics.h"
#include "Engine/Platform/SecureStore.h"
#include "Engine/SaveGame/SaveGameSystem.h"

namespace
{
	// Reads in binary, so comparisons are byte for byte. A file that cannot be opened gives an
	// empty text, so a check that something is absent from it proves little unless another check
	// shows the file was read.
	std::string ReadAll(const FString& Path)
	{
		std::ifstream In(Path.GetStd(), std::ios::binary);
		std::stringstream Buffer;
		Buffer << In.rdbuf();
		return Buffer.str();
	}

	// Writes straight to the path, past the save system, so a test can plant any bytes as a slot.
	// The folder is made first because an ofstream does not create one.
	void WriteAll(const FString& Path, const std::string& Text)
	{
		std::filesystem::create_directories(std::filesystem::path(Path.GetStd()).parent_path());
		std::ofstream Out(Path.GetStd(), std::ios::binary | std::ios::trunc);
		Out << Text;
	}

	// Counts the files beside the slot whose names start with the slot's file name plus
	// ".corrupt". rfind with position 0 can match only at the start, so for a slot file "S" both
	// "S.corrupt" and "S.corrupt2" count, but "old-S.corrupt" does not. The folder must exist, or
	// the directory iterator throws.
	int32 CountAside(const FString& SlotFile)
	{
		const std::filesystem::path Slot(SlotFile.GetStd());
		int32 Count = 0;
		for (const auto& Entry : std::filesystem::directory_iterator(Slot.parent_path()))
		{
			const std::string Name = Entry.path().filename().string();
			Count += Name.rfind(Slot.filename().string() + ".corrupt", 0) == 0 ? 1 : 0;
		}
		return Count;
	}

	// Counts the logged lines that hold a text.
	class FLogCount : public FOutputDevice
	{
	public:
		// The object listens to the global log for exactly as long as it lives, so its scope
		// decides which lines are counted.
		explicit FLogCount(FString InText) : Text(MoveTemp(InText)) { GLog->AddOutputDevice(this); }
		~FLogCount() override { GLog->RemoveOutputDevice(this); }
		void Serialize(const char* Message, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			// A line counts once however often it holds the text, whatever its category or
			// verbosity.
			Count += FString(Message).Contains(Text) ? 1 : 0;
		}
		FString Text;
		int32 Count = 0;
	};

	// Boots a fresh game for each test and hands out the save manager and the client record.
	// Saving an account takes it from the client record, so tests change the record first and then
	// save.
	class SaveGameManagerTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(Harness.BootGame());
			Saves = USaveGameManager::_Instance.Get();
			ClientData = UClientDataManager::_Instance.Get();
			ASSERT_NE(Saves, nullptr);
			ASSERT_NE(ClientData, nullptr);
		}
		void TearDown() override
		{
			// The hooks are static and a failed ASSERT leaves a test early, so they are cleared
			// here too; otherwise one test's simulated failure would carry over into the next.
			FSaveGameSystem::SetBeforeRenameHookForTesting(nullptr);
			FSaveGameSystem::SetReadFailureHookForTesting(nullptr);
		}

		UQVGameInstance* GI() const { return Harness.GetQVGameInstance(); }

		// A guest account with the key, in the client record and (when bSave) written.
		void SignInGuest(const TCHAR* Key, bool bSave = true)
		{
			FAccountInfo Account;
			Account.LoginType = ELoginType::Guest;
			Account.GuestKey = Key;
			ClientData->ResetAccountInfo(Account);
			if (bSave)
			{
				// A failed ASSERT in a helper returns from the helper only; the calling test runs
				// on, though it is marked as failed.
				ASSERT_TRUE(Saves->Save_AccountData());
			}
		}
		static FString SlotFile(const TCHAR* Slot) { return FSaveGameSystem::GetSlotFilename(Slot); }

		FQVGameTestHarness Harness;
		USaveGameManager* Saves = nullptr;
		UClientDataManager* ClientData = nullptr;
	};
}

TEST_F(SaveGameManagerTest, AccountRoundTripKeepsTheGuestKeyOutOfTheSlot)
{
	// First launch: a fresh account save is applied.
	ASSERT_NE(Saves->GetAccountSaveData(), nullptr);
	EXPECT_FALSE(GI()->bTermsOfUse);
	EXPECT_EQ(ClientData->GetAccountInfo().LoginType, ELoginType::None);
	EXPECT_EQ(Saves->GetSaveSlotIndex(), 0);
	Saves->SetSaveSlotIndex(5);
	// The slot index and the user index are separate: setting the first to 5 leaves the second at
	// 12, the number the tests pass when they address a slot directly.
	EXPECT_EQ(Saves->UserIndex, 12);

	const FString Key = TEXT("guest-7f3a9c1e-secret");
	GI()->bTermsOfUse = true;
	GI()->bPrivacyPolicy = true;
	FAccountInfo Account;
	Account.LoginType = ELoginType::Guest;
	Account.GuestKey = Key;
	ClientData->ResetAccountInfo(Account);
	ServerSettings::SelectServer = ESelectServer::Layer3;
	ASSERT_TRUE(Saves->Save_AccountData());

	const std::string Stored = ReadAll(SlotFile(TEXT("AccountSaveData")));
	// Finding a field name first shows the slot was really written and read, which gives the
	// missing key on the next line its meaning.
	EXPECT_NE(Stored.find("TermsOfUse_"), std::string::npos);
	EXPECT_EQ(Stored.find(Key.GetStd()), std::string::npos);
	const FString SecretFile = FPlatformSecureStore::GetSecretFilename(UAccountSaveData::GetGuestKeySecretName());
	struct stat Info;
	ASSERT_EQ(::stat(SecretFile.GetStd().c_str(), &Info), 0);
	// The mask leaves only the permission bits: the secret may be read and written by its owner
	// alone, and its folder below may be entered by its owner alone.
	EXPECT_EQ(Info.st_mode & 0777, 0600u);
	ASSERT_EQ(::stat(std::filesystem::path(SecretFile.GetStd()).parent_path().c_str(), &Info), 0);
	EXPECT_EQ(Info.st_mode & 0777, 0700u);
	// The object in memory still holds the key.
	EXPECT_EQ(Saves->GetAccountSaveData()->AccountInfo_.GuestKey, Key);

	// The next start restores consents, the account and the chosen shard.
	GI()->bTermsOfUse = false;
	GI()->bPrivacyPolicy = false;
	ClientData->ResetAccountInfo(FAccountInfo());
	// Everything in memory is wiped first, so the values checked after the load can only have come
	// from the disk.
	ServerSettings::SelectServer = ESelectServer::None;
	Saves->Load_AccountData();
	EXPECT_TRUE(GI()->bTermsOfUse);
	EXPECT_TRUE(GI()->bPrivacyPolicy);
	EXPECT_EQ(ClientData->GetAccountInfo().LoginType, ELoginType::Guest);
	EXPECT_EQ(ClientData->GetAccountInfo().GuestKey, Key);
	EXPECT_EQ(ServerSettings::SelectServer, ESelectServer::Layer3);

	// Signing out empties the key and removes it from the store at the next save.
	ClientData->ResetAccountInfo(FAccountInfo());
	ASSERT_TRUE(Saves->Save_AccountData());
	// Saving an account with an empty key deletes the stored secret. That is why saves must be
	// refused when the key could not be read, as the last test checks.
	EXPECT_FALSE(FPlatformSecureStore::Exists(UAccountSaveData::GetGuestKeySecretName()));
}

TEST_F(SaveGameManagerTest, AnOlderAccountSlotWithTheKeyInsideMovesItOut)
{
	UAccountSaveData* Old = NewObject<UAccountSaveData>();
	Old->AccountInfo_.LoginType = ELoginType::Guest;
	Old->AccountInfo_.GuestKey = TEXT("old-clear-key");
	Old->TermsOfUse_ = true;
	// Written through the save system and not the manager, so the slot can carry the key in its
	// own text as an older save did.
	ASSERT_TRUE(FSaveGameSystem::SaveGameToSlot(Old, TEXT("AccountSaveData"), 12));
	Old->MarkAsGarbage();

	Saves->Load_AccountData();
	// The load accepts a key found inside the slot. The next save is what takes it out of the slot
	// text and puts it into the secure store.
	EXPECT_EQ(ClientData->GetAccountInfo().GuestKey, FString("old-clear-key"));
	ASSERT_TRUE(Saves->Save_AccountData());
	EXPECT_EQ(ReadAll(SlotFile(TEXT("AccountSaveData"))).find("old-clear-key"), std::string::npos);
	FString Secret;
	ASSERT_TRUE(FPlatformSecureStore::Get(UAccountSaveData::GetGuestKeySecretName(), Secret));
	EXPECT_EQ(Secret, FString("old-clear-key"));
}

TEST_F(SaveGameManagerTest, DeleteAllRemovesTheSlotsAndTheGuestKey)
{
	SignInGuest(TEXT("to-be-deleted"));
	Saves->Load_V2_PlayerDBData();
	ASSERT_TRUE(Saves->Save_V2_PlayerDBData());
	Saves->AddSaveData(Saves->GetV2PlayerDBData());
	// The auto-save is running when everything is deleted, so a timer that survived would bring
	// the V2 slot back.
	Saves->Start_AutoSave();
	UAccountSaveData* Before = Saves->GetAccountSaveData();

	EXPECT_TRUE(Saves->AllDeleteSaveData());
	EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("AccountSaveData"), 12));
	EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("Palyer_DBV2"), 12));
	EXPECT_FALSE(FPlatformSecureStore::Exists(UAccountSaveData::GetGuestKeySecretName()));
	EXPECT_TRUE(Saves->GetSaveDataList().IsEmpty());
	ASSERT_NE(Saves->GetAccountSaveData(), nullptr);
	// Deleting replaces the account object, so pointers taken earlier must not be used again;
	// Before serves only for comparing addresses.
	EXPECT_NE(Saves->GetAccountSaveData(), Before);
	EXPECT_TRUE(Saves->GetAccountSaveData()->AccountInfo_.GuestKey.IsEmpty());
	// The auto-save timers are gone: nothing writes the V2 slot again.
	Harness.AdvanceSeconds(25.0);
	// The V2 save is written about every ten seconds, so 25 seconds would have covered two writes.
	EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("Palyer_DBV2"), 12));
}

TEST_F(SaveGameManagerTest, BadSlotFilesAreKeptAsideAndTheGameGoesOn)
{
	UAccountSaveData* Other = NewObject<UAccountSaveData>();
	// A well-formed save of the wrong class: it reads without trouble, so only the class check can
	// reject it.
	const std::string OtherClass = FSaveGameSystem::SaveGameToText(Other).GetStd();
	Other->MarkAsGarbage();
	UDeviceSaveData* Good = NewObject<UDeviceSaveData>();
	// A fresh device save has this flag true. Storing false lets a test tell a loaded file from a
	// fresh object.
	Good->bFirstInstall_ = false;
	const std::string Valid = FSaveGameSystem::SaveGameToText(Good).GetStd();
	Good->MarkAsGarbage();

	struct FCase
	{
		const char* Name;
		std::string Text;
	};
	const FCase Cases[] = {
		{"garbage", "\x01\x02 not a save at all"},
		{"truncated", Valid.substr(0, Valid.size() / 2)},
		{"empty", ""},
		{"another kind of save", OtherClass},
		{"unknown class", R"({"format": 1, "class": "NoSuchSave", "fields": {}})"},
	};
	const FString File = SlotFile(TEXT("DeviceInfoSaveData"));
	int32 Aside = 0;
	for (const FCase& C : Cases)
	{
		WriteAll(File, C.Text);
		Saves->Load_DeviceData();
		UDeviceSaveData* Device = Saves->GetDeviceData();
		ASSERT_NE(Device, nullptr) << C.Name;
		// True is the default of a fresh object, so nothing was taken from the bad file.
		EXPECT_TRUE(Device->bFirstInstall_) << C.Name;
		// The expected total rises by one with each case, from 1 to 5, so each bad file gets a
		// name of its own and none replaces an earlier one. The empty file is kept as well.
		EXPECT_EQ(CountAside(File), ++Aside) << C.Name;
		// The fresh object can be written again.
		EXPECT_TRUE(Saves->Save_DeviceData()) << C.Name;
	}

	// An older layout (a field missing, one no longer used) and a hand-edited value load what
	// they can; nothing is moved aside.
	WriteAll(File, R"({"format": 1, "class": "DeviceSaveData", "fields": {"bFirstInstall_": false, "OldField": 3}})");
	Saves->Load_DeviceData();
	ASSERT_NE(Saves->GetDeviceData(), nullptr);
	EXPECT_FALSE(Saves->GetDeviceData()->bFirstInstall_);
	EXPECT_TRUE(Saves->GetDeviceData()->bTempPushTokenCheck_);
	// "yes" is a text where a boolean belongs, so that one field keeps its default, true, while
	// the valid false beside it is still loaded.
	WriteAll(File, R"({"format": 1, "class": "DeviceSaveData", "fields": {"bFirstInstall_": "yes", "bTempPushTokenCheck_": false}})");
	Saves->Load_DeviceData();
	ASSERT_NE(Saves->GetDeviceData(), nullptr);
	EXPECT_TRUE(Saves->GetDeviceData()->bFirstInstall_);
	EXPECT_FALSE(Saves->GetDeviceData()->bTempPushTokenCheck_);
	EXPECT_EQ(CountAside(File), Aside);
}

TEST_F(SaveGameManagerTest, RepairsChangeTheSaveAndReachTheRecordAtItsNextLoad)
{
	UPlayerDB_V2SaveData* Stored = NewObject<UPlayerDB_V2SaveData>();
	// Each list is broken in its own way: 20 levels where 25 are expected, skill 11 at index 3
	// where the repair moves it to index 8, six bonus counts where four are kept, and no weapons
	// where 31 are expected.
	Stored->StatLevelInfo_.EnhanceLevel_.SetNum(20);
	Stored->EquipInfo_.ActiveSkillSlot1_ = {107, 0, 0, 11, 0, 0, 0, 0, 0, 0, 0, 0};
	Stored->ContentInfo_.WeaponBonusItemCount = {1, 2, 3, 4, 5, 6};
	Stored->WeaponInfos_.Empty();
	ASSERT_TRUE(FSaveGameSystem::SaveGameToSlot(Stored, TEXT("Palyer_DBV2"), 12));
	Stored->MarkAsGarbage();

	// The record is applied as stored (its consistency pass only grows short lists, with zeros).
	Saves->Load_V2_PlayerDBData();
	FGameData* Record = UClientDataManager::GetGameData();
	UPlayerDB_V2SaveData* Save = Saves->GetV2PlayerDBData();
	ASSERT_NE(Record, nullptr);
	ASSERT_NE(Save, nullptr);
	ASSERT_EQ(Record->StatLevelInfo_.EnhanceLevel_.Num(), 25);
	// The record and the save object fill the same gap differently: the record's last level is 0,
	// the repaired save's is 1. This shows that the repair runs after the record has been filled.
	EXPECT_EQ(Record->StatLevelInfo_.EnhanceLevel_[24], 0);
	EXPECT_EQ(Record->EquipInfo_.ActiveSkillSlot1_[3], 11);
	EXPECT_EQ(Record->ContentInfo_.WeaponBonusItemCount, (TArray<int32>{1, 2, 3, 4, 5, 6}));
	EXPECT_TRUE(Record->WeaponInfos_.IsEmpty());

	// The save object holds the repairs.
	EXPECT_EQ(Save->StatLevelInfo_.EnhanceLevel_[24], 1);
	// The skill is moved within the list; its length stays at 12.
	ASSERT_EQ(Save->EquipInfo_.ActiveSkillSlot1_.Num(), 12);
	EXPECT_EQ(Save->EquipInfo_.ActiveSkillSlot1_[3], 0);
	EXPECT_EQ(Save->EquipInfo_.ActiveSkillSlot1_[8], 11);
	EXPECT_EQ(Save->ContentInfo_.WeaponBonusItemCount, (TArray<int32>{1, 2, 3, 4}));
	EXPECT_EQ(Save->WeaponInfos_.Num(), 31);

	// Its next Load brings them into the record.
	Save->Load();
	EXPECT_EQ(Record->StatLevelInfo_.EnhanceLevel_[24], 1);
	EXPECT_EQ(Record->EquipInfo_.ActiveSkillSlot1_[3], 0);
	EXPECT_EQ(Record->EquipInfo_.ActiveSkillSlot1_[8], 11);
	EXPECT_EQ(Record->WeaponInfos_.Num(), 31);
	EXPECT_TRUE(Record->SkillInfos_.Contains(1003));
}

TEST_F(SaveGameManagerTest, AWriteKilledBeforeItsRenameLosesNothingSavedBefore)
{
	FGameData* Record = UClientDataManager::GetGameData();
	ASSERT_NE(Record, nullptr);
	Saves->Load_V2_PlayerDBData();
	Record->PlayerInfo_.NickName = TEXT("Saved");
	Record->InventoryItemInfo_.FindOrAdd(3001).ItemCount = 777;
	ASSERT_TRUE(Saves->Save_V2_PlayerDBData());

	// The next write dies between its finished temporary file and the rename, as a crash would.
	Record->PlayerInfo_.NickName = TEXT("Half written");
	Record->InventoryItemInfo_.FindOrAdd(3001).ItemCount = 1;
	// The hook runs once the temporary file is complete; returning false gives the write up before
	// the rename, so the slot file is not touched.
	FSaveGameSystem::SetBeforeRenameHookForTesting([]() { return false; });
	EXPECT_FALSE(Saves->Save_V2_PlayerDBData());
	// The count starts at zero with the boot, and the earlier successful save did not raise it.
	EXPECT_EQ(Saves->GetFailedWriteCount(), 1);
	FSaveGameSystem::SetBeforeRenameHookForTesting(nullptr);

	// Reloading gives back the last complete save.
	Saves->Load_V2_PlayerDBData();
	// Memory held "Half written" and 1 until the reload, so "Saved" and 777 must come from the
	// file.
	EXPECT_EQ(Record->PlayerInfo_.NickName, FString("Saved"));
	EXPECT_EQ(Record->InventoryItemInfo_.FindOrAdd(3001).ItemCount, 777);
}

TEST_F(SaveGameManagerTest, LoadsUseTheClassKeyAndAutoSaveFollowsThePeriods)
{
	Saves->Load_PlayerDBData();
	UPlayerDBSaveData* First = Saves->GetPlayerDBSaveData();
	ASSERT_NE(First, nullptr);
	EXPECT_EQ(First->GetSlotName(), FString("Palyer_DB"));
	// Only the front of the slot name is replaced and the suffix of the class stays: "Palyer_DB"
	// becomes "Abc_DB", and the server save below gets "Abc_DBServerV2".
	First->SetSaveSlotName(TEXT("Abc"));
	EXPECT_EQ(First->GetSlotName(), FString("Abc_DB"));
	ASSERT_TRUE(Saves->Save_PlayerDBData());
	EXPECT_TRUE(UGameplayStatics::DoesSaveGameExist(TEXT("Abc_DB"), 12));
	Saves->Load_PlayerDBData();
	// A load makes a new object under the default slot name, so the chosen name is lost although
	// Abc_DB exists. Pointers to the save object must be fetched again after a load.
	EXPECT_NE(Saves->GetPlayerDBSaveData(), First);
	EXPECT_EQ(Saves->GetPlayerDBSaveData()->GetSlotName(), FString("Palyer_DB"));

	Saves->Load_ServerPlayerDBData();
	UServerPlayerDBSaveData* Server = Saves->GetServerPlayerDBSaveData();
	ASSERT_NE(Server, nullptr);
	Server->SetSaveSlotName(TEXT("Abc"));
	EXPECT_EQ(Server->GetSlotName(), FString("Abc_DBServerV2"));

	// Only objects with a period get a timer; the first write comes after one period.
	Saves->Load_V2_PlayerDBData();
	Saves->Load_DeviceData();
	Saves->AddSaveData(Saves->GetV2PlayerDBData());
	Saves->AddSaveData(Saves->GetDeviceData());
	Saves->Start_AutoSave();
	// The two steps stop at 9.5 and 10.5 seconds, which brackets the first write and shows that
	// starting the auto-save does not write at once.
	Harness.AdvanceSeconds(9.5);
	EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("Palyer_DBV2"), 12));
	Harness.AdvanceSeconds(1.0);
	EXPECT_TRUE(UGameplayStatics::DoesSaveGameExist(TEXT("Palyer_DBV2"), 12));
	// The device save was added to the list as well, but it has no period and so is not written.
	EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("DeviceInfoSaveData"), 12));
	Saves->Stop_AutoSave();
	// The file is deleted so that a timer still running after the stop would show itself by
	// creating it again.
	ASSERT_TRUE(UGameplayStatics::DeleteGameInSlot(TEXT("Palyer_DBV2"), 12));
	Harness.AdvanceSeconds(20.0);
	EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("Palyer_DBV2"), 12));
}

TEST_F(SaveGameManagerTest, ServerDatabaseCarriesRecordMailAndRankings)
{
	FGameData ServerRecord;
	TMap<ERankContent, FRankInfoList_Container_Server> Lists;
	TMap<ERankContent, FPrev_RankInfo_Server> Rewards;
	FServerDatabaseAccess& Access = FServerDatabaseAccess::Get();
	// The server save reaches its data through these three functions. They return the test's own
	// locals, which stand in for a running server.
	Access.GameData = [&]() { return &ServerRecord; };
	Access.RankingLists = [&]() { return &Lists; };
	Access.RankingRewards = [&]() { return &Rewards; };

	// This load comes first to create the save object that the later save fills and writes.
	Saves->Load_ServerPlayerDBData();
	FMailInfo Mail;
	Mail.MailID_ = 42;
	Mail.MailTitle_ = TEXT("Welcome");
	ServerRecord.MailInfos_.Add(Mail);
	ServerRecord.PlayerInfo_.NickName = TEXT("Server");
	FRankInfo Entry;
	Entry.PlayerID = 111;
	Entry.Rank = 1;
	Lists.FindOrAdd(ERankContent::PVP_Weekly).RankList.Add(Entry);
	Rewards.FindOrAdd(ERankContent::WORLD_BOSS).Rank = 3;
	ASSERT_TRUE(Saves->Save_ServerPlayerDBData());

	// The record and both maps are emptied in place, so what is found after the load was read from
	// the slot.
	ServerRecord = FGameData();
	Lists.Empty();
	Rewards.Empty();
	Saves->Load_ServerPlayerDBData();
	ASSERT_EQ(ServerRecord.MailInfos_.Num(), 1);
	EXPECT_EQ(ServerRecord.MailInfos_[0].MailTitle_, FString("Welcome"));
	EXPECT_EQ(ServerRecord.PlayerInfo_.NickName, FString("Server"));
	ASSERT_TRUE(Lists.Contains(ERankContent::PVP_Weekly));
	EXPECT_EQ(Lists[ERankContent::PVP_Weekly].RankList[0].PlayerID, 111);
	EXPECT_EQ(Rewards[ERankContent::WORLD_BOSS].Rank, 3);
	// The access object is shared and outlives the test, while its lambdas refer to locals here,
	// so it is reset before those go.
	Access = FServerDatabaseAccess();
}

TEST_F(SaveGameManagerTest, AProcessKilledWhileWritingLeavesACompleteSave)
{
	FGameData* Record = UClientDataManager::GetGameData();
	ASSERT_NE(Record, nullptr);
	Saves->Load_V2_PlayerDBData();
	Record->PlayerInfo_.NickName = TEXT("Run0");
	Record->InventoryItemInfo_.FindOrAdd(3001).ItemCount = 0;
	// A first complete save, Run0 with a count of 0, leaves a matching pair on disk even if the
	// child is killed before it finishes a write.
	ASSERT_TRUE(Saves->Save_V2_PlayerDBData());

	// A child process writes the slot over and over, each time with a matching name and count,
	// until it is killed in the middle of whatever it is doing.
	const pid_t Child = ::fork();
	ASSERT_GE(Child, 0);
	// The child has its own copy of the memory but shares the files with the parent. Its loop has
	// no exit, so it cannot run on into the parent's checks.
	if (Child == 0)
	{
		for (int64 Run = 1;; ++Run)
		{
			// Name and count change together, so a file mixed from two writes would show, for
			// example "Run57" with a count of 56.
			Record->PlayerInfo_.NickName = FString::Printf(TEXT("Run%lld"), (long long)Run);
			Record->InventoryItemInfo_.FindOrAdd(3001).ItemCount = Run;
			Saves->Save_V2_PlayerDBData();
		}
	}
	::usleep(300000);
	::kill(Child, SIGKILL);
	int Status = 0;
	::waitpid(Child, &Status, 0);
	// The wait ends only when the child is gone, so nothing writes during the load below. The
	// status confirms that a signal ended it and that it did not exit by itself.
	ASSERT_TRUE(WIFSIGNALED(Status));

	// The child's changes never reach the parent's record. "Lost" makes sure the name checked next
	// was loaded.
	Record->PlayerInfo_.NickName = TEXT("Lost");
	Saves->Load_V2_PlayerDBData();
	const FString Name = Record->PlayerInfo_.NickName;
	ASSERT_TRUE(Name.StartsWith(TEXT("Run"))) << Name.GetStd();
	// RightChop(3) drops "Run", which leaves the run number to compare with the count.
	EXPECT_EQ(FCString::Atoi64(*Name.RightChop(3)), Record->InventoryItemInfo_.FindOrAdd(3001).ItemCount);
	// An interrupted write must not leave a slot that the load takes for a bad file and moves
	// aside.
	EXPECT_EQ(CountAside(SlotFile(TEXT("Palyer_DBV2"))), 0);
}

TEST_F(SaveGameManagerTest, ASlotThatCannotBeReadOrIsNewerIsNeverWrittenOver)
{
	UDeviceSaveData* Good = NewObject<UDeviceSaveData>();
	Good->bFirstInstall_ = false;
	const std::string Valid = FSaveGameSystem::SaveGameToText(Good).GetStd();
	Good->MarkAsGarbage();
	const FString File = SlotFile(TEXT("DeviceInfoSaveData"));
	// The class and the field are valid and only the format number is higher than the 1 used
	// above. Such a file is left in its place, not moved aside like garbage.
	const std::string Newer = R"({"format": 7, "class": "DeviceSaveData", "fields": {"bFirstInstall_": false}})";

	struct FCase
	{
		const char* Name;
		std::function<void()> Break;
		std::function<void()> Mend;
		// The bytes the file must still hold after the refused saves. With a read hook the file
		// itself is never changed, so that is Valid; in the last case it is the newer text.
		std::string Kept;
	};
	const FCase Cases[] = {
		{"permission denied", [] { FSaveGameSystem::SetReadFailureHookForTesting([](const FString&) { return EACCES; }); },
			[] { FSaveGameSystem::SetReadFailureHookForTesting(nullptr); }, Valid},
		{"input/output error", [] { FSaveGameSystem::SetReadFailureHookForTesting([](const FString&) { return EIO; }); },
			[] { FSaveGameSystem::SetReadFailureHookForTesting(nullptr); }, Valid},
		{"newer format", [&] { WriteAll(File, Newer); }, [&] { WriteAll(File, Valid); }, Newer},
	};
	for (const FCase& C : Cases)
	{
		// The previous case ended with a successful save, so the file is set back to known bytes.
		WriteAll(File, Valid);
		C.Break();
		const int32 FailedBefore = Saves->GetFailedWriteCount();
		// Created anew for each case, so its count covers this case alone, while the manager's
		// failure count runs on across all of them.
		FLogCount Refusals(TEXT("Saving \"DeviceInfoSaveData\" refused"));
		Saves->Load_DeviceData();
		// The game goes on with a fresh save in memory; the file keeps the player's data.
		ASSERT_NE(Saves->GetDeviceData(), nullptr) << C.Name;
		EXPECT_TRUE(Saves->GetDeviceData()->bFirstInstall_) << C.Name;
		EXPECT_TRUE(Saves->IsSlotWriteBlocked(TEXT("DeviceInfoSaveData"))) << C.Name;
		EXPECT_FALSE(Saves->Save_DeviceData()) << C.Name;
		EXPECT_FALSE(Saves->Save_DeviceData()) << C.Name;
		EXPECT_EQ(Saves->GetFailedWriteCount(), FailedBefore + 2) << C.Name;
		// Both refused saves count as failed writes, but only the first is logged, so a repeating
		// auto-save cannot flood the log.
		EXPECT_EQ(Refusals.Count, 1) << C.Name;
		EXPECT_EQ(ReadAll(File), C.Kept) << C.Name;
		EXPECT_EQ(CountAside(File), 0) << C.Name;

		// Once the slot reads again, it is the player's save that loads and is written.
		C.Mend();
		// Mending the file does not lift the block by itself; the next load does, once it can read
		// the slot.
		Saves->Load_DeviceData();
		EXPECT_FALSE(Saves->IsSlotWriteBlocked(TEXT("DeviceInfoSaveData"))) << C.Name;
		ASSERT_NE(Saves->GetDeviceData(), nullptr) << C.Name;
		// False is the value stored in the file, so the player's save is back in place of the
		// fresh object.
		EXPECT_FALSE(Saves->GetDeviceData()->bFirstInstall_) << C.Name;
		EXPECT_TRUE(Saves->Save_DeviceData()) << C.Name;
	}

	// A folder in the slot's place: the same, until it is gone.
	std::filesystem::remove(File.GetStd());
	// A folder at the slot's path can be neither read as a save nor replaced by one, and this
	// needs no hook.
	std::filesystem::create_directories(File.GetStd());
	Saves->Load_DeviceData();
	EXPECT_TRUE(Saves->IsSlotWriteBlocked(TEXT("DeviceInfoSaveData")));
	EXPECT_FALSE(Saves->Save_DeviceData());
	EXPECT_TRUE(std::filesystem::is_directory(File.GetStd()));
	std::filesystem::remove(File.GetStd());
	// A slot that does not exist is no failure: the load lifts the block, and the save that
	// follows can create the file.
	Saves->Load_DeviceData();
	EXPECT_FALSE(Saves->IsSlotWriteBlocked(TEXT("DeviceInfoSaveData")));
	EXPECT_TRUE(Saves->Save_DeviceData());
}

TEST_F(SaveGameManagerTest, AnAccountThatCannotBeReadKeepsItsGuestKey)
{
	SignInGuest(TEXT("the-only-credential"));
	const std::string Stored = ReadAll(SlotFile(TEXT("AccountSaveData")));
	const FString SecretName = UAccountSaveData::GetGuestKeySecretName();

	// The slot cannot be read: a new guest made in this run must not replace the stored key.
	FSaveGameSystem::SetReadFailureHookForTesting([](const FString& File) { return File.Contains(TEXT("AccountSaveData")) ? EACCES : 0; });
	Saves->Load_AccountData();
	EXPECT_TRUE(Saves->IsSlotWriteBlocked(TEXT("AccountSaveData")));
	// Only the client record gets the new guest, so the save on the next line is the first attempt
	// to store it.
	SignInGuest(TEXT("a-new-guest"), false);
	EXPECT_FALSE(Saves->Save_AccountData());
	FString Secret;
	ASSERT_TRUE(FPlatformSecureStore::Get(SecretName, Secret));
	// The refusal has to cover the secure store as well as the slot; otherwise the new key would
	// replace the old one while the slot stayed as it was.
	EXPECT_EQ(Secret, FString(TEXT("the-only-credential")));
	EXPECT_EQ(ReadAll(SlotFile(TEXT("AccountSaveData"))), Stored);
	FSaveGameSystem::SetReadFailureHookForTesting(nullptr);

	// The key cannot be read (something that is not a secret is in its place): the account is not
	// written, so an empty key never removes it.
	const std::filesystem::path KeyFile = FPlatformSecureStore::GetSecretFilename(SecretName).GetStd();
	std::filesystem::remove(KeyFile);
	// A folder in place of the secret makes reading the key fail while the account slot itself can
	// still be read.
	std::filesystem::create_directories(KeyFile);
	Saves->Load_AccountData();
	EXPECT_TRUE(Saves->IsSlotWriteBlocked(TEXT("AccountSaveData")));
	// An empty account is what signing out leaves, and saving it would normally delete the secret.
	// The block must stop the save before that step.
	ClientData->ResetAccountInfo(FAccountInfo());
	EXPECT_FALSE(Saves->Save_AccountData());
	EXPECT_TRUE(std::filesystem::is_directory(KeyFile));
	EXPECT_EQ(ReadAll(SlotFile(TEXT("AccountSaveData"))), Stored);
}
