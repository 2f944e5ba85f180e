// The platform's local notification service: reminders that the device shows at a set time even
// while the game is not running.
//
// The engine finds its service by the module name in the engine settings
// ([LocalNotification] DefaultPlatformService). Headless, the one service is a recorder: it hands
// out increasing ids, keeps what is scheduled, and writes every call to the event log.
#pragma once

#include <mutex>

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Text/Text.h"

class ILocalNotificationService
{
public:
	virtual ~ILocalNotificationService() = default;

	virtual void ClearAllLocalNotifications() = 0;
	// Schedules a notification at FireDateTime (device-local time when LocalTime is set, else
	// UTC). Returns its id, or a negative number when scheduling failed.
	virtual int32 ScheduleLocalNotificationAtTime(const FDateTime& FireDateTime, bool LocalTime, const FText& Title,
		const FText& Body, const FText& Action, const FString& ActivationEvent) = 0;
	virtual void CancelLocalNotification(int32 NotificationId) = 0;
	virtual void CancelLocalNotification(const FString& ActivationEvent) = 0;
};

struct FLocalNotificationRecord
{
	int32 Id = -1;
	FDateTime FireDateTime;
	bool bLocalTime = false;
	FString Title;
	FString Body;
	FString Action;
	FString ActivationEvent;
};

class FHeadlessLocalNotificationService : public ILocalNotificationService
{
public:
	// The module name that selects this service in the settings.
	static constexpr const TCHAR* ModuleName = TEXT("HeadlessLocalNotificationService");

	void ClearAllLocalNotifications() override;
	int32 ScheduleLocalNotificationAtTime(const FDateTime& FireDateTime, bool LocalTime, const FText& Title,
		const FText& Body, const FText& Action, const FString& ActivationEvent) override;
	void CancelLocalNotification(int32 NotificationId) override;
	void CancelLocalNotification(const FString& ActivationEvent) override;

	// What is scheduled now, in scheduling order.
	TArray<FLocalNotificationRecord> GetScheduled() const;
	// Every schedule call that succeeded, cancelled or not, in order.
	TArray<FLocalNotificationRecord> GetScheduleHistory() const;
	// Every id passed to CancelLocalNotification(int32), in order.
	TArray<int32> GetCancelledIds() const;

	// Test control: the next Count schedule calls fail and return -1.
	void FailNextSchedules(int32 Count);
	// Forgets everything; ids start again at 1.
	void Reset();

private:
	mutable std::mutex Mutex;
	int32 NextId = 1;
	int32 FailuresLeft = 0;
	TArray<FLocalNotificationRecord> Scheduled;
	TArray<FLocalNotificationRecord> History;
	TArray<int32> CancelledIds;
};

struct FLocalNotificationModule
{
	// The service the settings name, or null when the named module has none. An empty name
	// selects no service.
	static ILocalNotificationService* GetService(const FString& ModuleName);
	// The headless recorder itself, for tests.
	static FHeadlessLocalNotificationService& GetHeadlessService();
};
