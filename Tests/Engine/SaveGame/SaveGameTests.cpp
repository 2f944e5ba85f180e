// Save slots: field-tagged round trips, schema changes, corrupt, unreadable and newer files,
// interrupted writes and the saved folder's lock.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Support/TempDir.h"
#include "Engine/Config/FileHelper.h"
#include "Engine/Config/Paths.h"
#include "Engine/SaveGame/SaveGameSystem.h"

namespace
{
	// Enum values are stored by name, not number: the round-trip test finds Guest in the file as
	// "Guest".
	AW_ENUM(ETestLoginType, uint8, None, Guest, Google, Apple);
	AW_ENUM(ETestSelectServer, uint8, None, Dev, Layer1, Layer2, Layer3, Layer4);

	// Nested inside the account save, this struct is written as an object of its own, with one
	// entry for each reflected member.
	struct FTestAccountInfo
	{
		ETestLoginType LoginType = ETestLoginType::None;
		FString GuestKey;
		AW_REFLECT(LoginType, GuestKey)
	};

	// Value type of the inventory map. It stays an aggregate so that tests can write
	// FTestItem{3001, 400}.
	struct FTestItem
	{
		int32 ItemID = 0;
		// A 64-bit count lets the round trip use a number that a double cannot hold exactly.
		int64 ItemCount = 0;
		AW_REFLECT(ItemID, ItemCount)
	};

	// Middle layer of the hierarchy, so the tests cover a field that a derived save inherits
	// rather than declares.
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
		// Replaces the inherited default of 10 with 0. A fresh account save therefore starts at 0,
		// while a player save whose file lacks the field starts at 10.
		UTestAccountSave() { AutoSaveInterval = 0.0f; }
		FTestAccountInfo AccountInfo_;
		bool TermsOfUse_ = false;
		bool PrivacyPolicy_ = false;
		ETestSelectServer SelectServer_ = ETestSelectServer::None;
		// Naming the base here brings in its fields, and they come first: the expected file text
		// has AutoSaveInterval ahead of AccountInfo_.
		AW_REFLECT_DERIVED(UTestSaveBase, AccountInfo_, TermsOfUse_, PrivacyPolicy_, SelectServer_)
	};

	class UTestPlayerSave : public UTestSaveBase
	{
		AW_CLASS(UTestPlayerSave, UTestSaveBase)
	public:
		FString SaveKeyName_ = TEXT("Palyer_DB");
		TMap<int32, FTestItem> InventoryItemInfos_;
		// Three elements by default, so that loading five shows a stored array replacing the
		// default instead of being added to it or cut to its length.
		TArray<int32> EnhanceLevel_ = TArray<int32>{0, 0, 0};
		FDateTime LastUpdateTime = FDateTime(2024, 1, 1);
		AW_REFLECT_DERIVED(UTestSaveBase, SaveKeyName_, InventoryItemInfos_, EnhanceLevel_, LastUpdateTime)
	};

	// A reflected class outside the USaveGame hierarchy. It must be refused both when passed to
	// CreateSaveGameObject and when named in a slot file.
	class UNotASave : public UObject
	{
		AW_CLASS(UNotASave, UObject)
	};

	// Derives from USaveGame but cannot be instantiated, so creation and loading have to check for
	// more than the base class.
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
			// Other categories are skipped, so the tests that expect an empty log do not depend on
			// what other systems print.
			if (Category == LogSaveGame.GetCategoryName())
			{
				// The verbosity goes in front, which lets a test match "Error: ..." and so check
				// the severity along with the text.
				Lines.Add(FString::Printf("%s: %s", ELogVerbosity::ToString(Verbosity), Message));
			}
		}
		TArray<FString> Lines;
	};

	// Gives each test its own project folder and log capture. The save system is reached through
	// static functions, so whatever a test sets there lasts beyond the fixture unless TearDown
	// undoes it.
	class SaveGameTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Root = AwTest::MakeTempDir("aw_savegame");
			// Stops before the project folder is redirected, as an empty Root would turn the slot
			// paths below into relative ones.
			ASSERT_FALSE(Root.empty());
			FPaths::SetProjectDir(FString(Root.string()));
			GLog->AddOutputDevice(&Log);
		}

		void TearDown() override
		{
			// GLog holds a pointer to a member of this fixture, so the device must be unregistered
			// before the fixture is destroyed.
			GLog->RemoveOutputDevice(&Log);
			// Both hooks are static. One left set by a test that stopped early at an ASSERT would
			// make saves or loads fail in the next test.
			FSaveGameSystem::SetBeforeRenameHookForTesting(nullptr);
			FSaveGameSystem::SetReadFailureHookForTesting(nullptr);
			FObjectSystem::Shutdown();
			// The project folder is reset before the temporary folder it points to is deleted.
			FPaths::ResetRoots();
			AwTest::RemoveTempDir(Root);
		}

		// Builds the path by hand instead of asking the save system, so the tests also pin down
		// where slots are stored.
		std::filesystem::path Slot(const std::string& Name) const { return Root / "Saved/SaveGames" / (Name + ".sav"); }

		// Puts raw bytes in a slot without going through the save system, which is how the tests
		// get contents that it would not write itself. Binary mode keeps bytes such as \x01 and
		// \xFF as they are.
		void WriteSlot(const std::string& Name, const std::string& Text) const
		{
			std::filesystem::create_directories(Slot(Name).parent_path());
			std::ofstream(Slot(Name), std::ios::binary) << Text;
		}

		// Returns the exact bytes. A file that cannot be opened gives an empty string, the same as
		// an empty file.
		std::string ReadPath(const std::filesystem::path& Path) const
		{
			std::ifstream File(Path, std::ios::binary);
			return std::string(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
		}

		// Matches a part of any captured line. Loops that look for the same message on each pass
		// must reset Log.Lines first, or a line from an earlier pass would satisfy the check.
		bool LogHas(const char* Text) const
		{
			return Log.Lines.ContainsByPredicate([Text](const FString& Line) { return Line.Contains(Text); });
		}

		// The names in the slot folder other than the slot files themselves.
		std::vector<std::string> Leftovers() const
		{
			std::vector<std::string> Names;
			// With the error_code overload a missing slot folder gives an empty list instead of an
			// exception.
			std::error_code Ignored;
			for (const auto& Entry : std::filesystem::directory_iterator(Root / "Saved/SaveGames", Ignored))
			{
				const std::string Name = Entry.path().filename().string();
				// The length test must come first: for a shorter name size() - 4 wraps round and
				// compare throws. Kept copies such as "X.sav.corrupt" and temporary files both
				// count as leftovers, since neither ends in ".sav".
				if (Name.size() < 4 || Name.compare(Name.size() - 4, 4, ".sav") != 0)
				{
					Names.push_back(Name);
				}
			}
			return Names;
		}

		std::filesystem::path Root;
		FLogCapture Log;
	};

	// Sets the fields to values other than their defaults, except PrivacyPolicy_, which stays
	// false so that the stored text shows both boolean values.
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

// Checks the stored form byte for byte, then loads it into a new object. The player save adds the
// harder types: a map with integer keys, 64-bit numbers and a date with milliseconds.
TEST_F(SaveGameTest, RoundTripKeepsEveryStoredField)
{
	UTestAccountSave* Save = MakeAccount();
	EXPECT_FALSE(FSaveGameSystem::DoesSaveGameExist(TEXT("AccountSaveData"), 12));
	ASSERT_TRUE(FSaveGameSystem::SaveGameToSlot(Save, TEXT("AccountSaveData"), 12));
	EXPECT_TRUE(FSaveGameSystem::DoesSaveGameExist(TEXT("AccountSaveData"), 0)); // the user index does not change the file
	// The whole text is compared, so a change in layout, field order or naming fails here. The
	// class is stored without its U prefix, and PrivacyPolicy_ is written although it still has
	// its default value.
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
	// Masking with 0777 drops the file type bits. Only the owner may read or write a save.
	EXPECT_EQ(Info.st_mode & 0777, 0600u);

	UTestAccountSave* Loaded = Cast<UTestAccountSave>(FSaveGameSystem::LoadGameFromSlot(TEXT("AccountSaveData"), 12));
	ASSERT_NE(Loaded, nullptr);
	// Loading must build a new object; if it returned the saved one, the field checks below would
	// prove nothing.
	EXPECT_NE(Loaded, Save);
	EXPECT_EQ(Loaded->AutoSaveInterval, 0.0f);
	EXPECT_EQ(Loaded->AccountInfo_.LoginType, ETestLoginType::Guest);
	EXPECT_EQ(Loaded->AccountInfo_.GuestKey.GetStd(), "guest-1");
	EXPECT_TRUE(Loaded->TermsOfUse_);
	EXPECT_EQ(Loaded->SelectServer_, ETestSelectServer::Layer4);

	UTestPlayerSave* Player = Cast<UTestPlayerSave>(FSaveGameSystem::CreateSaveGameObject(UTestPlayerSave::StaticClass()));
	Player->InventoryItemInfos_.Add(3001, FTestItem{3001, 400});
	// Near 9e18 neighbouring doubles are 1024 apart, so a number passed through a double would
	// come back without its final 123.
	Player->InventoryItemInfos_.Add(7, FTestItem{7, 9000000000000000123LL});
	// The 999 milliseconds would be lost if dates were stored in whole seconds.
	Player->LastUpdateTime = FDateTime(2031, 12, 31, 23, 59, 59, 999);
	ASSERT_TRUE(FSaveGameSystem::SaveGameToSlot(Player, TEXT("Palyer_DBV2"), 12));
	UTestPlayerSave* PlayerLoaded = Cast<UTestPlayerSave>(FSaveGameSystem::LoadGameFromSlot(TEXT("Palyer_DBV2"), 12));
	ASSERT_NE(PlayerLoaded, nullptr);
	EXPECT_EQ(PlayerLoaded->InventoryItemInfos_.FindChecked(7).ItemCount, 9000000000000000123LL);
	EXPECT_EQ(PlayerLoaded->InventoryItemInfos_.FindChecked(3001).ItemCount, 400);
	EXPECT_EQ(PlayerLoaded->LastUpdateTime, Player->LastUpdateTime);
	TArray<int32> Keys;
	PlayerLoaded->InventoryItemInfos_.GetKeys(Keys);
	// Keys come back in the order they were added, 3001 before 7, not sorted.
	EXPECT_EQ(Keys, (TArray<int32>{3001, 7}));
	// A save and load whose fields all match must log nothing, not even a warning.
	EXPECT_TRUE(Log.Lines.IsEmpty());
}

TEST_F(SaveGameTest, UnknownFieldsAreDroppedAndMissingOnesKeepTheirDefaults)
{
	// Stands for a file from a different schema. It has no "format" entry and names the class with
	// its U prefix; both must be accepted.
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
	// The default rule also holds inside nested structs: the stored item has no ItemCount, so it
	// stays 0, and its unknown OldCount is not taken as a substitute.
	EXPECT_EQ(Loaded->InventoryItemInfos_.FindChecked(3001).ItemCount, 0);
	EXPECT_TRUE(LogHas("RemovedField"));
	// The log gives the full path of a dropped field, including the map key, so that it can be
	// found in a large save.
	EXPECT_TRUE(LogHas("InventoryItemInfos_[3001].OldCount"));

	// Saved again, the dropped fields are gone for good.
	ASSERT_TRUE(FSaveGameSystem::SaveGameToSlot(Loaded, TEXT("Palyer_DB"), 12));
	const std::string Text = ReadPath(Slot("Palyer_DB"));
	EXPECT_EQ(Text.find("RemovedField"), std::string::npos);
	EXPECT_EQ(Text.find("OldCount"), std::string::npos);
	// Fields missing from the old file are written on the next save, with the defaults they were
	// given.
	EXPECT_NE(Text.find("\"LastUpdateTime\""), std::string::npos);
}

TEST_F(SaveGameTest, CorruptSlotsAreReportedAndKeptAside)
{
	struct FCase
	{
		const char* Name;
		std::string Text;
	};
	// The order matters, because each case's position decides the name of its kept copy. The cases
	// go from text that does not parse, through a wrong structure and unusable classes, to format
	// values that are not whole numbers of at least 1.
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
		{"format not a number", "{\"format\": \"1\", \"class\": \"TestAccountSave\", \"fields\": {}}"},
		{"format zero", "{\"format\": 0, \"class\": \"TestAccountSave\", \"fields\": {}}"},
		{"format not whole", "{\"format\": 1.5, \"class\": \"TestAccountSave\", \"fields\": {}}"},
	};
	int32 Index = 0;
	for (const FCase& Case : Cases)
	{
		// Each case must produce its own error line.
		Log.Lines.Reset();
		WriteSlot("AccountSaveData", Case.Text);
		const FSaveGameLoadResult Result = FSaveGameSystem::TryLoadGameFromSlot(TEXT("AccountSaveData"), 12);
		EXPECT_EQ(Result.Status, ESaveGameLoadStatus::Invalid) << Case.Name;
		EXPECT_EQ(Result.Object, nullptr) << Case.Name;
		// The bad file has already been moved away, so a new save in this slot destroys nothing.
		EXPECT_FALSE(Result.MustNotOverwrite()) << Case.Name;
		// Nothing is cleaned up between cases, so the names count up: case 0 becomes ".corrupt",
		// case 1 ".corrupt.1" and case 12 ".corrupt.12".
		const std::string Kept = Index == 0 ? "AccountSaveData.sav.corrupt" : "AccountSaveData.sav.corrupt." + std::to_string(Index);
		EXPECT_EQ(Result.MovedAsideTo.GetStd(), (Root / "Saved/SaveGames" / Kept).string()) << Case.Name;
		EXPECT_FALSE(FSaveGameSystem::DoesSaveGameExist(TEXT("AccountSaveData"), 12)) << Case.Name;
		EXPECT_TRUE(LogHas("Error: Save slot \"AccountSaveData\" is not a valid save")) << Case.Name;
		++Index;
	}
	// Every bad file is still there, each under its own name.
	EXPECT_EQ(ReadPath(Root / "Saved/SaveGames/AccountSaveData.sav.corrupt"), "");
	// Case 9 is the abstract class and case 12 the format 1.5; each kept copy must hold the text
	// of its own case.
	EXPECT_EQ(ReadPath(Root / "Saved/SaveGames/AccountSaveData.sav.corrupt.9"), Cases[9].Text);
	EXPECT_EQ(ReadPath(Root / "Saved/SaveGames/AccountSaveData.sav.corrupt.12"), Cases[12].Text);

	// The caller goes on with defaults and its next save works.
	ASSERT_TRUE(FSaveGameSystem::SaveGameToSlot(MakeAccount(), TEXT("AccountSaveData"), 12));
	EXPECT_NE(FSaveGameSystem::LoadGameFromSlot(TEXT("AccountSaveData"), 12), nullptr);
}

// A save goes to a temporary file that is then renamed over the slot. Stopping just before the
// rename must leave the old slot complete and loadable.
TEST_F(SaveGameTest, AWriteInterruptedBeforeTheRenameLeavesThePreviousSave)
{
	UTestAccountSave* Save = MakeAccount();
	ASSERT_TRUE(FSaveGameSystem::SaveGameToSlot(Save, TEXT("AccountSaveData"), 12));
	const std::string Before = ReadPath(Slot("AccountSaveData"));

	Save->AccountInfo_.GuestKey = TEXT("guest-2");
	// Returning false makes the save stop at the point where the new data is written but not yet
	// in place.
	FSaveGameSystem::SetBeforeRenameHookForTesting([] { return false; });
	EXPECT_FALSE(FSaveGameSystem::SaveGameToSlot(Save, TEXT("AccountSaveData"), 12));
	EXPECT_TRUE(LogHas("Error: Saving slot \"AccountSaveData\" failed"));
	EXPECT_EQ(ReadPath(Slot("AccountSaveData")), Before);
	// As a crash leaves it: one temporary file of the interrupted write.
	const std::vector<std::string> Left = Leftovers();
	ASSERT_EQ(Left.size(), 1u);
	EXPECT_TRUE(FFileHelper::IsTemporaryFilename(FString(Left[0]))) << Left[0];
	// rfind with position 0 tests for a prefix: the temporary file carries the full name of the
	// slot file it was meant to replace.
	EXPECT_EQ(Left[0].rfind("AccountSaveData.sav.", 0), 0u) << Left[0];

	UTestAccountSave* Loaded = Cast<UTestAccountSave>(FSaveGameSystem::LoadGameFromSlot(TEXT("AccountSaveData"), 12));
	ASSERT_NE(Loaded, nullptr);
	EXPECT_EQ(Loaded->AccountInfo_.GuestKey.GetStd(), "guest-1");

	FSaveGameSystem::SetBeforeRenameHookForTesting(nullptr);
	// The abandoned temporary file must not get in the way of a later save to the same slot.
	ASSERT_TRUE(FSaveGameSystem::SaveGameToSlot(Save, TEXT("AccountSaveData"), 12));
	Loaded = Cast<UTestAccountSave>(FSaveGameSystem::LoadGameFromSlot(TEXT("AccountSaveData"), 12));
	ASSERT_NE(Loaded, nullptr);
	EXPECT_EQ(Loaded->AccountInfo_.GuestKey.GetStd(), "guest-2");
	// The leftover goes when a game next takes the saved folder.
	ASSERT_TRUE(FSaveGameSystem::AcquireSavedDirLock(this));
	// Taking the lock is what triggers the clean-up; the successful save before it is not relied
	// on to remove the old leftover.
	EXPECT_TRUE(Leftovers().empty());
	FSaveGameSystem::ReleaseSavedDirLock(this);
}

TEST_F(SaveGameTest, FailedWritesAndBadSlotNamesAreReported)
{
	// A file where the slot folder should be: nothing can be written.
	std::filesystem::create_directories(Root / "Saved");
	// With a plain file at this path the slot folder cannot be created, which makes the write fail
	// even for a user who ignores permissions.
	std::ofstream(Root / "Saved/SaveGames") << "in the way";
	EXPECT_FALSE(FSaveGameSystem::SaveGameToSlot(MakeAccount(), TEXT("AccountSaveData"), 12));
	EXPECT_TRUE(LogHas("Error: Saving slot \"AccountSaveData\" failed"));
	EXPECT_FALSE(FSaveGameSystem::SaveGameToSlot(nullptr, TEXT("AccountSaveData"), 12));

	// Covers an empty name, a parent folder, both kinds of path separator, a leading dot and a
	// control character.
	const char* BadNames[] = {"", "../escape", "a/b", "a\\b", ".hidden", "tab\there"};
	for (const char* Name : BadNames)
	{
		Log.Lines.Reset();
		// The name rule is checked on its own and then through save, load, exists and delete,
		// since each of them takes a name from the caller.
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
	// Deleting a slot that does not exist returns false, but the empty log checked below shows
	// that it is not reported as an error.
	EXPECT_FALSE(FSaveGameSystem::DeleteGameInSlot(TEXT("DeviceInfoSaveData"), 12));
	ASSERT_TRUE(FSaveGameSystem::SaveGameToSlot(MakeAccount(), TEXT("DeviceInfoSaveData"), 12));
	// Saved with user index 12 and deleted with 0: the index plays no part in finding the file.
	EXPECT_TRUE(FSaveGameSystem::DeleteGameInSlot(TEXT("DeviceInfoSaveData"), 0));
	EXPECT_FALSE(FSaveGameSystem::DoesSaveGameExist(TEXT("DeviceInfoSaveData"), 12));
	EXPECT_EQ(FSaveGameSystem::LoadGameFromSlot(TEXT("DeviceInfoSaveData"), 12), nullptr);
	EXPECT_TRUE(Log.Lines.IsEmpty()); // a missing slot is not an error

	EXPECT_EQ(FSaveGameSystem::CreateSaveGameObject(nullptr), nullptr);
	// Null, a class that is not a save and an abstract class all give null, so callers have to
	// check the result before using it.
	EXPECT_EQ(FSaveGameSystem::CreateSaveGameObject(UNotASave::StaticClass()), nullptr);
	EXPECT_EQ(FSaveGameSystem::CreateSaveGameObject(UAbstractSave::StaticClass()), nullptr);
	UTestAccountSave* Fresh = Cast<UTestAccountSave>(FSaveGameSystem::CreateSaveGameObject(UTestAccountSave::StaticClass()));
	ASSERT_NE(Fresh, nullptr);
	EXPECT_EQ(Fresh->AutoSaveInterval, 0.0f);
	EXPECT_FALSE(Fresh->TermsOfUse_);

	// A slot holding another save class loads as that class; the caller's cast decides.
	ASSERT_TRUE(FSaveGameSystem::SaveGameToSlot(Fresh, TEXT("BaseSlot"), 12));
	USaveGame* Other = FSaveGameSystem::LoadGameFromSlot(TEXT("BaseSlot"), 12);
	// The loader takes no expected class. A stored account save casts to the shared base but not
	// to the player save, so a caller with the wrong slot gets null from its own cast.
	EXPECT_NE(Cast<UTestSaveBase>(Other), nullptr);
	EXPECT_EQ(Cast<UTestPlayerSave>(Other), nullptr);
}

// A failed read says nothing about the contents. Unlike a corrupt slot, the file must stay in
// place and the caller must be told not to save over it, or a passing fault would cost the player
// a good save.
TEST_F(SaveGameTest, ASlotThatCannotBeReadIsLeftWhereItIs)
{
	UTestAccountSave* Save = MakeAccount();
	ASSERT_TRUE(FSaveGameSystem::SaveGameToSlot(Save, TEXT("AccountSaveData"), 12));
	const std::string Stored = ReadPath(Slot("AccountSaveData"));

	// Temporary failures of the read, as the system reports them.
	struct FCase
	{
		int32 Errno;
		const char* Text;
	};
	const FCase Cases[] = {{EACCES, "(Permission denied)"}, {EIO, "(Input/output error)"}, {EMFILE, "(Too many open files)"},
		{ENOMEM, "(Cannot allocate memory)"}};
	for (const FCase& Case : Cases)
	{
		Log.Lines.Reset();
		// The value returned by the hook is treated as the errno of the read, so EIO, for example,
		// has to appear in the log as "(Input/output error)".
		FSaveGameSystem::SetReadFailureHookForTesting([&Case](const FString&) { return Case.Errno; });
		const FSaveGameLoadResult Result = FSaveGameSystem::TryLoadGameFromSlot(TEXT("AccountSaveData"), 12);
		EXPECT_EQ(Result.Status, ESaveGameLoadStatus::ReadFailed) << Case.Text;
		EXPECT_TRUE(Result.MustNotOverwrite()) << Case.Text;
		EXPECT_EQ(Result.Object, nullptr) << Case.Text;
		// The simple load also returns null here, just as it does for a missing slot; callers that
		// need to know whether they may save must use TryLoadGameFromSlot.
		EXPECT_EQ(FSaveGameSystem::LoadGameFromSlot(TEXT("AccountSaveData"), 12), nullptr) << Case.Text;
		EXPECT_TRUE(LogHas((std::string("Error: Cannot read save slot \"AccountSaveData\" ") + Case.Text + "; the slot is left untouched").c_str()))
			<< Case.Text;
		EXPECT_EQ(ReadPath(Slot("AccountSaveData")), Stored) << Case.Text;
		EXPECT_TRUE(Leftovers().empty()) << Case.Text; // nothing moved aside
	}
	FSaveGameSystem::SetReadFailureHookForTesting(nullptr);
	// With the hook gone the same file loads, so the failed reads did it no harm.
	EXPECT_NE(FSaveGameSystem::LoadGameFromSlot(TEXT("AccountSaveData"), 12), nullptr);

	// Real files that cannot be read as a slot: a folder and a pipe (which is not waited on).
	std::filesystem::create_directories(Slot("Folder"));
	// The inner folder is a marker that shows the directory is still in place with its contents
	// afterwards.
	std::filesystem::create_directories(Slot("Folder") / "inside");
	// Opening a pipe with no writer normally blocks, so a loader that did not allow for this would
	// hang the test here.
	ASSERT_EQ(::mkfifo(Slot("Pipe").c_str(), 0600), 0);
	for (const TCHAR* Name : {TEXT("Folder"), TEXT("Pipe")})
	{
		// Anything at the slot's path counts as existing, even if it cannot be loaded.
		EXPECT_TRUE(FSaveGameSystem::DoesSaveGameExist(Name, 12)) << Name;
		const FSaveGameLoadResult Result = FSaveGameSystem::TryLoadGameFromSlot(Name, 12);
		EXPECT_EQ(Result.Status, ESaveGameLoadStatus::ReadFailed) << Name;
		EXPECT_TRUE(Result.MustNotOverwrite()) << Name;
	}
	EXPECT_TRUE(std::filesystem::is_directory(Slot("Folder") / "inside"));
	EXPECT_TRUE(std::filesystem::is_fifo(Slot("Pipe")));
	EXPECT_TRUE(Leftovers().empty());
}

TEST_F(SaveGameTest, AFileThisUserMayNotReadIsLeftWhereItIs)
{
	ASSERT_TRUE(FSaveGameSystem::SaveGameToSlot(MakeAccount(), TEXT("AccountSaveData"), 12));
	const std::string Stored = ReadPath(Slot("AccountSaveData"));
	// Mode 0 takes away all access, including the owner's.
	ASSERT_EQ(::chmod(Slot("AccountSaveData").c_str(), 0), 0);
	// Root reads every file whatever its mode: the load runs in a child that drops to an
	// unprivileged user first, so the open really fails with EACCES.
	const pid_t Child = ::fork();
	ASSERT_GE(Child, 0);
	if (Child == 0)
	{
		// The group is dropped before the user, since a process that has given up root may no
		// longer change its group. Without root this step is skipped and mode 0 is enough. Exit
		// code 10 means that dropping failed, 11 that the load gave the wrong result. The child
		// leaves through _exit so that it does not run TearDown and delete the folder the parent
		// still uses.
		if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
		{
			::_exit(10);
		}
		const FSaveGameLoadResult Result = FSaveGameSystem::TryLoadGameFromSlot(TEXT("AccountSaveData"), 12);
		// The child works on its own copy of the fixture, so its log lines never reach the parent;
		// it has to check them itself and report through the exit code.
		const bool bSaid = LogHas("Cannot read save slot \"AccountSaveData\" (Permission denied); the slot is left untouched");
		::_exit(Result.Status == ESaveGameLoadStatus::ReadFailed && Result.MustNotOverwrite() && bSaid ? 0 : 11);
	}
	int Status = 0;
	ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
	// Separates a child that crashed from one that ended with a failure code.
	ASSERT_TRUE(WIFEXITED(Status));
	EXPECT_EQ(WEXITSTATUS(Status), 0);
	// Access is restored first, as the parent may not be root and has to read the file back.
	ASSERT_EQ(::chmod(Slot("AccountSaveData").c_str(), 0600), 0);
	EXPECT_EQ(ReadPath(Slot("AccountSaveData")), Stored);
	EXPECT_TRUE(Leftovers().empty());
}

TEST_F(SaveGameTest, ASaveOfANewerFormatIsRefusedAndLeftUntouched)
{
	// Class and fields would be readable, so the format number is the sole reason to refuse.
	// Loading it anyway would drop NewField, and the next save would lose it for good.
	const std::string Newer = "{\"format\": 2, \"class\": \"TestAccountSave\", \"fields\": {\"TermsOfUse_\": true, \"NewField\": 1}}";
	WriteSlot("AccountSaveData", Newer);
	const FSaveGameLoadResult Result = FSaveGameSystem::TryLoadGameFromSlot(TEXT("AccountSaveData"), 12);
	EXPECT_EQ(Result.Status, ESaveGameLoadStatus::NewerFormat);
	EXPECT_EQ(Result.Object, nullptr);
	EXPECT_TRUE(Result.MustNotOverwrite());
	EXPECT_TRUE(LogHas("Error: Save slot \"AccountSaveData\" was written by a newer version of the game (it is in save format 2"));
	EXPECT_EQ(ReadPath(Slot("AccountSaveData")), Newer);
	EXPECT_TRUE(Leftovers().empty());

	// Starts at Loaded, so the check below passes only if the call really sets the status.
	ESaveGameLoadStatus Status = ESaveGameLoadStatus::Loaded;
	FString Error;
	EXPECT_EQ(FSaveGameSystem::SaveGameFromText(FString(Newer), &Error, &Status), nullptr);
	EXPECT_EQ(Status, ESaveGameLoadStatus::NewerFormat);
	EXPECT_TRUE(Error.Contains(TEXT("this one reads format 1")));
	// The current format (and a save without one, of the first format) loads.
	EXPECT_NE(FSaveGameSystem::SaveGameFromText(FSaveGameSystem::SaveGameToText(MakeAccount()), nullptr, &Status), nullptr);
	// Status still held NewerFormat from the refused text, so this shows that success overwrites
	// it too.
	EXPECT_EQ(Status, ESaveGameLoadStatus::Loaded);
}

// Tests the lock object first and then the process-wide lock built on the same folder, which
// counts its owners.
TEST_F(SaveGameTest, OneProcessAtATimeOwnsTheSavedFolder)
{
	const FString Saved = FPaths::ProjectSavedDir();
	FSavedDirLock First;
	ASSERT_TRUE(First.Acquire(Saved));
	EXPECT_TRUE(std::filesystem::exists(Root / "Saved/.lock"));

	// A second holder is refused, in this process and in another.
	FSavedDirLock Second;
	FString Error;
	// The lock belongs to the object and not to the process: a second object in the same process
	// is refused as well.
	EXPECT_FALSE(Second.Acquire(Saved, &Error));
	EXPECT_EQ(Error, FString::Printf(TEXT("another Ashenwarden is already using %s"), *Saved));
	const pid_t Child = ::fork();
	ASSERT_GE(Child, 0);
	if (Child == 0)
	{
		// The child uses a lock object of its own and exits with 0 only if it was refused with the
		// expected message.
		FSavedDirLock Other;
		FString OtherError;
		::_exit(!Other.Acquire(Saved, &OtherError) && OtherError.Contains(TEXT("another Ashenwarden")) ? 0 : 1);
	}
	int Status = 0;
	ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
	EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0);

	First.Release();
	// Releasing frees the folder at once, and an object that was refused before can be used again.
	EXPECT_TRUE(Second.Acquire(Saved, &Error)) << *Error;
	Second.Release();

	// The process-wide lock is shared by its owners and released with the last.
	int OwnerA = 0, OwnerB = 0;
	// Owners are told apart by address; the values of the two integers do not matter.
	ASSERT_TRUE(FSaveGameSystem::AcquireSavedDirLock(&OwnerA));
	ASSERT_TRUE(FSaveGameSystem::AcquireSavedDirLock(&OwnerB));
	EXPECT_TRUE(FSaveGameSystem::HoldsSavedDirLock(Saved));
	EXPECT_FALSE(Second.Acquire(Saved));
	FSaveGameSystem::ReleaseSavedDirLock(&OwnerA);
	// One owner has left and one remains, so the folder must still be held.
	EXPECT_TRUE(FSaveGameSystem::HoldsSavedDirLock(Saved));
	FSaveGameSystem::ReleaseSavedDirLock(&OwnerB);
	EXPECT_FALSE(FSaveGameSystem::HoldsSavedDirLock(Saved));
	EXPECT_TRUE(Second.Acquire(Saved));
}

// Temporary files may belong to a write that another process is still making, so they may be
// removed only once the lock proves that no one else is using the folder.
TEST_F(SaveGameTest, StaleTemporaryFilesGoOnlyWhenTheLockIsOurs)
{
	const std::filesystem::path Saved = Root / "Saved";
	// Both names end in ".awtmp-", two numbers and eight hex digits. They lie in different
	// folders, so the clean-up must cover Secure as well as SaveGames.
	const std::vector<std::filesystem::path> Stale = {Saved / "SaveGames/AccountSaveData.sav.awtmp-123-1-0a1b2c3d",
		Saved / "Secure/AccountSaveData.GuestKey.secret.awtmp-9-44-ffffffff"};
	// Near misses that must survive: a real slot, a plain ".tmp" file, an ending that is not hex,
	// and a correct pattern followed by a further suffix.
	const std::vector<std::filesystem::path> Kept = {Saved / "SaveGames/AccountSaveData.sav",
		Saved / "SaveGames/AccountSaveData.sav.tmp", Saved / "SaveGames/notes.awtmp-1-2-xyz", Saved / "SaveGames/x.awtmp-1-2-0a1b2c3d.bak"};
	for (const auto& Path : Stale)
	{
		std::filesystem::create_directories(Path.parent_path());
		std::ofstream(Path) << "half";
	}
	for (const auto& Path : Kept)
	{
		std::ofstream(Path) << "keep";
	}
	// A link of that form is not ours and is left (nor is its target touched).
	std::ofstream(Saved / "target") << "target";
	// The name fits the pattern exactly, so it is the file type alone that must save it.
	std::filesystem::create_symlink(Saved / "target", Saved / "SaveGames/link.sav.awtmp-5-5-00000000");

	// Another process holds the folder: nothing is removed.
	int Pipe[2];
	// The pipe tells the parent when the child has the lock; without it the parent might try first
	// and win.
	ASSERT_EQ(::pipe(Pipe), 0);
	const pid_t Holder = ::fork();
	ASSERT_GE(Holder, 0);
	if (Holder == 0)
	{
		FSavedDirLock Lock;
		// After reporting, the child pauses with the lock in hand until it is killed.
		const char Ready = Lock.Acquire(FString(Saved.string())) ? 'y' : 'n';
		(void)!::write(Pipe[1], &Ready, 1);
		::pause();
		::_exit(0);
	}
	char Ready = 0;
	ASSERT_EQ(::read(Pipe[0], &Ready, 1), 1);
	ASSERT_EQ(Ready, 'y');
	FString Error;
	EXPECT_FALSE(FSaveGameSystem::AcquireSavedDirLock(this, &Error));
	EXPECT_TRUE(Error.Contains(TEXT("another Ashenwarden is already using")));
	// A refused attempt must not have begun the clean-up.
	for (const auto& Path : Stale)
	{
		EXPECT_TRUE(std::filesystem::exists(Path)) << Path;
	}
	::kill(Holder, SIGKILL);
	::waitpid(Holder, nullptr, 0);
	::close(Pipe[0]);
	::close(Pipe[1]);

	// Ours now: the leftovers of our own writes go, everything else stays.
	ASSERT_TRUE(FSaveGameSystem::AcquireSavedDirLock(this, &Error)) << *Error;
	// The holder was killed without releasing anything and then waited for, so the acquire above
	// also shows that a dead process does not keep the folder locked.
	for (const auto& Path : Stale)
	{
		EXPECT_FALSE(std::filesystem::exists(Path)) << Path;
	}
	for (const auto& Path : Kept)
	{
		EXPECT_TRUE(std::filesystem::exists(Path)) << Path;
	}
	// is_symlink looks at the link itself, while exists would follow it to the target.
	EXPECT_TRUE(std::filesystem::is_symlink(Saved / "SaveGames/link.sav.awtmp-5-5-00000000"));
	EXPECT_EQ(ReadPath(Saved / "target"), "target");
	FSaveGameSystem::ReleaseSavedDirLock(this);
}

// MoveSlotAside can be called directly and does not look at the contents; a kept copy is never
// overwritten, so the names count up instead.
TEST_F(SaveGameTest, MovingASlotAsideNeverReplacesAKeptCopy)
{
	WriteSlot("DeviceInfoSaveData", "first");
	EXPECT_EQ(FSaveGameSystem::MoveSlotAside(TEXT("DeviceInfoSaveData")).GetStd(), Slot("DeviceInfoSaveData").string() + ".corrupt");
	WriteSlot("DeviceInfoSaveData", "second");
	EXPECT_EQ(FSaveGameSystem::MoveSlotAside(TEXT("DeviceInfoSaveData")).GetStd(), Slot("DeviceInfoSaveData").string() + ".corrupt.1");
	// The older copy keeps its name and text, and the newer one gets the number.
	EXPECT_EQ(ReadPath(Slot("DeviceInfoSaveData").string() + ".corrupt"), "first");
	EXPECT_EQ(ReadPath(Slot("DeviceInfoSaveData").string() + ".corrupt.1"), "second");
	// Nothing to move: logged, nothing happens.
	EXPECT_TRUE(FSaveGameSystem::MoveSlotAside(TEXT("DeviceInfoSaveData")).IsEmpty());
	EXPECT_TRUE(LogHas("Save slot \"DeviceInfoSaveData\" could not be moved aside"));
	// An invalid slot name gives the same empty result as a slot with nothing to move.
	EXPECT_TRUE(FSaveGameSystem::MoveSlotAside(TEXT("../bad")).IsEmpty());
}
