// FPlatformStore: the phone's app store, headless.
//
// A purchase of an offer (the store's product id) for a user and an order of the game's server is
// answered with a transaction: a unique transaction id and a receipt signed by the store
// (FStoreReceipt: transaction, offer, user, time; HMAC-SHA256 under the key the store shares with
// the game's server). A charged transaction stays unfinished, on the device and across restarts,
// until the game finishes it; the game finishes it only once its server has delivered it, and
// hands the unfinished ones to its server again at the next start.
//
// Outcomes are scripted per call: charged, cancelled by the player, failed with a store error
// code, timed out (charged, but the answer never arrives: the transaction waits unfinished),
// charged with the answer delivered twice; each with a delay. Answers come from the store's
// worker thread by default (the receiver hands them to the game thread) or, when a script says
// so, from the game-thread task queue. Every call is recorded ("Purchase <offer>", "Finish",
// "Unfinished"); receipts, keys and user ids are never recorded or logged.
#pragma once

#include <string>

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Platform/PluginThread.h"

enum class EStorePurchaseResult : uint8
{
	Purchased,
	Cancelled,
	Failed,
};

struct FStoreTransaction
{
	FString TransactionID;
	FString OfferID;
	// The game server's order this purchase was made for.
	FString OrderID;
	// The signed receipt (a secret of the device and the game's server).
	FString Receipt;
};

class FPlatformStore
{
public:
	// The secure-store name of the unfinished transactions.
	static constexpr const TCHAR* UnfinishedSecretName = TEXT("StoreUnfinishedTransactions");
	// Error codes of failed purchases the store itself decides.
	static constexpr int32 ErrorNotConfigured = 1;
	static constexpr int32 ErrorBadRequest = 2;

	enum class EOutcome : uint8
	{
		Purchased,
		Cancelled,
		Failed,
		TimedOut,
		Duplicate,
	};
	struct FScript
	{
		EOutcome Outcome = EOutcome::Purchased;
		// The store's error code of a failed purchase.
		int32 ErrorCode = 0;
		// Milliseconds before the answer.
		int32 DelayMs = 0;
		// Answer from the game-thread task queue instead of the worker thread.
		bool bOnGameThread = false;
	};

	using FPurchaseAnswer = TFunction<void(EStorePurchaseResult, int32 ErrorCode, const FStoreTransaction&)>;

	static FPlatformStore& Get();

	// Charges the offer for the user and the order (each a valid signed-record field) and answers
	// once (twice for a duplicate, never for a time-out) with the transaction. Without a receipt key
	// the store cannot sign and answers Failed with ErrorNotConfigured.
	void Purchase(const FString& OfferID, const FString& OrderID, const FString& UserID, FPurchaseAnswer Answer);
	// The charged transactions not finished yet, oldest first (read from the device on first use).
	TArray<FStoreTransaction> GetUnfinishedTransactions();
	// Removes a transaction from the unfinished ones (nothing for an unknown id).
	void FinishTransaction(const FString& TransactionID);

	// The key receipts are signed with (shared with the game's server; never logged).
	void SetReceiptKey(const std::string& Key);
	bool HasReceiptKey() const;

	void SetScript(const FScript& InScript);
	void PushNextAnswer(const FScript& Next);
	TArray<FString> GetCalls() const;
	// Waits until the worker has delivered everything posted (tests).
	void Flush() { Worker.Flush(); }
	// Forgets the script, the record, the key and the state in memory; bForgetDevice also forgets
	// the unfinished transactions kept on the device.
	void ResetForTests(bool bForgetDevice);

private:
	FPlatformStore() : Worker("store") {}
	void LoadIfNeeded();
	void SaveUnfinished();
	FScript TakeScript();

	mutable std::mutex Mutex;
	std::string ReceiptKey;
	bool bLoaded = false;
	TArray<FStoreTransaction> Unfinished;
	FScript Script;
	TArray<FScript> NextAnswers;
	TArray<FString> Calls;
	FPluginThread Worker;
};
