// Save slots: field-tagged round trips, schema changes, corrupt files and interrupted writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "Support/TempDir.h"
#include "Engine/Config/Paths.h"
#include "Engine/SaveGame/SaveGameSystem.h"

namespace
{
	AW_ENUM(ETestLoginType, uint8, None, Guest, Google, Apple);
	AW_ENUM(ETestSelectServer, uint8, None, Dev, Layer1, Layer2, Layer3, Layer4);

	struct FTestAccountInfo
	{
		ETestLoginType LoginType = ETestLoginType::None;
		FString GuestKey;
		AW_REFLECT(LoginType, GuestKey)
	};

	struct FTestItem
	{
		int32 ItemID = 0;
		int64 ItemCount = 0;
		AW_REFLECT(ItemID, ItemCount)
	};

	class UTestSaveBase : public USaveGame
	{
		AW_CLASS(UTestSaveBase, USaveGame)
	public:
		float AutoSaveInterval = 10.0f;
		AW_REFLECT(AutoSaveInterval)
	};

	class UTestAccountSave : public UTestSaveBase
	{
		AW_CLASS(UTestAccountSave, UTestSaveBase)
	public:
		UTestAccountSave() { AutoSaveInterval = 0.0f; }
		FTestAccountInfo AccountInfo_;
		bool TermsOfUse_ = false;
		bool PrivacyPolicy_ = false;
		ETestSelectServer SelectServer_ = ETestSelectServer::None;
		AW_REFLECT_DERIVED(UTestSaveBase, AccountInfo_, TermsOfUse_, PrivacyPolicy_, SelectServer_)
	};

	class UTestPlayerSave : public UTestSaveBase
	{
		AW_CLASS(UTestPlayerSave, UTestSaveBase)
	public:
		FString SaveKeyName_ = TEXT("Palyer_DB");
		TMap<int32, FTestItem> InventoryItemInfos_;
		TArray<int32> EnhanceLevel_ = TArray<int32>{0, 0, 0};
		FDateTime LastUpdateTime = FDateTime(2024, 1, 1);
		AW_REFLECT_DERIVED(UTestSaveBase, SaveKeyName_, InventoryItemInfos_, EnhanceLevel_, LastUpdateTime)
	};

	class UNotASave : public UObject
	{
		AW_CLASS(UNotASave, UObject)
	};

	class UAbstractSave : public USaveGame
	{
		AW_CLASS(UAbstractSave, USaveGame)
	public:
		virtual void Pure() = 0;
	};

	// Collects the lines logged on the save-game category.
	class FLogCapture : public FOutputDevice
	{
	public:
		void Serialize(const char* Message, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			if (Category == LogSaveGame.GetCategoryName())
			{
				Lines.Add(FString::Printf("%s: %s", ELogVerbosity::ToString(Verbosity), Message));
			}
		}
		TArray<FString> Lines;
	};

	class SaveGameTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Root = AwTest::MakeTempDir("aw_savegame");
			ASSERT_FALSE(Root.empty());
			FPaths::SetProjectDir(FString(Root.string()));
			GLog->AddOutputDevice(&Log);
		}

		void TearDown() override
		{
			GLog->RemoveOutputDevice(&Log);
			FSaveGameSystem::SetBeforeRenameHookForTesting(nullptr);
			FObjectSystem::Shutdown();
			FPaths::ResetRoots();
			AwTest::RemoveTempDir(Root);
		}

		std::filesystem::path Slot(const std::string& Name) const { return Root / "Saved/SaveGames" / (Name + ".sav"); }

		void WriteSlot(const std::string& Name, const std::string& Text) const
		{
			std::filesystem::create_directories(Slot(Name).parent_path());
			std::ofstream(Slot(Name), std::ios::binary) << Text;
		}

		std::string ReadPath(const std::filesystem::path& Path) const
		{
			std::ifstream File(Path, std::ios::binary);
			return std::string(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
		}

		bool LogHas(const char* Text) const
		{
			return Log.Lines.ContainsByPredicate([Text](const FString& Line) { return Line.Contains(Text); });
		}

		std::filesystem::path Root;
		FLogCapture Log;
	};

	UTestAccountSave* MakeAccount()
	{
		UTestAccountSave* Save = Cast<UTestAccountSave>(FSaveGameSystem::CreateSaveGameObject(UTestAccountSave::StaticClass()));
		Save->AccountInfo_.LoginType = ETestLoginType::Guest;
		Save->AccountInfo_.GuestKey = TEXT("guest-1");
		Save->TermsOfUse_ = true;
		Save->SelectServer_ = ETestSelectServer::Layer4;
		return Save;
	}
}

TEST_F(SaveGameTest, RoundTripKeepsEveryStoredField)
{
	UTestAccountSave* Save = MakeAccount();
	EXPECT_FALSE(FSaveGameSystem::DoesSaveGameExist(TEXT("AccountSaveData"), 12));
	ASSERT_TRUE(FSaveGameSystem::SaveGameToSlot(Save, TEXT("AccountSaveData"), 12));
	EXPECT_TRUE(FSaveGameSystem::DoesSaveGameExist(TEXT("AccountSaveData"), 0)); // the user index does not change the file
	EXPECT_EQ(ReadPath(Slot("AccountSaveData")),
		"{\n"
		"\t\"format\": 1,\n"
		"\t\"class\": \"TestAccountSave\",\n"
		"\t\"fields\":\n"
		"\t{\n"
		"\t\t\"AutoSaveInterval\": 0,\n"
		"\t\t\"AccountInfo_\":\n"
		"\t\t{\n"
		"\t\t\t\"LoginType\": \"Guest\",\n"
		"\t\t\t\"GuestKey\": \"guest-1\"\n"
		"\t\t},\n"
		"\t\t\"TermsOfUse_\": true,\n"
		"\t\t\"PrivacyPolicy_\": false,\n"
		"\t\t\"SelectServer_\": \"Layer4\"\n"
		"\t}\n"
		"}\n");
	struct stat Info;
	ASSERT_EQ(::stat(Slot("AccountSaveData").c_str(), &Info), 0);
	EXPECT_EQ(Info.st_mode & 0777, 0600u);

	UTestAccountSave* Loaded = Cast<UTestAccountSave>(FSaveGameSystem::LoadGameFromSlot(TEXT("AccountSaveData"), 12));
	ASSERT_NE(Loaded, nullptr);
	EXPECT_NE(Loaded, Save);
	EXPECT_EQ(Loaded->AutoSaveInterval, 0.0f);
	EXPECT_EQ(Loaded->AccountInfo_.LoginType, ETestLoginType::Guest);
	EXPECT_EQ(Loaded->AccountInfo_.GuestKey.GetStd(), "guest-1");
	EXPECT_TRUE(Loaded->TermsOfUse_);
	EXPECT_EQ(Loaded->SelectServer_, ETestSelectServer::Layer4);

	UTestPlayerSave* Player = Cast<UTestPlayerSave>(FSaveGameSystem::CreateSaveGameObject(UTestPlayerSave::StaticClass()));
	Player->InventoryItemInfos_.Add(3001, FTestItem{3001, 400});
	Player->InventoryItemInfos_.Add(7, FTestItem{7, 9000000000000000123LL});
	Player->LastUpdateTime = FDateTime(2031, 12, 31, 23, 59, 59, 999);
	ASSERT_TRUE(FSaveGameSystem::SaveGameToSlot(Player, TEXT("Palyer_DBV2"), 12));
	UTestPlayerSave* PlayerLoaded = Cast<UTestPlayerSave>(FSaveGameSystem::LoadGameFromSlot(TEXT("Palyer_DBV2"), 12));
	ASSERT_NE(PlayerLoaded, nullptr);
	EXPECT_EQ(PlayerLoaded->InventoryItemInfos_.FindChecked(7).ItemCount, 9000000000000000123LL);
	EXPECT_EQ(PlayerLoaded->InventoryItemInfos_.FindChecked(3001).ItemCount, 400);
	EXPECT_EQ(PlayerLoaded->LastUpdateTime, Player->LastUpdateTime);
	TArray<int32> Keys;
	PlayerLoaded->InventoryItemInfos_.GetKeys(Keys);
	EXPECT_EQ(Keys, (TArray<int32>{3001, 7}));
	EXPECT_TRUE(Log.Lines.IsEmpty());
}

TEST_F(SaveGameTest, UnknownFieldsAreDroppedAndMissingOnesKeepTheirDefaults)
{
	WriteSlot("Palyer_DB",
		"{\"class\": \"UTestPlayerSave\", \"fields\": {"
		"\"SaveKeyName_\": \"Key_DB\", \"RemovedField\": [1, 2], \"EnhanceLevel_\": [5, 6, 7, 8, 9],"
		"\"InventoryItemInfos_\": {\"3001\": {\"ItemID\": 3001, \"OldCount\": 1}}}}");
	UTestPlayerSave* Loaded = Cast<UTestPlayerSave>(FSaveGameSystem::LoadGameFromSlot(TEXT("Palyer_DB"), 12));
	ASSERT_NE(Loaded, nullptr);
	EXPECT_EQ(Loaded->SaveKeyName_.GetStd(), "Key_DB");
	EXPECT_EQ(Loaded->AutoSaveInterval, 10.0f);                  // missing: constructor default
	EXPECT_EQ(Loaded->LastUpdateTime, FDateTime(2024, 1, 1));    // missing: constructor default
	EXPECT_EQ(Loaded->EnhanceLevel_, (TArray<int32>{5, 6, 7, 8, 9}));
	EXPECT_EQ(Loaded->InventoryItemInfos_.FindChecked(3001).ItemCount, 0);
	EXPECT_TRUE(LogHas("RemovedField"));
	EXPECT_TRUE(LogHas("InventoryItemInfos_[3001].OldCount"));

	// Saved again, the dropped fields are gone for good.
	ASSERT_TRUE(FSaveGameSystem::SaveGameToSlot(Loaded, TEXT("Palyer_DB"), 12));
	const std::string Text = ReadPath(Slot("Palyer_DB"));
	EXPECT_EQ(Text.find("RemovedField"), std::string::npos);
	EXPECT_EQ(Text.find("OldCount"), std::string::npos);
	EXPECT_NE(Text.find("\"LastUpdateTime\""), std::string::npos);
}

TEST_F(SaveGameTest, CorruptSlotsAreReportedAndKeptAside)
{
	struct FCase
	{
		const char* Name;
		std::string Text;
	};
	const FCase Cases[] = {
		{"empty", ""},
		{"garbage", "\x01\x02\xFF not json"},
		{"truncated", "{\"class\": \"TestAccountSave\", \"fields\": {\"TermsOfUse_\": tr"},
		{"array", "[1, 2]"},
		{"no class", "{\"fields\": {}}"},
		{"no fields", "{\"class\": \"TestAccountSave\"}"},
		{"fields not an object", "{\"class\": \"TestAccountSave\", \"fields\": 3}"},
		{"unknown class", "{\"class\": \"NoSuchSave\", \"fields\": {}}"},
		{"not a save class", "{\"class\": \"NotASave\", \"fields\": {}}"},
		{"abstract class", "{\"class\": \"AbstractSave\", \"fields\": {}}"},
	};
	for (const FCase& Case : Cases)
	{
		Log.Lines.Reset();
		WriteSlot("AccountSaveData", Case.Text);
		EXPECT_EQ(FSaveGameSystem::LoadGameFromSlot(TEXT("AccountSaveData"), 12), nullptr) << Case.Name;
		EXPECT_FALSE(FSaveGameSystem::DoesSaveGameExist(TEXT("AccountSaveData"), 12)) << Case.Name;
		EXPECT_TRUE(LogHas("Error: Save slot \"AccountSaveData\" cannot be read")) << Case.Name;
	}
	// Every bad file is still there, each under its own name.
	EXPECT_EQ(ReadPath(Root / "Saved/SaveGames/AccountSaveData.sav.corrupt"), "");
	EXPECT_EQ(ReadPath(Root / "Saved/SaveGames/AccountSaveData.sav.corrupt.9"), Cases[9].Text);

	// The caller goes on with defaults and its next save works.
	ASSERT_TRUE(FSaveGameSystem::SaveGameToSlot(MakeAccount(), TEXT("AccountSaveData"), 12));
	EXPECT_NE(FSaveGameSystem::LoadGameFromSlot(TEXT("AccountSaveData"), 12), nullptr);
}

TEST_F(SaveGameTest, AWriteInterruptedBeforeTheRenameLeavesThePreviousSave)
{
	UTestAccountSave* Save = MakeAccount();
	ASSERT_TRUE(FSaveGameSystem::SaveGameToSlot(Save, TEXT("AccountSaveData"), 12));
	const std::string Before = ReadPath(Slot("AccountSaveData"));

	Save->AccountInfo_.GuestKey = TEXT("guest-2");
	FSaveGameSystem::SetBeforeRenameHookForTesting([] { return false; });
	EXPECT_FALSE(FSaveGameSystem::SaveGameToSlot(Save, TEXT("AccountSaveData"), 12));
	EXPECT_TRUE(LogHas("Error: Saving slot \"AccountSaveData\" failed"));
	EXPECT_EQ(ReadPath(Slot("AccountSaveData")), Before);
	EXPECT_TRUE(std::filesystem::exists(Root / "Saved/SaveGames/AccountSaveData.sav.tmp")); // as a crash leaves it

	UTestAccountSave* Loaded = Cast<UTestAccountSave>(FSaveGameSystem::LoadGameFromSlot(TEXT("AccountSaveData"), 12));
	ASSERT_NE(Loaded, nullptr);
	EXPECT_EQ(Loaded->AccountInfo_.GuestKey.GetStd(), "guest-1");

	FSaveGameSystem::SetBeforeRenameHookForTesting(nullptr);
	ASSERT_TRUE(FSaveGameSystem::SaveGameToSlot(Save, TEXT("AccountSaveData"), 12));
	Loaded = Cast<UTestAccountSave>(FSaveGameSystem::LoadGameFromSlot(TEXT("AccountSaveData"), 12));
	ASSERT_NE(Loaded, nullptr);
	EXPECT_EQ(Loaded->AccountInfo_.GuestKey.GetStd(), "guest-2");
	EXPECT_FALSE(std::filesystem::exists(Root / "Saved/SaveGames/AccountSaveData.sav.tmp"));
}

TEST_F(SaveGameTest, FailedWritesAndBadSlotNamesAreReported)
{
	// A file where the slot folder should be: nothing can be written.
	std::filesystem::create_directories(Root / "Saved");
	std::ofstream(Root / "Saved/SaveGames") << "in the way";
	EXPECT_FALSE(FSaveGameSystem::SaveGameToSlot(MakeAccount(), TEXT("AccountSaveData"), 12));
	EXPECT_TRUE(LogHas("Error: Saving slot \"AccountSaveData\" failed"));
	EXPECT_FALSE(FSaveGameSystem::SaveGameToSlot(nullptr, TEXT("AccountSaveData"), 12));

	const char* BadNames[] = {"", "../escape", "a/b", "a\\b", ".hidden", "tab\there"};
	for (const char* Name : BadNames)
	{
		Log.Lines.Reset();
		EXPECT_FALSE(FSaveGameSystem::IsValidSlotName(Name)) << Name;
		EXPECT_FALSE(FSaveGameSystem::SaveGameToSlot(MakeAccount(), Name, 12)) << Name;
		EXPECT_EQ(FSaveGameSystem::LoadGameFromSlot(Name, 12), nullptr) << Name;
		EXPECT_FALSE(FSaveGameSystem::DoesSaveGameExist(Name, 12)) << Name;
		EXPECT_FALSE(FSaveGameSystem::DeleteGameInSlot(Name, 12)) << Name;
		EXPECT_TRUE(LogHas("is not a valid slot name")) << Name;
	}
	EXPECT_TRUE(FSaveGameSystem::IsValidSlotName(TEXT("Palyer_DBServerV2")));
	EXPECT_FALSE(std::filesystem::exists(Root / "escape.sav"));
}

TEST_F(SaveGameTest, DeleteAndCreate)
{
	EXPECT_FALSE(FSaveGameSystem::DeleteGameInSlot(TEXT("DeviceInfoSaveData"), 12));
	ASSERT_TRUE(FSaveGameSystem::SaveGameToSlot(MakeAccount(), TEXT("DeviceInfoSaveData"), 12));
	EXPECT_TRUE(FSaveGameSystem::DeleteGameInSlot(TEXT("DeviceInfoSaveData"), 0));
	EXPECT_FALSE(FSaveGameSystem::DoesSaveGameExist(TEXT("DeviceInfoSaveData"), 12));
	EXPECT_EQ(FSaveGameSystem::LoadGameFromSlot(TEXT("DeviceInfoSaveData"), 12), nullptr);
	EXPECT_TRUE(Log.Lines.IsEmpty()); // a missing slot is not an error

	EXPECT_EQ(FSaveGameSystem::CreateSaveGameObject(nullptr), nullptr);
	EXPECT_EQ(FSaveGameSystem::CreateSaveGameObject(UNotASave::StaticClass()), nullptr);
	EXPECT_EQ(FSaveGameSystem::CreateSaveGameObject(UAbstractSave::StaticClass()), nullptr);
	UTestAccountSave* Fresh = Cast<UTestAccountSave>(FSaveGameSystem::CreateSaveGameObject(UTestAccountSave::StaticClass()));
	ASSERT_NE(Fresh, nullptr);
	EXPECT_EQ(Fresh->AutoSaveInterval, 0.0f);
	EXPECT_FALSE(Fresh->TermsOfUse_);

	// A slot holding another save class loads as that class; the caller's cast decides.
	ASSERT_TRUE(FSaveGameSystem::SaveGameToSlot(Fresh, TEXT("BaseSlot"), 12));
	USaveGame* Other = FSaveGameSystem::LoadGameFromSlot(TEXT("BaseSlot"), 12);
	EXPECT_NE(Cast<UTestSaveBase>(Other), nullptr);
	EXPECT_EQ(Cast<UTestPlayerSave>(Other), nullptr);
}
