/*
 * Passes game events to two analytics back-ends, Firebase and AppsFlyer, and keeps a small save
 * slot for install and retention reporting. The static event calls go through ForEachBackEnd to
 * the running manager's AnalyticsList_, where each back-end decides which levels or stages it
 * forwards to its library. OnPostInitialize fills that list and then runs AppStart, which needs it
 * filled. Events sent before the list is filled or after Deinitialize are dropped silently.
 * Session calls skip the list and go straight to the Firebase library.
 */
#include "Ashenwarden/Service/Service_AnalyticsMgr.h"

#include "Engine/Framework/GameplayStatics.h"
#include "Engine/Platform/AnalyticsServices.h"
#include "Engine/Platform/EngineEventLog.h"
#include "Engine/Platform/PlatformMisc.h"

#include <cstdio>

TWeakObjectPtr<UService_AnalyticsMgr> UService_AnalyticsMgr::_Instance;
// Belongs to the process, not to one manager: Deinitialize leaves it set, so a second manager in
// the same run does not repeat the start-up reports.
bool UService_AnalyticsMgr::bAppStart = false;

namespace
{
	FString UtcNowText()
	{
		return FDateTime::UtcNow().ToString();
	}

	const TMap<FString, FString> RewardAdType = {{TEXT("af_adrev_ad_type"), TEXT("Reward")}};
}

// ---- The analytics service ----------------------------------------------------------------------

void UAnalytics_Firebase::SetUserProperty(TMap<FString, FString> Properties)
{
	for (const TPair<FString, FString>& Pair : Properties)
	{
		UFirebaseAnalyticsLibrary::SetUserProperty(Pair.Key, Pair.Value);
	}
}

void UAnalytics_Firebase::AppRetention(int32 Days)
{
	// The day becomes part of the event name, so 3 logs StrictRetentionDay3; zero and negative
	// days log nothing.
	if (Days > 0)
	{
		UFirebaseAnalyticsLibrary::LogEvent(FString::Printf(TEXT("StrictRetentionDay%d"), Days));
	}
}

void UAnalytics_Firebase::AdvertiseReward_Complete()
{
	UFirebaseAnalyticsLibrary::LogEvent(TEXT("RVComplete"));
}

void UAnalytics_Firebase::Player_LevelUp(int32 Level)
{
	// Only exact matches count: a caller that goes from 19 straight to 21 logs nothing for 20.
	if (Level == 20 || Level == 30 || Level == 50 || Level == 100)
	{
		UFirebaseAnalyticsLibrary::LogEvent(FString::Printf(TEXT("Level%d"), Level));
	}
}

// ---- The attribution service --------------------------------------------------------------------

void UAnalytics_AppsFlyer::SetUserProperty(TMap<FString, FString> Properties)
{
	if (Properties.Num() > 0)
	{
		UAppsFlyerSDKBlueprint::setAdditionalData(Properties);
	}
}

void UAnalytics_AppsFlyer::AppFirstInstall()
{
	UAppsFlyerSDKBlueprint::logEvent(TEXT("af_first"), {{TEXT("af_first_install"), UtcNowText()}});
}

void UAnalytics_AppsFlyer::CreateAccount()
{
	UAppsFlyerSDKBlueprint::logEvent(TEXT("af_createAccount"), {{TEXT("af_create_account"), UtcNowText()}});
}

void UAnalytics_AppsFlyer::AdvertiseReward_Complete()
{
	// One finished ad gives two events here, the view and then the completed reward, while the
	// Firebase back-end logs one.
	UAppsFlyerSDKBlueprint::logEvent(TEXT("af_ad_view"), RewardAdType);
	UAppsFlyerSDKBlueprint::logEvent(TEXT("af_rv_complete"), RewardAdType);
}

void UAnalytics_AppsFlyer::Advertise_Click()
{
	UAppsFlyerSDKBlueprint::logEvent(TEXT("af_ad_click"), RewardAdType);
}

void UAnalytics_AppsFlyer::Player_LevelUp(int32 Level)
{
	// The milestones differ from the Firebase ones: 20 is reported only there, 150 only here.
	if (Level == 30 || Level == 50 || Level == 100 || Level == 150)
	{
		UAppsFlyerSDKBlueprint::logEvent(FString::Printf(TEXT("af_level_achieved_%d"), Level), {{TEXT("af_level"), FString::FromInt(Level)}});
	}
}

void UAnalytics_AppsFlyer::Stage_Clear(int32 StageID)
{
	switch (StageID)
	{
	case 110: case 130: case 150: case 210: case 230: case 250:
		// The stage number splits into hundreds and remainder for the name: 110 gives
		// af_stage_achieved_1-10 and 250 gives af_stage_achieved_2-50. The parameter keeps the
		// unsplit number.
		UAppsFlyerSDKBlueprint::logEvent(FString::Printf(TEXT("af_stage_achieved_%d-%d"), StageID / 100, StageID % 100),
			{{TEXT("af_stage"), FString::FromInt(StageID)}});
		break;
	default:
		break;
	}
}

void UAnalytics_AppsFlyer::Purchase_Complete(const FString& ContentID, const FString& Currency, double Revenue)
{
	// Parameters are all text. The quantity is fixed at one, and the revenue is written with six
	// decimals, so 4.99 is sent as 4.990000.
	UAppsFlyerSDKBlueprint::logEvent(TEXT("af_purchase"), {{TEXT("af_content_id"), ContentID}, {TEXT("af_currency"), Currency},
		{TEXT("af_quantity"), TEXT("1")}, {TEXT("af_revenue"), FString::Printf(TEXT("%f"), Revenue)}});
}

// ---- The manager --------------------------------------------------------------------------------

void UService_AnalyticsMgr::Initialize(FSubsystemCollectionBase& Collection)
{
	_Instance = this;
}

void UService_AnalyticsMgr::Deinitialize()
{
	AnalyticsList_.Empty();
	_Instance = nullptr;
}

void UService_AnalyticsMgr::OnPostInitialize()
{
	// Emptying first keeps a repeated call from adding each back-end twice, which would double
	// every event.
	AnalyticsList_.Empty();
	AnalyticsList_.Add(NewObject<UAnalytics_Firebase>(this));
	AnalyticsList_.Add(NewObject<UAnalytics_AppsFlyer>(this));
	AppStart();
}

void UService_AnalyticsMgr::AppStart()
{
	if (bAppStart)
	{
		return;
	}
	// Set before the work, so a start that stops early for lack of save data is not tried again in
	// this run.
	bAppStart = true;
	const TMap<FString, FString> Properties = {{TEXT("Locale"), FPlatformMisc::GetDefaultLocale()},
		{TEXT("DeviceInfo"), TEXT("IOS - ") + FPlatformMisc::GetOSVersion()}};
	// Sent before the save data is loaded, so the properties go out even when the slot cannot be
	// read.
	for (UAnalyticsBase* BackEnd : AnalyticsList_)
	{
		if (BackEnd)
		{
			BackEnd->SetUserProperty(Properties);
		}
	}
	LoadAnalyticsData();
	// Leaving here also avoids SaveAnalyticsData, which would create a blank object and write it
	// over the unreadable slot.
	if (!AnalyticsSaveData_)
	{
		return;
	}
	FAppRetentionInfo& Info = AnalyticsSaveData_->AppRetentionInfo_;
	// Integer division drops the time of day, leaving midnight UTC. Days are therefore calendar
	// days: a first start at 23:50 and another at 00:10 count as one day apart.
	const FDateTime Today(FDateTime::UtcNow().GetTicks() / DayTicks * DayTicks);
	// Zero ticks means that no first start has been recorded yet.
	if (Info.FirstInstallTime.GetTicks() != 0)
	{
		const int64 Days = (Today.GetTicks() - Info.FirstInstallTime.GetTicks()) / DayTicks;
		// A missed day is not caught up: a player who returns on day 4 reports nothing, and day 7
		// can still be reported later. A clock set back gives a negative count, which matches
		// none.
		const bool bReported = Days == 1 || Days == 2 || Days == 3 || Days == 7;
		// The saved list keeps a second start on the same day from reporting that day again.
		if (bReported && !Info.StrictRetentionDays.Contains(int32(Days)))
		{
			Info.StrictRetentionDays.Add(int32(Days));
			for (UAnalyticsBase* BackEnd : AnalyticsList_)
			{
				if (BackEnd)
				{
					BackEnd->AppRetention(int32(Days));
				}
			}
		}
	}
	else
	{
		Info.FirstInstallTime = Today;
		for (UAnalyticsBase* BackEnd : AnalyticsList_)
		{
			if (BackEnd)
			{
				BackEnd->AppFirstInstall();
			}
		}
	}
	// Stores the new install date or reported day; without it the next run would report the same
	// thing again.
	SaveAnalyticsData();
}

bool UService_AnalyticsMgr::LoadAnalyticsData()
{
	const FString Slot = UAnalyticsSaveData::GetSlotName();
	if (UGameplayStatics::DoesSaveGameExist(Slot, UAnalyticsSaveData::UserIndex))
	{
		// A slot of another kind (or unreadable) keeps nothing: this run skips the bookkeeping and
		// leaves the slot as it is.
		AnalyticsSaveData_ = Cast<UAnalyticsSaveData>(UGameplayStatics::LoadGameFromSlot(Slot, UAnalyticsSaveData::UserIndex));
		return AnalyticsSaveData_ != nullptr;
	}
	// With no slot on the device, an object already in memory is kept; a new one reaches the disk
	// only through SaveAnalyticsData.
	if (!AnalyticsSaveData_)
	{
		AnalyticsSaveData_ = NewObject<UAnalyticsSaveData>(this);
	}
	return true;
}

void UService_AnalyticsMgr::SaveAnalyticsData()
{
	if (!AnalyticsSaveData_)
	{
		AnalyticsSaveData_ = NewObject<UAnalyticsSaveData>(this);
	}
	UGameplayStatics::SaveGameToSlot(AnalyticsSaveData_, UAnalyticsSaveData::GetSlotName(), UAnalyticsSaveData::UserIndex);
}

void UService_AnalyticsMgr::StartSession()
{
	UFirebaseAnalyticsLibrary::StartSession();
}

void UService_AnalyticsMgr::EndSession()
{
	UFirebaseAnalyticsLibrary::EndSession();
}

bool UService_AnalyticsMgr::IsSessionActive()
{
	return UFirebaseAnalyticsLibrary::IsSessionActive();
}

// Runs Call on each back-end before returning, so a lambda may capture the caller's arguments by
// reference, as Purchase_Complete does. Without a manager nothing is called.
template <typename F>
void UService_AnalyticsMgr::ForEachBackEnd(F&& Call)
{
	UService_AnalyticsMgr* Manager = _Instance.Get();
	if (!Manager)
	{
		return;
	}
	for (UAnalyticsBase* BackEnd : Manager->AnalyticsList_)
	{
		if (BackEnd)
		{
			Call(*BackEnd);
		}
	}
}

void UService_AnalyticsMgr::CreateAccount()
{
	ForEachBackEnd([](UAnalyticsBase& B) { B.CreateAccount(); });
}

void UService_AnalyticsMgr::AdvertiseReward_Complete()
{
	ForEachBackEnd([](UAnalyticsBase& B) { B.AdvertiseReward_Complete(); });
}

void UService_AnalyticsMgr::Advertise_Click()
{
	ForEachBackEnd([](UAnalyticsBase& B) { B.Advertise_Click(); });
}

void UService_AnalyticsMgr::Player_LevelUp(int32 Level)
{
	// Every level-up is noted on the device; the back-ends pick the levels they report.
	FEngineEventLog::Get().Add(TEXT("Analytics.Player_LevelUp"), FString::FromInt(Level));
	// Needs a manager, unlike the device note above, which is written either way.
	ForEachBackEnd([Level](UAnalyticsBase& B) { B.Player_LevelUp(Level); });
}

void UService_AnalyticsMgr::Stage_Clear(int32 StageID)
{
	ForEachBackEnd([StageID](UAnalyticsBase& B) { B.Stage_Clear(StageID); });
}

void UService_AnalyticsMgr::Purchase_Complete(const FString& ContentID, const FString& Currency, double Revenue)
{
	ForEachBackEnd([&](UAnalyticsBase& B) { B.Purchase_Complete(ContentID, Currency, Revenue); });
}

void UService_AnalyticsMgr::Console_Dump(const TArray<FString>& /*Args*/)
{
	const UService_AnalyticsMgr* Manager = _Instance.Get();
	// Without save data only the retention line is left out; the recorded library calls below are
	// still printed.
	if (Manager && Manager->AnalyticsSaveData_)
	{
		const FAppRetentionInfo& Info = Manager->AnalyticsSaveData_->AppRetentionInfo_;
		FString Days;
		for (int32 Day : Info.StrictRetentionDays)
		{
			// Each day brings its own leading space, so days 1 and 3 print as "reported: 1 3"; the
			// "none" text carries one for the same reason.
			Days += FString::Printf(TEXT(" %d"), Day);
		}
		std::printf("  analytics: first start %s, retention days reported:%s\n", *Info.FirstInstallTime.ToString(),
			Days.IsEmpty() ? " none" : *Days);
	}
	for (const FAnalyticsServiceCall& Call : UFirebaseAnalyticsLibrary::GetCalls())
	{
		std::printf("  analytics: %s %s\n", *Call.Operation, *Call.Name);
	}
	for (const FAnalyticsServiceCall& Call : UAppsFlyerSDKBlueprint::GetCalls())
	{
		std::printf("  attribution: %s %s\n", *Call.Operation, *Call.Name);
	}
}
