// Gloves: the equipped glove, merges and stats (shared rules in QVPlayerDataManager_EquipFamily.cpp).
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/ItemEnums.h"

// Passes the glove operations to the shared EquipFamily methods with EEquipType::Glove, so no rule
// or state of its own lives here. Stats travel as uint8 and the shared code casts them back to
// EGloveStat when it reads the row. The bool after the stat picks the worn figures (true) or the
// possessed ones (false).
int32 UQVPlayerDataManager::Glove_GetEquipItemID() { return EquipFamily_GetEquipItemID(EEquipType::Glove); }

bool UQVPlayerDataManager::Glove_SetEquipItemID(int32 ID) { return EquipFamily_SetEquipItemID(EEquipType::Glove, ID); }

bool UQVPlayerDataManager::Glove_IsUpgradeable(int32 ID, int32 N) const { return EquipFamily_IsUpgradeable(EEquipType::Glove, ID, N); }

bool UQVPlayerDataManager::Glove_Upgrade(int32 ID, int32 N) { return EquipFamily_Upgrade(EEquipType::Glove, ID, N, true); }

// Walks from 12001 up to but not including Bound; a Bound of 12001 or less merges nothing and
// returns false.
bool UQVPlayerDataManager::Glove_UpgradeAll(int32 Bound) { return EquipFamily_UpgradeAll(EEquipType::Glove, Bound); }

int64 UQVPlayerDataManager::Glove_GetCountUpgradeable(int32 ID) const { return EquipFamily_GetCountUpgradeable(EEquipType::Glove, ID); }

double UQVPlayerDataManager::Glove_GetEquipStat(int32 ID, EGloveStat Stat, bool bNextLevel, bool bView) const
{
	// A table value of 300 at level 100 gives 300 x 100 / 200 = 150.
	return EquipFamily_GetStat(EEquipType::Glove, ID, uint8(Stat), true, bNextLevel, bView);
}

double UQVPlayerDataManager::Glove_GetPossessStat(int32 ID, EGloveStat Stat, bool bNextLevel, bool bView) const
{
	return EquipFamily_GetStat(EEquipType::Glove, ID, uint8(Stat), false, bNextLevel, bView);
}

double UQVPlayerDataManager::Glove_GetPossessStat(EGloveStat Stat) const { return EquipFamily_GetPossessSum(EEquipType::Glove, uint8(Stat)); }

double UQVPlayerDataManager::Glove_GetStat(EGloveStat Kind) const { return EquipFamily_GetTotal(EEquipType::Glove, uint8(Kind)); }

bool UQVPlayerDataManager::Glove_CheckIndicate() const { return EquipFamily_CheckIndicate(EEquipType::Glove); }
