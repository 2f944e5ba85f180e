// A summon and the mail list against the scripted loopback game server: the online proxy, libcurl,
// the real message codec, and the answers applied to a fresh client record.
#include "ServerTestFixture.h"
#include "Support/LoopbackGameServer.h"

#include "ShopRequestFixture.h"

namespace
{
	// The sample tables are loaded once for the suite, while the client record and the loopback
	// server are made anew for each test.
	class ShopLoopbackTest : public FServerTestBase
	{
	protected:
		static void SetUpTestSuite() { AwShopTest::FSuiteTables::StartForSuite(); }
		static void TearDownTestSuite() { AwShopTest::FSuiteTables::StopForSuite(); }

		// The order matters: the tables are installed before the client record is initialized, and
		// the server must be listening before StartOnline is given its URL. Get returns null when
		// the sample content did not start, and the assertion then ends the setup.
		void SetUp() override
		{
			FServerTestBase::SetUp();
			Tables = AwShopTest::FSuiteTables::Get();
			ASSERT_TRUE(Tables);
			UTableManager::_Instance = Tables;
			Client = NewObject<UClientDataManager>();
			Client->Initialize(Collection);
			PlayerData = UQVPlayerDataManager::Get();
			ASSERT_TRUE(PlayerData);
			GameServer = std::make_unique<FLoopbackGameServer>(Cipher.Key.GetStd(), Cipher.IV.GetStd());
			ASSERT_TRUE(GameServer->IsListening());
			ASSERT_TRUE(StartOnline(FString(GameServer->GetUrl())));
		}

		// Client is still null when SetUp stopped at the tables assertion, hence the check. The
		// loopback server is destroyed last, after the base fixture has shut down.
		void TearDown() override
		{
			FServerTestBase::TearDown();
			if (Client)
			{
				Client->Deinitialize();
				Client->MarkAsGarbage();
			}
			UTableManager::_Instance = nullptr;
			FObjectSystem::CollectGarbage();
			GameServer.reset();
		}

		void Reply(const std::string& Message)
		{
			FLoopbackGameServer::FAnswer Answer;
			Answer.Message = Message;
			GameServer->PushAnswer(Answer);
		}

		UTableManager* Tables = nullptr;
		UClientDataManager* Client = nullptr;
		UQVPlayerDataManager* PlayerData = nullptr;
		std::unique_ptr<FLoopbackGameServer> GameServer;
	};
}

TEST_F(ShopLoopbackTest, SummonGoesOutAndItsResultsLandInTheRecord)
{
	const int32 Before = PlayerData->Common_GetCount(EEquipType::Accessory, 11002);
	// left_money is read by position: the first amount, 120, is the sapphires and the sixth, 8,
	// the belt ad tickets.
	Reply(R"({"kind": 2, "total_summon_count": 31, "results": "11002:3", "left_money": "120,4,5,6,7,8"})");
	int32 Calls = 0;
	// Starts at -1 so that the 0 expected below can only come from the callback.
	int32 Result = -1;
	FServerResponseDelegate Callback;
	Callback.BindLambda([&](int32 Errors, const TSharedPtr<FJsonObject>&)
		{
			++Calls;
			Result = Errors;
		});
	ServerMgr->send_Summon(ESummonItemKind::Accessory, ESummonKind::ACCESSORY_30, Callback);
	ASSERT_TRUE(PumpUntil([&] { return Calls > 0; }));
	EXPECT_EQ(Result, 0);

	const std::vector<FLoopbackGameServer::FReceived> Received = GameServer->GetReceived();
	ASSERT_EQ(Received.size(), 1u);
	EXPECT_EQ(Received[0].Action, 2300);
	EXPECT_EQ(Received[0].Parsed["kind"], "2");
	EXPECT_EQ(Received[0].Parsed["summon_kind"], "5");

	FGameData& Record = PlayerData->GetGameData();
	EXPECT_EQ(Record.ContentInfo_.AccessorySummonCount, 31);
	EXPECT_EQ(PlayerData->Common_GetCount(EEquipType::Accessory, 11002) - Before, 3);
	EXPECT_EQ(Record.PlayerInfo_.Money.GetMoney(EMoneyKind::SAPPHIRE).ToInt64(), 120);
	EXPECT_EQ(Record.PlayerInfo_.Money.GetMoney(EMoneyKind::AD_SUMMON_BELT).ToInt64(), 8);
}

// send_GetMailList takes no callback, so the test waits for the mail to appear in the record
// itself.
TEST_F(ShopLoopbackTest, MailListGoesOutAndItsMailsLandInTheRecord)
{
	Reply(R"({"mail_list": [{"recv_type": 0, "mail_id": 31, "table_id": 2, "mail_title": "Welcome", "mail_desc": "",
		"send_date": "2024.03.01-00.00.00", "expire_date": "2030.01.01-00.00.00", "attachment": "6001#100"}]})");
	ServerMgr->send_GetMailList();
	FGameData& Record = PlayerData->GetGameData();
	ASSERT_TRUE(PumpUntil([&] { return Record.MailInfos_.Num() > 0; }));
	EXPECT_EQ(Record.MailInfos_[0].MailID_, 31);
	EXPECT_EQ(Record.MailInfos_[0].Item_List_.Num(), 1);
	// Ticks are 100 nanoseconds, so 600000000 of them put the stored time one minute before the
	// game clock.
	EXPECT_EQ(ServerMgr->LastUpdateTime_Mail, FDateTime(Clock.GetTicks() - 600000000LL));

	const std::vector<FLoopbackGameServer::FReceived> Received = GameServer->GetReceived();
	ASSERT_EQ(Received.size(), 1u);
	EXPECT_EQ(Received[0].Action, 4000);
	EXPECT_EQ(Received[0].Parsed["check_time"], "");
}
