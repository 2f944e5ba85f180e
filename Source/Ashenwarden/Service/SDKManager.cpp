#include "Ashenwarden/Service/SDKManager.h"

#include "Ashenwarden/Service/PushSDK.h"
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
	_Instance = nullptr;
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
