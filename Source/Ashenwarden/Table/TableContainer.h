// The table manager's containers: one typed slot per table class and the DataTables by role.
//
// A slot is bound at start to the loaded table asset whose name its class's GetTableName() gives,
// when that asset is of the slot's class; otherwise it stays null and every lookup on it answers
// "not found". The slots of the battle tables and the item and shop tables are bound together with
// those tables' classes (their binding lines go in UTableManager::JsonTableLoad).
#pragma once

#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class UDataTable;

// Battle tables.
class UCharactersTable;
class UWeaponsTable;
class USkillsTable;
class UMesmerizedTable;
class UCharacterBuffTable;
class UStagesTable;
class UTreasureStagesTable;
class UStagesHPTable;
class UStagesMonsterTable;
class UAvatarsTable;
class USoulsInfoTable;
class UAdvancementsInfoTable;
class UAwakenInfosTable;
class UPetsTable;
class URaidPortalsTable;
class UEnhanceLevelsInfoTable;
class UPlayerSkillsTable;
class UGoldStageInfosTable;
class UTestOpponentPlayersTable;
class UAutoGrowTable;
class UWorldBossStageInfosTable;
class UAdvancementPlayersTable;
class UMonsterDropTable;
class URankingWorldBossTable;
// Item and shop tables.
class UDropItemsTable;
class UItemsTable;
class UWeaponsInfoTable;
class UArmorsInfoTable;
class UAccessoriesInfoTable;
class UGlovesInfoTable;
class UBeltsInfoTable;
class UWingInfosTable;
class UArtifactsInfoTable;
class UMakingsInfoTable;
class UProductInfoTable;
class UMoniesTable;
class UExpendableInfoTable;
class USummonInfoTable;
class USummonChanceTable;
class UTreasureChestChanceTable;
class UTreasuresInfoTable;
class USummonRouletteTable;
class URunesInfoTable;
class UBootiesTable;
class ULimitedTimeProductTable;
class UEvent_ProductInfoTable;
class UEvent_ShopInfoTable;
class UEvent_BinggoInfoTable;
// System tables.
class UShopInfoTable;
class UGuideQuestsInfoTable;
class UGuideQuestLoopTable;
class UGuideQuestsTextInfoTable;
class UMissionPassesTable;
class UAssignmentsTable;
class UCollection_EquipTable;
class UDailyRewardTable;
class UBuyMissionPassInfoTable;
class UUpgradeCostTable;
class UPlayerInitDBTable;
class URankingStageTable;
class URankingPVP_WeekTable;
class URankingPVP_SeasonTable;
class UAbuseTable;
class UAbuse_NewTable;
class UNetErrorMessageTable;
class UNoticesTable;
class UMailPresetTable;
class UContentsControlTable;
class UServerInfoTable;
class UEventInfoTable;

struct FTableContainer
{
	TObjectPtr<UCharactersTable> CharactersTable;
	TObjectPtr<UWeaponsTable> WeaponsTable;
	TObjectPtr<USkillsTable> SkillTable;
	TObjectPtr<UMesmerizedTable> MesmerizedTable;
	TObjectPtr<UCharacterBuffTable> CharacterBuffsTable;
	TObjectPtr<UStagesTable> StagesTable;
	TObjectPtr<UTreasureStagesTable> TreasureStagesTable;
	TObjectPtr<UStagesHPTable> StagesHPTable;
	TObjectPtr<UStagesMonsterTable> StagesMonsterTable;
	TObjectPtr<UAvatarsTable> AvatarsTable;
	TObjectPtr<UDropItemsTable> DropItemsTable;
	TObjectPtr<UItemsTable> ItemsTable;
	TObjectPtr<UWeaponsInfoTable> WeaponsInfoTable;
	TObjectPtr<USoulsInfoTable> SoulsInfoTable;
	TObjectPtr<UArmorsInfoTable> ArmorsInfoTable;
	TObjectPtr<UAccessoriesInfoTable> AccessoriesInfoTable;
	TObjectPtr<UGlovesInfoTable> GlovesInfoTable;
	TObjectPtr<UBeltsInfoTable> BeltsInfoTable;
	TObjectPtr<UWingInfosTable> WingInfosTable;
	TObjectPtr<UAdvancementsInfoTable> AdvancementsInfoTable;
	TObjectPtr<UAwakenInfosTable> AwakenInfoTable;
	TObjectPtr<UArtifactsInfoTable> ArtifactsInfoTable;
	TObjectPtr<UMakingsInfoTable> MakingsInfoTable;
	TObjectPtr<UShopInfoTable> ShopInfoTable;
	TObjectPtr<UProductInfoTable> ProductInfoTable;
	TObjectPtr<UPetsTable> PetsInfoTable;
	TObjectPtr<UMoniesTable> MoniesTable;
	TObjectPtr<UExpendableInfoTable> ExpendableInfoTable;
	TObjectPtr<USummonInfoTable> SummonInfoTable;
	TObjectPtr<USummonChanceTable> SummonChanceTable;
	TObjectPtr<UTreasureChestChanceTable> TreasureChestChanceTable;
	TObjectPtr<UTreasuresInfoTable> TreasuresTable;
	TObjectPtr<USummonRouletteTable> SummonRouletteTable;
	TObjectPtr<URaidPortalsTable> BattleRaidInfoTable;
	TObjectPtr<UEnhanceLevelsInfoTable> EnhanceLevelsInfoTable;
	TObjectPtr<UPlayerSkillsTable> PlayerSkillsTable;
	TObjectPtr<UGuideQuestsInfoTable> GuideQuestsInfoTable;
	TObjectPtr<UGuideQuestLoopTable> GuideQuestLoopTable;
	TObjectPtr<UGuideQuestsTextInfoTable> GuideQuestsTextInfoTable;
	TObjectPtr<UMissionPassesTable> MissionPassesTable;
	TObjectPtr<UAssignmentsTable> AssignmentsTable;
	TObjectPtr<URunesInfoTable> RunesInfoTable;
	TObjectPtr<UBootiesTable> BootiesTable;
	TObjectPtr<UCollection_EquipTable> Collection_EquipTable;
	TObjectPtr<UGoldStageInfosTable> GoldStageInfosTable;
	TObjectPtr<UTestOpponentPlayersTable> TestOpponentPlayersTable;
	TObjectPtr<UAutoGrowTable> AutoGrowUpTable;
	TObjectPtr<UWorldBossStageInfosTable> WorldBossStageInfosTable;
	TObjectPtr<UAdvancementPlayersTable> AdvancementPlayersTable;
	TObjectPtr<UDailyRewardTable> DailyRewardTable;
	TObjectPtr<UBuyMissionPassInfoTable> BuyMissionPassInfoTable;
	TObjectPtr<UMonsterDropTable> MonsterDropTable;
	TObjectPtr<UUpgradeCostTable> UpgradeCostTable;
	TObjectPtr<UPlayerInitDBTable> PlayerInitDBTable;
	TObjectPtr<URankingWorldBossTable> RankingWorldBoss;
	TObjectPtr<URankingStageTable> RankingStageStory;
	TObjectPtr<URankingPVP_WeekTable> RankingPvp_Week;
	TObjectPtr<URankingPVP_SeasonTable> RankingPvp_Season;
	TObjectPtr<UAbuseTable> Abuse;
	TObjectPtr<UAbuse_NewTable> AbuseNew;
	TObjectPtr<ULimitedTimeProductTable> LimitedTimeProductTable;
	TObjectPtr<UNetErrorMessageTable> NetErrorMessageTable;
	TObjectPtr<UNoticesTable> NoticeTemplateTable;
	TObjectPtr<UMailPresetTable> MailPresetTable;
	TObjectPtr<UContentsControlTable> ContentsControlTable;
	TObjectPtr<UServerInfoTable> ServerInfoTable;
	TObjectPtr<UEventInfoTable> EventInfoTable;
	TObjectPtr<UEvent_ProductInfoTable> EventProductInfoTable;
	TObjectPtr<UEvent_ShopInfoTable> EventShopInfoTable;
	TObjectPtr<UEvent_BinggoInfoTable> EventBinggoInfoTable;
};

// The DataTables by role. Five asset names differ from their fields: "DT_DropItems" fills
// DT_DropItem, "DT_BattleStage" DT_BattleStages, "DT_CorpseFragment" DT_CorpseFragments,
// "DT_CharacterTeamPreset" DT_CharacterPreset and "DT_DeathAction" DT_DeathActionTable. The row maps
// keyed by the rows' first fields (crowd-control state, costume id, buff type) come with the battle
// DataTable rows.
struct FDataTableContainer
{
	TObjectPtr<UDataTable> DT_Characters;
	TObjectPtr<UDataTable> DT_Weapons;
	TObjectPtr<UDataTable> DT_Armors;
	TObjectPtr<UDataTable> DT_AIController;
	TObjectPtr<UDataTable> DT_Skills;
	TObjectPtr<UDataTable> DT_Mesmerized;
	TObjectPtr<UDataTable> DT_CharacterBuff;
	TObjectPtr<UDataTable> DT_Costume;
	TObjectPtr<UDataTable> DT_MonsterInfo;
	TObjectPtr<UDataTable> DT_DropItem;
	TObjectPtr<UDataTable> DT_InstanceDamage;
	TObjectPtr<UDataTable> DT_Sounds;
	TObjectPtr<UDataTable> DT_StandardGrade;
	TObjectPtr<UDataTable> DT_StageEnvironment;
	// Row copies keyed by the rows' first fields, refilled at every load.
	TMap<EMesmerizedState, FMesmerizedDTRow> DT_MesmerizedTableMap;
	TMap<int32, FCostumeInfoDTRow> DT_CostumeMap;
	TMap<ECharacterBuffType, FCharacterBuffDTRow> DT_CharacterBuff_Map;
	TObjectPtr<UDataTable> DT_BattleStages;
	TObjectPtr<UDataTable> DT_CharacterPreset;
	TObjectPtr<UDataTable> DT_DeathActionTable;
	TObjectPtr<UDataTable> DT_DefaultHitEffect;
	TObjectPtr<UDataTable> DT_CorpseFragments;
};
