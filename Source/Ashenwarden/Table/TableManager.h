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
#include "Ashenwarden/Manager/ManagerBase.h"
#include "Ashenwarden/Server/ServerSettings.h"
#include "Ashenwarden/Table/TableContainer.h"
#include "Ashenwarden/Table/TableDefs.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Text/Text.h"

class UAudioComponent;
class UQVTableBase;
class UScriptStruct;
struct FAssignmentRow;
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

private:
	void LogLoadSummary() const;

	TMap<UClass*, UQVTableBase*> Tables_;
	TMap<const UScriptStruct*, UDataTable*> DT_Tables_;
	FTableContainer TableContainer_;
	FDataTableContainer DataTableContainer;
	FTableLoadSummary LoadSummary;
};
