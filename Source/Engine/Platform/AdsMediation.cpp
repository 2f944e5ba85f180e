/*
 * Plays scripted rewarded ads: calls are recorded, and the outcome comes from a script instead of
 * a network. Each load or show takes the next queued script or else the default one, then Deliver
 * runs its events later on the game thread or on the "ads" worker. One mutex guards the shared
 * state and is released before a delegate is broadcast, so a handler may call back into this API.
 * An ad becomes ready through a load, and a show uses that up.
 */
#include "Engine/Platform/AdsMediation.h"

#include "Engine/Core/DateTime.h"
#include "Engine/Crypto/HmacSha256.h"
#include "Engine/Platform/SignedRecord.h"
#include "Engine/Runtime/Async.h"

TMulticastDelegate<void(const FSdkConfiguration&)> UAppLovinMAX::OnSdkInitializedDelegate;
TMulticastDelegate<void(const FAdInfo&)> UAppLovinMAX::OnRewardedAdLoadedDelegate;
TMulticastDelegate<void(const FAdInfo&, const FAdError&)> UAppLovinMAX::OnRewardedAdLoadFailedDelegate;
TMulticastDelegate<void(const FAdInfo&, const FAdError&)> UAppLovinMAX::OnRewardedAdDisplayFailedDelegate;
TMulticastDelegate<void(const FAdInfo&)> UAppLovinMAX::OnRewardedAdHiddenDelegate;
TMulticastDelegate<void(const FAdInfo&, const FAdReward&)> UAppLovinMAX::OnRewardedAdReceivedRewardDelegate;
TMulticastDelegate<void(const FAdInfo&)> UAppLovinMAX::OnRewardedAdClickedDelegate;

namespace
{
	constexpr int32 NoAdReadyCode = -5201;

	struct FAdsState
	{
		// Guards the fields below. It is not recursive, so code holding it must not call another
		// method that locks.
		std::mutex Mutex;
		bool bInitialized = false;
		bool bVerbose = false;
		bool bCreativeDebugger = false;
		FString UserId;
		std::string RewardKey;
		TSet<FString> Ready;
		UAppLovinMAX::FScript Script;
		TArray<UAppLovinMAX::FScript> NextLoads;
		TArray<UAppLovinMAX::FScript> NextShows;
		TArray<FString> Calls;
	};

	FAdsState& State()
	{
		static FAdsState S;
		return S;
	}

	// After the events (it is made after them, so it ends first).
	FPluginThread& Worker()
	{
		static FPluginThread Thread("ads");
		return Thread;
	}

	// Takes scripts first in, first out, and falls back to Default when none is queued. The caller
	// must hold the state mutex, since Next is one of the shared queues.
	UAppLovinMAX::FScript Take(TArray<UAppLovinMAX::FScript>& Next, const UAppLovinMAX::FScript& Default)
	{
		if (Next.IsEmpty())
		{
			return Default;
		}
		const UAppLovinMAX::FScript Script = Next[0];
		Next.RemoveAt(0);
		return Script;
	}

	// DelayMs applies only to the worker; game-thread events are queued without it. Call this with
	// the mutex released, as the events lock it themselves.
	void Deliver(const UAppLovinMAX::FScript& Script, TFunction<void()> Events)
	{
		if (Script.bOnGameThread)
		{
			AsyncTask(ENamedThreads::GameThread, MoveTemp(Events));
		}
		else
		{
			Worker().Post(Script.DelayMs, MoveTemp(Events));
		}
	}

	void Record(const FString& Call)
	{
		FAdsState& S = State();
		std::lock_guard<std::mutex> Lock(S.Mutex);
		S.Calls.Add(Call);
	}
}

// An empty key is recorded but raises no event and leaves bInitialized as it was. Otherwise the
// flag is set when the event runs, so IsInitialized can still be false just after this returns.
void UAppLovinMAX::Initialize(const FString& SdkKey)
{
	FScript Script;
	{
		FAdsState& S = State();
		std::lock_guard<std::mutex> Lock(S.Mutex);
		S.Calls.Add(SdkKey.IsEmpty() ? TEXT("Initialize (no key)") : TEXT("Initialize"));
		if (SdkKey.IsEmpty())
		{
			return;
		}
		Script = S.Script;
	}
	Deliver(Script, []()
		{
			{
				FAdsState& S = State();
				std::lock_guard<std::mutex> Lock(S.Mutex);
				S.bInitialized = true;
			}
			OnSdkInitializedDelegate.Broadcast(FSdkConfiguration{TEXT("US")});
		});
}

bool UAppLovinMAX::IsInitialized()
{
	FAdsState& S = State();
	std::lock_guard<std::mutex> Lock(S.Mutex);
	return S.bInitialized;
}

void UAppLovinMAX::SetVerboseLoggingEnabled(bool bEnabled)
{
	FAdsState& S = State();
	std::lock_guard<std::mutex> Lock(S.Mutex);
	S.bVerbose = bEnabled;
	S.Calls.Add(bEnabled ? TEXT("SetVerboseLoggingEnabled 1") : TEXT("SetVerboseLoggingEnabled 0"));
}

void UAppLovinMAX::SetCreativeDebuggerEnabled(bool bEnabled)
{
	FAdsState& S = State();
	std::lock_guard<std::mutex> Lock(S.Mutex);
	S.bCreativeDebugger = bEnabled;
	S.Calls.Add(bEnabled ? TEXT("SetCreativeDebuggerEnabled 1") : TEXT("SetCreativeDebuggerEnabled 0"));
}

void UAppLovinMAX::SetUserId(const FString& UserId)
{
	FAdsState& S = State();
	std::lock_guard<std::mutex> Lock(S.Mutex);
	S.UserId = UserId;
	S.Calls.Add(TEXT("SetUserId"));
}

void UAppLovinMAX::LoadRewardedAd(const FString& AdUnitIdentifier)
{
	FScript Script;
	{
		FAdsState& S = State();
		std::lock_guard<std::mutex> Lock(S.Mutex);
		S.Calls.Add(TEXT("LoadRewardedAd ") + AdUnitIdentifier);
		// The script is taken at the call and not at delivery, so queued scripts match loads in
		// call order even when their delays differ.
		Script = Take(S.NextLoads, S.Script);
	}
	Deliver(Script, [Script, AdUnitIdentifier]()
		{
			const FAdInfo Info{AdUnitIdentifier, TEXT("headless")};
			if (Script.Load == ELoad::Failed)
			{
				OnRewardedAdLoadFailedDelegate.Broadcast(Info, FAdError{Script.ErrorCode != 0 ? Script.ErrorCode : 204, TEXT("No fill")});
				return;
			}
			{
				FAdsState& S = State();
				std::lock_guard<std::mutex> Lock(S.Mutex);
				// Marked ready before the broadcast, so that a handler of the loaded event can
				// show the ad at once.
				S.Ready.Add(AdUnitIdentifier);
			}
			OnRewardedAdLoadedDelegate.Broadcast(Info);
		});
}

bool UAppLovinMAX::IsRewardedAdReady(const FString& AdUnitIdentifier)
{
	FAdsState& S = State();
	std::lock_guard<std::mutex> Lock(S.Mutex);
	return S.Ready.Contains(AdUnitIdentifier);
}

void UAppLovinMAX::ShowRewardedAd(const FString& AdUnitIdentifier)
{
	FScript Script;
	bool bReady = false;
	FAdReward Reward;
	{
		FAdsState& S = State();
		std::lock_guard<std::mutex> Lock(S.Mutex);
		S.Calls.Add(TEXT("ShowRewardedAd ") + AdUnitIdentifier);
		// Taken before readiness is known, so a show without a loaded ad uses up a queued script
		// too.
		Script = Take(S.NextShows, S.Script);
		// Checks and consumes the ad in one step under the lock, so one load allows one show,
		// whatever its outcome.
		bReady = S.Ready.Remove(AdUnitIdentifier) > 0;
		// Only a ready ad with a reward key set gets a signed proof; otherwise ServerProof keeps
		// its default.
		if (bReady && !S.RewardKey.empty())
		{
			FAdRewardProof Proof;
			Proof.RewardID = FString(TEXT("rw-")) + FString(FHmacSha256::RandomHex(12));
			Proof.UserID = S.UserId;
			Proof.AdUnitID = AdUnitIdentifier;
			Proof.RewardTicks = FDateTime::UtcNow().GetTicks();
			Reward.ServerProof = Proof.Sign(S.RewardKey);
		}
	}
	Reward.Label = TEXT("reward");
	Reward.Amount = 1;
	// Without a ready ad the script's outcome is overridden by a display failure carrying
	// NoAdReadyCode, though its thread and delay still apply.
	const EShow Show = bReady ? Script.Show : EShow::DisplayFailed;
	// A timeout raises no event at all, neither a failure nor a hidden one, and the ad is still
	// used up.
	if (Show == EShow::TimedOut)
	{
		return;
	}
	Deliver(Script, [Show, AdUnitIdentifier, Reward, Code = bReady ? Script.ErrorCode : NoAdReadyCode]()
		{
			const FAdInfo Info{AdUnitIdentifier, TEXT("headless")};
			switch (Show)
			{
			case EShow::DisplayFailed:
				OnRewardedAdDisplayFailedDelegate.Broadcast(Info, FAdError{Code != 0 ? Code : -1, TEXT("Display failed")});
				return;
			case EShow::ClosedEarly:
				OnRewardedAdHiddenDelegate.Broadcast(Info);
				return;
			case EShow::ClickedAndRewarded:
				OnRewardedAdClickedDelegate.Broadcast(Info);
				break;
			default:
				break;
			}
			OnRewardedAdReceivedRewardDelegate.Broadcast(Info, Reward);
			if (Show == EShow::RewardedTwice)
			{
				// The same Reward is sent again, with the same RewardID and proof, so a receiver
				// can recognise the duplicate by its ID.
				OnRewardedAdReceivedRewardDelegate.Broadcast(Info, Reward);
			}
			// Hidden comes last, after the reward; an ad closed early raises it alone.
			OnRewardedAdHiddenDelegate.Broadcast(Info);
		});
}

void UAppLovinMAX::ShowMediationDebugger()
{
	Record(TEXT("ShowMediationDebugger"));
}

void UAppLovinMAX::SetScript(const FScript& Script)
{
	FAdsState& S = State();
	std::lock_guard<std::mutex> Lock(S.Mutex);
	S.Script = Script;
}

void UAppLovinMAX::PushNextLoad(const FScript& Next)
{
	FAdsState& S = State();
	std::lock_guard<std::mutex> Lock(S.Mutex);
	S.NextLoads.Add(Next);
}

void UAppLovinMAX::PushNextShow(const FScript& Next)
{
	FAdsState& S = State();
	std::lock_guard<std::mutex> Lock(S.Mutex);
	S.NextShows.Add(Next);
}

void UAppLovinMAX::SetRewardKey(const std::string& Key)
{
	FAdsState& S = State();
	std::lock_guard<std::mutex> Lock(S.Mutex);
	S.RewardKey = Key;
}

bool UAppLovinMAX::IsVerboseLoggingEnabled()
{
	FAdsState& S = State();
	std::lock_guard<std::mutex> Lock(S.Mutex);
	return S.bVerbose;
}

TArray<FString> UAppLovinMAX::GetCalls()
{
	FAdsState& S = State();
	std::lock_guard<std::mutex> Lock(S.Mutex);
	return S.Calls;
}

int32 UAppLovinMAX::CountCalls(const FString& Prefix)
{
	int32 Count = 0;
	// GetCalls returns a copy, so the loop runs without the lock. The prefix "Initialize" also
	// counts "Initialize (no key)".
	for (const FString& Call : GetCalls())
	{
		Count += Call.StartsWith(Prefix, ESearchCase::CaseSensitive) ? 1 : 0;
	}
	return Count;
}

void UAppLovinMAX::Flush()
{
	// Reaches only events posted to the worker, not those sent to the game thread.
	Worker().Flush();
}

void UAppLovinMAX::ResetForTests()
{
	// Stopped before the mutex is taken, because an event on the worker may need that mutex to
	// finish.
	Worker().Stop();
	{
		FAdsState& S = State();
		std::lock_guard<std::mutex> Lock(S.Mutex);
		S.bInitialized = false;
		S.bVerbose = false;
		S.bCreativeDebugger = false;
		S.UserId.Empty();
		S.RewardKey.clear();
		S.Ready.Empty();
		S.Script = FScript();
		S.NextLoads.Empty();
		S.NextShows.Empty();
		S.Calls.Empty();
	}
	OnSdkInitializedDelegate.Clear();
	OnRewardedAdLoadedDelegate.Clear();
	OnRewardedAdLoadFailedDelegate.Clear();
	OnRewardedAdDisplayFailedDelegate.Clear();
	OnRewardedAdHiddenDelegate.Clear();
	OnRewardedAdReceivedRewardDelegate.Clear();
	OnRewardedAdClickedDelegate.Clear();
}
