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
		const TDelegate<void(int32, bool)> Answer = OnUpdateCheck;
		OnUpdateCheck.Unbind();
		Answer.Execute(0, bNeedUpdate);
	}
}

namespace
{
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

void USDKManager::AppReview_IOS()
{
	UKismetSystemLibrary::LaunchURL(StoreSetting(TEXT("AppStorePageURL")) + TEXT("?action=write-review"));
}

void USDKManager::Call_OpenStore()
{
	AppUpdate_IOS();
}

void USDKManager::Call_OpenStoreReview()
{
	AppReview_IOS();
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
