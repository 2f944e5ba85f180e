// The receipt and ad-proof checks over the network transport: the online proxy against the offline
// server's core on the loopback interface, with the verification keys the test hands the front.
#include "Support/OfflineLoopbackFront.h"
#include "Support/OfflineServerFixture.h"
#include "Support/SourceTree.h"
#include "ServerTestFixture.h"

#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Platform/SignedRecord.h"

namespace
{
	const FDateTime FrontStart(2027, 1, 4, 10, 0, 0);
	// The front checks with these keys and the test signs with them, so a receipt signed with
	// anything else has to fail.
	const FPurchaseVerifyKeys Keys{"loopback-store-key", "loopback-ad-key"};

	// Joins the game's tables to the server fixture, so that real requests go through the proxy to
	// an offline server that knows the products.
	class PurchaseVerificationLoopbackTest : public TSuiteGameTables<FServerTestBase>
	{
	protected:
		void SetUp() override
		{
			FServerTestBase::SetUp();
			// The test buys product 20301, so content without it is a reason to skip, not to fail.
			if (!Tables || !Tables->ProductInfo_Find(20301))
			{
				GTEST_SKIP() << "no game content";
			}
			UTableManager::_Instance = Tables;
		}

		// Sends one request and waits for its answer: the code and the payload.
		ServerTest::FAnswerLog::FCall Request(int32 Action, TFunction<void(FServerJsonWriter&)> Members)
		{
			ServerTest::FAnswerLog Log;
			EXPECT_TRUE(ServerMgr->SendRequest(Action, Members, RecordingHandler(Log), RecordingCallback(Log))) << Action;
			EXPECT_TRUE(PumpUntil([&] { return Log.HandlerCalls.Num() > 0; })) << Action;
			// INT_MIN stands for "no answer came". It equals none of the codes the test expects,
			// so the comparison fails cleanly instead of reading an empty array.
			return Log.HandlerCalls.IsEmpty() ? ServerTest::FAnswerLog::FCall{INT_MIN, nullptr} : Log.HandlerCalls[0];
		}
	};
}

TEST_F(PurchaseVerificationLoopbackTest, TheNetworkTransportGetsTheSameChecks)
{
	FOfflineServerOptions Options;
	Options.Store = MakeShared<FOfflineMemoryStore>();
	Options.StartTime = FrontStart;
	Options.VerifyKeys = Keys;
	// The front takes the proxy's cipher, without which neither side could read the other, and it
	// must exist first because it supplies the URL.
	FOfflineLoopbackFront Front(Cipher, Options);
	ASSERT_TRUE(Front.IsListening());
	UProxyOnline* Online = StartOnline(FString(Front.GetUrl()));
	ASSERT_TRUE(Online && Online->IsStarted());

	ASSERT_EQ(Request(EServerAction::CreateAccount, [](FServerJsonWriter& W) {
		W.WriteValue(TEXT("UserKey"), TEXT("loop_buyer"));
		W.WriteValue(TEXT("NickName"), TEXT("Rowan"));
	}).Errors, 0);
	const auto Login = Request(EServerAction::Login, [](FServerJsonWriter& W) { W.WriteValue(TEXT("UserKey"), TEXT("loop_buyer")); });
	ASSERT_EQ(Login.Errors, 0);
	ASSERT_TRUE(Login.Payload && Login.Payload->HasField(TEXT("session_id")));
	// The recording handler does nothing with a login, so the test hands the session to the proxy
	// itself for the later requests.
	Online->SessionID_ = Login.Payload->GetStringField(TEXT("session_id"));

	FStoreReceipt Receipt;
	Receipt.TransactionID = TEXT("tx-loop-1");
	Receipt.OfferID = TEXT("com.ashenwarden.sapphire100");
	// The receipt names the account that is logged in.
	Receipt.UserID = TEXT("loop_buyer");
	Receipt.PurchaseTicks = FrontStart.GetTicks();
	auto Confirm = [&](const FString& Text)
	{
		return Request(2620, [Text](FServerJsonWriter& W) {
			W.WriteValue(TEXT("ProductID"), 20301);
			W.WriteValue(TEXT("OrderID"), TEXT("ord-1"));
			W.WriteValue(TEXT("Receipt"), Text);
		});
	};
	// The wrong signature comes first on purpose: a refusal must not use up the transaction, which
	// the next call delivers under the same ID.
	EXPECT_EQ(Confirm(Receipt.Sign("another key")).Errors, EOfflineResult::ProofRefused);
	const auto Delivered = Confirm(Receipt.Sign(Keys.StoreKey));
	ASSERT_EQ(Delivered.Errors, 0);
	EXPECT_EQ(Delivered.Payload->GetIntegerField(TEXT("Delivered")), 1);
	// Sending a delivered receipt again succeeds but delivers 0, so a client that missed the first
	// answer can repeat it without a second grant.
	const auto Again = Confirm(Receipt.Sign(Keys.StoreKey));
	ASSERT_EQ(Again.Errors, 0);
	EXPECT_EQ(Again.Payload->GetIntegerField(TEXT("Delivered")), 0);
	EXPECT_TRUE(Front.GetCore()->IsTransactionDelivered(TEXT("tx-loop-1")));

	// This request carries no proof at all and gets the same code as the receipt with the wrong
	// signature.
	EXPECT_EQ(Request(3100, [](FServerJsonWriter& W) { W.WriteValue(TEXT("B"), 1); }).Errors, EOfflineResult::ProofRefused);
}
