// USDKManager: the bridge to the phone SDKs that are not about the account or analytics. At
// start-up it makes the native bridge and its push object and fetches and activates the remote
// configuration; at login it decides whether the app is out of date (or the build under store
// review, which moves to the development endpoint of the settings); it opens the store pages. The
// push operations the options drive forward to the push object. It owns the rewarded-ad object
// (ShowAds) and runs real-money purchases: the server reserves an order, the store charges it and
// signs a receipt, the server confirms it with the receipt; the store's transaction is finished
// only after the server answered 0, and unfinished ones are confirmed again after the next login.
#pragma once

#include "Ashenwarden/Core/ManagerBase.h"
#include "Ashenwarden/Service/AdSDK.h"
#include "Ashenwarden/Service/PushSDK.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Platform/Store.h"

class FJsonObject;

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
	// The app's review page in the store; false (logged) when no store page is set.
	bool AppReview_IOS();
	void Call_OpenStore();
	bool Call_OpenStoreReview();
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

	// ---- Rewarded ads ----
	// 1 the player owns the ad-removal benefit (no ad), else the ad object's result a frame later
	// (see UAdSDK); -1 without an ad object.
	void ShowAds(const TDelegate<void(int32)>& Callback);
	void AdTest_ShowAds();
	void AdTest_ShowAdsDebug();
	UAdSDK* GetAdObject() const { return ADObject_.Get(); }
	// The proof of the last rewarded ad, for the ad-paid request that spends it.
	FString TakeAdRewardProof();

	// ---- Real-money purchases ----
	static constexpr int32 PurchaseDelivered = 0;
	static constexpr int32 PurchaseRefused = -1;
	static constexpr int32 PurchaseCancelled = -2;
	static constexpr int32 PurchaseStoreFailed = -3;
	// Another purchase is running, or the server could not take the request now.
	static constexpr int32 PurchaseBusy = -4;
	// Buys a real-money product: reserve, store, confirm. The callback gets PurchaseDelivered, the
	// server's non-zero code of the confirmation, or one of the codes above; a store that never
	// answers gives no result (its charged transaction is confirmed after the next login).
	void Purchase(int32 ProductID, const TDelegate<void(int32)>& Callback);
	bool IsPurchaseRunning() const { return bPurchaseRunning_; }
	// Forgets a purchase that never got its store's answer, as a new start of the game does.
	void EndPurchaseForTests() { bPurchaseRunning_ = false; OnPurchaseResult_.Unbind(); Confirming_.Empty(); }
	// Confirms the store's unfinished transactions with the server, one after another.
	void ResendUnfinishedPurchases();
	// Whether the server login of this run was answered.
	bool IsServerLoggedIn() const { return bServerLoggedIn_; }
	// Runs Action now when the server login was answered, else right after it (developer console).
	void AfterServerLogin(TFunction<void()> Action);
	// The server login was answered: the unfinished transactions are confirmed on the next frame.
	static void OnServerLogin();
	// Hands the verification keys of this process to the headless store and ad service, which
	// sign what the server checks.
	static void InstallServiceKeys();

	// Developer console: ads.show, ads.script <outcome> [load-failures], store.buy <product>,
	// store.script <outcome> [delay ms].
	static void Console_ShowAds(const TArray<FString>& Args);
	static void Console_ScriptAds(const TArray<FString>& Args);
	static void Console_Buy(const TArray<FString>& Args);
	static void Console_ScriptStore(const TArray<FString>& Args);

	// The native bridge of the other phone platform; nothing on this one.
	struct FJavaAndroid_QV
	{
	};
	std::shared_ptr<FJavaAndroid_QV> AndroidBridge;
	TObjectPtr<UAdSDK> ADObject_;
	TObjectPtr<UPushSDK> PushObject_;
	TDelegate<void(int32, bool)> OnUpdateCheck;

	AW_REFLECT(ADObject_, PushObject_)

private:
	void OnReserved(int32 Errors, const TSharedPtr<FJsonObject>& Payload);
	void OnStoreAnswer(EStorePurchaseResult Result, int32 ErrorCode, const FStoreTransaction& Transaction);
	// Sends the confirmation of a charged transaction; false when it could not be sent now.
	bool Confirm(const FStoreTransaction& Transaction, bool bOfRunningPurchase);
	void EndPurchase(int32 Result);
	static int32 FindProductByOffer(const FString& OfferID);

	TDelegate<void(int32)> OnPurchaseResult_;
	bool bPurchaseRunning_ = false;
	int32 PurchaseProductID_ = 0;
	// Transactions being confirmed (a repeated store answer is not sent twice).
	TSet<FString> Confirming_;
	TArray<FStoreTransaction> ResendQueue_;
	bool bServerLoggedIn_ = false;
	TArray<TFunction<void()>> AfterLogin_;
};
