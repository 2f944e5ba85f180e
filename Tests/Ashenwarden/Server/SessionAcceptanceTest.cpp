// One whole session of the game on its own content: the guest sign-in, the login through the
// nickname step on a new database, the whole record, kills carried by idle syncs, a raid entered
// and left. Run once on the
// in-process offline server and once through the network proxy against the loopback front, the
// two runs give the same client record and the same database but for the fields bound to the
// clock; a second start on the saved folder continues from the saved record.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "Engine/Framework/EngineTestHarness.h"
#include "Support/OfflineLoopbackFront.h"
#include "Support/SourceTree.h"
#include "Support/TempDir.h"
#include "Ashenwarden/Battle/LoginGameMode.h"
#include "Ashenwarden/Core/QVMathUtil.h"
#include "Ashenwarden/Game/QVGameInstance.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ProxyOffline.h"
#include "Ashenwarden/Server/ProxyOnline.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Server/ServerNetSettings.h"
#include "Engine/Config/ConsoleManager.h"
#include "Engine/Json/JsonObjectConverter.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Platform/PlatformAuth.h"
#include "Engine/Platform/SecureStore.h"

namespace
{
	constexpr float Delta = FEngineTestHarness::DefaultDelta;
	constexpr int32 Syncs = 3;
	constexpr int32 KillsPerSync = 25;
	constexpr int32 RaidStage = 100101;

	// What one run leaves: the client record, the database and a few figures.
	struct FRunResult
	{
		bool bOk = false;
		FString UserKey;
		nlohmann::json ClientRecord;
		nlohmann::json Database;
		int32 Level = 0;
		FString Exp;
		FString Gold;
		int32 SyncsAnswered = 0;
		bool bDungeon = false;
		TArray<ELoginModeState> States;
	};

	nlohmann::json ParseOrNull(const std::string& Text)
	{
		return nlohmann::json::parse(Text, nullptr, false);
	}

	std::string ReadWhole(const FString& Path)
	{
		std::ifstream In(Path.GetStd(), std::ios::binary);
		std::stringstream Out;
		Out << In.rdbuf();
		return Out.str();
	}

	class SessionAcceptanceTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "the game's content is not in this tree";
			}
			Cipher.Key = TEXT("31415926535897932384626433832795");
			Cipher.IV = TEXT("2718281828459045");
			OfflineSaved = AwTest::MakeTempDir("aw_session_offline");
			OnlineSaved = AwTest::MakeTempDir("aw_session_online");
		}

		void TearDown() override
		{
			FPlatformAuth::Get().ResetForTests();
			FServerNetSettings::Set(FServerNetSettings());
			AwTest::RemoveTempDir(OfflineSaved);
			AwTest::RemoveTempDir(OnlineSaved);
		}

		// Boots the game on its content with Saved as the save folder, signs in and logs in, kills
		// and syncs. With a front the network proxy talks to it; a user id given is the device's
		// guest (signed out, so the sign-in runs again).
		FRunResult Run(const std::filesystem::path& Saved, FOfflineLoopbackFront* Front, const FString& GuestUid, int32 NumSyncs)
		{
			FRunResult Result;
			// Each run draws the game's rolls (the kills' drops) from a stream of its own, seeded alike.
			std::mt19937 Rolls(UQVMathUtil::RandomSeed);
			UQVMathUtil::FScopedGenerator RollScope(Rolls);
			FMath::RandInit(UQVMathUtil::RandomSeed);
			FEngineTestHarness Harness;
			Harness.Settings.RootDir = FString(AwTest::SourceRoot().string());
			Harness.Settings.SavedDir = FString(Saved.string());
			Harness.Settings.GameInstanceClass = UQVGameInstance::StaticClass();
			Harness.Settings.DefaultMap = TEXT("Login");
			GConfig->AddOverride(FString(), FServerNetSettings::ConfigSection, TEXT("ServerProxy"), Front ? TEXT("Online") : TEXT("Offline"));
			FServerNetSettings Net;
			Net.Cipher = Cipher;
			Net.Server_Korea = Front ? FString(Front->GetUrl()) : FString();
			// Each answer in the frame that sent its request, as the in-process server answers.
			Net.bAnswerInSendingFrame = true;
			FServerNetSettings::Set(Net);
			FPlatformAuth::Get().ResetForTests();
			FPaths::SetProjectSavedDir(Harness.Settings.SavedDir);
			if (!GuestUid.IsEmpty())
			{
				FPlatformSecureStore::Set(FPlatformAuth::UserSecretName, GuestUid);
				FPlatformSecureStore::Set(FPlatformAuth::SignedOutSecretName, TEXT("1"));
			}
			if (!Harness.Boot())
			{
				return Result;
			}
			UServerMgr* Server = UServerMgr::_Instance.Get();
			if (!Server || !Server->GetServerProxy())
			{
				ADD_FAILURE() << "no server manager or proxy";
				return Result;
			}
			UProxyServer* Proxy = Server->GetServerProxy();
			EXPECT_EQ(Cast<UProxyOnline>(Proxy) != nullptr, Front != nullptr);
			// One frame: the front's server clocks move with the game's.
			auto Frame = [&]
			{
				Harness.RunFrames(1, Delta);
				if (Front)
				{
					Front->Tick(Delta);
					std::this_thread::sleep_for(std::chrono::microseconds(200));
				}
			};
			auto PumpUntil = [&](const TFunction<bool()>& Done)
			{
				const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
				while (!Done())
				{
					if (std::chrono::steady_clock::now() > Deadline)
					{
						return false;
					}
					Frame();
				}
				return true;
			};
			auto Mode = [&] { return Harness.GetWorld() ? Cast<ALoginGameMode>(Harness.GetWorld()->GetAuthGameMode()) : nullptr; };
			// The headless player presses through the title screens (and the scenario of a first
			// start) until the stage's level runs.
			auto InStage = [&]
			{
				const UWorld* World = Harness.GetWorld();
				return World && !World->GetName().Equals(TEXT("Login"), ESearchCase::IgnoreCase)
					&& !World->GetName().Equals(TEXT("Scenario"), ESearchCase::IgnoreCase);
			};
			const ALoginGameMode* Heard = nullptr;
			if (!PumpUntil([&] {
					if (ALoginGameMode* Title = Mode(); Title && Title != Heard)
					{
						Heard = Title;
						Result.States = Title->GetStatesRun();
						Title->OnLoginModeStateChanged.AddLambda([&Result](ELoginModeState State) { Result.States.Add(State); });
					}
					return InStage() && Proxy->NetMsgQueue_.Num() == 0; }))
			{
				ADD_FAILURE() << "the login did not end";
				return Result;
			}

			UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
			UClientDataManager* Client = UClientDataManager::_Instance.Get();
			if (!PlayerData || !Client)
			{
				ADD_FAILURE() << "no player data";
				return Result;
			}
			// The login's end stood in for the first battle level: the player view is built once and
			// the client is on the record's stage.
			EXPECT_TRUE(Client->bInitUIData);
			EXPECT_TRUE(Client->bInitPlayerInfo);
			EXPECT_EQ(Client->CurStageID_, UClientDataManager::GetGameData()->ContentInfo_.LastPlayStageID);
			for (int32 Sync = 0; Sync < NumSyncs; ++Sync)
			{
				// A minute of play, then the kills of the story stage and their sync.
				for (int32 I = 0; I < int32(60.f / Delta); ++I)
				{
					Frame();
				}
				// Nothing else on the way (a request the game sent by itself meanwhile).
				if (!PumpUntil([&] { return Proxy->NetMsgQueue_.Num() == 0 && PlayerData->CanSendIdleSync(); }))
				{
					ADD_FAILURE() << "sync " << Sync << " cannot be sent";
					return Result;
				}
				IConsoleManager::Get().Exec(FString::Printf(TEXT("qv.Dev.Kill %d"), KillsPerSync), Harness.GetWorld());
				const int32 Sent = PlayerData->GetIdleSyncSendCount();
				int32 Answered = -100;
				FServerResponseDelegate Callback;
				Callback.BindLambda([&Answered](int32 Errors, const TSharedPtr<FJsonObject>&) { Answered = Errors; });
				PlayerData->SendIdleSync(Callback);
				EXPECT_EQ(PlayerData->GetIdleSyncSendCount(), Sent + 1) << "sync " << Sync;
				if (!PumpUntil([&] { return Answered != -100 && Proxy->NetMsgQueue_.Num() == 0; }) || Answered != 0)
				{
					ADD_FAILURE() << "sync " << Sync << " was not answered: " << Answered << ", queue " << Proxy->NetMsgQueue_.Num()
								  << ", kept " << (Client->GetKeptBattleSyncData() != nullptr);
					return Result;
				}
				++Result.SyncsAnswered;
			}

			if (NumSyncs > 0)
			{
				// A raid entered and left (won) with the story stage's first raid.
				for (const bool bEnter : {true, false})
				{
					int32 Answered = -100;
					FServerResponseDelegate Callback;
					Callback.BindLambda([&Answered](int32 Errors, const TSharedPtr<FJsonObject>&) { Answered = Errors; });
					if (bEnter)
					{
						Server->send_DungeonEnter(RaidStage, 0, 0, 0, Callback);
					}
					else
					{
						Server->send_DungeonLeave(RaidStage, 1, FBigInteger(1000), Callback);
					}
					if (!PumpUntil([&] { return Answered != -100 && Proxy->NetMsgQueue_.Num() == 0; }) || Answered != 0)
					{
						ADD_FAILURE() << (bEnter ? "dungeon enter" : "dungeon leave") << " answered " << Answered;
						return Result;
					}
				}
				Result.bDungeon = true;
			}
			const FGameData& Record = PlayerData->GetGameData();
			Result.Level = Record.PlayerInfo_.Money.Level;
			Result.Exp = Record.PlayerInfo_.Money.Exp.ToString();
			Result.Gold = Record.PlayerInfo_.Money.GetMoney(EMoneyKind::GOLD).ToString(ENumberViewType::None);
			Result.ClientRecord = ParseOrNull(FJsonSerializer::ToCondensedString(FJsonObjectConverter::StructToJsonObject(Record)).GetStd());
			FString Uid;
			FPlatformSecureStore::Get(FPlatformAuth::UserSecretName, Uid);
			Result.UserKey = Uid;
			// The database the server keeps in this run's save folder (its file brought up to its log).
			if (Front)
			{
				EXPECT_TRUE(Front->Checkpoint());
			}
			FOfflineFileStore Files;
			Result.Database = ParseOrNull(ReadWhole(Files.Describe(OfflineDatabase::SlotForUserKey(Uid))));
			// The seal follows from the other fields, which are compared one by one.
			if (Result.Database.is_object() && Result.Database.contains("fields"))
			{
				Result.Database["fields"].erase("Seal_");
			}
			Result.bOk = true;
			return Result;
		}

		FServerCipherKey Cipher;
		std::filesystem::path OfflineSaved;
		std::filesystem::path OnlineSaved;
	};

	// Fields stamped with a server clock. The offline server answers inside the sending frame; the
	// network proxy reads its answer frames later, and the front's clock has moved on with them. Such
	// a field may differ by a few frames, never by more than MaxClockSkewTicks.
	struct FClockBoundField
	{
		const char* Path;
		const char* Reason;
	};
	const FClockBoundField ClockBoundFields[] = {
		{"/fields/ContentInfo_/LastDay", "the day of the last login: the server clock when it was answered"},
		{"/fields/ContentInfo_/OfflineTicks", "the last presence: the server clock mirrored at every frame after the login"},
		{"/fields/QuestMissionInfo_/LastUpdateTime", "stamped by the server clock when the mission list is made"},
		{"/fields/RankingList_DataMap_/", "each board's LastUpdateTime: the server clock when the board was made"},
		{"/fields/RankingReward_DataMap_/", "each reward result's LastUpdateTime: the server clock when it was made"},
	};
	constexpr int64 MaxClockSkewTicks = 5 * 10'000'000LL;

	const FClockBoundField* FindClockBound(const std::string& Path)
	{
		for (const FClockBoundField& Field : ClockBoundFields)
		{
			const std::string Prefix = Field.Path;
			if (Path == Prefix || (Prefix.back() == '/' && Path.rfind(Prefix, 0) == 0 && Path.size() > 15 &&
				Path.compare(Path.size() - 15, 15, "/LastUpdateTime") == 0))
			{
				return &Field;
			}
		}
		return nullptr;
	}

	// The JSON paths where two documents differ (a path on one side only counts too).
	std::set<std::string> Differences(const nlohmann::json& A, const nlohmann::json& B)
	{
		std::set<std::string> Out;
		const nlohmann::json FlatA = A.flatten();
		const nlohmann::json FlatB = B.flatten();
		for (const auto& Item : FlatA.items())
		{
			if (!FlatB.contains(Item.key()) || FlatB[Item.key()] != Item.value())
			{
				Out.insert(Item.key());
			}
		}
		for (const auto& Item : FlatB.items())
		{
			if (!FlatA.contains(Item.key()))
			{
				Out.insert(Item.key());
			}
		}
		return Out;
	}
}

TEST_F(SessionAcceptanceTest, OfflineAndOnlineRunsKeepTheSameRecordAndASecondStartContinues)
{
	const FRunResult Offline = Run(OfflineSaved, nullptr, FString(), Syncs);
	ASSERT_TRUE(Offline.bOk);
	using EState = ELoginModeState;
	EXPECT_EQ(Offline.States, (TArray<EState>{EState::GateServerConnect, EState::VersionCheck, EState::CheckTermsOfUse, EState::LoginWait,
		EState::PlatformLoginCheck, EState::PlatformLogin, EState::ServerLogin, EState::CreateNickName, EState::ServerLogin,
		EState::UserDataSetting, EState::LoginComplete, EState::Option}));
	ASSERT_FALSE(Offline.UserKey.IsEmpty());
	ASSERT_TRUE(Offline.ClientRecord.is_object());
	ASSERT_TRUE(Offline.Database.is_object()) << "no database for " << *Offline.UserKey;

	FOfflineServerOptions FrontOptions;
	FrontOptions.StartTime = FDateTime(FEngineTestHarness::DefaultStartTicks);
	FOfflineLoopbackFront Front(Cipher, FrontOptions);
	Front.bCoreOnServerThread = true;
	ASSERT_TRUE(Front.IsListening());
	const FRunResult Online = Run(OnlineSaved, &Front, Offline.UserKey, Syncs);
	ASSERT_TRUE(Online.bOk);
	EXPECT_EQ(Online.States, Offline.States);
	EXPECT_EQ(Online.UserKey, Offline.UserKey);
	ASSERT_TRUE(Online.Database.is_object());

	for (const auto& [Name, Differ] : {std::pair{"client record", Differences(Offline.ClientRecord, Online.ClientRecord)},
			 std::pair{"database", Differences(Offline.Database, Online.Database)}})
	{
		const nlohmann::json& A = std::string(Name) == "database" ? Offline.Database : Offline.ClientRecord;
		const nlohmann::json& B = std::string(Name) == "database" ? Online.Database : Online.ClientRecord;
		for (const std::string& Path : Differ)
		{
			const nlohmann::json::json_pointer Pointer(Path);
			// The last accepted sequence number comes with the HTTP form's "seq": the in-process
			// proxy has no form, so its database keeps none.
			if (Path == "/fields/LastSessionSeq_" && B.contains(Pointer) && B[Pointer].is_number_integer() && B[Pointer].get<int64>() > 0)
			{
				continue;
			}
			// So does what the HTTP front keeps for a resend and for copies of idle syncs (the last
			// change's number, digest and answer, the idle syncs' digests); and each server opens a
			// session of its own, whose digest the database keeps.
			if (Path.starts_with("/fields/LastAnswer") || Path.starts_with("/fields/RecentIdleSyncs_") || Path == "/fields/SessionDigest_")
			{
				continue;
			}
			if (const FClockBoundField* Clock = FindClockBound(Path);
				Clock && A.contains(Pointer) && B.contains(Pointer) && A[Pointer].is_number_integer() && B[Pointer].is_number_integer())
			{
				const int64 Skew = std::llabs(A[Pointer].get<int64>() - B[Pointer].get<int64>());
				EXPECT_LE(Skew, MaxClockSkewTicks) << Name << " " << Path << " (" << Clock->Reason << ")";
				continue;
			}
			ADD_FAILURE() << Name << " differs at " << Path << ": offline " << (A.contains(Pointer) ? A[Pointer].dump() : "-")
						  << ", online " << (B.contains(Pointer) ? B[Pointer].dump() : "-");
		}
	}
	EXPECT_EQ(Online.Level, Offline.Level);
	EXPECT_EQ(Online.Gold, Offline.Gold);

	// The second start on the offline folder: the same guest, the saved record.
	const FRunResult Again = Run(OfflineSaved, nullptr, FString(), 0);
	ASSERT_TRUE(Again.bOk);
	EXPECT_EQ(Again.UserKey, Offline.UserKey);
	EXPECT_EQ(Again.Level, Offline.Level);
	EXPECT_EQ(Again.Exp, Offline.Exp);
	EXPECT_EQ(Again.Database["fields"]["AssignmentInfo_"]["Counts"]["Hunt"], Offline.Database["fields"]["AssignmentInfo_"]["Counts"]["Hunt"]);
	// The developer kills of every sync, and those of the battle that played beside the session.
	EXPECT_GE(Again.Database["fields"]["AssignmentInfo_"]["Counts"]["Hunt"].get<int64>(), int64(Syncs * KillsPerSync));
	EXPECT_TRUE(Offline.bDungeon && Online.bDungeon);
	// The money of the saved record. (The first login's answer leaves the day's attendance gold,
	// which the server record already holds, to the client's attendance flow.)
	EXPECT_EQ(Again.Gold, FString(Offline.Database["fields"]["PlayerInfo_"]["Money"]["MoneyKindCount_"].value("GOLD", std::string("0"))));
	std::printf("session: level %d, exp %s, gold %s after %d syncs of %d kills and a raid; second start: level %d, exp %s, gold %s\n",
		Offline.Level, *Offline.Exp, *Offline.Gold, Offline.SyncsAnswered, KillsPerSync, Again.Level, *Again.Exp, *Again.Gold);
}
