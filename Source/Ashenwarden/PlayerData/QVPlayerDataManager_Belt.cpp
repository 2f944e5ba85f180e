// Belts: the equipped belt, merges and stats (shared rules in QVPlayerDataManager_EquipFamily.cpp).
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/ItemEnums.h"

// Gives belts their own typed methods by forwarding each call to the shared equipment family code
// with EEquipType::Belt. No belt state or rule is kept here, so a change in behaviour belongs in
// the family code and reaches the other types that use it.
int32 UQVPlayerDataManager::Belt_GetEquipItemID() { return EquipFamily_GetEquipItemID(EEquipType::Belt); }

bool UQVPlayerDataManager::Belt_SetEquipItemID(int32 ID) { return EquipFamily_SetEquipItemID(EEquipType::Belt, ID); }

bool UQVPlayerDataManager::Belt_IsUpgradeable(int32 ID, int32 N) const { return EquipFamily_IsUpgradeable(EEquipType::Belt, ID, N); }

bool UQVPlayerDataManager::Belt_Upgrade(int32 ID, int32 N) { return EquipFamily_Upgrade(EEquipType::Belt, ID, N, true); }

bool UQVPlayerDataManager::Belt_UpgradeAll(int32 Bound) { return EquipFamily_UpgradeAll(EEquipType::Belt, Bound); }

int64 UQVPlayerDataManager::Belt_GetCountUpgradeable(int32 ID) const { return EquipFamily_GetCountUpgradeable(EEquipType::Belt, ID); }

// The stat travels as a raw byte that has meaning only together with EEquipType::Belt. The true
// after it selects the equipped value; Belt_GetPossessStat passes false.
double UQVPlayerDataManager::Belt_GetEquipStat(int32 ID, EBeltStat Stat, bool bNextLevel, bool bView) const
{
	return EquipFamily_GetStat(EEquipType::Belt, ID, uint8(Stat), true, bNextLevel, bView);
}

double UQVPlayerDataManager::Belt_GetPossessStat(int32 ID, EBeltStat Stat, bool bNextLevel, bool bView) const
{
	return EquipFamily_GetStat(EEquipType::Belt, ID, uint8(Stat), false, bNextLevel, bView);
}

// Without an ID the family sums the stat over possession instead of asking for one belt.
double UQVPlayerDataManager::Belt_GetPossessStat(EBeltStat Stat) const { return EquipFamily_GetPossessSum(EEquipType::Belt, uint8(Stat)); }

double UQVPlayerDataManager::Belt_GetStat(EBeltStat Kind) const { return EquipFamily_GetTotal(EEquipType::Belt, uint8(Kind)); }

bool UQVPlayerDataManager::Belt_CheckIndicate() const { return EquipFamily_CheckIndicate(EEquipType::Belt); }
