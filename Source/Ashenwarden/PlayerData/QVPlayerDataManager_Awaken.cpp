// Player awakening: one awaken level for the whole player; the awaken table's row of that level
// gives stat bonuses.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Table/AwakenInfosTable.h"
#include "Ashenwarden/Table/TableManager.h"

int32 UQVPlayerDataManager::Awaken_GetLevel() const
{
	return GetGameData().ContentInfo_.AwakenLevel;
}

double UQVPlayerDataManager::Awaken_GetStat(EAwaken_Stat Kind) const
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FAwakenInfoRow* Row = Tables ? Tables->AwakenInfo_Find(Awaken_GetLevel()) : nullptr;
	if (!Row)
	{
		return 0.0;
	}
	double Sum = 0.0;
	const int32 Num = FMath::Min(Row->StatTypeList.Num(), Row->StatValueList.Num());
	for (int32 Index = 0; Index < Num; ++Index)
	{
		if (Row->StatTypeList[Index] == Kind)
		{
			Sum += double(Row->StatValueList[Index]);
		}
	}
	return Sum;
}
