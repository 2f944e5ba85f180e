// UAppLovinMAX: the ad-mediation plug-in, headless.
//
// What the game relies on: initialising the SDK with the app's key (the initialised event comes
// later), loading a rewarded ad of an ad unit, asking whether one is ready, showing it, the
// mediation debugger, and seven multicast events. Every binding is the game's to remove
// (Clear removes the bindings of every object).
//
// Outcomes are scripted per call: a load succeeds or fails with an error code; a show rewards and
// hides, fails to display, hides without a reward, rewards twice, is clicked, or never answers
// (time-out); each after a delay. Events come from the plug-in's worker thread by default, as the
// real plug-in delivers them, so the receiver must hand them to the game thread; a script can ask
// for the game-thread task queue instead. A reward carries the service's signed proof
// (FAdRewardProof: a unique reward id, the user set with SetUserId, the ad unit, the time) under
// the key the service shares with the game's server; it stands for the service's server-to-server
// callback. Every call is recorded by name; the SDK key, the proofs and the user id never are.
//
// Bind and unbind the events on the game thread while no answer is outstanding.
#pragma once

#include <mutex>
#include <string>

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Platform/PluginThread.h"

struct FSdkConfiguration
{
	FString CountryCode;
};

struct FAdInfo
{
	FString AdUnitIdentifier;
	FString NetworkName;
};

struct FAdError
{
	int32 Code = 0;
	FString Message;
};

struct FAdReward
{
	FString Label;
	int32 Amount = 0;
	// The service's signed proof of this reward ("" without a reward key or a user id).
	FString ServerProof;
};

class UAppLovinMAX
{
public:
	enum class ELoad : uint8
	{
		Loaded,
		Failed,
	};
	enum class EShow : uint8
	{
		// Reward, then hidden.
		Rewarded,
		// Clicked, reward, hidden.
		ClickedAndRewarded,
		// The reward event twice (the same reward), then hidden.
		RewardedTwice,
		// Hidden without a reward (the player closed it early).
		ClosedEarly,
		DisplayFailed,
		// No event at all.
		TimedOut,
	};
	struct FScript
	{
		ELoad Load = ELoad::Loaded;
		EShow Show = EShow::Rewarded;
		int32 ErrorCode = 0;
		int32 DelayMs = 0;
		bool bOnGameThread = false;
	};

	static TMulticastDelegate<void(const FSdkConfiguration&)> OnSdkInitializedDelegate;
	static TMulticastDelegate<void(const FAdInfo&)> OnRewardedAdLoadedDelegate;
	static TMulticastDelegate<void(const FAdInfo&, const FAdError&)> OnRewardedAdLoadFailedDelegate;
	static TMulticastDelegate<void(const FAdInfo&, const FAdError&)> OnRewardedAdDisplayFailedDelegate;
	static TMulticastDelegate<void(const FAdInfo&)> OnRewardedAdHiddenDelegate;
	static TMulticastDelegate<void(const FAdInfo&, const FAdReward&)> OnRewardedAdReceivedRewardDelegate;
	static TMulticastDelegate<void(const FAdInfo&)> OnRewardedAdClickedDelegate;

	// Starts the SDK; the initialised event follows (never for an empty key).
	static void Initialize(const FString& SdkKey);
	static bool IsInitialized();
	static void SetVerboseLoggingEnabled(bool bEnabled);
	static void SetCreativeDebuggerEnabled(bool bEnabled);
	// The user the service's rewards are credited to.
	static void SetUserId(const FString& UserId);
	// Loads a rewarded ad of the unit: the loaded or the load-failed event follows.
	static void LoadRewardedAd(const FString& AdUnitIdentifier);
	static bool IsRewardedAdReady(const FString& AdUnitIdentifier);
	// Shows the unit's ready ad (the display-failed event when none is ready).
	static void ShowRewardedAd(const FString& AdUnitIdentifier);
	static void ShowMediationDebugger();

	// ---- Tests and the developer console ----
	// The script of every later call (until changed) and of the next load or show only.
	static void SetScript(const FScript& Script);
	static void PushNextLoad(const FScript& Next);
	static void PushNextShow(const FScript& Next);
	// The key the reward proofs are signed with.
	static void SetRewardKey(const std::string& Key);
	static bool IsVerboseLoggingEnabled();
	static TArray<FString> GetCalls();
	static int32 CountCalls(const FString& Prefix);
	// Waits until the worker has delivered everything posted.
	static void Flush();
	// Forgets the state, the scripts, the record, the key and every binding of the events.
	static void ResetForTests();
};
