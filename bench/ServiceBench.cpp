// The server core's checks of ad proofs and store receipts: the goal is 100,000 proof checks a
// second. A check is the MAC, the player, the validity window and the taken set; beside it the
// whole refused ad-paid request (read, checked, undone) and the accepted one that takes a proof.
//
// The chat: one send of an ordinary line through all nine checks with 300 forbidden words (goal
// under 50 us), and one received record into the manager's list and a record's rich text (goal
// under 5 us).
#include <benchmark/benchmark.h>

#include "BenchManagers.h"
#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Engine/Core/Logging.h"
#include "Engine/Platform/SignedRecord.h"
#include "Ashenwarden/Service/ChattingMgr.h"
#include "Ashenwarden/Table/Abuse_NewTable.h"
#include "Ashenwarden/UI/Chatting/Data_Chatting.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Platform/RealtimeDatabase.h"

namespace
{
	const FDateTime Now(2027, 1, 4, 10, 0, 0);
	const FPurchaseVerifyKeys Keys{"bench-store-key-0123456789abcdef", "bench-ad-key-0123456789abcdef"};

	FString ProofOf(const FString& RewardID, const FString& User = TEXT("bench"))
	{
		FAdRewardProof Proof;
		Proof.RewardID = RewardID;
		Proof.UserID = User;
		Proof.AdUnitID = TEXT("0123456789abcdef");
		Proof.RewardTicks = Now.GetTicks();
		return Proof.Sign(Keys.AdKey);
	}

	struct FServerFixture
	{
		FServerFixture()
		{
			GLog->SetConsoleVerbosity(ELogVerbosity::Fatal);
			FOfflineServerOptions Options;
			Options.Store = MakeShared<FOfflineMemoryStore>();
			Options.StartTime = Now;
			Options.VerifyKeys = Keys;
			Server = MakeUnique<FOfflineServer>(Options);
			Server->Handle(TEXT("{\"action\": 1000, \"UserKey\": \"bench\", \"NickName\": \"Bench\"}"));
			Server->Handle(TEXT("{\"action\": 1010, \"UserKey\": \"bench\"}"));
		}
		AwBench::FClientManagers Managers{true};
		TUniquePtr<FOfflineServer> Server;
	};

	void BM_AdProofCheck(benchmark::State& State)
	{
		FServerFixture Fixture;
		const FString Proof = ProofOf(TEXT("rw-bench-1"));
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(Fixture.Server->IsAcceptableAdProof(Proof));
		}
		State.SetItemsProcessed(State.iterations());
	}
	BENCHMARK(BM_AdProofCheck);

	void BM_StoreReceiptCheck(benchmark::State& State)
	{
		FStoreReceipt Receipt;
		Receipt.TransactionID = TEXT("tx-bench-1");
		Receipt.OfferID = TEXT("com.ashenwarden.sapphire100");
		Receipt.UserID = TEXT("bench");
		Receipt.PurchaseTicks = Now.GetTicks();
		const FString Text = Receipt.Sign(Keys.StoreKey);
		FStoreReceipt Out;
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(FStoreReceipt::Verify(Text.View(), Keys.StoreKey, Out));
		}
		State.SetItemsProcessed(State.iterations());
	}
	BENCHMARK(BM_StoreReceiptCheck);

	// A whole ad bonus request whose proof names another player: read, refused, undone.
	void BM_RefusedAdPaidRequest(benchmark::State& State)
	{
		FServerFixture Fixture;
		const FString Request = TEXT("{\"action\": 3100, \"B\": 1, \"AdProof\": \"") + ProofOf(TEXT("rw-other"), TEXT("someone_else")) + TEXT("\"}");
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(Fixture.Server->Handle(Request).Code);
		}
		State.SetItemsProcessed(State.iterations());
	}
	BENCHMARK(BM_RefusedAdPaidRequest);

	// Accepted ad bonus requests, each taking a new proof (and writing the database in memory).
	void BM_AcceptedAdPaidRequest(benchmark::State& State)
	{
		FServerFixture Fixture;
		int64 Serial = 0;
		for (auto _ : State)
		{
			State.PauseTiming();
			const FString Request = TEXT("{\"action\": 3100, \"B\": 1, \"AdProof\": \"") + ProofOf(FString::Printf(TEXT("rw-%lld"), static_cast<long long>(++Serial))) + TEXT("\"}");
			State.ResumeTiming();
			benchmark::DoNotOptimize(Fixture.Server->Handle(Request).Code);
		}
		State.SetItemsProcessed(State.iterations());
	}
	BENCHMARK(BM_AcceptedAdPaidRequest);

	// The sample word table grown to 300 words (one compiled pattern), as the filter sees it.
	bool GrowWordTable(AwBench::FClientManagers& Managers, int32 Count)
	{
		UAbuse_NewTable* Words = Managers.Tables ? const_cast<UAbuse_NewTable*>(Managers.Tables->GetTableContainer().AbuseNew.Get()) : nullptr;
		if (!Words)
		{
			return false;
		}
		for (int32 Index = Words->GetWordList().Num(); Index < Count; ++Index)
		{
			TSharedPtr<FJsonObject> Row = MakeShared<FJsonObject>();
			Row->SetNumberField(TEXT("nID"), 1000 + Index);
			Row->SetStringField(TEXT("Kor"), FString::Printf(TEXT("forbiddenword%dx"), Index));
			Words->LoadTableElement(&Row);
		}
		Words->EndLoad();
		return Words->GetWordList().Num() == Count;
	}

	void BM_ChatSendCheck(benchmark::State& State)
	{
		GLog->SetConsoleVerbosity(ELogVerbosity::Fatal);
		FRealtimeDatabase::ResetForTests();
		AwBench::FClientManagers Managers{true};
		if (!GrowWordTable(Managers, 300))
		{
			State.SkipWithError("no word table");
			return;
		}
		UChattingMgr* Chat = NewObject<UChattingMgr>(GetTransientPackage());
		Chat->OnPostInitialize();
		Chat->Chat_Connect(TEXT("bench"));
		const FString Line = TEXT("a perfectly ordinary chat line about the raid boss tonight at nine");
		for (auto _ : State)
		{
			Chat->Send_LastTime_ = FDateTime();
			benchmark::DoNotOptimize(Chat->Send_ChatMessage(Line));
		}
		Chat->MarkAsGarbage();
		FRealtimeDatabase::ResetForTests();
	}
	BENCHMARK(BM_ChatSendCheck)->Unit(benchmark::kMicrosecond);

	void BM_ChatLineReceived(benchmark::State& State)
	{
		GLog->SetConsoleVerbosity(ELogVerbosity::Fatal);
		AwBench::FClientManagers Managers{true};
		UChattingMgr* Chat = NewObject<UChattingMgr>(GetTransientPackage());
		FDataSnapshot Snapshot;
		Snapshot.Key = TEXT("-key");
		Snapshot.Value.Add(TEXT("UID"), FDatabaseValue::FromInt(42));
		Snapshot.Value.Add(TEXT("NickName"), FDatabaseValue::FromString(TEXT("Mira <the bold>")));
		Snapshot.Value.Add(TEXT("Ranking"), FDatabaseValue::FromInt(57));
		Snapshot.Value.Add(TEXT("message"), FDatabaseValue::FromString(TEXT("a perfectly ordinary chat line about the raid boss tonight")));
		Snapshot.Value.Add(TEXT("timeStamp"), FDatabaseValue::FromInt(638712864001562500));
		int64 Made = 0;
		for (auto _ : State)
		{
			const FChattingMsg Message = UChatObject_Firebase::MessageFromRecord(Snapshot);
			Chat->OnChatMessageRecv(Message);
			UData_Chatting* Record = NewObject<UData_Chatting>(Chat);
			Record->SetData(Message);
			benchmark::DoNotOptimize(Record->GetRichTextMessage());
			Record->MarkAsGarbage();
			if (++Made % 4096 == 0)
			{
				State.PauseTiming();
				FObjectSystem::CollectGarbage();
				State.ResumeTiming();
			}
		}
		Chat->MarkAsGarbage();
		FObjectSystem::CollectGarbage();
	}
	BENCHMARK(BM_ChatLineReceived)->Unit(benchmark::kMicrosecond);
}
