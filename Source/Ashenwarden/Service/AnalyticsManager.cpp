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

void UAnalyticsManager::AddEarnMoneyInMinute(EMoneyKind Kind, const FString& Reason, const QVUnitCount& Amount)
{
	EarnedInMinute_.Add(FAnalyticsMoneyEntry{Kind, Reason, Amount});
}

void UAnalyticsManager::AddSpendMoneyInMinute(EMoneyKind Kind, const FString& Reason, const QVUnitCount& Amount)
{
	SpentInMinute_.Add(FAnalyticsMoneyEntry{Kind, Reason, Amount});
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
