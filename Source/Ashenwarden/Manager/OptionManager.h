// UOptionManager: the device options, the contents-automation options and the game's local
// notifications.
//
// The options live in the save game USaveOptionData (slot "AW_GameOptions", user 0). The manager
// loads the sound classes and mixes of the volume channels and the options at start (defaults on a
// fresh device), applies them to the engine (frame-rate cap, render resolution, sound volumes,
// scalability), saves them when a screen changed them and reacts to changed notification switches: push token, the culture topic, the "DailyBenefit" topic and
// the daily benefit reminders (00:00, 03:00 and 09:00 UTC of the next seven days). The offline-
// reward reminder is scheduled when the game goes to the background.
//
// Saving cannot recurse: a culture refresh started from inside a save (the remote switch turned
// on) only empties the reminder list, and the save under way schedules them again.
#pragma once

#include "Ashenwarden/Core/QVCommonRecords.h"
#include "Ashenwarden/Core/ManagerBase.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Reflection.h"
#include "Engine/SaveGame/SaveGame.h"

class ILocalNotificationService;
class USoundClass;
class USoundMix;

DECLARE_LOG_CATEGORY_EXTERN(LogOptions, Log, All);

class USaveOptionData : public USaveGame
{
	AW_CLASS(USaveOptionData, USaveGame)

public:
	static FString GetSlotName() { return TEXT("AW_GameOptions"); }
	static constexpr int32 UserIndex = 0;

	FGameOptions& GetOptionData() { return OptionData_; }
	FContentsOptions& GetContentsOptionData() { return ContentsOptionData_; }
	FLocalNotificationSchedule& GetLocalNotificationScheduleData() { return LocalNotificationScheduleData_; }
	void SetOptionData(const FGameOptions& Data) { OptionData_ = Data; }
	void SetContentsOptionData(const FContentsOptions& Data) { ContentsOptionData_ = Data; }
	void SetLocalNotificationScheduleData(const FLocalNotificationSchedule& Data) { LocalNotificationScheduleData_ = Data; }

	FGameOptions OptionData_;
	FContentsOptions ContentsOptionData_;
	FLocalNotificationSchedule LocalNotificationScheduleData_;

	AW_REFLECT(OptionData_, ContentsOptionData_, LocalNotificationScheduleData_)
};

class UOptionManager : public UManagerBase
{
	AW_CLASS(UOptionManager, UManagerBase)

public:
	static TWeakObjectPtr<UOptionManager> _Instance;

	FGameOptions OptionData_;
	// The options as last saved or loaded: what SaveOptionData compares against.
	FGameOptions OptionData_Old_;
	FLocalNotificationSchedule LocalNotificationScheduleData_;
	FContentsOptions ContentsOptionData_;
	TObjectPtr<USaveOptionData> SaveOptionData_;
	// Loaded at start (LoadSounds); null when the asset is missing: that channel's volume calls then
	// do nothing.
	TObjectPtr<USoundClass> SC_BGM;
	TObjectPtr<USoundClass> SC_SFX;
	TObjectPtr<USoundClass> SC_UI;
	TObjectPtr<USoundMix> SM_BGM;
	TObjectPtr<USoundMix> SM_SFX;
	TObjectPtr<USoundMix> SM_UI;

	AW_REFLECT(OptionData_, OptionData_Old_, LocalNotificationScheduleData_, ContentsOptionData_)

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;
	void OnPostInitialize() override;

	// Loads "AW_GameOptions" (defaults when there is none or it cannot be read). False when the slot
	// holds something that is not an option save: the current options then stay.
	bool LoadOptionData();
	// Reacts to changed switches, writes the options and makes them the new baseline. False (and
	// logged) when the write failed; the options stay in memory.
	bool SaveOptionData();
	void Update_Change_GameOption(const FGameOptions& Old, const FGameOptions& New);
	void ApplyOptions();

	// Stores the cap in the options and sets it on the engine.
	void SetMaxFPS(int32 FPS);
	// The engine's fixed frame rate setting, whole frames: not the cap SetMaxFPS sets.
	int32 GetMaxFPS() const;
	void SetResolution(int32 Step);
	void SetQuality(int32 Level);
	void SetSFX_Volume(float Volume);
	void SetBGM_Volume(float Volume);
	void SetUI_Volume(float Volume);
	void SetGameOption(const FGameOptions& Options);
	FGameOptions& GetGameOption() { return OptionData_; }
	FContentsOptions& GetContentsOption() { return ContentsOptionData_; }
	void ScreenSaverEnable(bool bEnable);
	void OnLanguageChange();
	// The maker's pages in the system browser, at the settings [Options] TermsOfUseURL,
	// PrivacyPolicyURL and CommunityURL; false (nothing opened) when the setting holds no address.
	bool Open_WebPage_TermsOfUse();
	bool Open_WebPage_Pravacy();
	bool Open_WebPage_Community();

	void Push_LocalNotification_Register();
	void Push_LocalNotification_ClearSchedule();
	void Push_LocalNotification_OfflineReward_RegisterSchedule();
	void Push_LocalNotification_OfflineReward_ClearSchedule();

	// The offline-reward fire time for a local "now": 12 hours later, moved to 09:00 of that day
	// when that hour is 08:00 or earlier, or to 09:00 of the next day when it is 21:00 or later.
	static FDateTime GetOfflineRewardFireTime(const FDateTime& LocalNow);
	// The benefit reminder times after UtcNow: 00:00, 03:00 and 09:00 UTC of today and the next six
	// days (at most 21).
	static TArray<FDateTime> GetBenefitFireTimes(const FDateTime& UtcNow);

	// The platform's local notification service ([LocalNotification] DefaultPlatformService); null
	// when there is none.
	static ILocalNotificationService* GetNotificationService();

	// The console command of a resolution step ("" for a step without one).
	static FString GetResolutionCommand(int32 Step);

	// How many of the six sound classes and mixes are loaded.
	int32 GetNumSoundAssets() const;

	// How many saves ran (nested ones included, though they write nothing).
	int32 GetSaveCount() const { return SaveCount; }

	// The sound classes and mixes of the three volume channels.
	static constexpr const TCHAR* SoundClassBGMPath = TEXT("/Game/Tavik/SoundClass/SC_BGM.SC_BGM");
	static constexpr const TCHAR* SoundMixBGMPath = TEXT("/Game/Tavik/SoundClass/SM_BGM.SM_BGM");
	static constexpr const TCHAR* SoundClassSFXPath = TEXT("/Game/Tavik/SoundClass/SC_SFX.SC_SFX");
	static constexpr const TCHAR* SoundMixSFXPath = TEXT("/Game/Tavik/SoundClass/SM_SFX.SM_SFX");
	static constexpr const TCHAR* SoundClassUIPath = TEXT("/Game/Tavik/SoundClass/SC_UI.SC_UI");
	static constexpr const TCHAR* SoundMixUIPath = TEXT("/Game/Tavik/SoundClass/SM_UI.SM_UI");

	static constexpr const TCHAR* OfflineRewardActivationEvent = TEXT("OfflineEvent");
	static constexpr const TCHAR* BenefitTopic = TEXT("DailyBenefit");

private:
	// The six sound classes and mixes, in the order SC_BGM, SM_BGM, SC_SFX, SM_SFX, SC_UI, SM_UI.
	void LoadSounds();
	void ApplyVolume(USoundMix* Mix, USoundClass* Class, float Volume);
	void CancelBenefitReminders();

	int32 SaveCount = 0;
	// Set while SaveOptionData runs.
	bool bSavingOptions = false;
};
