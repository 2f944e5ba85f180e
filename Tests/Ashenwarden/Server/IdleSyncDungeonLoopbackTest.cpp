// An idle sync and a dungeon enter and leave through the online proxy, the real ciphers and a game
// server on the loopback interface, applied to a fresh client record.
#include "ServerTestFixture.h"
#include "Support/LoopbackGameServer.h"

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/PlayerData/PlayerDataTestFixture.h"
#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"

namespace
{
	// Puts the real client objects in front of a game server on this machine. The test drives one
	// exchange after another and then looks at both ends: the client's record and the requests
	// that the server received.
	class IdleSyncDungeonLoopbackTest : public FServerTestBase
	{
	protected:
		void SetUp() override
		{
			// The base provides Collection, Cipher and the other shared parts used below.
			FServerTestBase::SetUp();
			Tables = AwPlayerDataTest::SampleTables();
			ASSERT_TRUE(Tables);
			// The tables are in place before the managers are initialised, so a lookup made during
			// their start finds them.
			UTableManager::_Instance = Tables;
			Client = NewObject<UClientDataManager>(nullptr);
			Client->Initialize(Collection);
			Stages = NewObject<UBattleStageManager>(nullptr);
			Stages->Initialize(Collection);
			Reward = UCtrl_ActionReward::Create(nullptr);

			// The server gets the same key and IV as the client's cipher; otherwise neither side
			// could read the other's messages.
			Server = std::make_unique<FLoopbackGameServer>(Cipher.Key.GetStd(), Cipher.IV.GetStd());
			ASSERT_TRUE(Server->IsListening());
			// The proxy needs the server's address, so the server has to be listening first.
			Online = StartOnline(FString(Server->GetUrl()));
			ASSERT_TRUE(Online && Online->IsStarted());
			// Logged in.
			Online->UserID_ = 42;
			// Without a player id and a session send_IdleSync refuses to send.
			Online->SessionID_ = TEXT("s42");
		}
		void TearDown() override
		{
			// The base is torn down while the server still exists; only then is the server
			// released.
			FServerTestBase::TearDown();
			Server.reset();
			// Taken down in the reverse of the order in which they were set up. The casts give the
			// two pointers one common type for the list.
			for (UManagerBase* Manager : {static_cast<UManagerBase*>(Stages), static_cast<UManagerBase*>(Client)})
			{
				// TearDown also runs after an ASSERT has ended SetUp early, when these pointers
				// can still be null.
				if (Manager)
				{
					Manager->Deinitialize();
					Manager->MarkAsGarbage();
				}
			}
			if (Reward)
			{
				Reward->MarkAsGarbage();
			}
			// The static pointer is cleared before the collection, so it cannot be left pointing
			// at a collected object.
			UTableManager::_Instance = nullptr;
			FObjectSystem::CollectGarbage();
		}

		// Queues the server's answer, runs the request and waits for its callback.
		int32 Exchange(const std::string& Message, const TFunction<void(const FServerResponseDelegate&)>& Send)
		{
			FLoopbackGameServer::FAnswer Reply;
			Reply.Message = Message;
			// The answer is queued before the request goes out, so the server has it ready when
			// the request arrives.
			Server->PushAnswer(Reply);
			// Here -100 means "not answered yet". It is also what the caller gets when the wait
			// runs out, which then fails the comparison with 0.
			int32 Result = -100;
			FServerResponseDelegate Callback;
			Callback.BindLambda([&Result](int32 Errors, const TSharedPtr<FJsonObject>&) { Result = Errors; });
			Send(Callback);
			// The callback writes to a local variable, so the function pumps until it has run
			// before it returns.
			EXPECT_TRUE(PumpUntil([&Result] { return Result != -100; }));
			return Result;
		}
		// Reads the record on each call, so it shows the amount as it stands after the latest
		// answer.
		QVUnitCount Sapphire() const { return UQVPlayerDataManager::Get()->GetGameData().PlayerInfo_.Money.GetMoney(EMoneyKind::SAPPHIRE); }

		UTableManager* Tables = nullptr;
		UClientDataManager* Client = nullptr;
		UBattleStageManager* Stages = nullptr;
		UCtrl_ActionReward* Reward = nullptr;
		std::unique_ptr<FLoopbackGameServer> Server;
		UProxyOnline* Online = nullptr;
	};
}

TEST_F(IdleSyncDungeonLoopbackTest, IdleSyncThenDungeonEnterAndLeave)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	ASSERT_TRUE(PlayerData);
	const QVUnitCount Start = Sapphire();
	Client->GetBattleSyncData().AddKillMonster(101);
	Client->GetBattleSyncData().AddKillMonster(101);

	EXPECT_EQ(Exchange(R"({"guide_quest": {"new_id": 9, "loop_count": 0, "rewards": "6001:10"}})",
				  [this](const FServerResponseDelegate& Callback) { ServerMgr->send_IdleSync(Callback); }),
		0);
	EXPECT_EQ(PlayerData->GetGameData().GuideQuest_.ID, 9);
	// The quest's reward is added to what the player had.
	EXPECT_EQ(Sapphire(), Start + QVUnitCount(int64(10)));
	EXPECT_EQ(Client->GetKeptBattleSyncData(), nullptr) << "the server has the batch";

	// The money left is a total and replaces the amount so far. At 3000000000 it is also beyond a
	// signed 32-bit integer.
	EXPECT_EQ(Exchange(R"({"id": 100101, "left_money": "6001:3000000000"})",
				  [this](const FServerResponseDelegate& Callback) { ServerMgr->send_DungeonEnter(100101, 0, 1, 2, Callback); }),
		0);
	EXPECT_EQ(Stages->GetCurrentStageID(), 100101);
	EXPECT_EQ(Sapphire(), QVUnitCount(int64(3000000000LL)));

	EXPECT_EQ(Exchange(R"({"type": 1, "victory": 1, "id": 100101, "rewards": "6001:5"})",
				  [this](const FServerResponseDelegate& Callback) { ServerMgr->send_DungeonLeave(100101, 1, FBigInteger(77), Callback); }),
		0);
	// The reward is added to the total set on entering: 3000000000 + 5.
	EXPECT_EQ(Sapphire(), QVUnitCount(int64(3000000005LL)));
	ASSERT_FALSE(Reward->Opened.IsEmpty());
	EXPECT_EQ(Reward->Opened.Last().Kind, ERewardKind::RaidStage);
	// One second later the result closes and the player goes back to the story stage.
	Timers.Tick(1.1f);
	EXPECT_EQ(Stages->GetCurrentStageID(), PlayerData->GetGameData().ContentInfo_.LastPlayStageID);

	const std::vector<FLoopbackGameServer::FReceived> Received = Server->GetReceived();
	// Exactly three requests, in the order sent; a repeated or extra one would fail here and shift
	// the indexes below.
	ASSERT_EQ(Received.size(), 3u);
	EXPECT_EQ(Received[0].Action, 2000);
	// The two kills of the same monster were merged into one entry on the way.
	EXPECT_EQ(Received[0].Parsed["monster_hunt"], "101:2");
	EXPECT_EQ(Received[0].Parsed["PlayerID"], "42");
	EXPECT_EQ(Received[1].Action, 2700);
	EXPECT_EQ(Received[1].Parsed["type"], 1);
	// The text joins the three numbers that follow the stage id in the call, 0, 1 and 2.
	EXPECT_EQ(Received[1].Parsed["content_setting"], "0,1,2");
	EXPECT_EQ(Received[2].Action, 2710);
	// The damage is a big number and travels as text, whereas the victory flag is a plain number.
	EXPECT_EQ(Received[2].Parsed["total_damage"], "77");
	EXPECT_EQ(Received[2].Parsed["victory"], 1);
}
