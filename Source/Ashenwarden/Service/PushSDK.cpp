/*
 * Passes topic, token and registration calls on to the cloud-messaging library and turns an
 * incoming push message into a scheduled local notification. PostInitProperties loads the shared
 * notification service and subscribes to the library's events; a message then goes through
 * OnMessageRecv to MirrorMessage, which reads the player's option and schedules. The callbacks
 * hold the object weakly, so one that arrives after its destruction does nothing.
 */
#include "Ashenwarden/Service/PushSDK.h"

#include "Ashenwarden/Manager/OptionManager.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Platform/LocalNotification.h"
#include "Engine/Runtime/Async.h"
#include "Engine/Text/Text.h"

ILocalNotificationService* UPushSDK::platformService = nullptr;

ILocalNotificationService* UPushSDK::GetPlatformService()
{
	// A failed load leaves the pointer null, so the next call tries again; after a success the
	// setting is not read any more.
	if (!platformService)
	{
		FString ModuleName;
		if (GConfig->GetString(TEXT("LocalNotification"), TEXT("DefaultPlatformService"), ModuleName, GEngineIni) && !ModuleName.IsEmpty())
		{
			platformService = FLocalNotificationModule::GetService(ModuleName);
		}
	}
	return platformService;
}

void UPushSDK::PostInitProperties()
{
	Super::PostInitProperties();
	// The class default object is a template, not a working push object; without this return it
	// would clear the events and register itself as their listener.
	if (HasAnyFlags(RF_ClassDefaultObject))
	{
		return;
	}
	GetPlatformService();
	FFirebaseMessagingLibrary::OnTokenReceivedEvent.Clear();
	FFirebaseMessagingLibrary::OnTokenReceivedEvent.AddUObject(this, &UPushSDK::OnTokenRecv);
	FFirebaseMessagingLibrary::OnMessageEvent.Clear();
	FFirebaseMessagingLibrary::OnMessageEvent.AddUObject(this, &UPushSDK::OnMessageRecv);
}

bool UPushSDK::IsTokenRegistrationOnInitEnabled()
{
	return FFirebaseMessagingLibrary::IsTokenRegistrationOnInitEnabled();
}

void UPushSDK::SetTokenRegistrationOnInitEnabled(bool bEnable)
{
	FFirebaseMessagingLibrary::SetTokenRegistrationOnInitEnabled(bEnable);
}

void UPushSDK::SubscribesTopic(const FString& Topic)
{
	FFirebaseMessagingLibrary::Subscribe(Topic, [Weak = TWeakObjectPtr<UPushSDK>(this)](EFirebaseMessagingError Error) {
		if (UPushSDK* Self = Weak.Get())
		{
			Self->OnSubscribesTopicCallback(Error);
		}
	});
}

void UPushSDK::UnSubscribesTopic(const FString& Topic)
{
	FFirebaseMessagingLibrary::Unsubscribe(Topic, [Weak = TWeakObjectPtr<UPushSDK>(this)](EFirebaseMessagingError Error) {
		if (UPushSDK* Self = Weak.Get())
		{
			Self->OnUnSubscribesTopicCallback(Error);
		}
	});
}

FString UPushSDK::GetPushToken()
{
	return FFirebaseMessagingLibrary::GetCachedCloudMessagingToken();
}

void UPushSDK::OnTokenRecv(const FString& /*Token*/)
{
}

void UPushSDK::OnMessageRecv(const FFirebaseMessage& Message)
{
	// The platform may deliver on its own thread; the options and the notification service
	// belong to the game thread.
	if (IsInGameThread())
	{
		MirrorMessage(Message);
		return;
	}
	// Message is captured by value because the reference may be gone when the game thread runs the
	// task.
	AsyncTask(ENamedThreads::GameThread, [Weak = TWeakObjectPtr<UPushSDK>(this), Message]() {
		if (UPushSDK* Self = Weak.Get())
		{
			Self->MirrorMessage(Message);
		}
	});
}

void UPushSDK::MirrorMessage(const FFirebaseMessage& Message)
{
	UOptionManager* Options = UOptionManager::_Instance.Get();
	if (!Options || !Options->GetGameOption().IsEnableRemoteNotification || !platformService)
	{
		return;
	}
	// Now() is local time, which matches the true passed as the local-time argument below; a
	// message at 12:00:00 is shown at 12:00:02.
	const FDateTime FireTime = FDateTime::Now() + FTimespan(MirrorDelayTicks);
	platformService->ScheduleLocalNotificationAtTime(FireTime, true, FText::FromString(Message.Notification.Title),
		FText::FromString(Message.Notification.Body), FText::FromString(Message.Notification.Android.ChannelId), FString());
}

void UPushSDK::OnSubscribesTopicCallback(EFirebaseMessagingError /*Error*/)
{
}

void UPushSDK::OnUnSubscribesTopicCallback(EFirebaseMessagingError /*Error*/)
{
}
