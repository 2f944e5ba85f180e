#include "Ashenwarden/Service/AnalyticsManager.h"

TWeakObjectPtr<UAnalyticsManager> UAnalyticsManager::_Instance;

void UAnalyticsManager::Initialize(FSubsystemCollectionBase& Collection)
{
	_Instance = this;
}

void UAnalyticsManager::Deinitialize()
{
	if (_Instance.Get() == this)
	{
		_Instance = nullptr;
	}
}

// A minute sees a few kinds and reasons many times over (every kill pays gold): the reports are
// summed per pair, so the list stays short and a report copies nothing once its pair is there.
static void AddToMinute(TArray<FAnalyticsMoneyEntry>& Minute, EMoneyKind Kind, const FString& Reason, const QVUnitCount& Amount)
{
	for (FAnalyticsMoneyEntry& Entry : Minute)
	{
		if (Entry.Kind == Kind && Entry.Reason == Reason)
		{
			Entry.Amount += Amount;
			Entry.Count = Entry.Count < MAX_int32 ? Entry.Count + 1 : Entry.Count;
			return;
		}
	}
	Minute.Add(FAnalyticsMoneyEntry{Kind, Reason, Amount, 1});
}

void UAnalyticsManager::AddEarnMoneyInMinute(EMoneyKind Kind, const FString& Reason, const QVUnitCount& Amount)
{
	AddToMinute(EarnedInMinute_, Kind, Reason, Amount);
}

void UAnalyticsManager::AddSpendMoneyInMinute(EMoneyKind Kind, const FString& Reason, const QVUnitCount& Amount)
{
	AddToMinute(SpentInMinute_, Kind, Reason, Amount);
}

void UAnalyticsManager::RecordEventInMinute()
{
	EarnedInMinute_.Reset();
	SpentInMinute_.Reset();
	++MinutesRecorded_;
}

void UAnalyticsManager::RecordEventGA4(const FString& Name, TMap<FString, FString> Params)
{
	if (GA4Events_.Num() >= MaxGA4Events)
	{
		GA4Events_.RemoveAt(0, MaxGA4Events / 2);
	}
	GA4Events_.Add(FAnalyticsGA4Event{Name, MoveTemp(Params)});
}
