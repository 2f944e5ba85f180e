// The offline server's core for tests: the sample content's tables loaded once per suite, and a
// server on a database kept in memory with the requests the tests send most.
#pragma once

#include <gtest/gtest.h>

#include "Support/SourceTree.h"
#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Ashenwarden/Server/Offline/QVServerData.h"
#include "Ashenwarden/Table/ProductInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/Subsystem.h"
#include "Engine/Platform/SignedRecord.h"

// The sample content's tables for one suite of tests derived from Base (any gtest fixture): loaded
// before the suite's first test when the content is there, and unloaded after its last, so that
// other suites of the same program keep their own tables. Tables stays null without content.
template <class Base = ::testing::Test>
class TSuiteGameTables : public Base
{
protected:
	static void SetUpTestSuite()
	{
		if (AwTest::HasGameContent())
		{
			FPaths::SetProjectContentDir(FString(AwTest::GameContentDir().string()));
			Tables = NewObject<UTableManager>();
			Tables->Initialize(*SuiteCollection);
		}
	}
	static void TearDownTestSuite()
	{
		if (Tables)
		{
			Tables->Deinitialize();
			Tables->MarkAsGarbage();
			Tables = nullptr;
			UTableManager::_Instance = nullptr;
		}
		FObjectSystem::CollectGarbage();
	}

	static inline FSubsystemCollection<UGameInstanceSubsystem>* SuiteCollection = new FSubsystemCollection<UGameInstanceSubsystem>();
	static inline UTableManager* Tables = nullptr;
};

// The offline server's core: request text in, code and answer text out, on a memory database
// (Store), started at a Monday mid-morning with fixed seed and verification keys.
class FOfflineServerFixture : public TSuiteGameTables<>
{
protected:
	void SetUp() override { Server = MakeServer(Store); }

	TUniquePtr<FOfflineServer> MakeServer(const TSharedPtr<IOfflineDatabaseStore>& InStore, bool bDeveloper = false) const
	{
		FOfflineServerOptions Options;
		Options.Store = InStore;
		Options.StartTime = StartTime;
		Options.Seed = Seed;
		Options.bAllowDeveloperActions = bDeveloper;
		Options.VerifyKeys = Keys;
		return MakeUnique<FOfflineServer>(Options);
	}

	FOfflineServerResult Send(const FString& Json) { return Server->Handle(Json); }
	FOfflineServerResult Login(const FString& Key = TEXT("player_1"))
	{
		return Send(FString::Printf(TEXT("{\"action\": 1010, \"UserKey\": \"%s\"}"), *Key));
	}
	FOfflineServerResult Create(const FString& Key = TEXT("player_1"), const FString& Name = TEXT("Rowan"))
	{
		return Send(FString::Printf(TEXT("{\"action\": 1000, \"UserKey\": \"%s\", \"NickName\": \"%s\"}"), *Key, *Name));
	}
	// A new account through the nickname step, logged in.
	void SignUp()
	{
		ASSERT_EQ(Login().Code, EOfflineResult::NoNickName);
		ASSERT_EQ(Create().Code, 0);
		ASSERT_EQ(Login().Code, 0);
	}
	static FString Slot(const FString& Key = TEXT("player_1")) { return OfflineDatabase::SlotForUserKey(Key); }

	// The store's receipt of a product's offer for player_1, as a JSON member.
	FString ReceiptOf(int32 ProductID, const FString& Transaction) const
	{
		FStoreReceipt Receipt;
		Receipt.TransactionID = Transaction;
		Receipt.OfferID = Tables->ProductInfo_Find(ProductID)->OfferID;
		Receipt.UserID = TEXT("player_1");
		Receipt.PurchaseTicks = Server->GetServerTime().GetTicks();
		return FString::Printf(TEXT("\"Receipt\": \"%s\""), *Receipt.Sign(Keys.StoreKey));
	}
	// A fresh ad proof of player_1 earned now, as a JSON member.
	FString AdProof(const FString& RewardID) const
	{
		FAdRewardProof Proof;
		Proof.RewardID = RewardID;
		Proof.UserID = TEXT("player_1");
		Proof.AdUnitID = TEXT("0123456789abcdef");
		Proof.RewardTicks = Server->GetServerTime().GetTicks();
		return FString::Printf(TEXT("\"AdProof\": \"%s\""), *Proof.Sign(Keys.AdKey));
	}

	// A Monday, mid-morning.
	static inline const FDateTime StartTime{2027, 1, 4, 10, 0, 0};
	static inline const FPurchaseVerifyKeys Keys{"store-key-of-the-tests", "ad-key-of-the-tests"};
	int32 Seed = 7;
	TSharedPtr<FOfflineMemoryStore> Store = MakeShared<FOfflineMemoryStore>();
	TUniquePtr<FOfflineServer> Server;
};
