#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Server/ServerMgr.h"

void UQVPlayerDataManager::SendIdleSync(const FServerResponseDelegate& Callback)
{
	UServerMgr* Server = UServerMgr::_Instance.Get();
	if (!Server || !Server->CanSendIdleSync())
	{
		return;
	}
	Server->send_IdleSync(Callback);
	++IdleSyncSendCount;
	NextIdleSyncTime_ = IdleSyncInterval;
}

void UQVPlayerDataManager::IdleSyncProcess(float) {}

void UQVPlayerDataManager::SendLimitedTimeProductOpen() {}
