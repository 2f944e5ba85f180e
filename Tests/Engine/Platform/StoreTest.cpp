// The signed records of the platform services and the headless store: receipts that only the
// shared key makes, scripted purchase outcomes answered from the store's worker thread, and the
// unfinished transactions that outlive a restart until the game finishes them.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "Support/TempDir.h"
#include "Engine/Config/Paths.h"
#include "Engine/Platform/SignedRecord.h"
#include "Engine/Platform/Store.h"
#include "Engine/Runtime/Async.h"

namespace
{
	// The signing tests and the store fixture share this key, so a receipt issued by the store can
	// be verified here directly.
	const std::string Key = "0123456789abcdef0123456789abcdef";

	// The refusal tests cut into the signed text by the literals "gem_100" and "user_A", so a
	// change to them here must be made there too. No field holds a '|' or a space, because Sign
	// would refuse it.
	FStoreReceipt SampleReceipt()
	{
		FStoreReceipt R;
		R.TransactionID = TEXT("tx-1");
		R.OfferID = TEXT("com.game.gem_100");
		R.UserID = TEXT("user_A");
		R.PurchaseTicks = 638000000000000000LL;
		return R;
	}

	TEST(SignedRecordTest, ReceiptRoundTripsOnlyUnderItsKeyAndKind)
	{
		const FString Text = SampleReceipt().Sign(Key);
		ASSERT_FALSE(Text.IsEmpty());
		FStoreReceipt Back;
		ASSERT_TRUE(FStoreReceipt::Verify(Text.View(), Key, Back));
		EXPECT_EQ(Back.TransactionID, TEXT("tx-1"));
		EXPECT_EQ(Back.OfferID, TEXT("com.game.gem_100"));
		EXPECT_EQ(Back.UserID, TEXT("user_A"));
		EXPECT_EQ(Back.PurchaseTicks, 638000000000000000LL);

		// An ad proof with the same fields is no receipt, and the other way round.
		FAdRewardProof Proof;
		Proof.RewardID = TEXT("tx-1");
		Proof.UserID = TEXT("user_A");
		Proof.AdUnitID = TEXT("unit");
		Proof.RewardTicks = 5;
		FStoreReceipt Wrong;
		// Both records are signed with the same key, so a matching key alone must not be enough:
		// the kind of record is part of what Verify checks.
		EXPECT_FALSE(FStoreReceipt::Verify(Proof.Sign(Key).View(), Key, Wrong));
		FAdRewardProof WrongProof;
		EXPECT_FALSE(FAdRewardProof::Verify(Text.View(), Key, WrongProof));
		// The same proof passes under its own kind, which shows that the refusals above do not
		// come from a malformed record.
		EXPECT_TRUE(FAdRewardProof::Verify(Proof.Sign(Key).View(), Key, WrongProof));
	}

	TEST(SignedRecordTest, AltersAndForgeriesAreRefused)
	{
		// The text is copied while the temporary returned by Sign is still alive; a stored view
		// would dangle after this statement.
		const std::string Good = std::string(SampleReceipt().Sign(Key).View());
		// Changes the first occurrence only and leaves the old mac in place. From must occur in
		// the text: otherwise find gives npos and replace throws std::out_of_range.
		auto Replace = [&Good](const std::string& From, const std::string& To)
		{
			std::string Text = Good;
			Text.replace(Text.find(From), From.size(), To);
			return Text;
		};
		std::string FlippedMac = Good;
		// Picks a digit that surely differs: '0' becomes '1' and anything else becomes '0'. The
		// length stays the same, so the length cannot be what gives the change away.
		FlippedMac.back() = FlippedMac.back() == '0' ? '1' : '0';
		std::string UpperMac = Good;
		// Starting just after the last separator leaves the signed fields untouched, so this case
		// differs from the good text in the mac's letters alone.
		for (size_t I = UpperMac.rfind('|') + 1; I < UpperMac.size(); ++I)
		{
			UpperMac[I] = char(std::toupper(UpperMac[I]));
		}
		// The two time cases are signed with the right key, so they are refused for the time
		// itself: "12a" is not a number, and 12345678901234567890 is above the largest signed
		// 64-bit value, 9223372036854775807.
		const struct
		{
			const char* Name;
			std::string Text;
			std::string VerifyKey;
		} Cases[] = {
			{"other key", Good, "another key"},
			{"empty key", Good, ""},
			{"offer changed", Replace("gem_100", "gem_900"), Key},
			{"user changed", Replace("user_A", "user_B"), Key},
			{"mac flipped", FlippedMac, Key},
			{"mac in capitals", UpperMac, Key},
			{"mac cut", Good.substr(0, Good.size() - 1), Key},
			{"empty", "", Key},
			{"field added", Replace("|user_A|", "|user_A|x|"), Key},
			{"time not a number", std::string(FSignedRecord::Sign("rcpt1", {"t", "o", "u", "12a"}, Key)), Key},
			{"time too long", std::string(FSignedRecord::Sign("rcpt1", {"t", "o", "u", "12345678901234567890"}, Key)), Key},
			{"too long", Good + std::string(2000, 'a'), Key},
		};
		for (const auto& Case : Cases)
		{
			FStoreReceipt Out;
			EXPECT_FALSE(FStoreReceipt::Verify(Case.Text, Case.VerifyKey, Out)) << Case.Name;
		}
	}

	TEST(SignedRecordTest, FieldsThatCouldCarryTheSeparatorAreNotSigned)
	{
		// A refusal comes back as an empty text. Were "a|b" signed as one field, it would read
		// back as two fields under a valid mac.
		for (const char* Field : {"", "a|b", "a b", "a\tb", "ä"})
		{
			EXPECT_TRUE(FSignedRecord::Sign("rcpt1", {Field}, Key).empty()) << Field;
		}
		// The limit lies between these two lines: a field of 128 characters is signed, one of 129
		// is not.
		EXPECT_TRUE(FSignedRecord::Sign("rcpt1", {std::string(129, 'a')}, Key).empty());
		EXPECT_FALSE(FSignedRecord::Sign("rcpt1", {std::string(128, 'a')}, Key).empty());
	}

	class PlatformStoreTest : public ::testing::Test
	{
	protected:
		// If the folder cannot be made, the assertion leaves SetUp and the test body is skipped,
		// though TearDown still runs.
		void SetUp() override
		{
			Root = AwTest::MakeTempDir("aw_store");
			ASSERT_FALSE(Root.empty());
			FPaths::SetProjectDir(FString(Root.string()));
			FGameThreadTaskQueue::Get().Reset();
			Store().ResetForTests(true);
			// A purchase without a key fails with ErrorNotConfigured, so the key is set after the
			// reset and before a test buys anything.
			Store().SetReceiptKey(Key);
		}
		// The store is shared by all these tests, so its state is dropped here as well. The paths
		// are put back before the folder is deleted, so the project directory does not name a
		// folder that is gone.
		void TearDown() override
		{
			Store().ResetForTests(true);
			FGameThreadTaskQueue::Get().Reset();
			FPaths::ResetRoots();
			AwTest::RemoveTempDir(Root);
		}
		static FPlatformStore& Store() { return FPlatformStore::Get(); }

		struct FAnswer
		{
			EStorePurchaseResult Result;
			int32 Code;
			FStoreTransaction Transaction;
			// True when the callback ran on a thread other than the one that called Buy.
			bool bOnWorker;
		};
		// Buys once and collects what arrives (after the worker and the queue have run).
		TArray<FAnswer> Buy(const FString& Offer = TEXT("offer_1"))
		{
			// The callback holds its own reference to the list, so an answer that comes after Buy
			// has returned still writes to live memory. The mutex is needed because answers can
			// arrive on the worker while this thread reads.
			auto Answers = std::make_shared<std::pair<std::mutex, TArray<FAnswer>>>();
			const std::thread::id Caller = std::this_thread::get_id();
			Store().Purchase(Offer, TEXT("order-1"), TEXT("user_A"),
				[Answers, Caller](EStorePurchaseResult Result, int32 Code, const FStoreTransaction& T)
				{
					std::lock_guard<std::mutex> Lock(Answers->first);
					Answers->second.Add(FAnswer{Result, Code, T, std::this_thread::get_id() != Caller});
				});
			// The worker is flushed before the queue is drained, so a task the worker posted is
			// there to be run. Reading the list before both steps could miss an answer.
			Store().Flush();
			FGameThreadTaskQueue::Get().ProcessTasks();
			std::lock_guard<std::mutex> Lock(Answers->first);
			// The copy is made while the lock is still held, since the return value is built
			// before Lock is destroyed.
			return Answers->second;
		}

		std::filesystem::path Root;
	};

	TEST_F(PlatformStoreTest, ScriptedOutcomesAndWhatStaysUnfinished)
	{
		using EOutcome = FPlatformStore::EOutcome;
		// "timed out" expects no answer but one unfinished transaction: the charge went through
		// and only the reply was lost. Its Result is never compared, as there is no answer to
		// compare it with. "answered twice" expects two answers but still one transaction.
		const struct
		{
			const char* Name;
			FPlatformStore::FScript Script;
			int32 Answers;
			EStorePurchaseResult Result;
			int32 Code;
			int32 Unfinished;
			bool bOnWorker;
		} Cases[] = {
			{"charged", {EOutcome::Purchased, 0, 0, false}, 1, EStorePurchaseResult::Purchased, 0, 1, true},
			{"charged, late", {EOutcome::Purchased, 0, 30, false}, 1, EStorePurchaseResult::Purchased, 0, 1, true},
			{"charged, on the game thread", {EOutcome::Purchased, 0, 0, true}, 1, EStorePurchaseResult::Purchased, 0, 1, false},
			{"cancelled", {EOutcome::Cancelled, 0, 0, false}, 1, EStorePurchaseResult::Cancelled, 0, 0, true},
			{"failed", {EOutcome::Failed, 7, 0, false}, 1, EStorePurchaseResult::Failed, 7, 0, true},
			{"timed out", {EOutcome::TimedOut, 0, 0, false}, 0, EStorePurchaseResult::Purchased, 0, 1, true},
			{"answered twice", {EOutcome::Duplicate, 0, 0, false}, 2, EStorePurchaseResult::Purchased, 0, 1, true},
		};
		for (const auto& Case : Cases)
		{
			// Without a full reset the unfinished transaction of one case would be counted in the
			// next.
			Store().ResetForTests(true);
			Store().SetReceiptKey(Key);
			Store().PushNextAnswer(Case.Script);
			const TArray<FAnswer> Answers = Buy();
			ASSERT_EQ(Answers.Num(), Case.Answers) << Case.Name;
			for (const FAnswer& A : Answers)
			{
				EXPECT_EQ(A.Result, Case.Result) << Case.Name;
				EXPECT_EQ(A.Code, Case.Code) << Case.Name;
				EXPECT_EQ(A.bOnWorker, Case.bOnWorker) << Case.Name;
				// Both answers of a duplicate must name the same transaction, which is how a game
				// can tell a repeat from a second purchase.
				EXPECT_EQ(A.Transaction.TransactionID, Answers[0].Transaction.TransactionID) << Case.Name;
			}
			const TArray<FStoreTransaction> Unfinished = Store().GetUnfinishedTransactions();
			EXPECT_EQ(Unfinished.Num(), Case.Unfinished) << Case.Name;
			if (Case.Unfinished == 1)
			{
				FStoreReceipt Receipt;
				// The receipt is checked from the unfinished list and not from the answer, so the
				// timed-out case is covered too.
				ASSERT_TRUE(FStoreReceipt::Verify(Unfinished[0].Receipt.View(), Key, Receipt)) << Case.Name;
				EXPECT_EQ(Receipt.OfferID, TEXT("offer_1"));
				EXPECT_EQ(Receipt.UserID, TEXT("user_A"));
				EXPECT_EQ(Receipt.TransactionID, Unfinished[0].TransactionID);
				EXPECT_EQ(Unfinished[0].OrderID, TEXT("order-1"));
			}
		}
	}

	TEST_F(PlatformStoreTest, RequestsTheStoreCannotSignFail)
	{
		// The space makes the offer unsignable, yet the caller still gets exactly one answer. Each
		// Buy is a purchase of its own, so this line and the next make two requests.
		EXPECT_EQ(Buy(TEXT("bad offer")).Num(), 1);
		EXPECT_EQ(Buy(TEXT("bad offer"))[0].Code, FPlatformStore::ErrorBadRequest);
		Store().SetReceiptKey(std::string());
		const TArray<FAnswer> Answers = Buy();
		ASSERT_EQ(Answers.Num(), 1);
		EXPECT_EQ(Answers[0].Result, EStorePurchaseResult::Failed);
		EXPECT_EQ(Answers[0].Code, FPlatformStore::ErrorNotConfigured);
		// Covers all three requests of this test: none of the failures left a transaction to
		// finish.
		EXPECT_TRUE(Store().GetUnfinishedTransactions().IsEmpty());
	}

	TEST_F(PlatformStoreTest, UnfinishedTransactionsOutliveARestartUntilFinished)
	{
		const TArray<FAnswer> First = Buy();
		const TArray<FAnswer> Second = Buy(TEXT("offer_2"));
		ASSERT_EQ(First.Num(), 1);
		ASSERT_EQ(Second.Num(), 1);
		EXPECT_NE(First[0].Transaction.TransactionID, Second[0].Transaction.TransactionID);

		// Passing false plays a restart: the unfinished transactions must come back, whereas true
		// drops them. They return in the order of purchase, with the receipt text unchanged.
		Store().ResetForTests(false);
		TArray<FStoreTransaction> Kept = Store().GetUnfinishedTransactions();
		ASSERT_EQ(Kept.Num(), 2);
		EXPECT_EQ(Kept[0].TransactionID, First[0].Transaction.TransactionID);
		EXPECT_EQ(Kept[1].Receipt, Second[0].Transaction.Receipt);

		Store().FinishTransaction(Kept[0].TransactionID);
		// Finishing an unknown transaction must leave the others alone.
		Store().FinishTransaction(TEXT("tx-unknown"));
		// A second restart proves that finishing was itself recorded; otherwise the first
		// transaction would come back here.
		Store().ResetForTests(false);
		Kept = Store().GetUnfinishedTransactions();
		ASSERT_EQ(Kept.Num(), 1);
		EXPECT_EQ(Kept[0].TransactionID, Second[0].Transaction.TransactionID);
		// The record names calls, never a receipt.
		for (const FString& Call : Store().GetCalls())
		{
			EXPECT_EQ(Call.Find(TEXT("rcpt1")), INDEX_NONE);
		}
	}
}
