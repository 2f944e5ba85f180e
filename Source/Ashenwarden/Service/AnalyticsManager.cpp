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
