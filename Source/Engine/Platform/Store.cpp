/*
 * Simulates a store that charges by script and remembers unfinished purchases in the secure store.
 * Purchase decides the result under the mutex, saves a charged transaction before anything is
 * answered, and then queues the callback with the lock released. FinishTransaction later removes
 * the entry. The list is loaded on first use, so each public method that touches it calls
 * LoadIfNeeded under the lock.
 */
#include "Engine/Platform/Store.h"

#include "Engine/Core/DateTime.h"
#include "Engine/Crypto/HmacSha256.h"
#include "Engine/Platform/SecureStore.h"
#include "Engine/Platform/SignedRecord.h"
#include "Engine/Runtime/Async.h"

namespace
{
	// One transaction a line, its four fields joined by tabs (no field holds a tab or line break).
	FString WriteTransactions(const TArray<FStoreTransaction>& List)
	{
		FString Text;
		for (const FStoreTransaction& T : List)
		{
			Text += T.TransactionID + TEXT("\t") + T.OfferID + TEXT("\t") + T.OrderID + TEXT("\t") + T.Receipt + TEXT("\n");
		}
		return Text;
	}

	TArray<FStoreTransaction> ReadTransactions(const FString& Text)
	{
		TArray<FStoreTransaction> List;
		TArray<FString> Lines;
		Text.ParseIntoArray(Lines, TEXT("\n"), true);
		for (const FString& Line : Lines)
		{
			TArray<FString> Fields;
			// Empty fields are kept so that the count stays at four even when one is blank. A line
			// with another count, or with an unusable transaction id, is skipped and the rest are
			// still read.
			Line.ParseIntoArray(Fields, TEXT("\t"), false);
			if (Fields.Num() == 4 && FSignedRecord::IsValidField(Fields[0].View()))
			{
				List.Add(FStoreTransaction{Fields[0], Fields[1], Fields[2], Fields[3]});
			}
		}
		return List;
	}
}

FPlatformStore& FPlatformStore::Get()
{
	static FPlatformStore Store;
	return Store;
}

// The caller holds Mutex. Once bLoaded is set, the list in memory is the working copy, and the
// device is not read again until ResetForTests clears the flag.
void FPlatformStore::LoadIfNeeded()
{
	if (bLoaded)
	{
		return;
	}
	bLoaded = true;
	FString Text;
	if (FPlatformSecureStore::Get(UnfinishedSecretName, Text))
	{
		Unfinished = ReadTransactions(Text);
	}
}

// Writes the whole list each time, not just the change, and removes the secret once nothing is
// left. The caller holds Mutex.
void FPlatformStore::SaveUnfinished()
{
	if (Unfinished.IsEmpty())
	{
		FPlatformSecureStore::Delete(UnfinishedSecretName);
	}
	else
	{
		FPlatformSecureStore::Set(UnfinishedSecretName, WriteTransactions(Unfinished));
	}
}

// Queued answers go first, in order, and the standing Script is repeated after them. The caller
// holds Mutex.
FPlatformStore::FScript FPlatformStore::TakeScript()
{
	if (NextAnswers.IsEmpty())
	{
		return Script;
	}
	const FScript Next = NextAnswers[0];
	NextAnswers.RemoveAt(0);
	return Next;
}

void FPlatformStore::Purchase(const FString& OfferID, const FString& OrderID, const FString& UserID, FPurchaseAnswer Answer)
{
	FScript Use;
	FStoreTransaction Transaction;
	EStorePurchaseResult Result = EStorePurchaseResult::Purchased;
	int32 ErrorCode = 0;
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		LoadIfNeeded();
		Calls.Add(TEXT("Purchase ") + OfferID);
		// Taken before the request is checked, so a refused purchase uses up a queued answer too.
		Use = TakeScript();
		const bool bFields = FSignedRecord::IsValidField(OfferID.View()) && FSignedRecord::IsValidField(OrderID.View()) &&
			FSignedRecord::IsValidField(UserID.View());
		// The order of these cases matters: bad fields, then a missing key, then the script. A
		// call with a bad field is thus answered Failed with code 2 even when its script says
		// time-out.
		if (!bFields)
		{
			Result = EStorePurchaseResult::Failed;
			ErrorCode = ErrorBadRequest;
		}
		else if (ReceiptKey.empty())
		{
			Result = EStorePurchaseResult::Failed;
			ErrorCode = ErrorNotConfigured;
		}
		else if (Use.Outcome == EOutcome::Cancelled)
		{
			Result = EStorePurchaseResult::Cancelled;
		}
		else if (Use.Outcome == EOutcome::Failed)
		{
			Result = EStorePurchaseResult::Failed;
			// A script that leaves the code at 0 reports ErrorBadRequest, so a failure never
			// carries code 0.
			ErrorCode = Use.ErrorCode != 0 ? Use.ErrorCode : ErrorBadRequest;
		}
		else
		{
			// Charged: the transaction waits on the device until the game finishes it.
			FStoreReceipt Receipt;
			Receipt.TransactionID = FString(TEXT("tx-")) + FString(FHmacSha256::RandomHex(12));
			Receipt.OfferID = OfferID;
			Receipt.UserID = UserID;
			Receipt.PurchaseTicks = FDateTime::UtcNow().GetTicks();
			Transaction.TransactionID = Receipt.TransactionID;
			Transaction.OfferID = OfferID;
			Transaction.OrderID = OrderID;
			Transaction.Receipt = Receipt.Sign(ReceiptKey);
			// Purchased, TimedOut and Duplicate all arrive here, and each adds one entry. Saving
			// before the answer is queued is what lets a purchase with a lost answer turn up in
			// GetUnfinishedTransactions.
			Unfinished.Add(Transaction);
			SaveUnfinished();
		}
	}
	// Only a charged purchase can time out silently. Without a callback the charge still stands
	// and waits in the list.
	if (!Answer || (Result == EStorePurchaseResult::Purchased && Use.Outcome == EOutcome::TimedOut))
	{
		return;
	}
	const int32 Times = Result == EStorePurchaseResult::Purchased && Use.Outcome == EOutcome::Duplicate ? 2 : 1;
	auto Deliver = [Answer = MoveTemp(Answer), Result, ErrorCode, Transaction, Times]()
	{
		// Both copies of a duplicate run back to back in one task with the same transaction id, so
		// the receiver can tell that it is one purchase.
		for (int32 I = 0; I < Times; ++I)
		{
			Answer(Result, ErrorCode, Transaction);
		}
	};
	if (Use.bOnGameThread)
	{
		AsyncTask(ENamedThreads::GameThread, MoveTemp(Deliver));
	}
	else
	{
		Worker.Post(Use.DelayMs, MoveTemp(Deliver));
	}
}

TArray<FStoreTransaction> FPlatformStore::GetUnfinishedTransactions()
{
	std::lock_guard<std::mutex> Lock(Mutex);
	LoadIfNeeded();
	Calls.Add(TEXT("Unfinished"));
	return Unfinished;
}

void FPlatformStore::FinishTransaction(const FString& TransactionID)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	LoadIfNeeded();
	Calls.Add(TEXT("Finish"));
	const int32 Before = Unfinished.Num();
	Unfinished.RemoveAll([&TransactionID](const FStoreTransaction& T) { return T.TransactionID == TransactionID; });
	// An unknown or already finished id changes nothing, so the secure store is not written again.
	// Finishing twice is harmless.
	if (Unfinished.Num() != Before)
	{
		SaveUnfinished();
	}
}

void FPlatformStore::SetReceiptKey(const std::string& Key)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	ReceiptKey = Key;
}

bool FPlatformStore::HasReceiptKey() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return !ReceiptKey.empty();
}

void FPlatformStore::SetScript(const FScript& InScript)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	Script = InScript;
}

void FPlatformStore::PushNextAnswer(const FScript& Next)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	NextAnswers.Add(Next);
}

TArray<FString> FPlatformStore::GetCalls() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return Calls;
}

void FPlatformStore::ResetForTests(bool bForgetDevice)
{
	// Stopped before locking, because a running answer may call FinishTransaction, which needs the
	// mutex.
	Worker.Stop();
	std::lock_guard<std::mutex> Lock(Mutex);
	ReceiptKey.clear();
	Script = FScript();
	NextAnswers.Empty();
	Calls.Empty();
	Unfinished.Empty();
	// The next use reads the device again. With bForgetDevice false this acts like a restart of
	// the game: unfinished transactions come back, while the key has to be set again.
	bLoaded = false;
	if (bForgetDevice)
	{
		FPlatformSecureStore::Delete(UnfinishedSecretName);
	}
}
