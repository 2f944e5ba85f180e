// Accessories: the equipped accessory, merges, stats and the best-item questions (shared rules in QVPlayerDataManager_EquipFamily.cpp).
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/ItemEnums.h"

// Forwards each accessory call to the shared EquipFamily_ methods with EEquipType::Accessory as
// the first argument and hands their answer back unchanged. No accessory state or rule is kept in
// these wrappers, so a change to merges, stats or the best-item choice is made in the shared
// methods and can reach other equip types too. Stat kinds cross over as plain uint8 numbers, which
// mean something only together with the equip type.
int32 UQVPlayerDataManager::Accessory_GetEquipItemID() { return EquipFamily_GetEquipItemID(EEquipType::Accessory); }

bool UQVPlayerDataManager::Accessory_SetEquipItemID(int32 ID) { return EquipFamily_SetEquipItemID(EEquipType::Accessory, ID); }

bool UQVPlayerDataManager::Accessory_IsUpgradeable(int32 ID, int32 N) const { return EquipFamily_IsUpgradeable(EEquipType::Accessory, ID, N); }

bool UQVPlayerDataManager::Accessory_Upgrade(int32 ID, int32 N) { return EquipFamily_Upgrade(EEquipType::Accessory, ID, N, true); }

bool UQVPlayerDataManager::Accessory_UpgradeAll(int32 Bound) { return EquipFamily_UpgradeAll(EEquipType::Accessory, Bound); }

int64 UQVPlayerDataManager::Accessory_GetCountUpgradeable(int32 ID) const { return EquipFamily_GetCountUpgradeable(EEquipType::Accessory, ID); }

double UQVPlayerDataManager::Accessory_GetEquipStat(int32 ID, EAccessoryStat Stat, bool bNextLevel, bool bView) const
{
	// The fourth argument is what separates the two per-item stats: true asks for the equipped
	// figure, while Accessory_GetPossessStat passes false with otherwise equal arguments.
	return EquipFamily_GetStat(EEquipType::Accessory, ID, uint8(Stat), true, bNextLevel, bView);
}

double UQVPlayerDataManager::Accessory_GetPossessStat(int32 ID, EAccessoryStat Stat, bool bNextLevel, bool bView) const
{
	return EquipFamily_GetStat(EEquipType::Accessory, ID, uint8(Stat), false, bNextLevel, bView);
}

// Takes no item ID, unlike the overload above, and goes to the shared sum instead of the per-item
// figure.
double UQVPlayerDataManager::Accessory_GetPossessStat(EAccessoryStat Stat) const { return EquipFamily_GetPossessSum(EEquipType::Accessory, uint8(Stat)); }

double UQVPlayerDataManager::Accessory_GetStat(EAccessoryStat Kind) const { return EquipFamily_GetTotal(EEquipType::Accessory, uint8(Kind)); }

bool UQVPlayerDataManager::Accessory_CheckIndicate() const { return EquipFamily_CheckIndicate(EEquipType::Accessory); }

int32 UQVPlayerDataManager::Accessory_GetBest(int32 MinCount) const { return EquipFamily_GetBest(EEquipType::Accessory, MinCount); }

bool UQVPlayerDataManager::AccessoryBest_CheckIndicate(int32 ID) const { return EquipFamily_BestCheckIndicate(EEquipType::Accessory, ID); }

bool UQVPlayerDataManager::Accessory_BestEquip(int32 ID) const { return EquipFamily_BestEquip(EEquipType::Accessory, ID); }

bool UQVPlayerDataManager::Accessory_BestUpgrade(int32 ID) const { return EquipFamily_BestUpgrade(EEquipType::Accessory, ID); }

bool UQVPlayerDataManager::Accessory_BestAddLevel(int32 ID) const { return EquipFamily_BestAddLevel(EEquipType::Accessory, ID); }
