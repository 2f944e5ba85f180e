// UPushSDK: push messages over the platform's cloud messaging. It switches token registration on
// and off, subscribes the device to topics, hands out the token, and shows a push message that
// arrives while the game runs as a local notification two seconds later (when the player allows
// remote notifications). It owns the game's one reference to the local-notification service,
// which the option manager's reminders use too.
//
// The newest push object is the only listener of the platform's token and message events. The
// SDK manager makes one at start-up and keeps it in PushObject_.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"
#include "Engine/Platform/CloudMessaging.h"

class ILocalNotificationService;

class UPushSDK : public UObject
{
	AW_CLASS(UPushSDK, UObject)

public:
	// Loaded by the first push object from [LocalNotification] DefaultPlatformService of the
	// engine settings; never cleared. Null while no push object was made or the module is unknown.
	static ILocalNotificationService* platformService;
	// platformService, loaded first when it is still empty: the option manager's reminders do not
	// wait for the first push object.
	static ILocalNotificationService* GetPlatformService();
	// 2 seconds in ticks of 100 ns.
	static constexpr int64 MirrorDelayTicks = 20000000;

	void PostInitProperties() override;

	virtual bool IsTokenRegistrationOnInitEnabled();
	virtual void SetTokenRegistrationOnInitEnabled(bool bEnable);
	virtual void SubscribesTopic(const FString& Topic);
	virtual void UnSubscribesTopic(const FString& Topic);
	virtual FString GetPushToken();

	void OnTokenRecv(const FString& Token);
	void OnMessageRecv(const FFirebaseMessage& Message);
	void OnSubscribesTopicCallback(EFirebaseMessagingError Error);
	void OnUnSubscribesTopicCallback(EFirebaseMessagingError Error);

private:
	// The mirror itself, on the game thread.
	void MirrorMessage(const FFirebaseMessage& Message);
};
