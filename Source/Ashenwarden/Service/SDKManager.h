// USDKManager: the bridge to the phone SDKs that are not about the account or analytics. At
// start-up it makes the native bridge and its push object and fetches and activates the remote
// configuration; at login it decides whether the app is out of date (or the build under store
// review, which moves to the development endpoint of the settings); it opens the store pages. The
// push operations the options drive forward to the push object.
#pragma once

#include "Ashenwarden/Core/ManagerBase.h"
#include "Ashenwarden/Service/PushSDK.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Delegate.h"

#include <memory>

class USDKManager : public UManagerBase
{
	AW_CLASS(USDKManager, UManagerBase)

public:
	static TWeakObjectPtr<USDKManager> _Instance;

	// The app's own version text; the update check compares the store build against it.
	static constexpr const TCHAR* ClientVersion = TEXT("2.59.0");

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;
	void OnPostInitialize() override;

	// Fetches the remote configuration and activates it once the fetch ends (either way).
	void Update_FirebaseRemoteConfig();
	// Decides at once and answers (0, need update) before returning, then unbinds the callback.
	void AppUpdateCheck(const TDelegate<void(int32, bool)>& Callback);
	// The update rule alone: the store build's first or second dot part differs (as text, any
	// case) from the client's; an empty build text never asks.
	static bool NeedsUpdate(const FString& BuildVersion, const FString& Client);
	void ApplyAppUpdate();
	void AppUpdate_IOS();
	void AppReview_IOS();
	void Call_OpenStore();
	void Call_OpenStoreReview();
	void Init_Android();
	void AppUpdate_Android();
	void AppUpdateCheck_Android() {}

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
	// Developer console: sdk.updatecheck [build] [referee]: the service's version texts (kept when
	// omitted), fetched and activated, then the update decision as the login makes it.
	static void Console_UpdateCheck(const TArray<FString>& Args);

	// The native bridge of the other phone platform; nothing on this one.
	struct FJavaAndroid_QV
	{
	};
	std::shared_ptr<FJavaAndroid_QV> AndroidBridge;
	TObjectPtr<UPushSDK> PushObject_;
	TDelegate<void(int32, bool)> OnUpdateCheck;

	AW_REFLECT(PushObject_)
};
