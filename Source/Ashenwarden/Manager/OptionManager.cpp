/*
 * Keeps the player's options, applies them to frame rate, resolution, sound and quality, and turns
 * notification switches into push topics and scheduled reminders. OnPostInitialize loads sounds
 * and options and then listens for culture changes. SaveOptionData compares the current options
 * with OptionData_Old_, lets Update_Change_GameOption react to the differences, writes everything
 * and moves the baseline. A culture change re-subscribes topics and runs the same save, which is
 * why a flag stops a save inside a save. Ids of scheduled reminders are stored with the options,
 * so they can still be cancelled after a restart.
 */
#include "Ashenwarden/Manager/OptionManager.h"

#include "Ashenwarden/Core/QVDefine.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Engine/Runtime/TimerManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Service/PushSDK.h"
#include "Ashenwarden/Service/SDKManager.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Config/ConsoleManager.h"
#include "Engine/Framework/EngineSettings.h"
#include "Engine/Framework/GameplayStatics.h"
#include "Engine/Framework/KismetSystemLibrary.h"
#include "Engine/Framework/Sound.h"
#include "Engine/Framework/World.h"
#include "Engine/Platform/EngineEventLog.h"
#include "Engine/Platform/LocalNotification.h"
#include "Engine/Text/Internationalization.h"

DEFINE_LOG_CATEGORY(LogOptions);

TWeakObjectPtr<UOptionManager> UOptionManager::_Instance;

void UOptionManager::Initialize(FSubsystemCollectionBase& Collection)
{
	// A template object must not publish itself as the running manager.
	if (!IsTemplate())
	{
		_Instance = this;
	}
}

void UOptionManager::Deinitialize()
{
	FInternationalization::Get().OnCultureChanged().RemoveAll(this);
	_Instance = nullptr;
}

void UOptionManager::OnPostInitialize()
{
	LoadSounds();
	LoadOptionData();
	// Bound after loading, because OnLanguageChange reads the options and may save them; an
	// earlier event would work on unloaded values. The bound check keeps a second call from
	// registering the handler twice.
	FCultureChangedEvent& CultureChanged = FInternationalization::Get().OnCultureChanged();
	if (!CultureChanged.IsBoundToObject(this))
	{
		CultureChanged.AddUObject(this, &UOptionManager::OnLanguageChange);
	}
}

// ---- Load and save -------------------------------------------------------------------------------------

void UOptionManager::LoadSounds()
{
	SC_BGM = FSoundAssets::Load<USoundClass>(this, SoundClassBGMPath);
	SM_BGM = FSoundAssets::Load<USoundMix>(this, SoundMixBGMPath);
	SC_SFX = FSoundAssets::Load<USoundClass>(this, SoundClassSFXPath);
	SM_SFX = FSoundAssets::Load<USoundMix>(this, SoundMixSFXPath);
	SC_UI = FSoundAssets::Load<USoundClass>(this, SoundClassUIPath);
	SM_UI = FSoundAssets::Load<USoundMix>(this, SoundMixUIPath);
	UE_LOG(LogOptions, Log, TEXT("Sound classes and mixes: %d of 6 loaded"), GetNumSoundAssets());
}

int32 UOptionManager::GetNumSoundAssets() const
{
	return int32(SC_BGM.Get() != nullptr) + int32(SM_BGM.Get() != nullptr) + int32(SC_SFX.Get() != nullptr) +
		int32(SM_SFX.Get() != nullptr) + int32(SC_UI.Get() != nullptr) + int32(SM_UI.Get() != nullptr);
}

bool UOptionManager::LoadOptionData()
{
	// The slot leads to three outcomes: a foreign save object stops the load, an unreadable one
	// gives defaults, a good one is taken over. Without a slot, a save object already in memory is
	// used again.
	const FString Slot = USaveOptionData::GetSlotName();
	if (UGameplayStatics::DoesSaveGameExist(Slot, USaveOptionData::UserIndex))
	{
		USaveGame* Loaded = UGameplayStatics::LoadGameFromSlot(Slot, USaveOptionData::UserIndex);
		if (Loaded && !Loaded->IsA<USaveOptionData>())
		{
			UE_LOG(LogOptions, Warning, TEXT("\"%s\" holds a %s, not options: the current options stay"), *Slot,
				*Loaded->GetClass()->GetName());
			// The loaded object is not kept, and OptionData_ has not been touched yet. The next
			// SaveOptionData creates a new save object for the slot.
			SaveOptionData_ = nullptr;
			return false;
		}
		SaveOptionData_ = Cast<USaveOptionData>(Loaded);
		if (!SaveOptionData_)
		{
			// The save system has moved the unreadable file aside; the game goes on with defaults.
			UE_LOG(LogOptions, Warning, TEXT("The options save \"%s\" could not be read: default options are used"), *Slot);
		}
	}
	if (!SaveOptionData_)
	{
		SaveOptionData_ = NewObject<USaveOptionData>(this);
	}
	OptionData_ = SaveOptionData_->GetOptionData();
	ContentsOptionData_ = SaveOptionData_->GetContentsOptionData();
	LocalNotificationScheduleData_ = SaveOptionData_->GetLocalNotificationScheduleData();
	// With equal baseline and options, the first save after loading sees no changed switch.
	OptionData_Old_ = OptionData_;
	return true;
}

bool UOptionManager::SaveOptionData()
{
	// Counted before the nesting test, so nested calls raise the number too.
	++SaveCount;
	if (bSavingOptions)
	{
		// A save is under way (a culture refresh from inside it): it writes everything.
		return true;
	}
	bSavingOptions = true;
	if (!SaveOptionData_)
	{
		SaveOptionData_ = NewObject<USaveOptionData>(this);
	}
	// Has to run before the copies below: it can cancel and schedule reminders, and the changed id
	// list must be part of what is written.
	Update_Change_GameOption(OptionData_Old_, OptionData_);
	SaveOptionData_->SetOptionData(OptionData_);
	SaveOptionData_->SetContentsOptionData(ContentsOptionData_);
	SaveOptionData_->SetLocalNotificationScheduleData(LocalNotificationScheduleData_);
	const bool bWritten = UGameplayStatics::SaveGameToSlot(SaveOptionData_.Get(), USaveOptionData::GetSlotName(), USaveOptionData::UserIndex);
	if (!bWritten)
	{
		UE_LOG(LogOptions, Error, TEXT("The options could not be written to \"%s\"; they stay in memory"),
			*USaveOptionData::GetSlotName());
	}
	// The baseline moves even when the write failed, since the push and reminder reactions have
	// already happened and should not run again on the next save.
	OptionData_Old_ = OptionData_;
	bSavingOptions = false;
	FEngineEventLog::Get().Add(TEXT("Options.Save"), USaveOptionData::GetSlotName(), bWritten ? TEXT("Written") : TEXT("Failed"));
	return bWritten;
}

void UOptionManager::Update_Change_GameOption(const FGameOptions& Old, const FGameOptions& New)
{
	// May be null; the push calls are then skipped, while the local reminders are still handled.
	USDKManager* SDK = USDKManager::_Instance.Get();
	if (Old.IsEnableRemoteNotification != New.IsEnableRemoteNotification)
	{
		if (New.IsEnableRemoteNotification)
		{
			if (SDK)
			{
				SDK->Push_TokenEnable();
			}
			// Subscribes the culture topic for the newly enabled push. Its own SaveOptionData call
			// returns at once because bSavingOptions is set.
			OnLanguageChange();
		}
		else if (SDK)
		{
			SDK->Push_TokenDisable();
		}
	}
	if (Old.IsEnableBenefitNotification != New.IsEnableBenefitNotification)
	{
		// Needed in both directions: switching off removes pending reminders, and switching on
		// needs an empty list, or the registration below would return early.
		CancelBenefitReminders();
		if (SDK)
		{
			if (New.IsEnableBenefitNotification)
			{
				SDK->Push_SubScribe(BenefitTopic);
			}
			else
			{
				SDK->Push_UnSubScribe(BenefitTopic);
			}
		}
	}
	// Runs on each save that is not nested, changed switches or not; it schedules only while the
	// id list is empty.
	Push_LocalNotification_Register();
}

// ---- Applying to the engine ------------------------------------------------------------------------

void UOptionManager::ApplyOptions()
{
	// Pushes the stored options to the engine. SetResolution writes the same step back into
	// OptionData_, which changes nothing.
	FEngineSettings::SetMaxFPS(float(OptionData_.FPS));
	SetResolution(OptionData_.Resolution);
	ApplyVolume(SM_SFX.Get(), SC_SFX.Get(), OptionData_.SFX_Volume);
	ApplyVolume(SM_BGM.Get(), SC_BGM.Get(), OptionData_.BGM_Volume);
	ApplyVolume(SM_UI.Get(), SC_UI.Get(), OptionData_.UI_Volume);
	if (UGameUserSettings* Settings = UGameUserSettings::GetGameUserSettings())
	{
		Settings->SetOverallScalabilityLevel(OptionData_.Quality);
		Settings->ApplySettings(true);
	}
}

int32 UOptionManager::GetMaxFPS() const
{
	return int32(FEngineSettings::FixedFrameRate);
}

void UOptionManager::SetMaxFPS(int32 FPS)
{
	OptionData_.FPS = FPS;
	FEngineSettings::SetMaxFPS(float(FPS));
}

FString UOptionManager::GetResolutionCommand(int32 Step)
{
	// Steps 0, 1 and 2 render at 50, 60 and 80 percent; another step yields an empty command, and
	// SetResolution then leaves the engine's setting alone.
	switch (Step)
	{
	case 0: return TEXT("r.ScreenPercentage 50");
	case 1: return TEXT("r.ScreenPercentage 60");
	case 2: return TEXT("r.ScreenPercentage 80");
	default: return FString();
	}
}

void UOptionManager::SetResolution(int32 Step)
{
	// The step is stored even if no console command belongs to it.
	OptionData_.Resolution = Step;
	const FString Command = GetResolutionCommand(Step);
	if (!Command.IsEmpty())
	{
		IConsoleManager::Get().Exec(Command, GetWorld());
	}
}

void UOptionManager::SetQuality(int32 Level)
{
	OptionData_.Quality = Level;
	if (UGameUserSettings* Settings = UGameUserSettings::GetGameUserSettings())
	{
		Settings->SetOverallScalabilityLevel(Level);
		Settings->ApplySettings(true);
	}
}

void UOptionManager::ApplyVolume(USoundMix* Mix, USoundClass* Class, float Volume)
{
	// Sets the class volume inside the mix first, then pushes the mix so that the override takes
	// effect.
	FSoundMixes::SetSoundMixClassOverride(Mix, Class, Volume, 1.0f, 1.0f, true);
	FSoundMixes::PushSoundMixModifier(Mix);
}

// The three volume setters change what is heard but do not store the value, unlike SetMaxFPS. To
// survive a restart the volume must also reach OptionData_, for example through SetGameOption, and
// be saved.
void UOptionManager::SetSFX_Volume(float Volume) { ApplyVolume(SM_SFX.Get(), SC_SFX.Get(), Volume); }
void UOptionManager::SetBGM_Volume(float Volume) { ApplyVolume(SM_BGM.Get(), SC_BGM.Get(), Volume); }
void UOptionManager::SetUI_Volume(float Volume) { ApplyVolume(SM_UI.Get(), SC_UI.Get(), Volume); }

void UOptionManager::SetGameOption(const FGameOptions& Options)
{
	// Keeps the options held until now as the baseline, so the next SaveOptionData can tell which
	// switches the new set changes. Nothing is applied or written here.
	OptionData_Old_ = OptionData_;
	OptionData_ = Options;
}

void UOptionManager::ScreenSaverEnable(bool bEnable)
{
	FPlatformScreensaver::ControlScreensaver(bEnable);
	if (UWorld* World = GetWorld())
	{
		FTimerHandle Handle;
		// Repeats the request once after a second. The lambda holds its own copy of bEnable and
		// does not touch the manager, so it does not matter whether the manager still exists then.
		World->GetTimerManager().SetTimer(Handle, [bEnable]() { FPlatformScreensaver::ControlScreensaver(bEnable); }, 1.0f, false);
	}
}

namespace
{
	// The page of the setting [Options] Key in the system browser; false (nothing opened) when the
	// setting holds no address.
	bool OpenWebPageSetting(const TCHAR* Key)
	{
		// Stays empty when the setting is absent; after trimming, a setting of spaces alone counts
		// as absent too.
		FString Url;
		GConfig->GetString(TEXT("Options"), Key, Url, GGameIni);
		Url = Url.TrimStartAndEnd();
		if (Url.IsEmpty())
		{
			UE_LOG(LogOptions, Log, TEXT("Options: no address is set for %s; nothing is opened"), Key);
			return false;
		}
		UKismetSystemLibrary::LaunchURL(Url);
		return true;
	}
}

bool UOptionManager::Open_WebPage_TermsOfUse()
{
	return OpenWebPageSetting(TEXT("TermsOfUseURL"));
}

bool UOptionManager::Open_WebPage_Pravacy()
{
	return OpenWebPageSetting(TEXT("PrivacyPolicyURL"));
}

bool UOptionManager::Open_WebPage_Community()
{
	return OpenWebPageSetting(TEXT("CommunityURL"));
}

// ---- Culture topics ----------------------------------------------------------------------------------

void UOptionManager::OnLanguageChange()
{
	// Culture topics belong to remote notifications, so with the switch off nothing is subscribed,
	// rescheduled or saved.
	if (!OptionData_.IsEnableRemoteNotification)
	{
		return;
	}
	const IQVGameServices& Game = GetGameServices();
	const FString Current = Game.GetCurrentCulture();
	TArray<FString> All = UKismetInternationalizationLibrary::GetLocalizedCultures();
	// Leaves the cultures to unsubscribe. With en, ja and ko localized and ko current, en and ja
	// are dropped and ko is subscribed, so the device follows one of these topics.
	All.RemoveAll([&](const FString& Name) { return Name == Current; });
	if (USDKManager* SDK = USDKManager::_Instance.Get())
	{
		for (const FString& Name : All)
		{
			SDK->Push_UnSubScribe(Name);
		}
		SDK->Push_SubScribe(Current);
	}
	if (Game.GetCurSceneType() != ESceneType::Login)
	{
		// While ids are listed, Push_LocalNotification_Register schedules nothing. Emptying the
		// list makes the save create the reminders again, with title and body read anew.
		CancelBenefitReminders();
		// From inside a save this only counts; the save under way schedules the reminders anew.
		SaveOptionData();
	}
}

// ---- Local notifications -----------------------------------------------------------------------------

ILocalNotificationService* UOptionManager::GetNotificationService()
{
	// The push object's reference to the service the engine settings name.
	return UPushSDK::GetPlatformService();
}

void UOptionManager::CancelBenefitReminders()
{
	// Without a service nothing can be cancelled, but the ids are forgotten all the same.
	if (ILocalNotificationService* Service = GetNotificationService())
	{
		for (int32 Id : LocalNotificationScheduleData_.Benefit_LocalNotification_IDs)
		{
			Service->CancelLocalNotification(Id);
		}
	}
	LocalNotificationScheduleData_.Benefit_LocalNotification_IDs.Empty();
}

TArray<FDateTime> UOptionManager::GetBenefitFireTimes(const FDateTime& UtcNow)
{
	TArray<FDateTime> Times;
	const FDateTime Midnight = UtcNow.GetDate();
	for (int32 Day = 0; Day < 7; ++Day)
	{
		const FDateTime DayStart = Midnight + FTimespan(Day, 0, 0, 0);
		const FDateTime Candidates[] = {DayStart, DayStart + FTimespan(3, 0, 0), DayStart + FTimespan(9, 0, 0)};
		for (const FDateTime& Time : Candidates)
		{
			// Strictly later than now, so today's 00:00 drops out. At 02:30 UTC today adds 03:00
			// and 09:00 and the six following days add 18, 20 in all, in ascending order.
			if (Time > UtcNow)
			{
				Times.Add(Time);
			}
		}
	}
	return Times;
}

void UOptionManager::Push_LocalNotification_Register()
{
	if (!OptionData_.IsEnableRemoteNotification)
	{
		return;
	}
	ILocalNotificationService* Service = GetNotificationService();
	if (!Service)
	{
		return;
	}
	const FDateTime Now = FDateTime::UtcNow();
	// A non-empty list counts as scheduled, including one loaded from the save, so repeated calls
	// add no duplicates.
	if (!OptionData_.IsEnableBenefitNotification || !LocalNotificationScheduleData_.Benefit_LocalNotification_IDs.IsEmpty())
	{
		return;
	}
	const FText Title = UStringMgr::GetStringLong(TEXT("Push_DailyBenefit_Title_0"));
	const FText Body = UStringMgr::GetStringLong(TEXT("Push_DailyBenefit_Desc_0"));
	for (const FDateTime& Time : GetBenefitFireTimes(Now))
	{
		// The false marks the time as UTC, matching GetBenefitFireTimes; the offline reminder
		// passes true for local time.
		const int32 Id = Service->ScheduleLocalNotificationAtTime(Time, false, Title, Body, FText::GetEmpty(), FString());
		// A negative id means no reminder was created, so there is nothing to remember for
		// cancelling.
		if (Id >= 0)
		{
			LocalNotificationScheduleData_.Benefit_LocalNotification_IDs.Add(Id);
		}
	}
}

void UOptionManager::Push_LocalNotification_ClearSchedule()
{
	CancelBenefitReminders();
}

FDateTime UOptionManager::GetOfflineRewardFireTime(const FDateTime& LocalNow)
{
	const FDateTime Target = LocalNow + FTimespan(12, 0, 0);
	const FDateTime Day = Target.GetDate();
	// Compares the whole hour, so 08:59 is moved too. From 20:30 the target is 08:30 the next
	// morning and becomes 09:00; results stay between 09:00 and 20:59.
	if (Target.GetHour() <= 8)
	{
		return Day + FTimespan(9, 0, 0);
	}
	if (Target.GetHour() >= 21)
	{
		// One day and nine hours after the target's midnight: from 10:00 the target is 22:00, and
		// the reminder comes at 09:00 the next day.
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
	const FText Title = UStringMgr::GetStringLong(TEXT("Push_OfflineReward_Title_0"));
	const FText Body = UStringMgr::GetStringLong(TEXT("Push_OfflineReward_Desc_0"));
	const FDateTime FireTime = GetOfflineRewardFireTime(FDateTime::Now());
	const int32 Id = Service->ScheduleLocalNotificationAtTime(FireTime, true, Title, Body, FText::GetEmpty(), OfflineRewardActivationEvent);
	if (Id >= 0)
	{
		// Replaces the id held before, so clear an earlier schedule first or it can no longer be
		// cancelled. The id reaches the disk with the next SaveOptionData.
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
	// -1 means none is scheduled; the id is reset even when no service was there to cancel it.
	LocalNotificationScheduleData_.OfflineReward_LocalNotification_ID = -1;
}
