// USDKManager: the bridge to the phone SDKs. For now it holds the push operations the options
// drive (push token registration on or off, topic subscriptions: the culture topic and
// "DailyBenefit"), which forward to its push object. It makes that push object at start-up, so
// that the local-notification service is loaded before the options schedule their reminders.
#pragma once

#include "Ashenwarden/Core/ManagerBase.h"
#include "Ashenwarden/Service/PushSDK.h"
#include "Engine/Core/CoreMinimal.h"

class USDKManager : public UManagerBase
{
	AW_CLASS(USDKManager, UManagerBase)

public:
	static TWeakObjectPtr<USDKManager> _Instance;

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;

	// Each answers false or empty text, and does nothing, without a push object.
	bool Push_IsTokenInit();
	void Push_TokenEnable();
	void Push_TokenDisable();
	FString Push_GetToken();
	void Push_SubScribe(const FString& Topic);
	void Push_UnSubScribe(const FString& Topic);

	UPushSDK* GetPushObject() const { return PushObject_.Get(); }
	// The device's topics as the platform keeps them.
	bool IsPushTokenEnabled() { return Push_IsTokenInit(); }
	bool IsSubscribed(const FString& Topic) const;
	TArray<FString> GetSubscribedTopics() const;

	// Developer console: push.deliver <title> [body]: a push message from the cloud, mirrored as
	// a local notification two seconds later when remote notifications are on.
	static void Console_DeliverPush(const TArray<FString>& Args);

	TObjectPtr<UPushSDK> PushObject_;

	AW_REFLECT(PushObject_)
};
