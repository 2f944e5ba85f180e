#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/TableManager.h"

void UQVPlayerDataManager::InitEnhanceLevel_UpgradeCost()
{
	if (const UTableManager* Tables = UTableManager::_Instance.Get())
	{
		Tables->UpgradeCost_Init_Until500(EnhanceLevel_UpgradeCost_);
	}
}
