#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Server/ServerMgr.h"

namespace
{
	TWeakObjectPtr<UQVPlayerDataManager> GClientPlayerData;
	TWeakObjectPtr<UQVPlayerDataManager> GServerPlayerData;
}

UQVPlayerDataManager* UQVPlayerDataManager::Get()
{
	return GClientPlayerData.Get();
}

UQVPlayerDataManager* UQVPlayerDataManager::GetServer()
{
	return GServerPlayerData.Get();
}

void UQVPlayerDataManager::SetClient(UQVPlayerDataManager* Manager)
{
	GClientPlayerData = Manager;
}

void UQVPlayerDataManager::SetServer(UQVPlayerDataManager* Manager)
{
	GServerPlayerData = Manager;
}

void UQVPlayerDataManager::SendIdleSync(const FServerResponseDelegate& Callback)
{
	UServerMgr* Server = UServerMgr::_Instance.Get();
	if (!Server || !Server->CanSendIdleSync())
	{
		return;
	}
	Server->send_IdleSync(Callback);
	++IdleSyncSendCount;
	IdleSyncRemaining = IdleSyncInterval;
}
