// The offline server's checks of real-money receipts and ad proofs: what a valid one grants once,
// and what every other request (no proof, a forged, foreign, stale or reused one) is answered,
// with the record and the database left exactly as they were.
#include <gtest/gtest.h>

#include "Support/OfflineServerFixture.h"
#include "Support/SourceTree.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Ashenwarden/Table/ProductInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/Subsystem.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Platform/SignedRecord.h"

namespace
{
	// Ticks are 100 ns, so one second is 10,000,000 of them and a minute is 600,000,000. Ages
	// passed to Proof are in this unit.
	constexpr int64 Minute = 60LL * 10000000;
	// 100 sapphires for real money; 50 sapphires for an ad (five a day).
	constexpr int32 SapphirePack = 20301;
	constexpr int32 AdProduct = 20101;
	// Its confirmation is answered Refused, not ProofRefused, even with a correctly signed
	// receipt.
	constexpr int32 GameMoneyProduct = 20001;

	class PurchaseVerificationTest : public FOfflineServerFixture
	{
	protected:
		PurchaseVerificationTest() { Seed = 3; }

		// Skipping here also skips the test body. The player is created by action 1000 and then
		// entered by 1010. After a Restart the tests send 1010 alone, since the store already
		// holds the player.
		void SetUp() override
		{
			if (!Tables || !Tables->ProductInfo_Find(SapphirePack) || !Tables->ProductInfo_Find(AdProduct))
			{
				GTEST_SKIP() << "no game content";
			}
			Restart();
			ASSERT_EQ(Send(TEXT("{\"action\": 1000, \"UserKey\": \"player_1\", \"NickName\": \"Rowan\"}")).Code, 0);
			ASSERT_EQ(Send(TEXT("{\"action\": 1010, \"UserKey\": \"player_1\"}")).Code, 0);
		}

		// Builds a new server over the same Store, so only what was saved survives. The clock goes
		// back to StartTime, which keeps the age of proofs made earlier in the test unchanged.
		void Restart()
		{
			Server = MakeServer(Store);
			Server->SetServerTime(StartTime);
		}

		int64 Sapphires() const { return Server->GetRecord().PlayerInfo_.Money.GetMoney(EMoneyKind::SAPPHIRE).ToInt64Saturated(); }

		// Signs with the store key by default. Passing another key, such as "guess", gives a
		// well-formed receipt whose signature alone is wrong. The purchase time is fixed at
		// StartTime, so calls with the same arguments describe the same purchase.
		static FString Receipt(const FString& Transaction, const FString& Offer = TEXT("com.ashenwarden.sapphire100"),
			const FString& User = TEXT("player_1"), const std::string& Key = Keys.StoreKey)
		{
			FStoreReceipt R;
			R.TransactionID = Transaction;
			R.OfferID = Offer;
			R.UserID = User;
			R.PurchaseTicks = StartTime.GetTicks();
			return R.Sign(Key);
		}
		FString Proof(const FString& RewardID, int64 AgeTicks = 0, const FString& User = TEXT("player_1"),
			const std::string& Key = Keys.AdKey) const
		{
			FAdRewardProof P;
			P.RewardID = RewardID;
			P.UserID = User;
			P.AdUnitID = TEXT("0123456789abcdef");
			// Age is counted back from the server's clock at the moment of the call. A positive
			// age lies in the past and a negative one in the future, so -3 * Minute is three
			// minutes ahead.
			P.RewardTicks = Server->GetServerTime().GetTicks() - AgeTicks;
			return P.Sign(Key);
		}
		// The order ID is the same for each request, so two purchases differ by the transaction
		// inside the receipt alone.
		FString Confirm(int32 Product, const FString& ReceiptText) const
		{
			return FString::Printf(TEXT("{\"action\": 2620, \"ProductID\": %d, \"OrderID\": \"ord-1\", \"Receipt\": \"%s\"}"), Product, *ReceiptText);
		}
		// An empty proof still sends the "AdProof" key, with an empty string. The key itself is
		// missing only in requests written out by hand.
		FString BuyForAd(const FString& ProofText) const
		{
			return FString::Printf(TEXT("{\"action\": 2600, \"order_id\": %d, \"date_kind\": 1, \"count\": 1, \"AdProof\": \"%s\"}"), AdProduct, *ProofText);
		}
		// Every request refused with its code and nothing changed, in memory or stored.
		void ExpectRefusedUnchanged(const FString& Request, int32 Code, const char* Name)
		{
			// Copied by value, so that a change made by Send can't also change what it is compared
			// with.
			const FGameData Before = Server->GetRecord();
			const FString Stored = Store->GetText(Slot());
			// Counted apart from the record, so a refusal that used up the proof would be noticed.
			const int32 Taken = Server->NumTakenAdRewards();
			EXPECT_EQ(Send(Request).Code, Code) << Name;
			EXPECT_TRUE(Server->GetRecord() == Before) << Name;
			EXPECT_EQ(Store->GetText(Slot()), Stored) << Name;
			EXPECT_EQ(Server->NumTakenAdRewards(), Taken) << Name;
		}
	};
}

TEST_F(PurchaseVerificationTest, RealMoneyIsDeliveredOnlyForAValidReceiptAndOncePerTransaction)
{
	// The signed store receipts here carry tx-1, the transaction that must still be delivered
	// below. A refusal that marked it as delivered would therefore fail the test later on.
	// Requests that break a purchase rule, not a proof rule, expect Refused.
	const struct
	{
		const char* Name;
		FString Request;
		int32 Code;
	} Refused[] = {
		{"no receipt", FString::Printf(TEXT("{\"action\": 2620, \"ProductID\": %d}"), SapphirePack), EOfflineResult::ProofRefused},
		{"bare purchase", FString::Printf(TEXT("{\"action\": 2600, \"order_id\": %d, \"date_kind\": 0, \"count\": 1}"), SapphirePack),
			EOfflineResult::Refused},
		{"forged", Confirm(SapphirePack, Receipt(TEXT("tx-1"), TEXT("com.ashenwarden.sapphire100"), TEXT("player_1"), "guess")),
			EOfflineResult::ProofRefused},
		{"another offer", Confirm(SapphirePack, Receipt(TEXT("tx-1"), TEXT("com.ashenwarden.sapphire550"))), EOfflineResult::ProofRefused},
		{"another player", Confirm(SapphirePack, Receipt(TEXT("tx-1"), TEXT("com.ashenwarden.sapphire100"), TEXT("player_2"))),
			EOfflineResult::ProofRefused},
		{"an ad proof", Confirm(SapphirePack, Proof(TEXT("tx-1"))), EOfflineResult::ProofRefused},
		{"garbage", Confirm(SapphirePack, TEXT("rcpt1|a|b|c|1|zz")), EOfflineResult::ProofRefused},
		{"not a real-money product", Confirm(GameMoneyProduct, Receipt(TEXT("tx-1"))), EOfflineResult::Refused},
		{"receipt as a number", FString::Printf(TEXT("{\"action\": 2620, \"ProductID\": %d, \"Receipt\": 5}"), SapphirePack),
			EOfflineResult::ProofRefused},
	};
	for (const auto& Case : Refused)
	{
		ExpectRefusedUnchanged(Case.Request, Case.Code, Case.Name);
	}

	const int64 Before = Sapphires();
	const FOfflineServerResult First = Send(Confirm(SapphirePack, Receipt(TEXT("tx-1"))));
	ASSERT_EQ(First.Code, 0);
	// The search is for the exact text, including the space after the colon, so it depends on how
	// the answer is written out.
	EXPECT_NE(First.Answer.Find(TEXT("\"Delivered\": 1")), INDEX_NONE) << *First.Answer;
	EXPECT_EQ(Sapphires(), Before + 100);
	EXPECT_TRUE(Server->IsTransactionDelivered(TEXT("tx-1")));

	// The same transaction again (its answer was lost, say), also after a restart: success, nothing.
	for (int32 Round = 0; Round < 2; ++Round)
	{
		// Round 0 asks the server that delivered tx-1. Round 1 asks one restarted from the store,
		// so it passes only if the delivered transaction was saved.
		const FOfflineServerResult Again = Send(Confirm(SapphirePack, Receipt(TEXT("tx-1"))));
		ASSERT_EQ(Again.Code, 0);
		EXPECT_NE(Again.Answer.Find(TEXT("\"Delivered\": 0")), INDEX_NONE) << *Again.Answer;
		EXPECT_EQ(Sapphires(), Before + 100);
		Restart();
		ASSERT_EQ(Send(TEXT("{\"action\": 1010, \"UserKey\": \"player_1\"}")).Code, 0);
	}
	// A new transaction is a new purchase.
	ASSERT_EQ(Send(Confirm(SapphirePack, Receipt(TEXT("tx-2")))).Code, 0);
	// Two transactions of 100 each, tx-1 and tx-2. The repeats of tx-1 added nothing.
	EXPECT_EQ(Sapphires(), Before + 200);
}

TEST_F(PurchaseVerificationTest, AdPricesArePaidOnlyWithAFreshUnusedProofOfThePlayer)
{
	// The cases that carry a proof use the reward rw-1, which has to stay unused for the purchase
	// further down. Sixteen minutes is refused here and fourteen is accepted there, so the age
	// limit lies between them.
	const struct
	{
		const char* Name;
		FString ProofText;
	} Refused[] = {
		{"none", FString()},
		{"forged", Proof(TEXT("rw-1"), 0, TEXT("player_1"), "guess")},
		{"another player", Proof(TEXT("rw-1"), 0, TEXT("player_2"))},
		{"too old", Proof(TEXT("rw-1"), 16 * Minute)},
		{"from the future", Proof(TEXT("rw-1"), -3 * Minute)},
		{"a receipt", Receipt(TEXT("rw-1"))},
		{"cut", Proof(TEXT("rw-1")).Left(40)},
	};
	for (const auto& Case : Refused)
	{
		ExpectRefusedUnchanged(BuyForAd(Case.ProofText), EOfflineResult::ProofRefused, Case.Name);
	}
	ExpectRefusedUnchanged(TEXT("{\"action\": 3100, \"B\": 1}"), EOfflineResult::ProofRefused, "ad bonus without a proof");
	// The proof is valid but the count is 3, so the answer is Refused and rw-1 remains unused.
	ExpectRefusedUnchanged(FString::Printf(TEXT("{\"action\": 2600, \"order_id\": %d, \"date_kind\": 1, \"count\": 3, \"AdProof\": \"%s\"}"),
							   AdProduct, *Proof(TEXT("rw-1"))),
		EOfflineResult::Refused, "three for one ad");

	const int64 Before = Sapphires();
	// Kept as text, so the very same proof can be sent again below.
	const FString Fresh = Proof(TEXT("rw-1"), 14 * Minute);
	ASSERT_EQ(Send(BuyForAd(Fresh)).Code, 0);
	EXPECT_EQ(Sapphires(), Before + 50);
	ExpectRefusedUnchanged(BuyForAd(Fresh), EOfflineResult::ProofRefused, "the same proof again");
	// Actions 2600 and 3100 share the used proofs: one spent on a purchase can't pay for the
	// bonus.
	ExpectRefusedUnchanged(TEXT("{\"action\": 3100, \"B\": 1, \"AdProof\": \"") + Fresh + TEXT("\"}"), EOfflineResult::ProofRefused,
		"the same proof for the ad bonus");
	EXPECT_FALSE(Server->IsAcceptableAdProof(Fresh));
	// Taken proofs are kept across a restart.
	Restart();
	ASSERT_EQ(Send(TEXT("{\"action\": 1010, \"UserKey\": \"player_1\"}")).Code, 0);
	// The restart put the clock back to StartTime, so the proof is still fourteen minutes old. It
	// is refused for reuse, not for age.
	ExpectRefusedUnchanged(BuyForAd(Fresh), EOfflineResult::ProofRefused, "the same proof after a restart");

	// The ad-removal benefit on the server's own record pays without an ad.
	ASSERT_EQ(Send(BuyForAd(FString())).Code, EOfflineResult::ProofRefused);
	// Written straight into the record. It is the one difference between the refused request above
	// and the accepted one below.
	Server->MutableRecord().PlayerInfo_.Money.SetMoney(EMoneyKind::REMOVE_AD, QVUnitCount(int64(1)));
	EXPECT_EQ(Send(BuyForAd(FString())).Code, 0);
}

TEST_F(PurchaseVerificationTest, AdSummonsCheckTheProofTheAllowanceAndTheCoolDownOnTheServer)
{
	auto Summon = [this](const FString& ProofText)
	{
		return FString::Printf(TEXT("{\"action\": 2300, \"kind\": \"1\", \"summon_kind\": \"4\", \"AdProof\": \"%s\"}"), *ProofText);
	};
	// A reference into the running server's record, so edits through it take effect at once. It
	// would dangle if the server were replaced, so this test must not call Restart.
	FMoneyInfo& Money = Server->MutableRecord().PlayerInfo_.Money;
	// No ad ticket: refused, and the proof is not used up.
	Money.SetMoney(EMoneyKind::AD_SUMMON_WEAPON, QVUnitCount(int64(0)));
	// rw-1 is accepted a few lines below, which shows that this refusal didn't spend it.
	ExpectRefusedUnchanged(Summon(Proof(TEXT("rw-1"))), EOfflineResult::Refused, "no ticket");
	Money.SetMoney(EMoneyKind::AD_SUMMON_WEAPON, QVUnitCount(int64(2)));
	ExpectRefusedUnchanged(Summon(FString()), EOfflineResult::ProofRefused, "no proof");

	ASSERT_EQ(Send(Summon(Proof(TEXT("rw-1")))).Code, 0);
	EXPECT_GT(Server->GetRecord().ContentInfo_.SummonWeaponEndCoolTime, Server->GetServerTime());
	// A ticket is left and the proof is good, so the cool-down alone refuses. rw-2 stays usable.
	ExpectRefusedUnchanged(Summon(Proof(TEXT("rw-2"))), EOfflineResult::AdSummonCoolDown, "inside the cool-down");
	// 601 seconds is enough to get past the cool-down. The proof for rw-2 is then signed anew
	// against the moved clock, so its age is zero again.
	Server->SetServerTime(Server->GetServerTime() + FTimespan::FromSeconds(601.0));
	EXPECT_EQ(Send(Summon(Proof(TEXT("rw-2")))).Code, 0);
	// Two tickets less two successful summons. The refused ones cost nothing.
	EXPECT_EQ(Server->GetRecord().PlayerInfo_.Money.GetMoney(EMoneyKind::AD_SUMMON_WEAPON).ToInt64Saturated(), 0);
}

TEST_F(PurchaseVerificationTest, WithoutKeysNothingVerifies)
{
	// No keys are set in these options. The store is new as well, so the player made in SetUp
	// isn't in it and has to be created again.
	FOfflineServerOptions Options;
	Options.Store = MakeShared<FOfflineMemoryStore>();
	Options.StartTime = StartTime;
	Server = MakeUnique<FOfflineServer>(Options);
	ASSERT_EQ(Send(TEXT("{\"action\": 1000, \"UserKey\": \"player_1\", \"NickName\": \"Rowan\"}")).Code, 0);
	ASSERT_EQ(Send(TEXT("{\"action\": 1010, \"UserKey\": \"player_1\"}")).Code, 0);
	// The receipt is signed with the fixture's store key and is accepted by the servers of the
	// other tests. Here there is no key to check it against, so it must be refused instead of
	// passed unchecked.
	EXPECT_EQ(Send(Confirm(SapphirePack, Receipt(TEXT("tx-1")))).Code, EOfflineResult::ProofRefused);
	EXPECT_EQ(Send(BuyForAd(Proof(TEXT("rw-1")))).Code, EOfflineResult::ProofRefused);
}
