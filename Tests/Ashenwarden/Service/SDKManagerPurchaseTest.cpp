// Real-money purchases through the SDK manager, the headless store and the offline server: every
// scripted store outcome and its end, a charged purchase whose answer never came delivered once
// after the next login, and a lost server answer that does not deliver twice.
#include <gtest/gtest.h>

#include <climits>

#include "Support/QVGameTestHarness.h"
#include "Support/SourceTree.h"
#include "Ashenwarden/Server/Offline/OfflineSessions.h"
#include "Ashenwarden/Server/ProxyOffline.h"
#include "Ashenwarden/Service/LoginManager.h"
#include "Ashenwarden/Service/SDKManager.h"
#include "Ashenwarden/Table/ProductInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/Subsystem.h"
#include "Engine/Platform/PlatformAuth.h"
#include "Engine/Platform/Store.h"

namespace
{
	constexpr int32 NoAnswer = INT_MIN;
	// 100 sapphires for real money.
	constexpr int32 SapphirePack = 20301;

	class SDKManagerPurchaseTest : public ::testing::Test
	{
	protected:
		FQVGameTestHarness Harness;
		USDKManager* SDK = nullptr;
		UProxyOffline* Proxy = nullptr;
		UTableManager* Tables = nullptr;
		FSubsystemCollection<UGameInstanceSubsystem> Collection;

		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			FPlatformStore::Get().ResetForTests(true);
			ASSERT_TRUE(Harness.BootGame());
			SDK = USDKManager::_Instance.Get();
			ASSERT_NE(SDK, nullptr);
			// The game's own product table in place of the harness's small content.
			FPaths::SetProjectContentDir(FString(AwTest::GameContentDir().string()));
			Tables = NewObject<UTableManager>();
			Tables->Initialize(Collection);
			ASSERT_TRUE(Tables->ProductInfo_Find(SapphirePack));

			FPlatformAuth::Get().SignInAnonymously([](EFirebaseAuthError, const FPlatformUser*) {});
			Harness.RunFrames(2);
			User = ULoginManager::_Instance->GetToken();
			ASSERT_FALSE(User.IsEmpty());
			Proxy = NewObject<UProxyOffline>(UServerMgr::_Instance.Get());
			UServerMgr::_Instance->SetServerProxy(Proxy);
			ASSERT_NE(Proxy->GetServer(), nullptr);
			// The account's login through the server's sessions, whose id the proxy's later requests carry.
			FOfflineSessions& Sessions = *Proxy->GetSessions();
			Sessions.Handle(FString::Printf(TEXT("{\"action\": 1000, \"UserKey\": \"%s\", \"NickName\": \"Rowan\"}"), *User));
			ASSERT_EQ(Sessions.Handle(FString::Printf(TEXT("{\"action\": 1010, \"UserKey\": \"%s\"}"), *User)).Result.Code, 0);
			Proxy->SessionID_ = Core().GetSessionID();
			ASSERT_FALSE(Proxy->SessionID_.IsEmpty());
		}
		void TearDown() override
		{
			FPlatformStore::Get().ResetForTests(true);
			if (Tables)
			{
				Tables->Deinitialize();
				Tables->MarkAsGarbage();
			}
		}

		FOfflineServer& Core() const { return *Proxy->GetServer(); }
		int64 ServerSapphires() const { return Core().GetRecord().PlayerInfo_.Money.GetMoney(EMoneyKind::SAPPHIRE).ToInt64Saturated(); }
		void Pump(int32 Frames = 6)
		{
			for (int32 I = 0; I < Frames; ++I)
			{
				FPlatformStore::Get().Flush();
				Harness.RunFrames(1);
			}
		}
		// Buys the pack; the result and how often it came.
		int32 Buy(int32* Calls = nullptr)
		{
			int32 Result = NoAnswer;
			SDK->Purchase(SapphirePack, TDelegate<void(int32)>::CreateLambda([&Result, Calls](int32 R) {
				Result = R;
				if (Calls)
				{
					++*Calls;
				}
			}));
			Pump();
			return Result;
		}

		FString User;
	};
}

TEST_F(SDKManagerPurchaseTest, EachStoreOutcomeEndsOnceAndDeliversAtMostOnce)
{
	using EOutcome = FPlatformStore::EOutcome;
	const struct
	{
		const char* Name;
		EOutcome Outcome;
		int32 Result;
		int64 Granted;
		int32 Unfinished;
	} Cases[] = {
		{"charged", EOutcome::Purchased, USDKManager::PurchaseDelivered, 100, 0},
		{"store answers twice", EOutcome::Duplicate, USDKManager::PurchaseDelivered, 100, 0},
		{"cancelled", EOutcome::Cancelled, USDKManager::PurchaseCancelled, 0, 0},
		{"store failed", EOutcome::Failed, USDKManager::PurchaseStoreFailed, 0, 0},
		{"store never answers", EOutcome::TimedOut, NoAnswer, 0, 1},
	};
	for (const auto& Case : Cases)
	{
		FPlatformStore::Get().ResetForTests(true);
		USDKManager::InstallServiceKeys();
		FPlatformStore::FScript Script;
		Script.Outcome = Case.Outcome;
		Script.ErrorCode = 2;
		FPlatformStore::Get().PushNextAnswer(Script);
		const int64 Before = ServerSapphires();
		int32 Calls = 0;
		const int32 Result = Buy(&Calls);
		EXPECT_EQ(Result, Case.Result) << Case.Name;
		EXPECT_EQ(Calls, Case.Result == NoAnswer ? 0 : 1) << Case.Name;
		EXPECT_EQ(ServerSapphires() - Before, Case.Granted) << Case.Name;
		EXPECT_EQ(FPlatformStore::Get().GetUnfinishedTransactions().Num(), Case.Unfinished) << Case.Name;
		if (Case.Result != NoAnswer)
		{
			EXPECT_FALSE(SDK->IsPurchaseRunning()) << Case.Name;
		}
		else
		{
			// The charged purchase waits: after the next login it is confirmed and delivered once.
			SDK->EndPurchaseForTests();
			FPlatformStore::Get().ResetForTests(false);
			USDKManager::InstallServiceKeys();
			USDKManager::OnServerLogin();
			Pump();
			EXPECT_EQ(ServerSapphires() - Before, 100) << Case.Name;
			EXPECT_TRUE(FPlatformStore::Get().GetUnfinishedTransactions().IsEmpty()) << Case.Name;
			USDKManager::OnServerLogin();
			Pump();
			EXPECT_EQ(ServerSapphires() - Before, 100) << Case.Name << ": nothing left to resend";
		}
	}
}

TEST_F(SDKManagerPurchaseTest, ALostServerAnswerIsResentAndDeliversNothingMore)
{
	const int64 Before = ServerSapphires();
	// The order is reserved at once; the server then delivers, but its answer never reaches the game.
	int32 Result = NoAnswer;
	SDK->Purchase(SapphirePack, TDelegate<void(int32)>::CreateLambda([&Result](int32 R) { Result = R; }));
	Proxy->bTestTimeOut = true;
	Pump();
	Proxy->bTestTimeOut = false;
	EXPECT_EQ(Result, NoAnswer);
	EXPECT_EQ(ServerSapphires() - Before, 100);
	ASSERT_EQ(FPlatformStore::Get().GetUnfinishedTransactions().Num(), 1);
	const FString Transaction = FPlatformStore::Get().GetUnfinishedTransactions()[0].TransactionID;
	EXPECT_TRUE(Core().IsTransactionDelivered(Transaction));

	// The next start: the confirmation goes again, is answered 0 and finishes the transaction.
	SDK->EndPurchaseForTests();
	UServerMgr::_Instance->GetServerProxy()->NetMsgQueue_.Empty();
	USDKManager::OnServerLogin();
	Pump();
	EXPECT_EQ(ServerSapphires() - Before, 100);
	EXPECT_TRUE(FPlatformStore::Get().GetUnfinishedTransactions().IsEmpty());
}

TEST_F(SDKManagerPurchaseTest, ProductsThatAreNotSoldForRealMoneyAreRefusedAtOnce)
{
	for (const int32 Product : {20001, 20101, 987654})
	{
		int32 Result = NoAnswer;
		SDK->Purchase(Product, TDelegate<void(int32)>::CreateLambda([&Result](int32 R) { Result = R; }));
		EXPECT_EQ(Result, USDKManager::PurchaseRefused) << Product;
	}
	EXPECT_TRUE(FPlatformStore::Get().GetCalls().IsEmpty() || FPlatformStore::Get().GetCalls().Last() != TEXT("Purchase"));
}

TEST_F(SDKManagerPurchaseTest, AProductPricedInDollarsIsDeliveredLikeOneInWon)
{
	// The same pack priced in dollars: the store charges it and the server delivers it.
	FProductInfoRow* Row = const_cast<FProductInfoRow*>(Tables->ProductInfo_Find(SapphirePack));
	ASSERT_NE(Row, nullptr);
	Row->NeedCoinKind = EMoneyKind::Dollar;
	const int64 Before = ServerSapphires();
	EXPECT_EQ(Buy(), USDKManager::PurchaseDelivered);
	EXPECT_EQ(ServerSapphires() - Before, 100);
	EXPECT_TRUE(FPlatformStore::Get().GetUnfinishedTransactions().IsEmpty());
	EXPECT_GT(Core().GetRecord().PlayerInfo_.Money.GetMoney(EMoneyKind::Dollar), QVUnitCount(int64(0))) << "the dollars spent are counted";
}
