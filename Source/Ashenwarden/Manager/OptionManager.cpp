#include "Ashenwarden/Manager/OptionManager.h"

#include "Ashenwarden/Core/QVDefine.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Platform/EngineEventLog.h"
#include "Engine/Platform/LocalNotification.h"

TWeakObjectPtr<UOptionManager> UOptionManager::_Instance;

void UOptionManager::Initialize(FSubsystemCollectionBase& Collection)
{
	if (!IsTemplate())
	{
		_Instance = this;
	}
}

void UOptionManager::Deinitialize()
{
	_Instance = nullptr;
}

void UOptionManager::SaveOptionData()
{
	++SaveCount;
	OptionData_Old_ = OptionData_;
	FEngineEventLog::Get().Add(TEXT("Options.Save"), TEXT("AW_GameOptions"));
}

ILocalNotificationService* UOptionManager::GetNotificationService()
{
	FString ModuleName;
	if (!GConfig->GetString(TEXT("LocalNotification"), TEXT("DefaultPlatformService"), ModuleName, GEngineIni))
	{
		return nullptr;
	}
	return FLocalNotificationModule::GetService(ModuleName);
}

FDateTime UOptionManager::GetOfflineRewardFireTime(const FDateTime& LocalNow)
{
	const FDateTime Target = LocalNow + FTimespan(12, 0, 0);
	const FDateTime Day = Target.GetDate();
	if (Target.GetHour() <= 8)
	{
		return Day + FTimespan(9, 0, 0);
	}
	if (Target.GetHour() >= 21)
	{
		return Day + FTimespan(1, 9, 0, 0);
	}
	return Target;
}

void UOptionManager::Push_LocalNotification_OfflineReward_RegisterSchedule()
{
	if (!OptionData_.IsEnableRemoteNotification || !OptionData_.IsEnableOfflineRewardNotification)
	{
		return;
	}
	ILocalNotificationService* Service = GetNotificationService();
	if (!Service)
	{
		return;
	}
	const FText Title = FText::FromStringTable(StringTable_Long, TEXT("Push_OfflineReward_Title_0"));
	const FText Body = FText::FromStringTable(StringTable_Long, TEXT("Push_OfflineReward_Desc_0"));
	const FDateTime FireTime = GetOfflineRewardFireTime(FDateTime::Now());
	const int32 Id = Service->ScheduleLocalNotificationAtTime(FireTime, true, Title, Body, FText::GetEmpty(), OfflineRewardActivationEvent);
	if (Id >= 0)
	{
		LocalNotificationScheduleData_.OfflineReward_LocalNotification_ID = Id;
	}
}

void UOptionManager::Push_LocalNotification_OfflineReward_ClearSchedule()
{
	ILocalNotificationService* Service = GetNotificationService();
	if (Service && LocalNotificationScheduleData_.OfflineReward_LocalNotification_ID >= 0)
	{
		Service->CancelLocalNotification(LocalNotificationScheduleData_.OfflineReward_LocalNotification_ID);
	}
	LocalNotificationScheduleData_.OfflineReward_LocalNotification_ID = -1;
}
