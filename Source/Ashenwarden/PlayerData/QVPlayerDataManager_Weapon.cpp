// Weapons: the equipped weapon, merges and stats (the rules shared with the other families are in QVPlayerDataManager_EquipFamily.cpp).
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/ItemEnums.h"

// This and the one-line methods below only forward to their EquipFamily_ counterparts with the
// weapon type fixed, so a rule changed there changes for the other families too.
int32 UQVPlayerDataManager::Weapon_GetEquipItemID() { return EquipFamily_GetEquipItemID(EEquipType::Weapon); }

bool UQVPlayerDataManager::Weapon_SetEquipItemID(int32 ID) { return EquipFamily_SetEquipItemID(EEquipType::Weapon, ID); }

bool UQVPlayerDataManager::Weapon_IsUpgradeable(int32 ID, int32 N) const { return EquipFamily_IsUpgradeable(EEquipType::Weapon, ID, N); }

bool UQVPlayerDataManager::Weapon_Upgrade(int32 ID, int32 N) { return EquipFamily_Upgrade(EEquipType::Weapon, ID, N, true); }

bool UQVPlayerDataManager::Weapon_UpgradeAll(int32 Bound) { return EquipFamily_UpgradeAll(EEquipType::Weapon, Bound); }

int64 UQVPlayerDataManager::Weapon_GetCountUpgradeable(int32 ID) const { return EquipFamily_GetCountUpgradeable(EEquipType::Weapon, ID); }

// The stat crosses to the shared code as a plain byte, which means something only together with
// the family passed beside it: an EWeaponStat must go with EEquipType::Weapon.
double UQVPlayerDataManager::Weapon_GetEquipStat(int32 ID, EWeaponStat Stat, bool bNextLevel, bool bView) const
{
	// The true before bNextLevel asks for the equip value of the weapon. Weapon_GetPossessStat
	// makes the same call with false there, so swapping the two flags would compile and return the
	// wrong kind of stat.
	return EquipFamily_GetStat(EEquipType::Weapon, ID, uint8(Stat), true, bNextLevel, bView);
}

double UQVPlayerDataManager::Weapon_GetPossessStat(int32 ID, EWeaponStat Stat, bool bNextLevel, bool bView) const
{
	return EquipFamily_GetStat(EEquipType::Weapon, ID, uint8(Stat), false, bNextLevel, bView);
}

// Unlike the overload above, this one takes no ID and no level or view flag: it returns the sum
// for the whole family.
double UQVPlayerDataManager::Weapon_GetPossessStat(EWeaponStat Stat) const { return EquipFamily_GetPossessSum(EEquipType::Weapon, uint8(Stat)); }

// Not const, unlike the getters above, so a caller holding a const manager cannot use it.
double UQVPlayerDataManager::Weapon_GetStat(EWeaponStat Kind) { return EquipFamily_GetTotal(EEquipType::Weapon, uint8(Kind)); }

bool UQVPlayerDataManager::Weapon_CheckIndicate() const { return EquipFamily_CheckIndicate(EEquipType::Weapon); }

int32 UQVPlayerDataManager::Weapon_GetBest(int32 MinCount) const { return EquipFamily_GetBest(EEquipType::Weapon, MinCount); }

bool UQVPlayerDataManager::WeaponBest_CheckIndicate(int32 ID) const { return EquipFamily_BestCheckIndicate(EEquipType::Weapon, ID); }

// Const, unlike Weapon_SetEquipItemID: it reports a yes or no for the ID, as do the two methods
// below.
bool UQVPlayerDataManager::Weapon_BestEquip(int32 ID) const { return EquipFamily_BestEquip(EEquipType::Weapon, ID); }

bool UQVPlayerDataManager::Weapon_BestUpgrade(int32 ID) const { return EquipFamily_BestUpgrade(EEquipType::Weapon, ID); }

bool UQVPlayerDataManager::Weapon_BestAddLevel(int32 ID) const { return EquipFamily_BestAddLevel(EEquipType::Weapon, ID); }
