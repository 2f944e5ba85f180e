/*
 * Registers the analytics manager in _Instance while it is up and counts kills without
 * overflowing.
 */
#include "Ashenwarden/Service/AnalyticsManager.h"

#include "Engine/Core/Math.h"

TWeakObjectPtr<UAnalyticsManager> UAnalyticsManager::_Instance;

void UAnalyticsManager::Initialize(FSubsystemCollectionBase& Collection)
{
	_Instance = this;
}

void UAnalyticsManager::Deinitialize()
{
	// A manager that registered later stays registered when an older one shuts down.
	if (_Instance.Get() == this)
	{
		_Instance = nullptr;
	}
}

void UAnalyticsManager::AddDeadMonsters(int32 Count)
{
	KILLS_IN_MINUTE_ = FMath::SaturatingAdd<int32>(KILLS_IN_MINUTE_, Count);
}
