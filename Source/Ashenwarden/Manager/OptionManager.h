// UOptionManager: the device options and the game's local notifications.
//
// For now it holds the least the game instance calls on: the option records, the offline-reward
// reminder (schedule and clear) and SaveOptionData.
#pragma once

#include "Ashenwarden/Manager/ManagerBase.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Reflection.h"

class ILocalNotificationService;

// The device options; one value is the current options.
struct FGameOptions
{
	int32 FPS = 60;
	bool IsDamageFontPrint = true;
	bool IsBattlePowerChangeNotify = true;
	int32 Quality = 1;
	int32 Resolution = 2;
	float BGM_Volume = 0.7f;
	float SFX_Volume = 0.7f;
	float UI_Volume = 0.7f;
	bool IsEnableRemoteNotification = true;
	bool IsEnableBenefitNotification = true;
	bool IsEnableOfflineRewardNotification = true;
	bool IsAutoPowerSavingMode = true;

	AW_REFLECT(FPS, IsDamageFontPrint, IsBattlePowerChangeNotify, Quality, Resolution, BGM_Volume, SFX_Volume, UI_Volume,
		IsEnableRemoteNotification, IsEnableBenefitNotification, IsEnableOfflineRewardNotification, IsAutoPowerSavingMode)
};

// The ids of the scheduled local notifications.
struct FLocalNotificationSchedule
{
	TArray<int32> Benefit_LocalNotification_IDs;
	// -1 when none is scheduled.
	int32 OfflineReward_LocalNotification_ID = -1;

	AW_REFLECT(Benefit_LocalNotification_IDs, OfflineReward_LocalNotification_ID)
};

class UOptionManager : public UManagerBase
{
	AW_CLASS(UOptionManager, UManagerBase)

public:
	static TWeakObjectPtr<UOptionManager> _Instance;

	FGameOptions OptionData_;
	FGameOptions OptionData_Old_;
	FLocalNotificationSchedule LocalNotificationScheduleData_;

	AW_REFLECT(OptionData_, OptionData_Old_, LocalNotificationScheduleData_)

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;

	FGameOptions& GetGameOption() { return OptionData_; }

	// Writes the current options into the option save.
	void SaveOptionData();
	int32 GetSaveCount() const { return SaveCount; }

	// The offline-reward reminder: 12 hours from now (device-local time), moved to 09:00 of that day
	// when that hour is 08:00 or earlier, or to 09:00 of the next day when it is 21:00 or later.
	void Push_LocalNotification_OfflineReward_RegisterSchedule();
	void Push_LocalNotification_OfflineReward_ClearSchedule();
	// The fire time for a given local "now".
	static FDateTime GetOfflineRewardFireTime(const FDateTime& LocalNow);

	// The platform's local notification service, as the engine settings name it
	// ([LocalNotification] DefaultPlatformService); null when there is none.
	static ILocalNotificationService* GetNotificationService();

	static constexpr const TCHAR* OfflineRewardActivationEvent = TEXT("OfflineEvent");

private:
	int32 SaveCount = 0;
};
