/*
 * Runs rewarded ads as a small state machine driven by plug-in events. InitSetting binds the
 * events and starts the SDK or, if it already runs, the preload. ShowAds stores one callback and
 * either shows a ready ad or sets WaitShowAd_ and loads one, which OnRewardedAdLoaded then shows.
 * Failed loads retry on a timer until the allowance is used up. Results reach the caller through
 * Answer, which unbinds the callback so that a request is answered at most once.
 */
#include "Ashenwarden/Service/AdSDK.h"

#include <cmath>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Manager/SaveGameManager.h"
#include "Ashenwarden/Service/Service_AnalyticsMgr.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Runtime/Async.h"

namespace
{
	// Binds a plug-in event to a handler of the ad object, handed to the game thread.
	template <typename... TArgs, typename FHandler>
	void BindOnGameThread(TMulticastDelegate<void(const TArgs&...)>& Event, UAdSDK* Ad, FHandler Handler)
	{
		Event.AddLambda([Weak = TWeakObjectPtr<UAdSDK>(Ad), Handler](const TArgs&... Args)
			{
				// The arguments are captured by value because the event's references may be gone
				// when the task runs. The weak pointer is resolved on the game thread, just before
				// the handler is called.
				AsyncTask(ENamedThreads::GameThread, [Weak, Handler, Args...]()
					{
						if (UAdSDK* Self = Weak.Get())
						{
							(Self->*Handler)(Args...);
						}
					});
			});
	}
}

UAdSDK::UAdSDK()
{
	if (GConfig)
	{
		GConfig->GetString(ConfigSection, TEXT("SdkKey"), SdkKey_, GGameIni);
	}
}

float UAdSDK::ReloadDelaySeconds(int32 Attempt)
{
	// Attempt 1 waits 2 seconds, attempt 5 waits 32, and from attempt 6 on the delay stays at 64.
	return float(std::ldexp(1.0, FMath::Clamp(Attempt, 0, 6)));
}

void UAdSDK::InitSetting()
{
	ADUnitID_.Empty();
	LoadRetryAttempt_ = 0;
	WaitShowAd_ = false;
	if (GConfig)
	{
		GConfig->GetString(ConfigSection, TEXT("RewardedAdUnitID"), ADUnitID_, GGameIni);
	}

	// The delegates are static and outlive this object; without clearing them, a second
	// InitSetting would run each handler twice per event.
	UAppLovinMAX::OnSdkInitializedDelegate.Clear();
	UAppLovinMAX::OnRewardedAdLoadedDelegate.Clear();
	UAppLovinMAX::OnRewardedAdLoadFailedDelegate.Clear();
	UAppLovinMAX::OnRewardedAdDisplayFailedDelegate.Clear();
	UAppLovinMAX::OnRewardedAdHiddenDelegate.Clear();
	UAppLovinMAX::OnRewardedAdReceivedRewardDelegate.Clear();
	UAppLovinMAX::OnRewardedAdClickedDelegate.Clear();

	BindOnGameThread(UAppLovinMAX::OnRewardedAdLoadedDelegate, this, &UAdSDK::OnRewardedAdLoaded);
	BindOnGameThread(UAppLovinMAX::OnRewardedAdLoadFailedDelegate, this, &UAdSDK::OnRewardedAdLoadFailed);
	BindOnGameThread(UAppLovinMAX::OnRewardedAdDisplayFailedDelegate, this, &UAdSDK::OnRewardedAdFailedToDisplay);
	BindOnGameThread(UAppLovinMAX::OnRewardedAdHiddenDelegate, this, &UAdSDK::OnRewardedAdHidden);
	BindOnGameThread(UAppLovinMAX::OnRewardedAdReceivedRewardDelegate, this, &UAdSDK::OnRewardedAdReceivedReward);
	BindOnGameThread(UAppLovinMAX::OnRewardedAdClickedDelegate, this, &UAdSDK::OnRewardedAdClickedDelegate);

	if (UAppLovinMAX::IsInitialized())
	{
		RetryLimitCount_ = PreloadRetries;
		UAppLovinMAX::LoadRewardedAd(ADUnitID_);
		return;
	}
	if (SdkKey_.IsEmpty())
	{
		// A run that never asks for an ad does not need the key: a show asking for one says so.
		UE_LOG(LogAshenwarden, Log, TEXT("Rewarded ads: no SDK key is set (SdkKey of [AdSDK]); the ad SDK is not started and no ad can be shown"));
		return;
	}
	// Bound before Initialize, so that the event is not missed; InitAdCallback starts the preload.
	BindOnGameThread(UAppLovinMAX::OnSdkInitializedDelegate, this, &UAdSDK::InitAdCallback);
	// The SDK's own verbose log only in development builds.
	UAppLovinMAX::SetVerboseLoggingEnabled(AW_DEVELOPMENT_TOOLS != 0);
	UAppLovinMAX::Initialize(SdkKey_);
	UAppLovinMAX::SetCreativeDebuggerEnabled(false);
}

void UAdSDK::InitAdCallback(const FSdkConfiguration& Configuration)
{
	RetryLimitCount_ = PreloadRetries;
	UAppLovinMAX::LoadRewardedAd(ADUnitID_);
}

void UAdSDK::LoadAd(int32 RetryAllowance)
{
	RetryLimitCount_ = RetryAllowance;
	UAppLovinMAX::LoadRewardedAd(ADUnitID_);
}

void UAdSDK::ShowAds(const TDelegate<void(int32)>& Callback)
{
	// A request still pending gets no answer any more, and no ad of its own.
	OnShowResult_.Unbind();
	WaitShowAd_ = false;
	// A waiting reload means the last load failed, so the request is refused at once instead of
	// being held for the rest of the delay. The refusal calls Callback directly, before ShowAds
	// returns.
	FTimerManager* Timers = GetGameServices().FindTimerManager();
	const bool bReloadWaiting = Timers && Timers->IsTimerActive(ReloadTimerHandle_);
	if (!UAppLovinMAX::IsInitialized() || ADUnitID_.IsEmpty() || bReloadWaiting)
	{
		WarnOfMissingSetting();
		Callback.ExecuteIfBound(ResultFailed);
		return;
	}
	OnShowResult_ = Callback;
	if (UAppLovinMAX::IsRewardedAdReady(ADUnitID_))
	{
		ShowLoaded(ADUnitID_);
		return;
	}
	WaitShowAd_ = true;
	// Starts the delays afresh for this request: after the first load, three retries follow at 2,
	// 4 and 8 seconds, and the fourth failure answers ResultFailed.
	LoadRetryAttempt_ = 0;
	LoadAd(ShowRetries);
}

void UAdSDK::WarnOfMissingSetting()
{
	const TCHAR* Missing = SdkKey_.IsEmpty() ? TEXT("no SDK key is set (SdkKey of [AdSDK])")
		: ADUnitID_.IsEmpty() ? TEXT("no ad unit is set (RewardedAdUnitID of [AdSDK])") : nullptr;
	if (Missing && !bWarnedOfMissingSetting_)
	{
		bWarnedOfMissingSetting_ = true;
		UE_LOG(LogAshenwarden, Warning, TEXT("Rewarded ads: an ad was asked for, but %s; no ad can be shown"), Missing);
	}
}

void UAdSDK::ShowLoaded(const FString& AdUnit)
{
	// Both flags are set before the plug-in is called, so that its events find the state of this
	// show.
	WaitShowAd_ = false;
	bRewardedThisShow_ = false;
	UAppLovinMAX::ShowRewardedAd(AdUnit);
}

void UAdSDK::Answer(int32 Result)
{
	WaitShowAd_ = false;
	if (OnShowResult_.IsBound())
	{
		// Copied and unbound before it runs, because the callback may call ShowAds again and bind
		// a new one, which must not be cleared afterwards.
		const TDelegate<void(int32)> Callback = OnShowResult_;
		OnShowResult_.Unbind();
		Callback.Execute(Result);
	}
}

void UAdSDK::OnRewardedAdLoaded(const FAdInfo& AdInfo)
{
	if (WaitShowAd_)
	{
		ShowLoaded(AdInfo.AdUnitIdentifier);
	}
}

void UAdSDK::OnRewardedAdLoadFailed(const FAdInfo& AdInfo, const FAdError& AdError)
{
	// The allowance before this failure decides. The preload starts with 5, so failures at 5, 4,
	// 3, 2 and 1 each schedule a reload, and the sixth, at 0, gives up.
	const int32 Allowance = RetryLimitCount_;
	++LoadRetryAttempt_;
	--RetryLimitCount_;
	if (Allowance > 0)
	{
		FTimerManager* Timers = GetGameServices().FindTimerManager();
		if (Timers)
		{
			Timers->SetTimer(ReloadTimerHandle_, [Weak = TWeakObjectPtr<UAdSDK>(this), Allowance]()
				{
					if (UAdSDK* Self = Weak.Get())
					{
						Self->LoadAd(Allowance - 1);
					}
				},
				ReloadDelaySeconds(LoadRetryAttempt_), false);
			return;
		}
	}
	// Also reached when there is no timer manager to retry on. A preload that gives up has no
	// request waiting and ends silently.
	if (WaitShowAd_)
	{
		Answer(ResultFailed);
	}
}

void UAdSDK::OnRewardedAdFailedToDisplay(const FAdInfo& AdInfo, const FAdError& AdError)
{
	Answer(ResultFailed);
}

void UAdSDK::OnRewardedAdHidden(const FAdInfo& AdInfo)
{
	// Closed before the reward: the screen must not wait for an answer that never comes.
	if (!bRewardedThisShow_)
	{
		Answer(ResultClosed);
	}
}

void UAdSDK::OnRewardedAdReceivedReward(const FAdInfo& AdInfo, const FAdReward& Reward)
{
	if (bRewardedThisShow_)
	{
		return;
	}
	bRewardedThisShow_ = true;
	// Stored before Answer, so that the callback can already take the proof. A proof not yet taken
	// is replaced.
	RewardProof_ = Reward.ServerProof;
	UService_AnalyticsMgr::AdvertiseReward_Complete();
	Answer(ResultRewarded);
}

void UAdSDK::OnRewardedAdClickedDelegate(const FAdInfo& AdInfo)
{
	UService_AnalyticsMgr::Advertise_Click();
}

void UAdSDK::AdTest_ShowAds()
{
	// The unbound callback drops the result, but a reward still stores its proof, and a pending
	// request is displaced as by any other ShowAds.
	ShowAds(TDelegate<void(int32)>());
}

void UAdSDK::AdTest_ShowAdsDebug()
{
	UAppLovinMAX::ShowMediationDebugger();
}

FString UAdSDK::TakeRewardProof()
{
	FString Proof = MoveTemp(RewardProof_);
	// Leaves HasRewardProof false, so that one proof is handed out once.
	RewardProof_.Empty();
	return Proof;
}

void UAdSDK::BeginDestroy()
{
	if (FTimerManager* Timers = GetGameServices().FindTimerManager())
	{
		Timers->ClearTimer(ReloadTimerHandle_);
	}
	UObject::BeginDestroy();
}
