// The offline proxy in the server manager's place: requests built and enciphered as for the
// network come back through the proxy's answer path before the sending call returns.
#include "ServerContentTables.h"
#include "ServerTestFixture.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ProxyOffline.h"
#include "Engine/Config/ConfigCacheIni.h"

namespace
{
	class OfflineProxyTest : public FServerTestBase
	{
	protected:
		UProxyOffline* StartOffline(bool bWithKey)
		{
			if (!bWithKey)
			{
				Settings.Cipher = FServerCipherKey();
				FServerNetSettings::Set(Settings);
			}
			GConfig->SetString(TEXT("Server"), TEXT("ServerProxy"), TEXT("Offline"), GGameIni);
			ServerMgr->OnPostInitialize();
			UProxyOffline* Offline = Cast<UProxyOffline>(ServerMgr->GetServerProxy());
			if (Offline)
			{
				FOfflineServerOptions Options;
				Options.Store = Store;
				Options.StartTime = FDateTime(2027, 1, 4, 10, 0, 0);
				Offline->ResetServer(Options);
			}
			return Offline;
		}

		bool Send(int32 Action, const TFunction<void(FServerJsonWriter&)>& Members, ServerTest::FAnswerLog& Log)
		{
			return ServerMgr->SendRequest(Action, Members, RecordingHandler(Log), RecordingCallback(Log), Action != EServerAction::Login);
		}

		// The keyed offline server with a new guest signed up and logged in (the session and user the
		// record reader takes from the login answer); null when a step failed.
		UProxyOffline* StartLoggedIn(const TCHAR* UserKey)
		{
			UProxyOffline* Offline = StartOffline(true);
			EXPECT_TRUE(Offline);
			if (!Offline)
			{
				return nullptr;
			}
			ServerTest::FAnswerLog Created;
			EXPECT_TRUE(Send(EServerAction::CreateAccount, [UserKey](FServerJsonWriter& Writer)
				{
					Writer.WriteValue(TEXT("NickName"), TEXT("Wren"));
					Writer.WriteValue(TEXT("UserKey"), UserKey);
				}, Created));
			ServerTest::FAnswerLog Login;
			EXPECT_TRUE(Send(EServerAction::Login, [UserKey](FServerJsonWriter& Writer) { Writer.WriteValue(TEXT("UserKey"), UserKey); }, Login));
			EXPECT_EQ(Login.HandlerCalls.Num(), 1);
			if (Login.HandlerCalls.Num() != 1)
			{
				return nullptr;
			}
			EXPECT_EQ(Login.HandlerCalls[0].Errors, 0);
			if (Login.HandlerCalls[0].Errors != 0)
			{
				return nullptr;
			}
			Offline->SessionID_ = Login.HandlerCalls[0].Payload->GetStringField(TEXT("session_id"));
			Offline->UserID_ = 111;
			return Offline;
		}

		TSharedPtr<FOfflineMemoryStore> Store = MakeShared<FOfflineMemoryStore>();
	};
}

TEST_F(OfflineProxyTest, LoginThroughTheNicknameIsAnsweredInsideTheSendingCall)
{
	ServerTest::FLogCapture Log;
	UProxyOffline* Offline = StartOffline(false);
	ASSERT_TRUE(Offline);
	// No configured key: a pair made for the process, never logged.
	ASSERT_TRUE(Offline->GetCipher().IsValid());
	EXPECT_FALSE(Log.Contains(Offline->GetCipher().Key));
	EXPECT_FALSE(Log.Contains(Offline->GetCipher().IV));

	auto UserKey = [](FServerJsonWriter& Writer) { Writer.WriteValue(TEXT("UserKey"), TEXT("guest_42")); };
	ServerTest::FAnswerLog First;
	ASSERT_TRUE(Send(EServerAction::Login, UserKey, First));
	ASSERT_EQ(First.HandlerCalls.Num(), 1);
	EXPECT_EQ(First.HandlerCalls[0].Errors, EServerErrorCode::NoNickName);

	ServerTest::FAnswerLog Created;
	ASSERT_TRUE(Send(EServerAction::CreateAccount, [](FServerJsonWriter& Writer)
		{
			Writer.WriteValue(TEXT("NickName"), TEXT("Wren"));
			Writer.WriteValue(TEXT("UserKey"), TEXT("guest_42"));
		}, Created));
	ASSERT_EQ(Created.HandlerCalls.Num(), 1);
	EXPECT_EQ(Created.HandlerCalls[0].Errors, 0);
	EXPECT_EQ(Created.HandlerCalls[0].Payload->GetStringField(TEXT("GuestKey")), TEXT("guest_42"));

	ServerTest::FAnswerLog Login;
	ASSERT_TRUE(Send(EServerAction::Login, UserKey, Login));
	ASSERT_EQ(Login.HandlerCalls.Num(), 1);
	EXPECT_EQ(Login.HandlerCalls[0].Errors, 0);
	EXPECT_FALSE(Login.HandlerCalls[0].Payload->GetStringField(TEXT("session_id")).IsEmpty());
	EXPECT_EQ(Offline->GetServer()->GetDatabaseState(), EOfflineDatabaseState::New);
	EXPECT_TRUE(Store->Exists(OfflineDatabase::SlotForUserKey(TEXT("guest_42"))));
	// The offline answer has no envelope: the sequence number stays.
	EXPECT_EQ(Offline->SessionKey_, 0);
	EXPECT_EQ(Offline->NetMsgQueue_.Num(), 0);

	// The player's feedback, an action without a handler: the empty success, and nothing stored
	// (neither the database nor the record changes). It carries the session the login answered, as
	// the client's record reader keeps it.
	Offline->SessionID_ = Login.HandlerCalls[0].Payload->GetStringField(TEXT("session_id"));
	const FString Slot = OfflineDatabase::SlotForUserKey(TEXT("guest_42"));
	const FString Stored = Store->GetText(Slot);
	const int32 Writes = Store->GetWriteCount();
	ServerTest::FAnswerLog Feedback;
	ASSERT_TRUE(Send(EServerAction::UserFeedBack, [](FServerJsonWriter& Writer)
		{
			Writer.WriteValue(TEXT("main_text"), TEXT("The \"boss\" hits too hard"));
			Writer.WriteValue(TEXT("email"), TEXT("someone@example.org"));
		}, Feedback));
	ASSERT_EQ(Feedback.HandlerCalls.Num(), 1);
	EXPECT_EQ(Feedback.HandlerCalls[0].Errors, 0);
	ASSERT_TRUE(Feedback.HandlerCalls[0].Payload);
	EXPECT_EQ(Feedback.HandlerCalls[0].Payload->Values.Num(), 0) << "an empty answer";
	EXPECT_EQ(Store->GetWriteCount(), Writes);
	EXPECT_EQ(Store->GetText(Slot), Stored);
}

TEST_F(OfflineProxyTest, ShippedDefaultIsTheOfflineProxy)
{
	GConfig->RemoveKey(TEXT("Server"), TEXT("ServerProxy"), GGameIni);
	ServerMgr->OnPostInitialize();
	EXPECT_TRUE(Cast<UProxyOffline>(ServerMgr->GetServerProxy()));
	GConfig->SetString(TEXT("Server"), TEXT("ServerProxy"), TEXT("online"), GGameIni);
	ServerMgr->OnPostInitialize();
	EXPECT_TRUE(Cast<UProxyOnline>(ServerMgr->GetServerProxy()));
}

TEST_F(OfflineProxyTest, AnIdleSyncAnsweredInsideTheSendingCallIsNotSentAgain)
{
	// The server holds the batches to the game's tables.
	const FScopedGameTables GameTables;
	if (!GameTables.IsLoaded())
	{
		GTEST_SKIP() << "no game content";
	}
	UClientDataManager* Client = NewObject<UClientDataManager>(nullptr);
	Client->Initialize(Collection);
	UProxyOffline* Offline = StartLoggedIn(TEXT("guest_43"));
	ASSERT_TRUE(Offline);

	const int64 KillsBefore = Offline->GetServer()->GetRecord().ContentInfo_.TodayMonsterKill;
	for (const int32 Kills : {3, 0, 2})
	{
		for (int32 I = 0; I < Kills; ++I)
		{
			Client->GetBattleSyncData().AddKillMonster(101);
		}
		// The kills of a second's play.
		Client->GetBattleSyncData().StepSeconds = 1;
		int32 Answered = -100;
		FServerResponseDelegate Callback;
		Callback.BindLambda([&Answered](int32 Errors, const TSharedPtr<FJsonObject>&) { Answered = Errors; });
		ASSERT_TRUE(ServerMgr->send_IdleSync(Callback));
		// Answered before the call returned, and nothing kept to go again.
		EXPECT_EQ(Answered, 0);
		EXPECT_EQ(Client->GetKeptBattleSyncData(), nullptr);
	}
	EXPECT_EQ(Offline->GetServer()->GetRecord().ContentInfo_.TodayMonsterKill, KillsBefore + 5);
	Client->Deinitialize();
	Client->MarkAsGarbage();
}

TEST_F(OfflineProxyTest, ADeliveredPurchaseSendsTheGatheredBatchBeforeItsRefresh)
{
	const FScopedGameTables GameTables;
	if (!GameTables.IsLoaded())
	{
		GTEST_SKIP() << "no game content";
	}
	UClientDataManager* Client = NewObject<UClientDataManager>(nullptr);
	Client->Initialize(Collection);
	UProxyOffline* Offline = StartLoggedIn(TEXT("guest_44"));
	ASSERT_TRUE(Offline);

	// Two kills gathered (and counted on the client) since the last idle sync; then a real-money
	// purchase is delivered, and the refresh that follows brings the whole record back.
	const FGameData& ServerRecord = Offline->GetServer()->GetRecord();
	const int32 KillsBefore = ServerRecord.ContentInfo_.TodayMonsterKill;
	Client->GetBattleSyncData().AddKillMonster(101);
	Client->GetBattleSyncData().AddKillMonster(101);
	// The kills of a second's play.
	Client->GetBattleSyncData().StepSeconds = 1;
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		PlayerData->LastIdleSyncSendTime_ = 1.0f;
	}
	TSharedPtr<FJsonObject> Delivered;
	ASSERT_TRUE(FJsonSerializer::DeserializeObject(TEXT(R"({"Delivered": 1})"), Delivered));
	ServerMgr->resp_ConfirmCashProduct(0, Delivered, FServerResponseDelegate());
	const FGameData* ClientRecord = UClientDataManager::GetGameData();
	ASSERT_NE(ClientRecord, nullptr);
	EXPECT_EQ(ServerRecord.ContentInfo_.TodayMonsterKill, KillsBefore + 2);
	EXPECT_EQ(ClientRecord->ContentInfo_.TodayMonsterKill, KillsBefore + 2) << "the record brought back holds the kills";
	EXPECT_EQ(Client->GetKeptBattleSyncData(), nullptr);

	// The next idle sync carries nothing of them again.
	ASSERT_TRUE(ServerMgr->send_IdleSync(FServerResponseDelegate()));
	EXPECT_EQ(ServerRecord.ContentInfo_.TodayMonsterKill, KillsBefore + 2);
	EXPECT_EQ(ClientRecord->ContentInfo_.TodayMonsterKill, ServerRecord.ContentInfo_.TodayMonsterKill);
	Client->Deinitialize();
	Client->MarkAsGarbage();
}

TEST_F(OfflineProxyTest, AUseMadeOnTheDeviceReachesTheServerAndIsSpentOnceOnEachSide)
{
	const FScopedGameTables GameTables;
	if (!GameTables.IsLoaded())
	{
		GTEST_SKIP() << "no game content";
	}
	UClientDataManager* Client = NewObject<UClientDataManager>(nullptr);
	Client->Initialize(Collection);
	UProxyOffline* Offline = StartLoggedIn(TEXT("guest_45"));
	ASSERT_TRUE(Offline);
	UQVPlayerDataManager* Device = Client->GetPlayerDataManager();
	UQVPlayerDataManager* Remote = Offline->GetServer()->GetPlayerDataManager();
	ASSERT_TRUE(Device && Remote);
	auto Held = [](const UQVPlayerDataManager* Side) {
		QVUnitCount Count(int64(0));
		Side->Item_GetCount(Count, 3005);
		return Count.ToInt64();
	};
	// Both sides hold three experience buffs; the hot key spends one on the device at once.
	ASSERT_TRUE(Device->Item_AddCount(3005, QVUnitCount(int64(3)), TEXT("test")));
	ASSERT_TRUE(Remote->Item_AddCount(3005, QVUnitCount(int64(3)), TEXT("test")));
	ASSERT_TRUE(Device->Item_Use(3005, 1, TEXT("expendable")));
	Device->RecordUsedItem(3005, 1);

	int32 Answered = -100;
	FServerResponseDelegate Callback;
	Callback.BindLambda([&Answered](int32 Errors, const TSharedPtr<FJsonObject>&) { Answered = Errors; });
	ASSERT_TRUE(ServerMgr->send_IdleSync(Callback));
	EXPECT_EQ(Answered, 0);
	EXPECT_EQ(Held(Remote), 2) << "the server follows the use";
	EXPECT_EQ(Held(Device), 2) << "the answer spends nothing again";
	EXPECT_EQ(Client->GetKeptBattleSyncData(), nullptr);

	// The next idle sync carries it no more.
	ASSERT_TRUE(ServerMgr->send_IdleSync(FServerResponseDelegate()));
	EXPECT_EQ(Held(Remote), 2);
	EXPECT_EQ(Held(Device), 2);
	Client->Deinitialize();
	Client->MarkAsGarbage();
}
