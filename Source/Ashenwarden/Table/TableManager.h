// UTableManager: the owner of every game table.
//
// At start it loads every table asset under "/Game/Tavik/Table/jsons" and every DataTable under
// "/Game/Tavik/Table/DataTable" and binds each to its slot by name (TableContainer.h); from then on
// it answers every table lookup of the game. Lookups return pointers into table memory that stay
// valid for the whole run and are read-only; a missing table or row gives null, 0, an empty list or
// empty text, never an error. The tables are loaded once per run: a reload or a restart of the game
// binds the same table objects again.
//
// All code reaches the manager through _Instance.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/ManagerBase.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/BattleEnums.h"
#include "Ashenwarden/Table/GeneratedStages.h"
#include "Ashenwarden/Table/ItemEnums.h"
#include "Ashenwarden/Table/TableContainer.h"
#include "Ashenwarden/Core/TableDefs.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/PaperSprite.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Text/Text.h"

class UAudioComponent;
class UQVTableBase;
class UScriptStruct;
struct FAssignmentRow;
struct FAccessoryInfoRow;
struct FArtifactInfoRow;
struct FBeltInfoRow;
struct FBootyInfoRow;
struct FClassInfoRow;
struct FEventBingoInfoRow;
struct FEventProductInfoRow;
struct FEventShopInfoRow;
struct FExpendableInfoRow;
struct FGloveInfoRow;
struct FItemRow;
struct FLimitedTimeProductRow;
struct FMakingInfoRow;
struct FMoneyRow;
struct FProductInfoRow;
struct FRuneInfoRow;
struct FSummonChanceRow;
struct FSummonInfoRow;
struct FSummonRouletteRow;
struct FTreasureInfoRow;
struct FUpgradeNeedItem;
struct FWeaponInfoRow;
struct FWingInfoRow;
struct FAdvancementInfoRow;
struct FAdvancementPlayerRow;
struct FAutoGrowRow;
struct FAwakenInfoRow;
struct FEnhanceLevelsInfoRow;
struct FGoldStageInfoRow;
struct FPetInfoRow;
struct FPlayerSkillRow;
struct FSoulInfoRow;
struct FTestOpponentPlayerRow;
struct FTreasureStageInfoRow;
struct FWorldBossStageInfoRow;
struct FBuyMissionPassInfoRow;
struct FCollection_EquipInfoRow;
struct FContentsControlRow;
struct FDailyRewardRow;
struct FEventInfoRow;
struct FGradeDTRow;
struct FGuideQuestInfoRow;
struct FGuideQuestLoopRow;
struct FGuideQuestTextInfoRow;
struct FMissionPassRow;
struct FMissionPassesData;
struct FNoticeTemplateRow;
struct FRankingRow;
struct FServerInfoRow;
struct FShopInfoRow;
struct FSoundDTRow;
struct FUpgradeCostRow;
struct FVector;
struct FCharacterRow;
struct FWeaponRow;
struct FSkillRow;
struct FSkillAwakenGroup;
struct FRaidPortalRow;
struct FMonsterDropRow;
struct FCharacterDTRow;
struct FWeaponDTRow;
struct FArmorDTRow;
struct FAIControllerDTRow;
struct FSkillDTRow;
struct FDropItemDTRow;
struct FInstanceDamageDTRow;
struct FDeathActionDTRow;
struct FCorpseFragmentDTRow;
struct FStageEnvironmentDTRow;
struct FBattleStageDTRow;
struct FDefaultHitEffectDTRow;
class UStagesHPTable;
class UStagesMonsterTable;

// What the last load found: for the start-up report.
struct FTableLoadSummary
{
	int32 NumTableFiles = 0;
	int32 NumTablesBound = 0;
	int32 NumRows = 0;
	int32 NumDataTables = 0;
	int32 NumErrors = 0;
	int32 NumWarnings = 0;
	// Asset names of the slots whose table is missing.
	TArray<FName> MissingTables;
};

class UTableManager : public UManagerBase
{
	AW_CLASS(UTableManager, UManagerBase)

public:
	static TWeakObjectPtr<UTableManager> _Instance;

	static const TCHAR* JsonTablePath() { return TEXT("/Game/Tavik/Table/jsons"); }
	static const TCHAR* DataTablePath() { return TEXT("/Game/Tavik/Table/DataTable"); }

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;
	void OnPostInitialize() override {}

	// Loads and binds everything (again).
	void ReLoadTable();
	// Binds the table slots.
	void JsonTableLoad();
	// Binds the DataTable fields.
	void DataTableLoad();

	const FTableContainer& GetTableContainer() const { return TableContainer_; }
	const FDataTableContainer& GetDataTableContainer() const { return DataTableContainer; }
	// Every loaded table by the class of its asset, and every DataTable with a row type by that type.
	const TMap<UClass*, UQVTableBase*>& GetTablesByClass() const { return Tables_; }
	const TMap<const UScriptStruct*, UDataTable*>& GetDataTablesByRowStruct() const { return DT_Tables_; }
	const FTableLoadSummary& GetLoadSummary() const { return LoadSummary; }

	// ---- Rows by identifier -----------------------------------------------------------------------
	const FGuideQuestLoopRow* GuideQuestLoop_Find(int32 ID) const;
	// A level past the table's rows is answered by its last row.
	const FUpgradeCostRow* UpgradeCost_Find(int32 Level) const;
	const FNoticeTemplateRow* NoticeTemplate_Find(int32 ID) const;

	// ---- Whole tables -----------------------------------------------------------------------------
	const TMap<EAssignmentKind, FAssignmentRow>& GetLoopAssignments() const;
	const TMap<EAssignmentKind, FAssignmentRow>& GetDailyAssignments() const;

	// ---- DataTable rows ---------------------------------------------------------------------------
	// The DT_StandardGrade row of a grade, or a white row when there is none; never null.
	const FGradeDTRow* StandardGradeDataTable_Find(int32 Grade);
	const FGradeDTRow* StandardGradeDataTable_Find(FName Name);

	// ---- Keyed searches ---------------------------------------------------------------------------
	const FMissionPassRow* MissionPass_Find(int32 ID) const;
	EAssignmentKind Assignment_FindKind(int32 ID) const;
	int32 Assignment_FindID(EAssignmentKind Kind) const;
	// Loop assignments first, daily assignments second.
	int32 Assignment_Goal(EAssignmentKind Kind) const;
	const FAssignmentRow* Assignments_Find(EAssignmentKind Kind) const;
	const FDailyRewardRow* DailyReward_Find(int32 ID) const;
	const FServerInfoRow* ServerInfo_Find(ESelectServer Server) const;
	const FEventInfoRow* EventInfo_Find(int32 ID) const;
	FText NetErrorMessage_FindMessage(int32 Code) const;
	const FContentsControlRow* ContentControl_Find(EOpenContent Content, FName SubCategory) const;
	TArray<const FCollection_EquipInfoRow*> Collection_EquipInfo_GetList_ByMainCategory(ECollection_EquipMainCategory Category) const;
	TArray<const FShopInfoRow*> ShopInfo_GetSubCategories(EStoreKind Kind) const;

	// ---- Forwarded to the tables ------------------------------------------------------------------
	int32 GuideQuestLoop_GetOneLoopAddParam(EGuideQuestKind Kind) const;
	// Never null while the guide quest table is loaded (see UGuideQuestsInfoTable).
	FGuideQuestInfoRow* GuideQuestInfo_Find(int32 ID, int32 LoopCount) const;
	const FGuideQuestTextInfoRow* GuideQuestTextInfo_Find(EGuideQuestKind Kind) const;
	const FMissionPassesData& GetMissionPasses() const;
	const TArray<FDailyRewardRow>& DailyReward_All() const;
	const FBuyMissionPassInfoRow* BuyMissionPass_Find(EMissionKind Kind, int32 Level) const;
	void UpgradeCost_Init_Until500(TMap<int64, FBigInteger>& Out) const;
	void MailPreset_GetText(int32 ID, FText& OutTitle, FText& OutDesc) const;
	void ServerInfo_ServerStateUpdate();
	FText NoticeTemplate_GetNoticeText(int32 ID, const TArray<FString>& Args) const;

	// ---- Growth and content tables ----------------------------------------------------------------
	// The player skill of a skill id, and the battle and passive skills in table order.
	const FPlayerSkillRow* PlayerSkill_Find(int32 SkillID) const;
	const TArray<const FPlayerSkillRow*>& PlayerSkillTable_GetBattleSkillList() const;
	const TArray<const FPlayerSkillRow*>& PlayerSkillTable_GetPassiveSkillList() const;
	// A level above the last awaken level finds the last one; 0 without the table.
	const FAwakenInfoRow* AwakenInfo_Find(int32 Level) const;
	int32 AwakenInfo_GetMaxLevel() const;
	const FEnhanceLevelsInfoRow* EnhanceLevel_Find(int32 ID) const;
	const TMap<int32, FEnhanceLevelsInfoRow>& EnhanceLevel_All() const;
	// The row id of a trainable stat, 0 when no row names it.
	int32 EnhanceLevel_Find_EnhanceLevelByTableID(EEnhanceLevel Kind) const;
	const FAdvancementPlayerRow* AdvancementPlayer_GetStep(int32 Step) const;
	const FAdvancementInfoRow* AdvancementsInfo_Find(int32 Level) const;
	const TMap<int32, FAdvancementInfoRow>& AdvancementsInfo_All() const;
	// Highest priority first.
	const TArray<FAutoGrowRow>& AutoGrowUp_GetSortedTables() const;
	const FSoulInfoRow* SoulsInfo_Find(int32 ID) const;
	const TMap<int32, FSoulInfoRow>& SoulInfo_All() const;
	const FPetInfoRow* PetInfo_Find(int32 ID) const;
	// The ready-made opponent of a player-versus-player rank (the ladder's bottom for a rank it
	// lacks); null for an empty ladder.
	const FTestOpponentPlayerRow* TestOpponentPlayer_GetNextRank(int32 Rank) const;
	const FGoldStageInfoRow* GoldStageInfo_Find(int32 ID) const;
	const TArray<const FGoldStageInfoRow*>& GoldStageInfo_GetList() const;
	const FWorldBossStageInfoRow* WorldBossStageInfo_Find(int32 ID) const;
	const TArray<const FWorldBossStageInfoRow*>& WorldBossStageInfo_GetList() const;
	const FTreasureStageInfoRow* TreasureStageTable_Find(int32 ID) const;

	// ---- Rankings ---------------------------------------------------------------------------------
	// The reward tier of a ranking (PVP_Weekly, PVP_Season, WORLD_BOSS, STAGE_STORY), or null.
	const FRankingRow* Ranking_Find(ERankContent Content, int32 Rank) const;
	// The reward tiers of a ranking from the best to the worst; an empty list for any other content
	// or a missing table.
	const TArray<const FRankingRow*>& Ranking_GetList(ERankContent Content) const;
	const TArray<const FRankingRow*>& RankingWorldBoss_GetList() const { return Ranking_GetList(ERankContent::WORLD_BOSS); }

	// ---- Word filter ------------------------------------------------------------------------------
	// The banned-word patterns; an empty list when the table is missing.
	const TArray<FString>& GetAbuse_New_RegexList();

	// ---- Sounds -----------------------------------------------------------------------------------
	// Plays the DT_Sounds row's sound as an interface sound; nothing without the row.
	void PlaySound2D(const FName& Name);
	// Sets the row's sound on Audio and starts it from the beginning; nothing without the row or
	// the component.
	void PlayBGM(const UObject* WorldContext, UAudioComponent* Audio, const FName& Name);
	// Plays the row's sound at Location as a battle sound (within the per-frame limits).
	void PlaySound(const UObject* WorldContext, const FVector& Location, const FName& Name);
	// The DT_Sounds row of a name, or null.
	const FSoundDTRow* FindSoundRow(const FName& Name) const;

	// ---- Battle tables (TableManager_Battle.cpp) --------------------------------------------------
	// Story stages from 100 to this are generated when the stage table lacks them.
	static constexpr int32 MaxGeneratedStageID = 100000;
	// The row of a stage of any kind: the authored row, else (for a story stage) the row generated
	// on first request and kept for the run. Null below 100, above the generated range when not
	// authored, or without the stage, curve and pool tables. Rows never move.
	FStageRow* StageTable_FindOrAdd(int32 StageID);
	// The authored stages of one battle kind, or null.
	const TArray<FStageRow*>* StageTable_GetList_ByStageType(EBattleKind Kind) const;
	// How many story stages have been generated, and the memory they hold.
	int32 GetNumGeneratedStages() const { return StageTable2_.Num(); }
	SIZE_T GetGeneratedStagesAllocatedSize() const { return StageTable2_.GetAllocatedSize(); }
	// Whether the player has opened a content (the player data installs it; without it gloves and
	// belts are not rewarded by generated stages).
	using FOpenContentsQuery = TFunction<bool(EOpenContent, FName)>;
	void SetOpenContentsQuery(FOpenContentsQuery Query) { OpenContentsQuery = MoveTemp(Query); }

	const FRaidPortalRow* BattleRaid_FindByStageID(int32 StageID) const;
	const TMap<int32, FRaidPortalRow>& BattleRaid_All() const;

	const FSkillRow* SkillTable_Find(int32 ID) const;
	const TMap<int32, FSkillRow>& SkillTable_GetAll() const;
	const FSkillAwakenGroup* SkillTable_FindAwakenGroup(int32 SkillID) const;
	void SkillTable_GetAwakenGroupList(TArray<FSkillAwakenGroup>& Out) const;
	const TMap<int32, FSkillAwakenGroup>& SKillAwakenGroup_GetAll() const;
	int32 FindSkillID_ByPassiveSkill(EPassiveSkill Kind) const;
	int32 SkillTable_GetMaxAwakenLevel(int32 SkillID) const;
	// The row of a skill at an awaken level, or null.
	const FSkillRow* SkillTable_Find_BySkillID(int32 SkillID, int32 AwakenLevel) const;

	const FCharacterRow* CharacterTable_Find(int32 ID) const;
	UCharactersTable* GetCharacterTable() const;
	// The portraits of a character, loaded (synchronously) before they are returned; an empty
	// reference without a row, a path or a sprite at the path.
	TSoftObjectPtr<UPaperSprite> CharacterTable_GetSprite(int32 ID) const;
	TSoftObjectPtr<UPaperSprite> CharacterTable_GetBigImage(int32 ID) const;
	const FWeaponRow* WeaponTable_Find(int32 ID) const;
	const TMap<int32, FMonsterDropRow>& MonsterDrop_All() const;
	const FMonsterDropRow* MonsterDrop_Find(EMonsterDropKind Kind) const;

	// Battle DataTable rows by row name; null without the DataTable or the row.
	FCharacterDTRow* CharacterDataTable_Find(FName Name) const;
	FWeaponDTRow* WeaponDataTable_Find(FName Name) const;
	FArmorDTRow* ArmorsDataTable_Find(FName Name) const;
	FAIControllerDTRow* AIControllerDataTable_Find(FName Name) const;
	FSkillDTRow* SkillDataTable_Find(FName Name) const;
	FDropItemDTRow* DropItemDataTable_Find(FName Name) const;
	FInstanceDamageDTRow* InstanceDamageDataTable_Find(FName Name) const;
	FDeathActionDTRow* DeathActionDataTable_Find(FName Name) const;
	FCorpseFragmentDTRow* CorpseFragmentDataTable_Find(FName Name) const;
	FStageEnvironmentDTRow* StageEnvironmentDataTable_Find(FName Name) const;
	// The DT_BattleStage row named by the stage id in decimal.
	FBattleStageDTRow* BattleStageDataTable_Find(int32 StageID) const;
	const FMesmerizedDTRow* MesmerizedDataTable_Find(EMesmerizedState State) const;
	const FCharacterBuffDTRow* CharacterBuffDataTable_Find_ByBuffType(ECharacterBuffType Type) const;
	const UDataTable* MonsterInfo_GetAll() const;
	// The DT_DefaultHitEffect row of a material, or null.
	const FDefaultHitEffectDTRow* GetDefaultHitEffect(EPhyMaterialType Type) const;

	// ---- Item and shop tables (TableManager_Items.cpp) --------------------------------------------
	const FItemRow* ItemTable_Find(int32 ID) const;
	const FExpendableInfoRow* Expendable_Find(int32 ID) const;
	const FMoneyRow* MoneyTable_Find(int32 ID) const;
	const FMakingInfoRow* MakingInfo_Find(int32 ID) const;
	const FWeaponInfoRow* WeaponsInfo_Find(int32 ID) const;
	const FClassInfoRow* ArmorsInfo_Find(int32 ID) const;
	const FAccessoryInfoRow* AccessoriesInfo_Find(int32 ID) const;
	const FGloveInfoRow* GlovesInfo_Find(int32 ID) const;
	const FBeltInfoRow* BeltsInfo_Find(int32 ID) const;
	const FWingInfoRow* WingInfo_Find(int32 ID) const;
	const FRuneInfoRow* RuneInfo_Find(int32 ID) const;
	const FTreasureInfoRow* TreasureInfo_Find(int32 ID) const;
	const FArtifactInfoRow* ArtifactInfo_Find(int32 ID) const;
	const FBootyInfoRow* BootyInfo_Find(int32 ID) const;
	const FEventProductInfoRow* EventProductInfo_Find(int32 ID) const;
	const FEventShopInfoRow* EventShopInfo_Find(int32 ID);
	const FEventBingoInfoRow* EventBingoInfo_Find(int32 ID);
	const FLimitedTimeProductRow* LimitedTimeProduct_Find(int32 ID) const;
	// A store product, else an event product of that id.
	const FProductInfoRow* ProductInfo_Find(int32 ID) const;

	const TMap<int32, FWeaponInfoRow>& WeaponInfo_All() const;
	const TMap<int32, FClassInfoRow>& ArmorsInfo_All() const;
	const TMap<int32, FAccessoryInfoRow>& AccessoriesInfo_All() const;
	const TMap<int32, FGloveInfoRow>& GloveInfo_All() const;
	const TMap<int32, FBeltInfoRow>& BeltInfo_All() const;
	const TMap<int32, FArtifactInfoRow>& ArtifactInfo_All() const;
	const TMap<int32, FRuneInfoRow>& RuneInfo_All() const;
	const TMap<int32, FMakingInfoRow>& MakingInfo_All() const;
	const TMap<int32, FProductInfoRow>& ProductInfo_All() const;
	const TMap<int32, FBootyInfoRow>& BootyInfo_All() const;
	const TMap<int32, FTreasureInfoRow>& TreasureInfo_All() const;
	TArray<const FProductInfoRow*> ProductInfo_GetList() const;
	// The event products sold for real money through the platform store.
	TArray<const FEventProductInfoRow*> EventProductInfo_OfferProduct_GetList() const;

	const FSummonInfoRow* Summon_Find(ESummonKind Kind) const;
	const FSummonChanceRow* SummonChance_FindWeapon(int32 Level) const;
	const FSummonChanceRow* SummonChance_FindAccessory(int32 Level) const;
	const FSummonChanceRow* SummonChance_FindClass(int32 Level) const;
	const FSummonChanceRow* SummonChance_FindGlove(int32 Level) const;
	const FSummonChanceRow* SummonChance_FindBelt(int32 Level) const;
	// The chance rows of a family by level (souls only through here); null outside the families.
	const TMap<int32, FSummonChanceRow>* GetSummonChances(ESummonChanceExpState State) const;

	// All gives every item.
	TArray<const FItemRow*> ItemTable_GetListByCategory(EItemCategory Category) const;
	const FMoneyRow* MoneyTable_FindCategory(EMoneyKind Kind) const;
	// The item id of a money kind; 0 without a row.
	int32 MoneyTable_GetItemID(EMoneyKind Kind) const;
	const FSummonRouletteRow* SummonRoulette_Find(int32 ID) const;
	int32 SummonRoulette_FindID(int32 ItemID, int32 Count) const;
	const TArray<FLimitedTimeProductRow>& LimitedTimeProduct_GetList(ELimitedTimeProductKind Kind) const;
	void LimitedTimeProduct_FindMore(TArray<const FLimitedTimeProductRow*>& Out, int32 A, int32 B) const;

	// The items that awaken an equipment item, chosen by the id's range: below 1001 nothing (false);
	// weapons, armors, accessories, gloves and belts (13001 to 50100, 50100 included) replace Out
	// with the row's AwakeNeedItems (false without the row, Out untouched); from 50101 (treasures)
	// five copies of the item are appended.
	bool GetAwakeNeedItems(int32 ItemID, TArray<FUpgradeNeedItem>& Out) const;

private:
	void GenerateStoryStage(FStageRow& Row, const UStagesTable& Stages, const UStagesHPTable& Curve, UStagesMonsterTable& Pools) const;
	void FillBattleDataTableMaps();
	void FillDefaultHitEffects();

	FGeneratedStageCache StageTable2_;
	FOpenContentsQuery OpenContentsQuery;
	TMap<EPhyMaterialType, const FDefaultHitEffectDTRow*> DefaultHitEffects_;

	void LogLoadSummary() const;
	void BindItemAndShopTables(const TMap<FName, UQVTableBase*>& Assets);

	TMap<UClass*, UQVTableBase*> Tables_;
	TMap<const UScriptStruct*, UDataTable*> DT_Tables_;
	FTableContainer TableContainer_;
	FDataTableContainer DataTableContainer;
	FTableLoadSummary LoadSummary;
};
