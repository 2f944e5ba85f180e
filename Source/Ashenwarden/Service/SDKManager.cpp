#include "Ashenwarden/Service/SDKManager.h"

#include "Engine/Platform/EngineEventLog.h"

TWeakObjectPtr<USDKManager> USDKManager::_Instance;

void USDKManager::Initialize(FSubsystemCollectionBase& Collection)
{
	_Instance = this;
}

void USDKManager::Deinitialize()
{
	_Instance = nullptr;
}

void USDKManager::Push_TokenEnable()
{
	bPushTokenEnabled = true;
	FEngineEventLog::Get().Add(TEXT("Push.TokenEnable"), FString());
}

void USDKManager::Push_TokenDisable()
{
	bPushTokenEnabled = false;
	FEngineEventLog::Get().Add(TEXT("Push.TokenDisable"), FString());
}

void USDKManager::Push_SubScribe(const FString& Topic)
{
	Topics.Add(Topic);
	FEngineEventLog::Get().Add(TEXT("Push.Subscribe"), Topic);
}

void USDKManager::Push_UnSubScribe(const FString& Topic)
{
	Topics.Remove(Topic);
	FEngineEventLog::Get().Add(TEXT("Push.Unsubscribe"), Topic);
}
