// USDKManager: the bridge to the phone SDKs. For now it holds the push operations the options
// drive: push token registration on or off and topic subscriptions (the culture topic and
// "DailyBenefit"). Headless each call is written to the engine event log ("Push.TokenEnable",
// "Push.TokenDisable", "Push.Subscribe", "Push.Unsubscribe") and the subscribed topics are kept.
#pragma once

#include "Ashenwarden/Core/ManagerBase.h"
#include "Engine/Core/CoreMinimal.h"

class USDKManager : public UManagerBase
{
	AW_CLASS(USDKManager, UManagerBase)

public:
	static TWeakObjectPtr<USDKManager> _Instance;

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;

	void Push_TokenEnable();
	void Push_TokenDisable();
	void Push_SubScribe(const FString& Topic);
	void Push_UnSubScribe(const FString& Topic);

	bool IsPushTokenEnabled() const { return bPushTokenEnabled; }
	bool IsSubscribed(const FString& Topic) const { return Topics.Contains(Topic); }
	const TSet<FString>& GetSubscribedTopics() const { return Topics; }

private:
	bool bPushTokenEnabled = false;
	TSet<FString> Topics;
};
