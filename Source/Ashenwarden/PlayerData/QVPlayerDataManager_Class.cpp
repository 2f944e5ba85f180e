// Classes (armours): the equipped class, merges and stats (shared rules in QVPlayerDataManager_EquipFamily.cpp).
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/ItemEnums.h"

// Offers the class equipment under typed names and passes each call to the shared equipment family
// code with EEquipType::Class. Equipping, merging and stat rules all run there, so nothing is
// stored or decided here. Beyond the usual set of calls, it also forwards the family's queries
// about the best item.
int32 UQVPlayerDataManager::Class_GetEquipItemID() { return EquipFamily_GetEquipItemID(EEquipType::Class); }

bool UQVPlayerDataManager::Class_SetEquipItemID(int32 ID) { return EquipFamily_SetEquipItemID(EEquipType::Class, ID); }

bool UQVPlayerDataManager::Class_IsUpgradeable(int32 ID, int32 N) const { return EquipFamily_IsUpgradeable(EEquipType::Class, ID, N); }

bool UQVPlayerDataManager::Class_Upgrade(int32 ID, int32 N) { return EquipFamily_Upgrade(EEquipType::Class, ID, N, true); }

bool UQVPlayerDataManager::Class_UpgradeAll(int32 Bound) { return EquipFamily_UpgradeAll(EEquipType::Class, Bound); }

int64 UQVPlayerDataManager::Class_GetCountUpgradeable(int32 ID) const { return EquipFamily_GetCountUpgradeable(EEquipType::Class, ID); }

// The byte cast drops the enum type, so the stat must always travel with EEquipType::Class.
// Passing true asks for the equipped value, and Class_GetPossessStat passes false for the
// possession value.
double UQVPlayerDataManager::Class_GetEquipStat(int32 ID, EClassStat Stat, bool bNextLevel, bool bView) const
{
	return EquipFamily_GetStat(EEquipType::Class, ID, uint8(Stat), true, bNextLevel, bView);
}

double UQVPlayerDataManager::Class_GetPossessStat(int32 ID, EClassStat Stat, bool bNextLevel, bool bView) const
{
	return EquipFamily_GetStat(EEquipType::Class, ID, uint8(Stat), false, bNextLevel, bView);
}

// The overload without an ID returns the family's sum for possession, not the value of one class.
double UQVPlayerDataManager::Class_GetPossessStat(EClassStat Stat) const { return EquipFamily_GetPossessSum(EEquipType::Class, uint8(Stat)); }

double UQVPlayerDataManager::Class_GetStat(EClassStat Kind) { return EquipFamily_GetTotal(EEquipType::Class, uint8(Kind)); }

bool UQVPlayerDataManager::Class_CheckIndicate() const { return EquipFamily_CheckIndicate(EEquipType::Class); }

// MinCount goes to the family search unchanged; no default or limit is applied here.
int32 UQVPlayerDataManager::Class_GetBest(int32 MinCount) const { return EquipFamily_GetBest(EEquipType::Class, MinCount); }

bool UQVPlayerDataManager::ClassBest_CheckIndicate(int32 ID) const { return EquipFamily_BestCheckIndicate(EEquipType::Class, ID); }

// This and the two methods below are const and return a bool, so they put a question to the family
// and do not equip, merge or level the class themselves.
bool UQVPlayerDataManager::Class_BestEquip(int32 ID) const { return EquipFamily_BestEquip(EEquipType::Class, ID); }

bool UQVPlayerDataManager::Class_BestUpgrade(int32 ID) const { return EquipFamily_BestUpgrade(EEquipType::Class, ID); }

bool UQVPlayerDataManager::Class_BestAddLevel(int32 ID) const { return EquipFamily_BestAddLevel(EEquipType::Class, ID); }
