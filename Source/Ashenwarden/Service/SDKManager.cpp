/*
 * Joins the game to its outside services: push messages, remote configuration, store pages,
 * rewarded ads and real-money purchases. Initialize makes the push object; OnPostInitialize
 * installs the keys, makes the ad object and fetches the configuration. A purchase runs from
 * Purchase through the server's reservation (OnReserved) and the store (OnStoreAnswer) to the
 * server's confirmation (Confirm), and EndPurchase reports the result. OnServerLogin resends
 * unfinished purchases and then runs the actions held back by AfterServerLogin. The console
 * commands drive the same paths, with outcomes that can be scripted.
 */
#include "Ashenwarden/Service/SDKManager.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Server/ServerSettings.h"
#include "Ashenwarden/Service/PushSDK.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Framework/KismetSystemLibrary.h"
#include "Engine/Platform/PlatformMisc.h"
#include "Engine/Platform/RemoteConfig.h"
#include "Engine/Platform/CloudMessaging.h"
#include "Engine/Platform/LocalNotification.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/Offline/PurchaseVerification.h"
#include "Ashenwarden/Service/LoginManager.h"
#include "Ashenwarden/Table/ProductInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Platform/AdsMediation.h"
#include "Engine/Runtime/Async.h"

#include <cstdio>

TWeakObjectPtr<USDKManager> USDKManager::_Instance;

void USDKManager::Initialize(FSubsystemCollectionBase& Collection)
{
	_Instance = this;
	PushObject_ = NewObject<UPushSDK>(this);
}

void USDKManager::Deinitialize()
{
	AndroidBridge.reset();
	_Instance = nullptr;
}

void USDKManager::OnPostInitialize()
{
	Init_Android();
	InstallServiceKeys();
	ADObject_ = NewObject<UAdSDK>(this);
	if (ADObject_)
	{
		ADObject_->InitSetting();
	}
	Update_FirebaseRemoteConfig();
}

void USDKManager::Update_FirebaseRemoteConfig()
{
	// Every start asks the service again (no cache); whatever the result, what was fetched is
	// activated and readers see it from then on.
	UFirebaseRemoteConfig::LoadServiceValuesFromSettings();
	UFirebaseRemoteConfig::Fetch(0, [](bool) { UFirebaseRemoteConfig::ActivateFetched(); });
}

bool USDKManager::NeedsUpdate(const FString& BuildVersion, const FString& Client)
{
	if (BuildVersion.IsEmpty() || Client.IsEmpty())
	{
		return false;
	}
	TArray<FString> Build, Own;
	BuildVersion.ParseIntoArray(Build, TEXT("."), true);
	Client.ParseIntoArray(Own, TEXT("."), true);
	if (Build.Num() >= 1 && Own.Num() >= 1 && !Build[0].Equals(Own[0], ESearchCase::IgnoreCase))
	{
		return true;
	}
	return Build.Num() >= 2 && Own.Num() >= 2 && !Build[1].Equals(Own[1], ESearchCase::IgnoreCase);
}

void USDKManager::AppUpdateCheck(const TDelegate<void(int32, bool)>& Callback)
{
	OnUpdateCheck = Callback;
	// Kept as a changeable copy: for the review build it is emptied below, and NeedsUpdate answers
	// false for an empty build, so that build is not told to update.
	FString Build = UFirebaseRemoteConfig::GetString(TEXT("BuildVersion"));
	const FString Referee = UFirebaseRemoteConfig::GetString(TEXT("RefereeVersion"));
	if (Referee.Equals(ClientVersion, ESearchCase::IgnoreCase))
	{
		// The build under store review talks to the development endpoint of the settings; the
		// remote configuration only chooses it, it never names an address.
		Build.Empty();
		ServerSettings::SetSelectServer(ESelectServer::Dev);
		ServerSettings::Locale_Server = 3;
		if (UServerMgr* Server = UServerMgr::_Instance.Get())
		{
			Server->UpdateServerIP();
		}
		UE_LOG(LogAshenwarden, Log, TEXT("Update check: the build under review; the development endpoint is in use"));
	}
	const bool bNeedUpdate = NeedsUpdate(Build, ClientVersion);
	if (OnUpdateCheck.IsBound())
	{
		// The delegate is copied and unbound before it runs, so that a callback which starts
		// another check does not have its new delegate unbound afterwards.
		const TDelegate<void(int32, bool)> Answer = OnUpdateCheck;
		OnUpdateCheck.Unbind();
		Answer.Execute(0, bNeedUpdate);
	}
}

namespace
{
	// A key that is not set leaves Value empty, and the caller gets an empty string; AppReview_IOS
	// relies on this to open nothing.
	FString StoreSetting(const TCHAR* Key)
	{
		FString Value;
		GConfig->GetString(TEXT("/Script/Ashenwarden.SDKManager"), Key, Value, GGameIni);
		return Value;
	}
}

void USDKManager::ApplyAppUpdate()
{
	AppUpdate_IOS();
}

void USDKManager::AppUpdate_IOS()
{
	UKismetSystemLibrary::LaunchURL(StoreSetting(TEXT("AppStorePageURL")));
}

bool USDKManager::AppReview_IOS()
{
	const FString Page = StoreSetting(TEXT("AppStorePageURL"));
	if (Page.IsEmpty())
	{
		// Mends a junk address: without a store page the review opened "?action=write-review" alone.
		UE_LOG(LogAshenwarden, Log, TEXT("Store review: no store page is set (AppStorePageURL); nothing opens"));
		return false;
	}
	UKismetSystemLibrary::LaunchURL(Page + TEXT("?action=write-review"));
	return true;
}

void USDKManager::Call_OpenStore()
{
	AppUpdate_IOS();
}

bool USDKManager::Call_OpenStoreReview()
{
	return AppReview_IOS();
}

void USDKManager::Init_Android()
{
	if (!AndroidBridge)
	{
		AndroidBridge = std::make_shared<FJavaAndroid_QV>();
	}
}

void USDKManager::AppUpdate_Android()
{
	// The bundle identifier is appended directly, so the setting has to end exactly where the
	// identifier begins.
	UKismetSystemLibrary::LaunchURL(StoreSetting(TEXT("AndroidStorePageURL")) + FPlatformMisc::GetBundleIdentifier());
}

bool USDKManager::Push_IsTokenInit()
{
	return PushObject_ ? PushObject_->IsTokenRegistrationOnInitEnabled() : false;
}

void USDKManager::Push_TokenEnable()
{
	if (PushObject_)
	{
		PushObject_->SetTokenRegistrationOnInitEnabled(true);
	}
}

void USDKManager::Push_TokenDisable()
{
	if (PushObject_)
	{
		PushObject_->SetTokenRegistrationOnInitEnabled(false);
	}
}

FString USDKManager::Push_GetToken()
{
	return PushObject_ ? PushObject_->GetPushToken() : FString();
}

void USDKManager::Push_SubScribe(const FString& Topic)
{
	if (PushObject_)
	{
		PushObject_->SubscribesTopic(Topic);
	}
}

void USDKManager::Push_UnSubScribe(const FString& Topic)
{
	if (PushObject_)
	{
		PushObject_->UnSubscribesTopic(Topic);
	}
}

bool USDKManager::IsSubscribed(const FString& Topic) const
{
	return FFirebaseMessagingLibrary::IsSubscribed(Topic);
}

TArray<FString> USDKManager::GetSubscribedTopics() const
{
	return FFirebaseMessagingLibrary::GetSubscribedTopics();
}

void USDKManager::Console_DeliverPush(const TArray<FString>& Args)
{
	FFirebaseMessage Message;
	Message.Notification.Title = Args.Num() > 0 ? Args[0] : FString();
	Message.Notification.Body = Args.Num() > 1 ? Args[1] : FString();
	// MirrorMessage reports nothing back, so the length of the headless service's schedule history
	// before and after the delivery tells whether a notification was scheduled.
	const int32 Before = FLocalNotificationModule::GetHeadlessService().GetScheduleHistory().Num();
	FFirebaseMessagingLibrary::DeliverMessage(Message);
	const int32 After = FLocalNotificationModule::GetHeadlessService().GetScheduleHistory().Num();
	std::printf("  push: message \"%s\" %s; topics:", *Message.Notification.Title,
		After > Before ? "mirrored as a local notification in 2 s" : "not mirrored (remote notifications off or no service)");
	for (const FString& Topic : FFirebaseMessagingLibrary::GetSubscribedTopics())
	{
		std::printf(" %s", *Topic);
	}
	std::printf("\n");
}

void USDKManager::Console_UpdateCheck(const TArray<FString>& Args)
{
	USDKManager* SDK = _Instance.Get();
	if (!SDK)
	{
		return;
	}
	if (Args.Num() > 0)
	{
		UFirebaseRemoteConfig::SetRemoteValue(TEXT("BuildVersion"), Args[0]);
	}
	if (Args.Num() > 1)
	{
		UFirebaseRemoteConfig::SetRemoteValue(TEXT("RefereeVersion"), Args[1]);
	}
	SDK->AppUpdateCheck(TDelegate<void(int32, bool)>::CreateLambda([](int32 Result, bool bNeedUpdate) {
		std::printf("  update check: client %s, store build \"%s\", review build \"%s\": %s (result %d)\n", ClientVersion,
			*UFirebaseRemoteConfig::GetString(TEXT("BuildVersion")), *UFirebaseRemoteConfig::GetString(TEXT("RefereeVersion")),
			bNeedUpdate ? "update needed" : "up to date", Result);
	}));
}

// ---------------------------------------------------------------------------------------------
// Rewarded ads

void USDKManager::ShowAds(const TDelegate<void(int32)>& Callback)
{
	// A player who owns ad removal gets the answer at once, inside this call; otherwise it comes
	// from a task queued on the game thread. Callers therefore have to be ready for the callback
	// before they call.
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (PlayerData && PlayerData->Money_IsRemoveAd())
	{
		Callback.ExecuteIfBound(UAdSDK::ResultRemoveAd);
		return;
	}
	AsyncTask(ENamedThreads::GameThread, [Weak = TWeakObjectPtr<USDKManager>(this), Callback]()
		{
			USDKManager* Self = Weak.Get();
			if (!Self)
			{
				return;
			}
			if (!Self->ADObject_)
			{
				// The caller waits for an answer: it gets the failure.
				Callback.ExecuteIfBound(UAdSDK::ResultFailed);
				return;
			}
			// The service credits its reward (and its proof) to the signed-in player.
			if (const ULoginManager* Login = ULoginManager::_Instance.Get())
			{
				UAppLovinMAX::SetUserId(Login->GetToken());
			}
			Self->ADObject_->ShowAds(Callback);
		});
}

void USDKManager::AdTest_ShowAds()
{
	if (ADObject_)
	{
		ShowAds(TDelegate<void(int32)>());
	}
}

void USDKManager::AdTest_ShowAdsDebug()
{
	if (ADObject_)
	{
		ADObject_->AdTest_ShowAdsDebug();
	}
}

FString USDKManager::TakeAdRewardProof()
{
	return ADObject_ ? ADObject_->TakeRewardProof() : FString();
}

// The keys come from PurchaseVerification, so the store's receipts and the ad rewards work with
// the same key set as the verification. OnPostInitialize calls this before it makes the ad object,
// so the reward key is in place when InitSetting runs.
void USDKManager::InstallServiceKeys()
{
	const FPurchaseVerifyKeys& Keys = PurchaseVerification::ProcessKeys();
	FPlatformStore::Get().SetReceiptKey(Keys.StoreKey);
	UAppLovinMAX::SetRewardKey(Keys.AdKey);
}

// ---------------------------------------------------------------------------------------------
// Real-money purchases

int32 USDKManager::FindProductByOffer(const FString& OfferID)
{
	// Serves transactions of an earlier run, whose product id is no longer held in
	// PurchaseProductID_. Only rows priced in Won or Dollar count, the same rule Purchase applies.
	// The first match in the table's order wins; 0 means none, and Confirm sends nothing for 0.
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Tables || OfferID.IsEmpty())
	{
		return 0;
	}
	for (const auto& Pair : Tables->ProductInfo_All())
	{
		if (Pair.Value.OfferID == OfferID && (Pair.Value.NeedCoinKind == EMoneyKind::Won || Pair.Value.NeedCoinKind == EMoneyKind::Dollar))
		{
			return Pair.Key;
		}
	}
	return 0;
}

void USDKManager::Purchase(int32 ProductID, const TDelegate<void(int32)>& Callback)
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FProductInfoRow* Row = Tables ? Tables->ProductInfo_Find(ProductID) : nullptr;
	UServerMgr* Server = UServerMgr::_Instance.Get();
	// A row without an offer, or priced in another money kind, cannot be bought through the store.
	// This return and the busy one below answer the new caller directly, because EndPurchase would
	// clear the state of a purchase that is still running.
	if (!Row || Row->OfferID.IsEmpty() || !(Row->NeedCoinKind == EMoneyKind::Won || Row->NeedCoinKind == EMoneyKind::Dollar) || !Server)
	{
		Callback.ExecuteIfBound(PurchaseRefused);
		return;
	}
	if (bPurchaseRunning_)
	{
		Callback.ExecuteIfBound(PurchaseBusy);
		return;
	}
	bPurchaseRunning_ = true;
	PurchaseProductID_ = ProductID;
	OnPurchaseResult_ = Callback;
	const bool bSent = Server->send_ReserveCashProduct(ProductID,
		FServerResponseDelegate::CreateUObject(this, &USDKManager::OnReserved));
	if (!bSent)
	{
		EndPurchase(PurchaseBusy);
	}
}

void USDKManager::OnReserved(int32 Errors, const TSharedPtr<FJsonObject>& Payload)
{
	FString OrderID, OfferID;
	if (Errors != 0 || !Payload || !Payload->TryGetStringField(TEXT("OrderID"), OrderID) || !Payload->TryGetStringField(TEXT("OfferID"), OfferID))
	{
		// The server's error is passed on as it is. An Errors of 0 with a missing field must not
		// be: 0 is the result of a delivered purchase, so PurchaseRefused takes its place.
		EndPurchase(Errors != 0 ? Errors : PurchaseRefused);
		return;
	}
	const ULoginManager* Login = ULoginManager::_Instance.Get();
	const FString User = Login ? Login->GetToken() : FString();
	// The store answers on its own thread: the answer is handed to the game thread first.
	FPlatformStore::Get().Purchase(OfferID, OrderID, User,
		[Weak = TWeakObjectPtr<USDKManager>(this)](EStorePurchaseResult Result, int32 ErrorCode, const FStoreTransaction& Transaction)
		{
			// The transaction is captured by value, since the store's reference need not outlive
			// this callback; the weak pointer drops the answer if the manager is gone.
			AsyncTask(ENamedThreads::GameThread, [Weak, Result, ErrorCode, Transaction]()
				{
					if (USDKManager* Self = Weak.Get())
					{
						Self->OnStoreAnswer(Result, ErrorCode, Transaction);
					}
				});
		});
}

void USDKManager::OnStoreAnswer(EStorePurchaseResult Result, int32 ErrorCode, const FStoreTransaction& Transaction)
{
	// Cancelled and Failed end the purchase without a confirmation. Purchased leaves it running,
	// since the success the caller hears of is the server's, not the store's.
	switch (Result)
	{
	case EStorePurchaseResult::Cancelled:
		EndPurchase(PurchaseCancelled);
		return;
	case EStorePurchaseResult::Failed:
		UE_LOG(LogAshenwarden, Warning, TEXT("Store purchase failed with store error %d"), ErrorCode);
		EndPurchase(PurchaseStoreFailed);
		return;
	case EStorePurchaseResult::Purchased:
		break;
	}
	if (Confirming_.Contains(Transaction.TransactionID))
	{
		// The store told the same purchase twice: it is confirmed once.
		return;
	}
	if (!Confirm(Transaction, true))
	{
		EndPurchase(PurchaseBusy);
	}
}

// Sends a paid transaction to the server and returns whether a request went out.
// bOfRunningPurchase chooses where the product id comes from and what follows the answer: the
// running purchase uses PurchaseProductID_ and ends with EndPurchase, while a resent one is looked
// up by its offer and then starts the next in the queue.
bool USDKManager::Confirm(const FStoreTransaction& Transaction, bool bOfRunningPurchase)
{
	UServerMgr* Server = UServerMgr::_Instance.Get();
	const int32 ProductID = bOfRunningPurchase ? PurchaseProductID_ : FindProductByOffer(Transaction.OfferID);
	if (!Server || ProductID == 0)
	{
		return false;
	}
	// Marked before sending, so that a repeated store answer or a resend that comes while the
	// server is working finds the id and skips it.
	Confirming_.Add(Transaction.TransactionID);
	const FString TransactionID = Transaction.TransactionID;
	const bool bSent = Server->send_ConfirmCashProduct(ProductID, Transaction.OrderID, Transaction.Receipt,
		FServerResponseDelegate::CreateWeakLambda(this, [this, TransactionID, bOfRunningPurchase](int32 Errors, const TSharedPtr<FJsonObject>& Payload)
			{
				Confirming_.Remove(TransactionID);
				// FinishTransaction waits for the server's success: once the store forgets a
				// transaction, it can no longer be picked up for a resend, and a paid product
				// could stay undelivered.
				if (Errors == 0)
				{
					// Delivered (now or before): the store may forget it.
					FPlatformStore::Get().FinishTransaction(TransactionID);
				}
				else
				{
					UE_LOG(LogAshenwarden, Warning, TEXT("Store purchase: the server refused the confirmation (%d); it is kept for the next start"), Errors);
				}
				if (bOfRunningPurchase)
				{
					EndPurchase(Errors);
				}
				else
				{
					std::printf("  store: a purchase left unconfirmed by an earlier run was confirmed again: result %d (%s)\n", Errors,
						Errors == 0 ? "delivered, or delivered before" : "refused; kept for the next start");
					ResendUnfinishedPurchases();
				}
			}));
	if (!bSent)
	{
		// The response handler, which otherwise clears the mark, does not run for an unsent
		// request; a mark left behind would keep this transaction out of later resends.
		Confirming_.Remove(TransactionID);
	}
	return bSent;
}

void USDKManager::EndPurchase(int32 Result)
{
	// The state is cleared before the callback runs, so a callback that calls Purchase again finds
	// no purchase running and is not answered with PurchaseBusy.
	bPurchaseRunning_ = false;
	PurchaseProductID_ = 0;
	if (OnPurchaseResult_.IsBound())
	{
		const TDelegate<void(int32)> Callback = OnPurchaseResult_;
		OnPurchaseResult_.Unbind();
		Callback.Execute(Result);
	}
}

void USDKManager::ResendUnfinishedPurchases()
{
	// The queue is filled from the store's list only when it is empty; a call that finds entries
	// left goes on with them. Transactions being confirmed at the moment are left out.
	if (ResendQueue_.IsEmpty())
	{
		for (const FStoreTransaction& Transaction : FPlatformStore::Get().GetUnfinishedTransactions())
		{
			if (!Confirming_.Contains(Transaction.TransactionID))
			{
				ResendQueue_.Add(Transaction);
			}
		}
		if (ResendQueue_.IsEmpty())
		{
			return;
		}
		UE_LOG(LogAshenwarden, Display, TEXT("Store: %d unfinished purchase(s) are confirmed with the server again"), ResendQueue_.Num());
	}
	// One at a time: the next goes when this one is answered.
	while (!ResendQueue_.IsEmpty())
	{
		const FStoreTransaction Next = ResendQueue_[0];
		ResendQueue_.RemoveAt(0);
		// An entry whose confirmation cannot be sent is dropped from the queue and the next is
		// tried. With A, B and C queued and no product for B's offer, the first call sends A; the
		// answer to A brings the next call, which drops B and sends C.
		if (!Confirming_.Contains(Next.TransactionID) && Confirm(Next, false))
		{
			return;
		}
	}
}

void USDKManager::OnServerLogin()
{
	AsyncTask(ENamedThreads::GameThread, []()
		{
			if (USDKManager* SDK = _Instance.Get())
			{
				// Set before the actions run: an action that calls AfterServerLogin itself then
				// has its inner action run at once instead of added to the list.
				SDK->bServerLoggedIn_ = true;
				SDK->ResendUnfinishedPurchases();
				TArray<TFunction<void()>> Actions = MoveTemp(SDK->AfterLogin_);
				SDK->AfterLogin_.Empty();
				for (TFunction<void()>& Action : Actions)
				{
					Action();
				}
			}
		});
}

// Runs the action inside this call when the login is done. Before that it is stored, and the
// stored actions run in the order they were added, after the resend has started.
void USDKManager::AfterServerLogin(TFunction<void()> Action)
{
	if (bServerLoggedIn_)
	{
		Action();
		return;
	}
	std::printf("  (waits for the server login)\n");
	AfterLogin_.Add(MoveTemp(Action));
}

// ---------------------------------------------------------------------------------------------
// Developer console

namespace
{
	const TCHAR* AdResultText(int32 Result)
	{
		switch (Result)
		{
		case UAdSDK::ResultRemoveAd: return TEXT("no ad (ad removal owned), reward earned");
		case UAdSDK::ResultRewarded: return TEXT("watched to the reward");
		case UAdSDK::ResultClosed: return TEXT("closed before the reward");
		default: return TEXT("no ad could be shown");
		}
	}
}

void USDKManager::Console_ShowAds(const TArray<FString>& Args)
{
	USDKManager* SDK = _Instance.Get();
	if (!SDK)
	{
		return;
	}
	std::printf("  ads: show requested\n");
	SDK->AfterServerLogin([SDK]() { SDK->ShowAds(TDelegate<void(int32)>::CreateLambda([](int32 Result)
		{
			USDKManager* Self = _Instance.Get();
			const bool bProof = Self && Self->ADObject_ && Self->ADObject_->HasRewardProof();
			std::printf("  ads: result %d (%s)%s\n", Result, AdResultText(Result), bProof ? "; the reward's proof waits for the ad-paid request" : "");
			// A negative result stops here. For the others the request goes out even without a
			// proof, and the proof's field is then left out.
			if (Result < 0 || !UServerMgr::_Instance.Get())
			{
				return;
			}
			// The ad-paid request of the offline reward's bonus, with the proof: the server decides.
			UServerMgr::_Instance->SendRequest(3100,
				[Proof = UServerMgr::TakeAdProof()](FServerJsonWriter& Writer)
				{
					Writer.WriteValue(TEXT("B"), 1);
					if (!Proof.IsEmpty())
					{
						Writer.WriteValue(TEXT("AdProof"), Proof);
					}
				},
				FServerResponseHandler::CreateLambda([](int32 Errors, const TSharedPtr<FJsonObject>&, FServerResponseDelegate)
					{ std::printf("  ads: the server answered the ad bonus with %d (%s)\n", Errors, Errors == 0 ? "granted" : "refused"); }),
				FServerResponseDelegate());
		})); });
}

void USDKManager::Console_ScriptAds(const TArray<FString>& Args)
{
	using EShow = UAppLovinMAX::EShow;
	const FString Outcome = Args.Num() > 0 ? Args[0] : FString(TEXT("reward"));
	UAppLovinMAX::FScript Script;
	const struct
	{
		const TCHAR* Name;
		EShow Show;
	} Names[] = {{TEXT("reward"), EShow::Rewarded}, {TEXT("click"), EShow::ClickedAndRewarded}, {TEXT("duplicate"), EShow::RewardedTwice},
		{TEXT("close"), EShow::ClosedEarly}, {TEXT("fail"), EShow::DisplayFailed}, {TEXT("timeout"), EShow::TimedOut}};
	// Names are compared without case, and no argument means reward. An unknown name returns
	// before SetScript, so the script set earlier stays.
	bool bKnown = false;
	for (const auto& Name : Names)
	{
		if (Outcome.Equals(Name.Name, ESearchCase::IgnoreCase))
		{
			Script.Show = Name.Show;
			bKnown = true;
		}
	}
	if (!bKnown)
	{
		std::printf("  ads.script: reward | click | duplicate | close | fail | timeout [failed loads first]\n");
		return;
	}
	UAppLovinMAX::SetScript(Script);
	const int32 Failures = Args.Num() > 1 ? FCString::Atoi(*Args[1]) : 0;
	// At most ten failed loads are queued; a negative or non-numeric count queues none. With
	// "close 2" two loads fail first, and the shows after them end before the reward.
	for (int32 I = 0; I < Failures && I < 10; ++I)
	{
		UAppLovinMAX::FScript Fail = Script;
		Fail.Load = UAppLovinMAX::ELoad::Failed;
		UAppLovinMAX::PushNextLoad(Fail);
	}
	std::printf("  ads.script: next shows end \"%s\", after %d failed load(s)\n", *Outcome, Failures);
}

void USDKManager::Console_Buy(const TArray<FString>& Args)
{
	USDKManager* SDK = _Instance.Get();
	if (!SDK)
	{
		return;
	}
	const int32 ProductID = Args.Num() > 0 ? FCString::Atoi(*Args[0]) : 0;
	std::printf("  store: buying product %d\n", ProductID);
	SDK->AfterServerLogin([SDK, ProductID]() { SDK->Purchase(ProductID, TDelegate<void(int32)>::CreateLambda([ProductID](int32 Result)
		{
			// Server errors come through here too; a code that matches none of the named results
			// prints as refused, with its number beside it.
			const TCHAR* Text = Result == PurchaseDelivered ? TEXT("delivered by the server") : Result == PurchaseCancelled ? TEXT("cancelled")
				: Result == PurchaseStoreFailed ? TEXT("the store failed") : Result == PurchaseBusy ? TEXT("busy; try again")
																				: TEXT("refused");
			std::printf("  store: product %d: result %d (%s); unfinished store transactions: %d\n", ProductID, Result, Text,
				FPlatformStore::Get().GetUnfinishedTransactions().Num());
		})); });
}

void USDKManager::Console_ScriptStore(const TArray<FString>& Args)
{
	using EOutcome = FPlatformStore::EOutcome;
	const FString Outcome = Args.Num() > 0 ? Args[0] : FString(TEXT("charge"));
	FPlatformStore::FScript Script;
	const struct
	{
		const TCHAR* Name;
		EOutcome Outcome;
	} Names[] = {{TEXT("charge"), EOutcome::Purchased}, {TEXT("cancel"), EOutcome::Cancelled}, {TEXT("fail"), EOutcome::Failed},
		{TEXT("timeout"), EOutcome::TimedOut}, {TEXT("duplicate"), EOutcome::Duplicate}};
	bool bKnown = false;
	for (const auto& Name : Names)
	{
		if (Outcome.Equals(Name.Name, ESearchCase::IgnoreCase))
		{
			Script.Outcome = Name.Outcome;
			bKnown = true;
		}
	}
	if (!bKnown)
	{
		std::printf("  store.script: charge | cancel | fail | timeout | duplicate [delay ms]\n");
		return;
	}
	Script.ErrorCode = Script.Outcome == EOutcome::Failed ? 2 : 0;
	// The delay is held between 0 and 5000 ms: 9000 becomes 5000, and -5 becomes 0.
	Script.DelayMs = Args.Num() > 1 ? FMath::Clamp(FCString::Atoi(*Args[1]), 0, 5000) : 0;
	FPlatformStore::Get().SetScript(Script);
	std::printf("  store.script: next purchases end \"%s\" after %d ms\n", *Outcome, Script.DelayMs);
}
