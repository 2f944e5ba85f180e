// The offline server's database loads: a damaged, impossible or foreign database is refused whole,
// stays byte for byte where it was, and no account is created over it; a good one (also of the
// older unsealed version) loads as it was written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <atomic>
#include <iterator>
#include <thread>
#include <vector>

#include "Support/OfflineServerFixture.h"
#include "Support/TempDir.h"
#include "Engine/Core/Logging.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/SaveGame/SaveGameSystem.h"

namespace
{
	const FString UserKey = TEXT("player_1");

	// The log's lines of a verbosity or worse (errors, or warnings and errors).
	class FLogLines : public FOutputDevice
	{
	public:
		explicit FLogLines(ELogVerbosity::Type InWorst) : Worst(InWorst) {}
		void Serialize(const char* Message, ELogVerbosity::Type Verbosity, const FName&) override
		{
			if (Verbosity <= Worst)
			{
				Lines.Add(FString(Message));
			}
		}
		TArray<FString> Lines;

	private:
		ELogVerbosity::Type Worst;
	};

	class OfflineDatabaseLoadTest : public FOfflineServerFixture
	{
	protected:
		void SetUp() override
		{
			FOfflineServerFixture::SetUp();
			GLog->AddOutputDevice(&Errors);
		}
		void TearDown() override
		{
			GLog->RemoveOutputDevice(&Errors);
			Server.reset();
			FObjectSystem::CollectGarbage();
		}

		// The record of a player at level 24 with 5000 gold, as the server writes it (sealed).
		static FGameData PlayerRecord()
		{
			FGameData Record;
			Record.Init();
			Record.PlayerInfo_.NickName = TEXT("Rowan");
			Record.PlayerInfo_.UserID = 111;
			Record.PlayerInfo_.Money.Level = 24;
			Record.PlayerInfo_.Money.MoneyKindCount_.Add(EMoneyKind::GOLD, FBigInteger(5000));
			return Record;
		}
		static FString DatabaseText(const FGameData& Record, const FString& Key = UserKey, int32 Version = UOfflineServerDatabase::CurrentVersion)
		{
			UOfflineServerDatabase* Database = NewObject<UOfflineServerDatabase>();
			Database->SetSaveSlotName(Key);
			Database->StoreRecord(Record);
			Database->DatabaseVersion_ = Version;
			const FString Text = FSaveGameSystem::SaveGameToText(Database);
			Database->MarkAsGarbage();
			return Version >= UOfflineServerDatabase::SealedVersion ? OfflineDatabase::SealText(Text) : Text;
		}
		// The same text without some of its fields (each a path within "fields": "PlayerInfo_.NickName"),
		// sealed again where it was sealed.
		static FString WithoutFields(const FString& Text, std::initializer_list<const TCHAR*> Paths)
		{
			TSharedPtr<FJsonObject> Document;
			EXPECT_TRUE(FJsonSerializer::DeserializeObject(Text, Document));
			for (const TCHAR* Path : Paths)
			{
				TArray<FString> Steps;
				FString(Path).ParseIntoArray(Steps, TEXT("."), true);
				TSharedPtr<FJsonObject> Object = Document->GetObjectField(TEXT("fields"));
				for (int32 I = 0; I + 1 < Steps.Num() && Object; ++I)
				{
					Object = Object->GetObjectField(Steps[I]);
				}
				EXPECT_TRUE(Object && Object->HasField(Steps.Last())) << Path;
				if (Object)
				{
					Object->RemoveField(Steps.Last());
				}
			}
			return OfflineDatabase::SealText(FJsonSerializer::ToPrettyString(Document));
		}
		static FString WithoutField(const FString& Text, const TCHAR* Field) { return WithoutFields(Text, {Field}); }
		static FInventoryItemInfo Item(int32 ID, int64 Count)
		{
			FInventoryItemInfo Info;
			Info.ItemID = ID;
			Info.ItemCount = Count;
			return Info;
		}

		// Loads a planted text: refused whole, the text kept byte for byte through a login, an
		// account creation and an idle sync, and the player told why and what to do.
		void ExpectRefusedAndKept(const FString& Text, EOfflineDatabaseState Expected, const char* Case, const char* Why = nullptr)
		{
			SCOPED_TRACE(Case);
			Store = MakeShared<FOfflineMemoryStore>();
			Store->SetText(Slot(), Text);
			Server = MakeServer(Store);
			Errors.Lines.Empty();
			EXPECT_EQ(Login().Code, EOfflineResult::Refused);
			EXPECT_EQ(Server->GetDatabaseState(), Expected) << LexToString(Server->GetDatabaseState()) << ": " << *Server->GetDatabaseError();
			if (Why)
			{
				EXPECT_NE(Server->GetDatabaseError().View().find(Why), std::string_view::npos) << *Server->GetDatabaseError();
			}
			ASSERT_EQ(Errors.Lines.Num(), 1) << "one clear message";
			EXPECT_NE(Errors.Lines[0].View().find("stays as it is"), std::string_view::npos) << *Errors.Lines[0];
			EXPECT_NE(Errors.Lines[0].View().find("To play on"), std::string_view::npos) << *Errors.Lines[0];
			EXPECT_EQ(Create().Code, EOfflineResult::Refused) << "no account is created over it";
			EXPECT_EQ(Server->Handle(TEXT("{\"action\": 2000, \"add_money\": \"1,0,0,0,0\"}")).Code, EOfflineResult::Refused);
			EXPECT_EQ(Login().Code, EOfflineResult::Refused);
			EXPECT_EQ(Store->GetWriteCount(), 0);
			EXPECT_EQ(Store->GetText(Slot()), Text);
		}

		FLogLines Errors{ELogVerbosity::Error};
	};
}

TEST_F(OfflineDatabaseLoadTest, AGoodDatabaseLoadsAsWrittenAndAnOlderUnsealedOneToo)
{
	for (const int32 Version : {UOfflineServerDatabase::CurrentVersion, 3, 2})
	{
		SCOPED_TRACE(Version);
		Store = MakeShared<FOfflineMemoryStore>();
		Store->SetText(Slot(), DatabaseText(PlayerRecord(), UserKey, Version));
		Server = MakeServer(Store);
		ASSERT_EQ(Login().Code, 0) << *Server->GetDatabaseError();
		EXPECT_EQ(Server->GetDatabaseState(), EOfflineDatabaseState::Loaded);
		EXPECT_EQ(Server->GetRecord().PlayerInfo_.Money.Level, 24);
		EXPECT_EQ(Server->GetRecord().PlayerInfo_.NickName, FString(TEXT("Rowan")));
		// Written back sealed, in the current version; and that loads again.
		ASSERT_EQ(Server->Handle(TEXT("{\"action\": 2000, \"step_seconds\": 1, \"add_money\": \"7,0,0,0,0\"}")).Code, 0);
		const FString Written = Store->GetText(Slot());
		EXPECT_EQ(OfflineDatabase::SealText(Written), Written);
		EXPECT_NE(Written.View().find("\"Seal_\": \""), std::string_view::npos);
		Server = MakeServer(Store);
		ASSERT_EQ(Login().Code, 0) << *Server->GetDatabaseError();
		EXPECT_EQ(Server->GetRecord().PlayerInfo_.Money.Level, 24);
	}
}

TEST_F(OfflineDatabaseLoadTest, ADamagedDatabaseIsRefusedAndKept)
{
	const FString Good = DatabaseText(PlayerRecord());
	const std::string_view View = Good.View();
	const size_t Level = View.find("\"Level\": 24");
	ASSERT_NE(Level, std::string_view::npos);
	auto Flipped = [&Good](size_t At, char To)
	{
		std::string Bytes = Good.GetStd();
		Bytes[At] = To;
		return FString(Bytes);
	};
	const size_t Seal = View.rfind("\"Seal_\": \"") + 10;
	const struct
	{
		const char* Name;
		FString Text;
	} Cases[] = {
		{"cut in half", FString(std::string(View.substr(0, View.size() / 2)))},
		{"cut before its last brace", FString(std::string(View.substr(0, View.rfind('}'))))},
		{"empty", FString()},
		{"not text", FString(std::string("\x01\xff\xfe garbage", 12))},
		// Still JSON, and a level that could be: only the seal tells.
		{"a digit of the level changed", Flipped(Level + 9, '3')},
		{"a field name changed", Flipped(View.find("\"PlayerInfo_\"") + 10, 'X')},
		{"a letter of the seal changed", Flipped(Seal, Good.GetStd()[Seal] == 'a' ? 'b' : 'a')},
		{"the seal's name changed", Flipped(Seal - 5, 'X')},
		{"unsealed in the sealed version", FString(Good.Replace(*FString(std::string(View.substr(Seal, 64))), TEXT("")))},
		{"unsealed version 2 with an unknown field", DatabaseText(PlayerRecord(), UserKey, 2).Replace(TEXT("\"PlayerInfo_\""), TEXT("\"PlayerInfX_\""))},
		// Sealed again over the change: the nickname would read as "None", and the nickname step
		// would write a new account over the file.
		{"sealed with an unknown field in place of the nickname",
			OfflineDatabase::SealText(DatabaseText(PlayerRecord()).Replace(TEXT("\"NickName\""), TEXT("\"NickNamX\"")))},
	};
	for (const auto& Case : Cases)
	{
		ExpectRefusedAndKept(Case.Text, EOfflineDatabaseState::Damaged, Case.Name);
	}
}

TEST_F(OfflineDatabaseLoadTest, ImpossibleValuesAreRefusedWholeAndNamed)
{
	auto With = [](auto Change)
	{
		FGameData Record = PlayerRecord();
		Change(Record);
		return DatabaseText(Record);
	};
	const FString Good = DatabaseText(PlayerRecord());
	const struct
	{
		const char* Name;
		FString Text;
		const char* Why;
	} Cases[] = {
		{"a level past what a number holds", OfflineDatabase::SealText(Good.Replace(TEXT("\"Level\": 24"), TEXT("\"Level\": 99999999999999999999"))), "evel"},
		{"a negative level", With([](FGameData& R) { R.PlayerInfo_.Money.Level = -5; }), "level is -5"},
		{"a level past the tables", With([](FGameData& R) { R.PlayerInfo_.Money.Level = 8002; }), "level is 8002"},
		{"negative gold", With([](FGameData& R) { R.PlayerInfo_.Money.MoneyKindCount_.Add(EMoneyKind::GOLD, FBigInteger(-5000)); }), "negative"},
		{"gold of 400 digits",
			With([](FGameData& R) { R.PlayerInfo_.Money.MoneyKindCount_.Add(EMoneyKind::GOLD, FBigInteger(FString(TEXT("9") + FString::ChrN(399, '9')))); }),
			"400 digits"},
		{"a negative item count", With([](FGameData& R) { R.InventoryItemInfo_.Add(6001, Item(6001, -3)); }), "count is -3"},
		{"a negative weapon level", With([](FGameData& R) { for (auto& Pair : R.WeaponInfos_) { Pair.Value.Level = -1; break; } }), "level is -1"},
		{"an attendance day past 28", With([](FGameData& R) { R.ContentInfo_.AttendanceDate = 29; }), "attendance"},
		// Every field the writer writes, at any depth, every kind of money included: a text lacking
		// one would read as its default (no gold, the idle sync's spent play time given back).
		{"no player info", WithoutField(Good, TEXT("PlayerInfo_")), "PlayerInfo_"},
		{"no stat levels", WithoutField(Good, TEXT("StatLevelInfo_")), "StatLevelInfo_"},
		{"no gold", WithoutField(Good, TEXT("PlayerInfo_.Money.MoneyKindCount_.GOLD")), "PlayerInfo_.Money.MoneyKindCount_.GOLD"},
		{"no entry of a money kind not held", WithoutField(Good, TEXT("PlayerInfo_.Money.MoneyKindCount_.TOPAZ")), "MoneyKindCount_.TOPAZ"},
		{"no play time the idle syncs spent", WithoutField(Good, TEXT("IdleSyncPlayedTicks_")), "IdleSyncPlayedTicks_"},
		{"no awaken clear grade", WithoutField(Good, TEXT("ContentInfo_.AwakenStageInfo.ClearGrade")), "ContentInfo_.AwakenStageInfo.ClearGrade"},
		{"a weapon without its level", WithoutField(Good, TEXT("WeaponInfos_.1.Level")), "WeaponInfos_.1.Level"},
		{"an older version's text without the last stage",
			WithoutField(DatabaseText(PlayerRecord(), UserKey, 3), TEXT("ContentInfo_.LastPlayStageID")), "ContentInfo_.LastPlayStageID"},
	};
	for (const auto& Case : Cases)
	{
		ExpectRefusedAndKept(Case.Text, EOfflineDatabaseState::Damaged, Case.Name, Case.Why);
	}
}

// The texts of older versions may lack what their writers did not always write: the fields that
// came while they were current, and the kinds of money the record held none of.
TEST_F(OfflineDatabaseLoadTest, AnOlderVersionsTextMayLackWhatItsWriterDidNotAlwaysWrite)
{
	const struct
	{
		int32 Version;
		FString Text;
	} Older[] = {
		{3, WithoutFields(DatabaseText(PlayerRecord(), UserKey, 3),
				{TEXT("EventBoards_"), TEXT("IdleSyncPlayedTicks_"), TEXT("IdleSyncKeptKills_"), TEXT("IdleSyncKeptStageSeconds_"),
					TEXT("LastSessionSeq_"), TEXT("SessionDigest_"), TEXT("LastAnswerSeq_"), TEXT("LastAnswerRequest_"), TEXT("LastAnswer_"),
					TEXT("RecentIdleSyncs_"), TEXT("PlayerInfo_.Money.MoneyKindCount_.TOPAZ")})},
		{2, WithoutFields(DatabaseText(PlayerRecord(), UserKey, 2),
				{TEXT("DeliveredTransactions_"), TEXT("TakenAdRewards_"), TEXT("NextOrderSerial_"), TEXT("Seal_"), TEXT("EventBoards_"),
					TEXT("IdleSyncPlayedTicks_"), TEXT("LastSessionSeq_"), TEXT("PlayerInfo_.Money.MoneyKindCount_.TOPAZ")})},
	};
	for (const auto& Text : Older)
	{
		SCOPED_TRACE(Text.Version);
		Store = MakeShared<FOfflineMemoryStore>();
		Store->SetText(Slot(), Text.Text);
		Server = MakeServer(Store);
		ASSERT_EQ(Login().Code, 0) << *Server->GetDatabaseError();
		EXPECT_EQ(Server->GetDatabaseState(), EOfflineDatabaseState::Loaded);
		EXPECT_EQ(Server->GetRecord().PlayerInfo_.Money.Level, 24);
		EXPECT_EQ(Server->GetRecord().PlayerInfo_.NickName, FString(TEXT("Rowan")));
	}
}

TEST_F(OfflineDatabaseLoadTest, IdsWithoutRowsAreRefused)
{
	if (!Tables)
	{
		GTEST_SKIP() << "no game content";
	}
	auto With = [](auto Change)
	{
		FGameData Record = PlayerRecord();
		Change(Record);
		return DatabaseText(Record);
	};
	ExpectRefusedAndKept(With([](FGameData& R) { R.InventoryItemInfo_.Add(987654, Item(987654, 1)); }),
		EOfflineDatabaseState::Damaged, "an item without a row", "item 987654 has no row");
	FArtifactInfo Artifact;
	Artifact.ArtifactID = 987654;
	ExpectRefusedAndKept(With([&Artifact](FGameData& R) { R.ArtifactInfos_.Add(Artifact.ArtifactID, Artifact); }),
		EOfflineDatabaseState::Damaged, "an artifact without a row", "artifact 987654 has no row");
}

TEST_F(OfflineDatabaseLoadTest, AnotherPlayersDatabaseIsRefused)
{
	const FString Others = DatabaseText(PlayerRecord(), TEXT("player_2"));
	ExpectRefusedAndKept(Others, EOfflineDatabaseState::OtherUser, "another guest's file copied into the slot", "player_2_DB");
	ExpectRefusedAndKept(OfflineDatabase::SealText(DatabaseText(PlayerRecord()).Replace(TEXT("\"player_1_DB\""), TEXT("\"player_1x_DB\""))),
		EOfflineDatabaseState::OtherUser, "a changed key name", "player_1x_DB");
	// An older database is held to its key too.
	UServerPlayerDBSaveData* Older = NewObject<UServerPlayerDBSaveData>();
	Older->SetSaveSlotName(TEXT("player_2"));
	Older->PlayerInfo_.NickName = TEXT("Elder");
	const FString OlderText = FSaveGameSystem::SaveGameToText(Older);
	Older->MarkAsGarbage();
	ExpectRefusedAndKept(OlderText, EOfflineDatabaseState::OtherUser, "another guest's older database");
}

TEST_F(OfflineDatabaseLoadTest, OnDiskADamagedOrUnreadableDatabaseStaysWhereItIs)
{
	const std::filesystem::path Dir = AwTest::MakeTempDir("aw_offline_load");
	FPaths::SetProjectSavedDir(FString(Dir.string()));
	TSharedPtr<IOfflineDatabaseStore> Files = MakeShared<FOfflineFileStore>();
	const std::filesystem::path File = FSaveGameSystem::GetSlotFilename(Slot()).GetStd();
	std::filesystem::create_directories(File.parent_path());

	// Cut short, as a full disk or a bad copy leaves it.
	const std::string Good = DatabaseText(PlayerRecord()).GetStd();
	const std::string Cut = Good.substr(0, Good.size() / 3);
	std::ofstream(File, std::ios::binary) << Cut;
	Server = MakeServer(Files);
	EXPECT_EQ(Login().Code, EOfflineResult::Refused);
	EXPECT_EQ(Server->GetDatabaseState(), EOfflineDatabaseState::Damaged);
	EXPECT_EQ(Create().Code, EOfflineResult::Refused);
	std::ifstream In(File, std::ios::binary);
	EXPECT_EQ(std::string(std::istreambuf_iterator<char>(In), {}), Cut) << "kept in its place, as it was";
	for (const auto& Entry : std::filesystem::directory_iterator(File.parent_path()))
	{
		EXPECT_EQ(Entry.path().filename(), File.filename()) << "nothing moved aside or written beside it";
	}

	// A folder in its place: there, and not readable.
	std::filesystem::remove(File);
	std::filesystem::create_directories(File / "inside");
	Server = MakeServer(Files);
	EXPECT_EQ(Login().Code, EOfflineResult::Refused);
	EXPECT_EQ(Server->GetDatabaseState(), EOfflineDatabaseState::Unreadable);
	EXPECT_TRUE(std::filesystem::is_directory(File / "inside"));

	// The good file loads from disk, and what the server writes loads again.
	std::filesystem::remove_all(File);
	std::ofstream(File, std::ios::binary) << Good;
	Server = MakeServer(Files);
	ASSERT_EQ(Login().Code, 0) << *Server->GetDatabaseError();
	ASSERT_EQ(Server->Handle(TEXT("{\"action\": 2000, \"step_seconds\": 1, \"add_money\": \"7,0,0,0,0\"}")).Code, 0);
	Server = MakeServer(Files);
	ASSERT_EQ(Login().Code, 0) << *Server->GetDatabaseError();
	EXPECT_EQ(Server->GetRecord().PlayerInfo_.Money.Level, 24);
	Server.reset();
	FPaths::ResetRoots();
	AwTest::RemoveTempDir(Dir);
}

TEST_F(OfflineDatabaseLoadTest, ADatabaseObjectTheFileStoreKeepsWritesWhatANewOneWrites)
{
	const std::filesystem::path Dir = AwTest::MakeTempDir("aw_offline_spare");
	FPaths::SetProjectSavedDir(FString(Dir.string()));
	FOfflineFileStore Files;
	const auto Write = [&Files](UOfflineServerDatabase* Database, const FString& Slot)
		{
			Files.BeginDeferred();
			EXPECT_TRUE(Files.SaveAndRelease(Database, Slot));
			TArray<FOfflineDeferredWrite> Writes = Files.TakeDeferred();
			EXPECT_TRUE(Files.Commit(Writes));
		};
	// A rich record first: every part the server keeps beside the player's progress.
	UOfflineServerDatabase* First = Files.NewDatabase();
	FGameData Rich = PlayerRecord();
	Rich.PlayerInfo_.Money.MoneyKindCount_.Add(EMoneyKind::SAPPHIRE, FBigInteger(123456789));
	Rich.InventoryItemInfo_.Add(3001, Item(3001, 400));
	First->SetSaveSlotName(TEXT("rich"));
	First->StoreRecord(Rich);
	First->BeltInfos_.Add(7, FBeltInfo());
	First->NextMailID_ = 77;
	First->PendingOfflineMinute_ = 30;
	First->PendingOfflineRewardItems_.Add(FItemCount(3001, QVUnitCount(5)));
	First->DeliveredTransactions_.Add(TEXT("order-1"));
	First->TakenAdRewards_.Add(TEXT("ad"), 5);
	First->NextOrderSerial_ = 9;
	First->IdleSyncPlayedTicks_ = 1234567;
	First->LastSessionSeq_ = 41;
	Write(First, TEXT("rich_DBServerV2"));

	// Then a plain one, from the object the store kept: its text is a new object's, byte for byte.
	UOfflineServerDatabase* Kept = Files.NewDatabase();
	EXPECT_EQ(Kept, First) << "the object written is kept for the next write";
	const FGameData Plain = PlayerRecord();
	Kept->SetSaveSlotName(TEXT("plain"));
	Kept->StoreRecord(Plain);
	Write(Kept, TEXT("plain_DBServerV2"));
	ASSERT_TRUE(Files.Checkpoint());
	std::ifstream In(FSaveGameSystem::GetSlotFilename(TEXT("plain_DBServerV2")).GetStd(), std::ios::binary);
	const std::string OnDisk((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
	EXPECT_EQ(OnDisk, DatabaseText(Plain, TEXT("plain")).GetStd());
	FPaths::ResetRoots();
	AwTest::RemoveTempDir(Dir);
}

TEST_F(OfflineDatabaseLoadTest, WritesCommittedOutOfOrderOnManyThreadsLeaveEachSlotsLatestRecord)
{
	const std::filesystem::path Dir = AwTest::MakeTempDir("aw_offline_commit");
	FPaths::SetProjectSavedDir(FString(Dir.string()));
	FOfflineFileStore Files;
	// Gold by slot and write: the later write of a slot holds more.
	constexpr int32 Slots = 8;
	const auto Made = [](int32 Gold)
		{
			FGameData Record = PlayerRecord();
			Record.PlayerInfo_.Money.Level = Gold;
			UOfflineServerDatabase* Database = NewObject<UOfflineServerDatabase>();
			Database->StoreRecord(Record);
			return Database;
		};
	Files.BeginDeferred();
	for (int32 Round = 1; Round <= 2; ++Round)
	{
		for (int32 Index = 0; Index < Slots; ++Index)
		{
			UOfflineServerDatabase* Database = Made(Round * 100 + Index);
			Database->SetSaveSlotName(FString::Printf(TEXT("slot_%d"), Index));
			ASSERT_TRUE(Files.SaveAndRelease(Database, FString::Printf(TEXT("slot_%d"), Index)));
		}
	}
	TArray<FOfflineDeferredWrite> Writes = Files.TakeDeferred();
	ASSERT_EQ(Writes.Num(), 2 * Slots);
	EXPECT_FALSE(Files.Exists(TEXT("slot_0"))) << "nothing reaches the disk before its commit";
	// The later writes first, then the earlier ones, each on a thread of its own.
	std::vector<std::thread> Threads;
	std::atomic<int32> Committed{0};
	for (int32 At = Writes.Num() - 1; At >= 0; --At)
	{
		Threads.emplace_back([&, At]
			{
				TArray<FOfflineDeferredWrite> One;
				One.Add(Writes[At]);
				Committed += Files.Commit(One) ? 1 : 0;
			});
		if (At == Slots)
		{
			for (std::thread& Thread : Threads)
			{
				Thread.join();
			}
			Threads.clear();
		}
	}
	for (std::thread& Thread : Threads)
	{
		Thread.join();
	}
	EXPECT_EQ(Committed.load(), 2 * Slots);
	for (int32 Index = 0; Index < Slots; ++Index)
	{
		const FSaveGameLoadResult Loaded = Files.Load(FString::Printf(TEXT("slot_%d"), Index));
		const UOfflineServerDatabase* Database = Cast<UOfflineServerDatabase>(Loaded.Object);
		ASSERT_NE(Database, nullptr) << Index << " " << *Loaded.Error;
		FGameData Record;
		ASSERT_TRUE(Database->RestoreRecord(Record));
		EXPECT_EQ(Record.PlayerInfo_.Money.Level, 200 + Index) << "an earlier write never lands over a later one";
		Loaded.Object->MarkAsGarbage();
	}
	// The checkpoint writes each slot's latest record to its file, and the log is done with.
	ASSERT_TRUE(Files.Checkpoint());
	EXPECT_EQ(Files.NumLogs(), 0);
	FOfflineFileStore Again;
	for (int32 Index = 0; Index < Slots; ++Index)
	{
		const FSaveGameLoadResult Loaded = Again.Load(FString::Printf(TEXT("slot_%d"), Index));
		const UOfflineServerDatabase* Database = Cast<UOfflineServerDatabase>(Loaded.Object);
		ASSERT_NE(Database, nullptr) << Index << " " << *Loaded.Error;
		EXPECT_EQ(Database->PlayerInfo_.Money.Level, 200 + Index);
		Loaded.Object->MarkAsGarbage();
	}
	FPaths::ResetRoots();
	AwTest::RemoveTempDir(Dir);
}

namespace
{
	// A folder's whole file, or "" when missing.
	std::string ReadAll(const std::filesystem::path& File)
	{
		std::ifstream In(File, std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(In), {});
	}
}

TEST_F(OfflineDatabaseLoadTest, ALogLeftByAKilledServerIsReplayedWithOnlyItsCutOrDamagedRecordsDropped)
{
	// Slot files of player_1 and player_2 at level 1, and the log as a server killed while it
	// appended its last record leaves it, or as a damaged disk gives it back: two records of
	// player_1 (levels 10, then 20), one of player_2 (level 5), then the last one of player_1
	// (level 30) as each case leaves it, and in some cases whole records after it.
	const auto Record = [](const FString& Key, int32 Level, uint64 Version)
		{
			FGameData Played = PlayerRecord();
			Played.PlayerInfo_.Money.Level = Level;
			OfflineDatabase::FLogRecord Made;
			Made.Slot = Slot(Key);
			Made.Text = DatabaseText(Played, Key);
			Made.Version = Version;
			return OfflineDatabase::MakeLogRecord(Made);
		};
	const std::string Head = Record(UserKey, 10, 1) + Record(UserKey, 20, 2) + Record(TEXT("player_2"), 5, 3);
	const std::string Last = Record(UserKey, 30, 4);
	std::string Flipped = Last;
	Flipped[Flipped.size() / 2] ^= 0x20;
	// The text's length one byte bigger (the record seems to run into the next), and the magic changed.
	std::string LongerText = Last;
	LongerText[9] ^= 0x01;
	std::string NoMagic = Last;
	NoMagic[0] ^= 0x01;
	std::string SlotLength = Last;
	SlotLength[5] ^= 0x40;
	const std::string Later2 = Record(TEXT("player_2"), 7, 5);
	const std::string Later1 = Record(UserKey, 40, 6);
	OfflineDatabase::FLogRecord Removal;
	Removal.Slot = Slot(TEXT("player_2"));
	Removal.bRemoved = true;
	Removal.Version = 5;
	OfflineDatabase::FLogRecord Outside;
	Outside.Slot = TEXT("../../outside");
	Outside.Text = TEXT("{}");
	Outside.Version = 5;
	struct FCase
	{
		const char* Name;
		std::string Tail;
		// player_1's and player_2's levels after the replay (-1: no database), and whether the log
		// is kept aside as damaged.
		int32 Level;
		int32 Level2;
		bool bDamaged;
		// What the warning says of the dropped records ("" with no warning).
		const char* Says;
	};
	const FCase Cases[] = {
		{"whole", Last, 30, 5, false, ""},
		{"cut in its header", Last.substr(0, 20), 20, 5, true, "ends in a cut record at byte"},
		{"cut in its text", Last.substr(0, Last.size() - 100), 20, 5, true, "no answer waited on them"},
		{"a byte changed", Flipped, 20, 5, true, "1 record dropped, of player_1_DBServerV2 (it goes back to its last whole record"},
		{"followed by zeros", Last + std::string(4096, '\0'), 30, 5, true, "ends in a cut record"},
		{"then player_2's removal", Last + OfflineDatabase::MakeLogRecord(Removal), 30, -1, false, ""},
		{"a record of a slot outside the folder", OfflineDatabase::MakeLogRecord(Outside), 20, 5, false, ""},
		// Each record is sealed on its own: the whole records after a damaged one are replayed.
		{"a byte changed, then whole records", Flipped + Later2 + Later1, 40, 7, true,
			"1 record dropped, of player_1_DBServerV2 (a later whole record of it is taken); the whole records after it are replayed"},
		{"its length changed, then a whole record", LongerText + Later2, 20, 7, true, "1 record dropped, of player_1_DBServerV2 (it goes back"},
		{"its magic changed, then a whole record", NoMagic + Later2, 20, 7, true, "1 record dropped, of player_1_DBServerV2 (it goes back"},
		{"its slot's length changed, then a whole record", SlotLength + Later2, 20, 7, true, "1 record dropped, of 1 whose header is damaged too"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const std::filesystem::path Dir = AwTest::MakeTempDir("aw_offline_log");
		FPaths::SetProjectSavedDir(FString(Dir.string()));
		const std::filesystem::path Folder = std::filesystem::path(FSaveGameSystem::GetSlotFilename(Slot()).GetStd()).parent_path();
		std::filesystem::create_directories(Folder);
		// The slot file from before the log, at level 1.
		FGameData Before = PlayerRecord();
		Before.PlayerInfo_.Money.Level = 1;
		std::ofstream(Folder / (Slot().GetStd() + ".sav"), std::ios::binary) << DatabaseText(Before).GetStd();
		std::ofstream(Folder / (Slot(TEXT("player_2")).GetStd() + ".sav"), std::ios::binary) << DatabaseText(Before, TEXT("player_2")).GetStd();
		const std::filesystem::path LogFile = Folder / "DBServerV2-00000003.log";
		std::ofstream(LogFile, std::ios::binary) << Head + Case.Tail;

		FLogLines Warnings{ELogVerbosity::Warning};
		GLog->AddOutputDevice(&Warnings);
		const auto LevelOf = [](IOfflineDatabaseStore& Files, const FString& Key)
			{
				FSaveGameLoadResult Loaded = Files.Load(Slot(Key));
				const UOfflineServerDatabase* Database = Cast<UOfflineServerDatabase>(Loaded.Object);
				FGameData Read;
				const bool bRead = Database && Database->RestoreRecord(Read);
				if (Loaded.Object)
				{
					Loaded.Object->MarkAsGarbage();
				}
				return bRead ? Read.PlayerInfo_.Money.Level : -1;
			};
		{
			FOfflineFileStore Files;
			EXPECT_EQ(LevelOf(Files, UserKey), Case.Level) << "the latest whole record, before any checkpoint";
			EXPECT_EQ(LevelOf(Files, TEXT("player_2")), Case.Level2);
			EXPECT_EQ(Files.Exists(Slot(TEXT("player_2"))), Case.Level2 > 0);
			ASSERT_TRUE(Files.Checkpoint());
			EXPECT_EQ(Files.NumLogs(), 0);
		}
		GLog->RemoveOutputDevice(&Warnings);
		const auto Warned = [&Warnings](std::string_view Text)
			{
				return std::any_of(Warnings.Lines.begin(), Warnings.Lines.end(),
					[Text](const FString& Line) { return Line.View().find(Text) != std::string_view::npos; });
			};
		EXPECT_EQ(Warned("is kept as"), Case.bDamaged) << "a clear line for dropped records, and only then";
		if (*Case.Says)
		{
			EXPECT_TRUE(Warned(Case.Says)) << Case.Says;
		}
		// Only the cut end of a log is known to hold nothing answered.
		EXPECT_EQ(Warned("no answer waited"), Warned("ends in a cut record"));
		EXPECT_EQ(std::filesystem::exists(LogFile.string() + ".damaged"), Case.bDamaged) << "a damaged log is kept aside";
		EXPECT_FALSE(std::filesystem::exists(LogFile));
		EXPECT_FALSE(std::filesystem::exists(Dir / "outside.sav"));
		EXPECT_FALSE(std::filesystem::exists(Dir.parent_path() / "outside.sav"));

		// The slot files alone now hold what the log held.
		FOfflineFileStore Again;
		EXPECT_EQ(LevelOf(Again, UserKey), Case.Level);
		EXPECT_EQ(LevelOf(Again, TEXT("player_2")), Case.Level2);
		FPaths::ResetRoots();
		AwTest::RemoveTempDir(Dir);
	}
}

TEST_F(OfflineDatabaseLoadTest, ACommitThatCannotReachTheLogFailsAndLeavesTheLastDurableRecord)
{
	const std::filesystem::path Dir = AwTest::MakeTempDir("aw_offline_logfail");
	FPaths::SetProjectSavedDir(FString(Dir.string()));
	const std::filesystem::path Folder = std::filesystem::path(FSaveGameSystem::GetSlotFilename(Slot()).GetStd()).parent_path();
	std::filesystem::create_directories(Folder);
	const std::string Durable = DatabaseText(PlayerRecord()).GetStd();
	std::ofstream(Folder / (Slot().GetStd() + ".sav"), std::ios::binary) << Durable;
	// The log cannot be begun: a folder stands where its file would be.
	std::filesystem::create_directories(Folder / "DBServerV2-00000001.log");
	{
		FOfflineFileStore Files;
		FGameData Changed = PlayerRecord();
		Changed.PlayerInfo_.Money.Level = 60;
		UOfflineServerDatabase* Database = NewObject<UOfflineServerDatabase>();
		Database->SetSaveSlotName(UserKey);
		Database->StoreRecord(Changed);
		Files.BeginDeferred();
		ASSERT_TRUE(Files.SaveAndRelease(Database, Slot()));
		TArray<FOfflineDeferredWrite> Writes = Files.TakeDeferred();
		EXPECT_FALSE(Files.Commit(Writes)) << "a write that is not durable is not reported as done";
		FSaveGameLoadResult Loaded = Files.Load(Slot());
		const UOfflineServerDatabase* Read = Cast<UOfflineServerDatabase>(Loaded.Object);
		ASSERT_NE(Read, nullptr) << *Loaded.Error;
		EXPECT_EQ(Read->PlayerInfo_.Money.Level, 24) << "the last durable record";
		Loaded.Object->MarkAsGarbage();
		Files.BeginDeferred();
		Files.TakeDeferred();
	}
	EXPECT_EQ(ReadAll(Folder / (Slot().GetStd() + ".sav")), Durable);
	FPaths::ResetRoots();
	AwTest::RemoveTempDir(Dir);
}
