// The server core's checks of ad proofs and store receipts: the goal is 100,000 proof checks a
// second. A check is the MAC, the player, the validity window and the taken set; beside it the
// whole refused ad-paid request (read, checked, undone) and the accepted one that takes a proof.
#include <benchmark/benchmark.h>

#include "BenchManagers.h"
#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Engine/Core/Logging.h"
#include "Engine/Platform/SignedRecord.h"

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
}
