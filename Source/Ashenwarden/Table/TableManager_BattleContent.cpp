// The table manager's lookups of the growth and content tables (player skills, awakening, stat
// enhancement, advancement, auto-grow, souls, pets, test opponents, gold, world boss and treasure
// stages). Each answers its empty result when its table is not bound.
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/Table/TableManagerBinding.h"

#include "Ashenwarden/Table/AdvancementPlayersTable.h"
#include "Ashenwarden/Table/AdvancementsInfoTable.h"
#include "Ashenwarden/Table/AutoGrowTable.h"
#include "Ashenwarden/Table/AwakenInfosTable.h"
#include "Ashenwarden/Table/EnhanceLevelsInfoTable.h"
#include "Ashenwarden/Table/GoldStageInfosTable.h"
#include "Ashenwarden/Table/PetsTable.h"
#include "Ashenwarden/Table/PlayerSkillsTable.h"
#include "Ashenwarden/Table/SoulsInfoTable.h"
#include "Ashenwarden/Table/TestOpponentPlayersTable.h"
#include "Ashenwarden/Table/TreasureStagesTable.h"
#include "Ashenwarden/Table/WorldBossStageInfosTable.h"

const FPlayerSkillRow* UTableManager::PlayerSkill_Find(int32 SkillID) const
{
	const UPlayerSkillsTable* Table = TableContainer_.PlayerSkillsTable.Get();
	return Table ? Table->FindRow(SkillID) : nullptr;
}

const TArray<const FPlayerSkillRow*>& UTableManager::PlayerSkillTable_GetBattleSkillList() const
{
	const UPlayerSkillsTable* Table = TableContainer_.PlayerSkillsTable.Get();
	return Table ? Table->GetBattleSkillList() : AwTableManager::EmptyOf<TArray<const FPlayerSkillRow*>>();
}

const TArray<const FPlayerSkillRow*>& UTableManager::PlayerSkillTable_GetPassiveSkillList() const
{
	const UPlayerSkillsTable* Table = TableContainer_.PlayerSkillsTable.Get();
	return Table ? Table->GetPassiveSkillList() : AwTableManager::EmptyOf<TArray<const FPlayerSkillRow*>>();
}

const FAwakenInfoRow* UTableManager::AwakenInfo_Find(int32 Level) const
{
	const UAwakenInfosTable* Table = TableContainer_.AwakenInfoTable.Get();
	return Table ? Table->FindRow(Level) : nullptr;
}

int32 UTableManager::AwakenInfo_GetMaxLevel() const
{
	const UAwakenInfosTable* Table = TableContainer_.AwakenInfoTable.Get();
	return Table ? Table->GetMaxLevel() : 0;
}

const FEnhanceLevelsInfoRow* UTableManager::EnhanceLevel_Find(int32 ID) const
{
	const UEnhanceLevelsInfoTable* Table = TableContainer_.EnhanceLevelsInfoTable.Get();
	return Table ? Table->FindRow(ID) : nullptr;
}

const TMap<int32, FEnhanceLevelsInfoRow>& UTableManager::EnhanceLevel_All() const
{
	const UEnhanceLevelsInfoTable* Table = TableContainer_.EnhanceLevelsInfoTable.Get();
	return Table ? Table->GetTables() : AwTableManager::EmptyOf<TMap<int32, FEnhanceLevelsInfoRow>>();
}

int32 UTableManager::EnhanceLevel_Find_EnhanceLevelByTableID(EEnhanceLevel Kind) const
{
	const UEnhanceLevelsInfoTable* Table = TableContainer_.EnhanceLevelsInfoTable.Get();
	return Table ? Table->FindIDByEnhance(Kind) : 0;
}

const FAdvancementPlayerRow* UTableManager::AdvancementPlayer_GetStep(int32 Step) const
{
	const UAdvancementPlayersTable* Table = TableContainer_.AdvancementPlayersTable.Get();
	return Table ? Table->FindRow(Step) : nullptr;
}

const FAdvancementInfoRow* UTableManager::AdvancementsInfo_Find(int32 Level) const
{
	const UAdvancementsInfoTable* Table = TableContainer_.AdvancementsInfoTable.Get();
	return Table ? Table->FindRow(Level) : nullptr;
}

const TMap<int32, FAdvancementInfoRow>& UTableManager::AdvancementsInfo_All() const
{
	const UAdvancementsInfoTable* Table = TableContainer_.AdvancementsInfoTable.Get();
	return Table ? Table->GetTables() : AwTableManager::EmptyOf<TMap<int32, FAdvancementInfoRow>>();
}

const TArray<FAutoGrowRow>& UTableManager::AutoGrowUp_GetSortedTables() const
{
	const UAutoGrowTable* Table = TableContainer_.AutoGrowUpTable.Get();
	return Table ? Table->GetSortedTables() : AwTableManager::EmptyOf<TArray<FAutoGrowRow>>();
}

const FSoulInfoRow* UTableManager::SoulsInfo_Find(int32 ID) const
{
	const USoulsInfoTable* Table = TableContainer_.SoulsInfoTable.Get();
	return Table ? Table->FindRow(ID) : nullptr;
}

const TMap<int32, FSoulInfoRow>& UTableManager::SoulInfo_All() const
{
	const USoulsInfoTable* Table = TableContainer_.SoulsInfoTable.Get();
	return Table ? Table->GetTables() : AwTableManager::EmptyOf<TMap<int32, FSoulInfoRow>>();
}

const FPetInfoRow* UTableManager::PetInfo_Find(int32 ID) const
{
	const UPetsTable* Table = TableContainer_.PetsInfoTable.Get();
	return Table ? Table->FindRow(ID) : nullptr;
}

const FTestOpponentPlayerRow* UTableManager::TestOpponentPlayer_GetNextRank(int32 Rank) const
{
	const UTestOpponentPlayersTable* Table = TableContainer_.TestOpponentPlayersTable.Get();
	return Table ? Table->FindNearRank(Rank) : nullptr;
}

const FGoldStageInfoRow* UTableManager::GoldStageInfo_Find(int32 ID) const
{
	const UGoldStageInfosTable* Table = TableContainer_.GoldStageInfosTable.Get();
	return Table ? Table->FindRow(ID) : nullptr;
}

const TArray<const FGoldStageInfoRow*>& UTableManager::GoldStageInfo_GetList() const
{
	const UGoldStageInfosTable* Table = TableContainer_.GoldStageInfosTable.Get();
	return Table ? Table->GetTableList() : AwTableManager::EmptyOf<TArray<const FGoldStageInfoRow*>>();
}

const FWorldBossStageInfoRow* UTableManager::WorldBossStageInfo_Find(int32 ID) const
{
	const UWorldBossStageInfosTable* Table = TableContainer_.WorldBossStageInfosTable.Get();
	return Table ? Table->FindRow(ID) : nullptr;
}

const TArray<const FWorldBossStageInfoRow*>& UTableManager::WorldBossStageInfo_GetList() const
{
	const UWorldBossStageInfosTable* Table = TableContainer_.WorldBossStageInfosTable.Get();
	return Table ? Table->GetTableList() : AwTableManager::EmptyOf<TArray<const FWorldBossStageInfoRow*>>();
}

const FTreasureStageInfoRow* UTableManager::TreasureStageTable_Find(int32 ID) const
{
	const UTreasureStagesTable* Table = TableContainer_.TreasureStagesTable.Get();
	return Table ? Table->FindRow(ID) : nullptr;
}
