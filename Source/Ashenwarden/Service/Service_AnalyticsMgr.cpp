#include "Ashenwarden/Service/Service_AnalyticsMgr.h"

#include <atomic>

#include "Engine/Platform/EngineEventLog.h"

TWeakObjectPtr<UService_AnalyticsMgr> UService_AnalyticsMgr::_Instance;

namespace
{
	std::atomic<bool> GSessionActive{false};
}

void UService_AnalyticsMgr::Initialize(FSubsystemCollectionBase& Collection)
{
	_Instance = this;
}

void UService_AnalyticsMgr::Deinitialize()
{
	_Instance = nullptr;
}

void UService_AnalyticsMgr::StartSession()
{
	GSessionActive = true;
	FEngineEventLog::Get().Add(TEXT("Analytics.StartSession"), FString());
}

void UService_AnalyticsMgr::EndSession()
{
	GSessionActive = false;
	FEngineEventLog::Get().Add(TEXT("Analytics.EndSession"), FString());
}

bool UService_AnalyticsMgr::IsSessionActive()
{
	return GSessionActive;
}

void UService_AnalyticsMgr::Player_LevelUp(int32 Level)
{
	FEngineEventLog::Get().Add(TEXT("Analytics.Player_LevelUp"), FString::FromInt(Level));
}
