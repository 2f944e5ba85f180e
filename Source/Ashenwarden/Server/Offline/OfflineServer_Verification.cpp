// The offline server's checks of what the platform services attest: ad proofs of rewarded ads
// (taken once, for the player they name, inside a validity window). Receipts are checked where
// real-money products are confirmed (OfflineServer_Purchases.cpp).
#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Engine/Platform/SignedRecord.h"

bool FOfflineServer::IsAcceptableAdProof(const FString& Text) const
{
	FAdRewardProof Proof;
	if (State.UserKey.IsEmpty() || !FAdRewardProof::Verify(Text.View(), VerifyKeys.AdKey, Proof) || Proof.UserID != State.UserKey)
	{
		return false;
	}
	const int64 Now = State.ServerTime.GetTicks();
	if (Proof.RewardTicks > Now + PurchaseVerification::AdProofFutureTicks || Proof.RewardTicks < Now - PurchaseVerification::AdProofValidTicks)
	{
		return false;
	}
	return !State.TakenAdRewards.Contains(Proof.RewardID);
}

bool FOfflineServer::TakeAdProof(const FJsonObject& Request, int32& Code)
{
	UQVPlayerDataManager* Manager = GetPlayerDataManager();
	if (Manager && Manager->Money_IsRemoveAd())
	{
		// The benefit is read from this server's record, never from the request.
		return true;
	}
	FString Text;
	if (!ReadText(Request, TEXT("AdProof"), Text) || !IsAcceptableAdProof(Text))
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: an ad-paid request without a valid ad proof is refused"));
		Code = EOfflineResult::ProofRefused;
		return false;
	}
	FAdRewardProof Proof;
	FAdRewardProof::Verify(Text.View(), VerifyKeys.AdKey, Proof);
	// What is out of the window is refused anyway: it need not be remembered.
	const int64 Oldest = State.ServerTime.GetTicks() - PurchaseVerification::AdProofValidTicks - PurchaseVerification::AdProofFutureTicks;
	for (auto It = State.TakenAdRewards.CreateIterator(); It; ++It)
	{
		if (It->Value < Oldest)
		{
			It.RemoveCurrent();
		}
	}
	State.TakenAdRewards.Add(Proof.RewardID, Proof.RewardTicks);
	return true;
}
