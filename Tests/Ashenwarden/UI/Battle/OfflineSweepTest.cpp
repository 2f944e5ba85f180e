// The gold page's enter and sweep answered by the offline server in the server manager's place: the
// set-up's OK sends 2700 and the stage moves, the sweep popup sends 2720 and its answer shows the
// content result, sets the tickets the server holds, closes the wait lock and refreshes the page;
// the client's and the server's records agree on the tickets and the gold.
#include "Ashenwarden/UI/Battle/BattleMenuTestFixture.h"

#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Ashenwarden/Server/ProxyOffline.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Table/GoldStageInfosTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Popup/WL_BossSkillSet.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Json/JsonObject.h"

namespace
{
	class FOfflineSweepTest : public FBattleMenuTest
	{
	protected:
		void SetUp() override
		{
			if (AwTest::HasGameContent())
			{
				// The gold steps the server pays a sweep from, and the content result the answer shows.
				for (const char* Path : {"Tavik/Table/jsons/goldstageinfo.json", "UI/MainMenu/Common/ContentReward/WL_ContentResult.json",
						 "UI/MainMenu/Common/ContentReward/WS_ContentRewards.json", "UI/MainMenu/Common/ContentReward/WS_DefeatReward.json",
						 "UI/MainMenu/Common/ContentReward/WS_PVPRanking.json", "UI/MainMenu/Common/ContentReward/WS_RewardItemBox.json",
						 "UI/MainMenu/Common/ContentReward/WS_RSlot4x1.json", "UI/Kit/WS_IconItemBox.json"})
				{
					CopyContent(Path);
				}
			}
			FBattleMenuTest::SetUp();
			if (IsSkipped() || HasFatalFailure())
			{
				return;
			}
			bHadProxySetting = GConfig->GetString(TEXT("Server"), TEXT("ServerProxy"), KeptProxySetting, GGameIni);
			GConfig->SetString(TEXT("Server"), TEXT("ServerProxy"), TEXT("Offline"), GGameIni);
			UServerMgr* Server = UServerMgr::_Instance.Get();
			ASSERT_NE(Server, nullptr);
			Server->OnPostInitialize();
			Offline = Cast<UProxyOffline>(Server->GetServerProxy());
			ASSERT_NE(Offline, nullptr);
			FOfflineServerOptions Options;
			Options.Store = MakeShared<FOfflineMemoryStore>();
			Options.StartTime = FDateTime(2027, 1, 4, 12, 0, 0);
			Offline->ResetServer(Options);
			SignUpAndIn();
		}

		void TearDown() override
		{
			if (bHadProxySetting)
			{
				GConfig->SetString(TEXT("Server"), TEXT("ServerProxy"), *KeptProxySetting, GGameIni);
			}
			else if (GConfig)
			{
				GConfig->RemoveKey(TEXT("Server"), TEXT("ServerProxy"), GGameIni);
			}
			FBattleMenuTest::TearDown();
		}

		// A new guest signed up and logged in; the session is the one the login answered.
		void SignUpAndIn()
		{
			UServerMgr* Server = UServerMgr::_Instance.Get();
			auto Send = [Server](int32 Action, const TCHAR* Key, const TCHAR* Value, TSharedPtr<FJsonObject>& Answer, int32& Code)
			{
				FServerResponseHandler Handler;
				Handler.BindLambda([&Answer, &Code](int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate) {
					Code = Errors;
					Answer = Payload;
				});
				return Server->SendRequest(Action,
					[Key, Value](FServerJsonWriter& Writer)
					{
						Writer.WriteValue(TEXT("UserKey"), TEXT("guest_sweep"));
						if (Key)
						{
							Writer.WriteValue(Key, Value);
						}
					},
					Handler, FServerResponseDelegate(), Action != EServerAction::Login);
			};
			TSharedPtr<FJsonObject> Answer;
			int32 Code = -1;
			ASSERT_TRUE(Send(EServerAction::CreateAccount, TEXT("NickName"), TEXT("Wren"), Answer, Code));
			ASSERT_EQ(Code, 0);
			ASSERT_TRUE(Send(EServerAction::Login, nullptr, nullptr, Answer, Code));
			ASSERT_EQ(Code, 0);
			ASSERT_TRUE(Answer);
			Offline->SessionID_ = Answer->GetStringField(TEXT("session_id"));
			ASSERT_FALSE(Offline->SessionID_.IsEmpty());
		}

		FOfflineServer& ServerSide() { return *Offline->GetServer(); }
		int64 ServerTickets(EMoneyKind Kind)
		{
			QVUnitCount Held;
			ServerSide().GetPlayerDataManager()->Money_GetCount(Held, Kind);
			return Held.ToInt64Saturated();
		}
		static int64 ClientTickets(EMoneyKind Kind)
		{
			QVUnitCount Held;
			UQVPlayerDataManager::Get()->Money_GetCount(Held, Kind);
			return Held.ToInt64Saturated();
		}

		UProxyOffline* Offline = nullptr;
		bool bHadProxySetting = false;
		FString KeptProxySetting;
	};
}

TEST_F(FOfflineSweepTest, TheGoldPageEntersAndSweepsOnTheOfflineServer)
{
	ASSERT_NE(Offline->GetServer(), nullptr);
	// Both records: the gold dungeon cleared at step 1, three tickets.
	ServerSide().MutableRecord().ContentInfo_.GoldDungeonInfo.ClearGrade = 1;
	Record().ContentInfo_.GoldDungeonInfo.ClearGrade = 1;
	ASSERT_TRUE(ServerSide().GetPlayerDataManager()->Money_SetCount(EMoneyKind::TICKET_GOLD_DUNGEON, QVUnitCount(int64(3)), TEXT("test")));
	SetTickets(EMoneyKind::TICKET_GOLD_DUNGEON, 3);

	UWL_Battle* Menu = OpenMenu();
	ASSERT_NE(Menu, nullptr);
	Menu->SetTab(UWL_Battle::DungeonTab);
	Harness.RunFrames(2);
	UWS_BattleGold* Gold = Menu->ws_BattleDungeon->ws_BattleGold.Get();
	ASSERT_NE(Gold, nullptr);

	// Enter: the set-up's OK sends 2700; the server takes a ticket and the stage moves to the dungeon.
	Gold->ButtonClicked(1);
	UWL_BossSkillSet* Setup = Cast<UWL_BossSkillSet>(UI()->GetPopupWidgetByName(FName(TEXT("WL_BossSkillSet"))));
	ASSERT_NE(Setup, nullptr);
	Harness.AdvanceSeconds(0.3);
	Setup->ButtonOk_Clicked(0);
	Harness.AdvanceSeconds(0.3);
	EXPECT_EQ(ServerTickets(EMoneyKind::TICKET_GOLD_DUNGEON), 2);
	EXPECT_EQ(ClientTickets(EMoneyKind::TICKET_GOLD_DUNGEON), 2);
	EXPECT_TRUE(Stages.Moves.Contains(UWS_BattleGold::GoldStageID));

	// Sweep: 2720 answered; the result popup shows, the tickets are the server's, the wait lock is
	// gone and the page refreshed from the record.
	const QVUnitCount GoldBefore(ClientTickets(EMoneyKind::GOLD));
	Gold->ButtonClicked(UWS_BattleGold::SweepButton);
	UWL_DungeonSweepPopup* Sweep = Cast<UWL_DungeonSweepPopup>(UI()->GetPopupWidgetByName(FName(TEXT("WL_DungeonSweepPopup"))));
	ASSERT_NE(Sweep, nullptr);
	Harness.AdvanceSeconds(0.3);
	ASSERT_TRUE(Sweep->btn_Sweep->btn_Button->Click());
	Harness.AdvanceSeconds(0.5);
	EXPECT_EQ(ServerTickets(EMoneyKind::TICKET_GOLD_DUNGEON), 1);
	EXPECT_EQ(ClientTickets(EMoneyKind::TICKET_GOLD_DUNGEON), 1);
	EXPECT_NE(UI()->GetPopupWidgetByName(FName(TEXT("WL_ContentResult"))), nullptr);
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_Wait"))), nullptr);
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_DungeonSweepPopup"))), nullptr);
	EXPECT_EQ(ClientTickets(EMoneyKind::GOLD), ServerTickets(EMoneyKind::GOLD)) << "the gold the sweep gave, once, on both sides";
	EXPECT_GT(ClientTickets(EMoneyKind::GOLD), GoldBefore.ToInt64Saturated());
}

TEST_F(FOfflineSweepTest, ASweepOfSeveralTakesAsManyTicketsAndPaysAsManyTimesOnBothSides)
{
	ServerSide().MutableRecord().ContentInfo_.GoldDungeonInfo.ClearGrade = 1;
	Record().ContentInfo_.GoldDungeonInfo.ClearGrade = 1;
	ASSERT_TRUE(ServerSide().GetPlayerDataManager()->Money_SetCount(EMoneyKind::TICKET_GOLD_DUNGEON, QVUnitCount(int64(3)), TEXT("test")));
	SetTickets(EMoneyKind::TICKET_GOLD_DUNGEON, 3);
	const int64 ServerGold = ServerTickets(EMoneyKind::GOLD);
	const int64 ClientGold = ClientTickets(EMoneyKind::GOLD);

	UWL_Battle* Menu = OpenMenu();
	ASSERT_NE(Menu, nullptr);
	Menu->SetTab(UWL_Battle::DungeonTab);
	Harness.RunFrames(2);
	UWS_BattleGold* Gold = Menu->ws_BattleDungeon->ws_BattleGold.Get();
	ASSERT_NE(Gold, nullptr);
	Gold->ButtonClicked(UWS_BattleGold::SweepButton);
	UWL_DungeonSweepPopup* Sweep = Cast<UWL_DungeonSweepPopup>(UI()->GetPopupWidgetByName(FName(TEXT("WL_DungeonSweepPopup"))));
	ASSERT_NE(Sweep, nullptr);
	Harness.AdvanceSeconds(0.3);
	ASSERT_TRUE(Sweep->WS_BtnTypeA_Max->btn_Button->Click());
	ASSERT_EQ(Sweep->WantCount, 3);
	ASSERT_TRUE(Sweep->btn_Sweep->btn_Button->Click());
	Harness.AdvanceSeconds(0.5);

	EXPECT_EQ(ServerTickets(EMoneyKind::TICKET_GOLD_DUNGEON), 0);
	EXPECT_EQ(ClientTickets(EMoneyKind::TICKET_GOLD_DUNGEON), 0);
	const int64 Paid = ServerTickets(EMoneyKind::GOLD) - ServerGold;
	const FGoldStageInfoRow* Row = UTableManager::_Instance->GoldStageInfo_Find(1);
	ASSERT_NE(Row, nullptr);
	EXPECT_EQ(Paid, (Row->RewardGold * FBigInteger(3)).ToInt64Saturated()) << "three sweeps pay three times";
	EXPECT_EQ(ClientTickets(EMoneyKind::GOLD) - ClientGold, Paid);
}

// The client shows every ticket the server holds after each answer that carries the whole record:
// a second start the same day, a record refresh, and a login on the next day (after the server's
// daily refill). The server holds a different count of every kind, none of them 0, and the client
// holds other counts before each answer, so that a kind the answer leaves out shows.
TEST_F(FOfflineSweepTest, EveryTicketKindShowsTheServersCountAfterALoginOrARefresh)
{
	const EMoneyKind Kinds[] = {EMoneyKind::TICKET_RAID_DUNGEON, EMoneyKind::TICKET_DRAGON_RAID, EMoneyKind::TICKET_GOLD_DUNGEON,
		EMoneyKind::TICKET_TOWER_DUNGEON, EMoneyKind::TICKET_PVP, EMoneyKind::TICKET_DEFENSE_DUNGEON, EMoneyKind::TICKET_AWAKEN_DUNGEON};
	UServerMgr* Server = UServerMgr::_Instance.Get();
	auto Login = [Server]
	{
		return Server->SendRequest(EServerAction::Login, [](FServerJsonWriter& Writer) { Writer.WriteValue(TEXT("UserKey"), TEXT("guest_sweep")); },
			FServerResponseHandler::CreateUObject(Server, &UServerMgr::resp_Login), FServerResponseDelegate(), false);
	};
	auto Refresh = [Server] { return Server->send_RefreshPlayerInfo(FServerResponseDelegate()), true; };
	const struct
	{
		const char* Moment;
		double DaysLater;
	} Moments[] = {
		{"a second start the same day", 0.0},
		{"a record refresh", 0.0},
		{"a login on the next day", 1.0},
	};
	for (int32 M = 0; M < int32(std::size(Moments)); ++M)
	{
		SCOPED_TRACE(Moments[M].Moment);
		for (int32 K = 0; K < int32(std::size(Kinds)); ++K)
		{
			ASSERT_TRUE(ServerSide().GetPlayerDataManager()->Money_SetCount(Kinds[K], QVUnitCount(int64(2 + K)), TEXT("test")));
			SetTickets(Kinds[K], 20 + K);
		}
		ServerSide().SetServerTime(ServerSide().GetServerTime() + FTimespan::FromDays(Moments[M].DaysLater));
		ASSERT_TRUE(M == 1 ? Refresh() : Login());
		Harness.RunFrames(2);
		for (int32 K = 0; K < int32(std::size(Kinds)); ++K)
		{
			SCOPED_TRACE(int32(Kinds[K]));
			if (Moments[M].DaysLater == 0.0)
			{
				EXPECT_EQ(ServerTickets(Kinds[K]), 2 + K) << "no refill within the day";
			}
			EXPECT_EQ(ClientTickets(Kinds[K]), ServerTickets(Kinds[K]));
		}
	}
}
