// UAdSDK: the game's rewarded ad over the ad-mediation plug-in (UAppLovinMAX). It starts the SDK
// with the app's key, keeps one rewarded ad of the app's ad unit loaded on demand, reloads after a
// failed load with a doubling delay on the game's timer, shows the ad and turns the plug-in's
// events into the single result of the one pending show request:
//
//    0  the ad was watched to its reward (the reward's proof waits for the ad-paid request)
//   -1  no ad could be shown (no SDK or ad unit, a reload waiting, the loads failed, display failed)
//   -2  the player closed the ad before its reward
//
// The plug-in delivers its events on its own thread; every handler hands its work to the game
// thread before it touches the callback, the timer, analytics or this object (which may be gone by
// then: its answers are dropped). A second reward event of one show grants nothing more.
//
// The SDK key is a secret setting (SdkKey of [AdSDK] in LocalGame.ini or AW_GAME_ADSDK_SDKKEY),
// the ad unit a setting (RewardedAdUnitID); without a key the SDK is not started, a log line
// says so, and every show answers -1; the first show refused for a missing key or ad unit warns.
// The key and the proofs never reach a log.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Object/Object.h"
#include "Engine/Platform/AdsMediation.h"
#include "Engine/Runtime/TimerManager.h"

class UAdSDK : public UObject
{
	AW_CLASS(UAdSDK, UObject)

public:
	static constexpr int32 ResultRemoveAd = 1;
	static constexpr int32 ResultRewarded = 0;
	static constexpr int32 ResultFailed = -1;
	static constexpr int32 ResultClosed = -2;
	// Retries of the preload at start and of a load a show request starts.
	static constexpr int32 PreloadRetries = 5;
	static constexpr int32 ShowRetries = 3;
	static constexpr const TCHAR* ConfigSection = TEXT("AdSDK");

	UAdSDK();

	// The reload delay after the Attempt-th failed load: 2^min(Attempt, 6) seconds.
	static float ReloadDelaySeconds(int32 Attempt);

	void InitSetting();
	void InitAdCallback(const FSdkConfiguration& Configuration);
	void LoadAd(int32 RetryAllowance);
	void ShowAds(const TDelegate<void(int32)>& Callback);

	// Handlers of the plug-in's events, on the game thread.
	void OnRewardedAdLoaded(const FAdInfo& AdInfo);
	void OnRewardedAdLoadFailed(const FAdInfo& AdInfo, const FAdError& AdError);
	void OnRewardedAdFailedToDisplay(const FAdInfo& AdInfo, const FAdError& AdError);
	void OnRewardedAdHidden(const FAdInfo& AdInfo);
	void OnRewardedAdReceivedReward(const FAdInfo& AdInfo, const FAdReward& Reward);
	void OnRewardedAdClickedDelegate(const FAdInfo& AdInfo);

	void AdTest_ShowAds();
	void AdTest_ShowAdsDebug();

	// The proof of the last reward, handed to the ad-paid request that spends it ("" when none).
	FString TakeRewardProof();
	bool HasRewardProof() const { return !RewardProof_.IsEmpty(); }

	void BeginDestroy() override;

	FString SdkKey_;
	FTimerHandle ReloadTimerHandle_;
	TDelegate<void(int32)> OnShowResult_;
	FString ADUnitID_;
	int32 LoadRetryAttempt_ = 0;
	int32 RetryLimitCount_ = PreloadRetries;
	bool WaitShowAd_ = false;

	AW_REFLECT(ADUnitID_, LoadRetryAttempt_, RetryLimitCount_, WaitShowAd_)

private:
	// Shows the ready ad of a unit as the pending request's ad.
	void ShowLoaded(const FString& AdUnit);
	// The first show refused for a missing setting (the key, the ad unit) warns, naming it.
	void WarnOfMissingSetting();
	// Executes the pending callback with a result, if one is bound, and unbinds it.
	void Answer(int32 Result);

	FString RewardProof_;
	bool bRewardedThisShow_ = false;
	bool bWarnedOfMissingSetting_ = false;
};
