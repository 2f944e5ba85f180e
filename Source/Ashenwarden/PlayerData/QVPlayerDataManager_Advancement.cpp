// Advancement: the player's advancement level and the factor it gives the hero's figures.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Table/AdvancementsInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"

int32 UQVPlayerDataManager::Advancement_GetLevel() const
{
	return GetGameData().ContentInfo_.AdvancementLevel;
}

void UQVPlayerDataManager::Advancement_SetLevel(int32 Level)
{
	GetGameData().ContentInfo_.AdvancementLevel = Level;
}

int32 UQVPlayerDataManager::Advancement_AdLevel(int32 N)
{
	int32& Level = GetGameData().ContentInfo_.AdvancementLevel;
	Level = int32(FMath::Clamp<int64>(int64(Level) + N, MIN_int32, MAX_int32));
	return Level;
}

double UQVPlayerDataManager::Advancement_GetPercent() const
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FAdvancementInfoRow* Row = Tables ? Tables->AdvancementsInfo_Find(Advancement_GetLevel()) : nullptr;
	return Row ? double(Row->Value) : 1.0;
}
