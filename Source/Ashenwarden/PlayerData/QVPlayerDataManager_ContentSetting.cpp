// The content settings of the stage types (boss-skill slots and added-ability groups).
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Core/QVGameData.h"

void UQVPlayerDataManager::SetContentSetting(int32 Key, const FContentSetting& Setting)
{
	GetGameData().ContentInfo_.ContentSettings.Add(Key, Setting);
}

FContentSetting UQVPlayerDataManager::GetContentSetting(int32 Key) const
{
	const FContentSetting* Setting = FindContentSetting(Key);
	return Setting ? *Setting : FContentSetting();
}

const FContentSetting* UQVPlayerDataManager::FindContentSetting(int32 Key) const
{
	return GetGameData().ContentInfo_.ContentSettings.Find(Key);
}
