#include "Ashenwarden/Manager/ClientDataManager.h"

#include "Ashenwarden/Core/QVGameInstance.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

TWeakObjectPtr<UClientDataManager> UClientDataManager::_Instance;

void UClientDataManager::Initialize(FSubsystemCollectionBase& Collection)
{
	_Instance = this;
	if (UQVGameInstance* Instance = Cast<UQVGameInstance>(GetGameInstance()))
	{
		Instance->ManagerCollection = &Collection;
	}
	UQVPlayerDataManager* PlayerData = NewObject<UQVPlayerDataManager>(this, FName(TEXT("ClientPlayerData")));
	PlayerDataManager = PlayerData;
	UQVPlayerDataManager::SetClient(PlayerData);
}

void UClientDataManager::Deinitialize()
{
	if (UQVPlayerDataManager::Get() == PlayerDataManager.Get())
	{
		UQVPlayerDataManager::SetClient(nullptr);
	}
	_Instance = nullptr;
}
