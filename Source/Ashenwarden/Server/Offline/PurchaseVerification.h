// The keys with which the game's server checks what the platform services attest: the store's
// receipts of real-money purchases and the ad mediation service's proofs of rewarded ads.
//
// Both are secrets. They are settings with no value in the repository: StoreReceiptKey and
// AdRewardKey of [Verification] in LocalGame.ini, or the environment (AW_GAME_VERIFICATION_
// STORERECEIPTKEY, AW_GAME_VERIFICATION_ADREWARDKEY). Where they are not set, the process makes a
// random pair once for its own run (the offline server and the headless services share it); it is
// never stored or logged.
#pragma once

#include <string>

#include "Engine/Core/CoreMinimal.h"

struct FPurchaseVerifyKeys
{
	std::string StoreKey;
	std::string AdKey;

	bool IsComplete() const { return !StoreKey.empty() && !AdKey.empty(); }
};

namespace PurchaseVerification
{
	inline constexpr const TCHAR* ConfigSection = TEXT("Verification");
	// An ad proof is taken only this long after the reward (and at most this far ahead of the
	// server's clock, for clocks that drift).
	inline constexpr int64 AdProofValidTicks = 15LL * 60 * 10000000;
	inline constexpr int64 AdProofFutureTicks = 2LL * 60 * 10000000;

	// The keys of the settings; a key that is not set is empty.
	FPurchaseVerifyKeys LoadSettings();
	// The keys of this process: the settings' where both are set, else a random pair made on first
	// use.
	const FPurchaseVerifyKeys& ProcessKeys();
}
