/*
 * Records notification requests in memory and logs each call, and looks the service up by module
 * name. Scheduling adds to both Scheduled and History; cancelling and clearing take entries from
 * Scheduled only, so History still shows what was once accepted. Nothing here fires a
 * notification, so an entry whose time has passed stays scheduled until it is cancelled, cleared
 * or reset. The lists, the id counter and the failure counter share one mutex, which is released
 * before the event log is called.
 */
#include "Engine/Platform/LocalNotification.h"

#include "Engine/Platform/EngineEventLog.h"

void FHeadlessLocalNotificationService::ClearAllLocalNotifications()
{
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		Scheduled.Empty();
	}
	FEngineEventLog::Get().Add(TEXT("Notification.ClearAll"), FString());
}

int32 FHeadlessLocalNotificationService::ScheduleLocalNotificationAtTime(const FDateTime& FireDateTime, bool LocalTime,
	const FText& Title, const FText& Body, const FText& Action, const FString& ActivationEvent)
{
	FLocalNotificationRecord Record;
	Record.FireDateTime = FireDateTime;
	Record.bLocalTime = LocalTime;
	Record.Title = Title.ToString();
	Record.Body = Body.ToString();
	Record.Action = Action.ToString();
	Record.ActivationEvent = ActivationEvent;
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		// A scripted failure uses up no id and enters neither list: if the first call fails with
		// -1, the next one still gets id 1. The failed call is logged all the same, with Id=-1.
		if (FailuresLeft > 0)
		{
			--FailuresLeft;
			Record.Id = -1;
		}
		else
		{
			Record.Id = NextId;
			// After 2147483647 the ids start again at 1, which avoids signed overflow and keeps
			// them clear of the negative values that mean failure.
			NextId = NextId < 0x7fffffff ? NextId + 1 : 1;
			Scheduled.Add(Record);
			History.Add(Record);
		}
	}
	FEngineEventLog::Get().Add(TEXT("Notification.Schedule"), ActivationEvent,
		FString::Printf(TEXT("Id=%d Time=%s Local=%d Title=%s"), Record.Id, *FireDateTime.ToString(), LocalTime ? 1 : 0,
			*Record.Title));
	return Record.Id;
}

void FHeadlessLocalNotificationService::CancelLocalNotification(int32 NotificationId)
{
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		// The id is noted even when nothing scheduled carries it.
		CancelledIds.Add(NotificationId);
		Scheduled.RemoveAll([NotificationId](const FLocalNotificationRecord& R) { return R.Id == NotificationId; });
	}
	FEngineEventLog::Get().Add(TEXT("Notification.Cancel"), FString::FromInt(NotificationId));
}

void FHeadlessLocalNotificationService::CancelLocalNotification(const FString& ActivationEvent)
{
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		// Removes every notification with this event, matching case exactly. Their ids are not
		// added to CancelledIds.
		Scheduled.RemoveAll([&ActivationEvent](const FLocalNotificationRecord& R)
			{ return R.ActivationEvent.Equals(ActivationEvent, ESearchCase::CaseSensitive); });
	}
	FEngineEventLog::Get().Add(TEXT("Notification.CancelEvent"), ActivationEvent);
}

TArray<FLocalNotificationRecord> FHeadlessLocalNotificationService::GetScheduled() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return Scheduled;
}

TArray<FLocalNotificationRecord> FHeadlessLocalNotificationService::GetScheduleHistory() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return History;
}

TArray<int32> FHeadlessLocalNotificationService::GetCancelledIds() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return CancelledIds;
}

void FHeadlessLocalNotificationService::FailNextSchedules(int32 Count)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	// Replaces any failures still pending instead of adding to them; zero or a negative count
	// switches them off.
	FailuresLeft = Count > 0 ? Count : 0;
}

void FHeadlessLocalNotificationService::Reset()
{
	std::lock_guard<std::mutex> Lock(Mutex);
	NextId = 1;
	FailuresLeft = 0;
	Scheduled.Empty();
	History.Empty();
	CancelledIds.Empty();
}

FHeadlessLocalNotificationService& FLocalNotificationModule::GetHeadlessService()
{
	static FHeadlessLocalNotificationService Service;
	return Service;
}

ILocalNotificationService* FLocalNotificationModule::GetService(const FString& ModuleName)
{
	if (ModuleName.Equals(FHeadlessLocalNotificationService::ModuleName, ESearchCase::IgnoreCase))
	{
		// The service is a static object, so the caller must not delete the pointer.
		return &GetHeadlessService();
	}
	return nullptr;
}
