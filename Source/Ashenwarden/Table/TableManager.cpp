/*
 * Loads the JSON tables and the DataTables once at start and again on each ReLoadTable, then
 * answers lookups from them. The loader yields assets; JsonTableLoad binds them to the typed slots
 * of TableContainer_, DataTableLoad fills the roles of DataTableContainer, and ReLoadTable indexes
 * the same objects by class and by row struct. Both loads add to one LoadSummary, which is logged
 * at the end. The lookups hold no data of their own: they take a slot, test it for null and pass
 * the question to its table, so a table that did not load reads as a missing row, a zero or an
 * empty result.
 */
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/Table/TableManagerBinding.h"

#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Table/AbuseTable.h"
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
#include "Ashenwarden/Table/Abuse_NewTable.h"
#include "Ashenwarden/Table/AssignmentsTable.h"
#include "Ashenwarden/Table/BattleDataTableRows.h"
#include "Ashenwarden/Table/AvatarsTable.h"
#include "Ashenwarden/Table/CharacterBuffTable.h"
#include "Ashenwarden/Table/CharactersTable.h"
#include "Ashenwarden/Table/MesmerizedTable.h"
#include "Ashenwarden/Table/MonsterDropTable.h"
#include "Ashenwarden/Table/RaidPortalsTable.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/StagesHPTable.h"
#include "Ashenwarden/Table/StagesMonsterTable.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/WeaponsTable.h"
#include "Ashenwarden/Table/BuyMissionPassInfoTable.h"
#include "Ashenwarden/Table/Collection_EquipTable.h"
#include "Ashenwarden/Table/ContentsControlTable.h"
#include "Ashenwarden/Table/DailyRewardTable.h"
#include "Ashenwarden/Table/EventInfoTable.h"
#include "Ashenwarden/Table/GuideQuestLoopTable.h"
#include "Ashenwarden/Table/GuideQuestsInfoTable.h"
#include "Ashenwarden/Table/GuideQuestsTextInfoTable.h"
#include "Ashenwarden/Table/MailPresetTable.h"
#include "Ashenwarden/Table/MissionPassesTable.h"
#include "Ashenwarden/Table/NetErrorMessageTable.h"
#include "Ashenwarden/Table/NoticesTable.h"
#include "Ashenwarden/Table/PlayerInitDBTable.h"
#include "Ashenwarden/Table/RankingTables.h"
#include "Ashenwarden/Table/RankingWorldBossTable.h"
#include "Ashenwarden/Table/ServerInfoTable.h"
#include "Ashenwarden/Table/ShopInfoTable.h"
#include "Ashenwarden/Table/TableAssetLoader.h"
#include "Ashenwarden/Table/UpgradeCostTable.h"
#include "Engine/Framework/DataTable.h"

// Weak, so it does not keep the manager alive and reads as null once the object is gone.
// Initialize sets it and Deinitialize clears it.
TWeakObjectPtr<UTableManager> UTableManager::_Instance;

namespace
{
	using AwTableManager::BindSlot;
	using AwTableManager::DataTableOf;
	using AwTableManager::EmptyOf;
	using AwTableManager::FAssetsByName;

	// Gives the DataTable stored under an asset name, or null when the map has no such name.
	UDataTable* FindDataTable(const TMap<FName, UDataTable*>& Tables, const TCHAR* Name)
	{
		// Find returns the address of the map's value, here a pointer to a pointer. It is null on
		// a miss, so it has to be tested before it is dereferenced.
		UDataTable* const* Found = Tables.Find(FName(Name));
		return Found ? *Found : nullptr;
	}
}

// Makes this manager the current one and loads everything, so the lookups can answer as soon as
// this returns.
void UTableManager::Initialize(FSubsystemCollectionBase& Collection)
{
	// Set before the load, so that code reached from ReLoadTable, such as the OnTablesLoaded
	// handler, already finds this manager through _Instance.
	_Instance = this;
	ReLoadTable();
}

void UTableManager::Deinitialize()
{
	// Clears the pointer only while it still names this object. If a second manager was
	// initialized before this one shuts down, _Instance belongs to that one and must stay.
	if (_Instance.Get() == this)
	{
		_Instance = nullptr;
	}
}

// Rebuilds the containers, both index maps and the summary from the start. It can be called again
// during a run: the loader answers with the objects it already has, so slots are bound anew but
// the tables behind them are the same.
void UTableManager::ReLoadTable()
{
	// Both maps hold plain pointers and are refilled only after the two loads, so until then a
	// search by class or row struct finds nothing.
	Tables_.Empty();
	DT_Tables_.Empty();
	// The loads only ever add to these counters. Without the reset, a second load of 60 files
	// would report 120.
	LoadSummary = FTableLoadSummary();
	// Both loads come before the index loops below. DataTableLoad in particular registers the row
	// readers, which must happen before the first DataTable file is read.
	JsonTableLoad();
	DataTableLoad();

	// Every loaded asset by class and by row struct. The loader keeps each file's asset, so this
	// reads the same objects the slots were bound to (a missing folder was reported above).
	FString Folder;
	// Only the result matters here; Folder is not used. The test keeps the loops below from asking
	// the loader for a missing folder a second time, which would report it twice.
	const bool bHasTables = FTableAssetLoader::ResolveGameDirectory(JsonTablePath(), Folder);
	const bool bHasDataTables = FTableAssetLoader::ResolveGameDirectory(DataTablePath(), Folder);
	for (const FTableAsset* Asset : bHasTables ? FTableAssetLoader::LoadTablesInPath(JsonTablePath()) : TArray<const FTableAsset*>())
	{
		// Files that gave no table are in the list too, with a null pointer, and are skipped.
		if (UQVTableBase* Table = Asset->Table.Get())
		{
			// One entry per class: when two files name the same class, the later one in file name
			// order replaces the earlier. The slots go by asset name instead, so a slot may hold a
			// different object from the one found here.
			Tables_.Add(Table->GetClass(), Table);
		}
	}
	for (const FDataTableAsset* Asset :
		bHasDataTables ? FTableAssetLoader::LoadDataTablesInPath(DataTablePath()) : TArray<const FDataTableAsset*>())
	{
		UDataTable* Table = Asset->Table.Get();
		// A DataTable whose row struct is not registered has no key for this map. It is left out
		// here, though DataTableLoad still counts it and can assign it to a role.
		if (Table && Table->GetRowStruct())
		{
			// As with the classes above, the last table in file name order wins when two share a
			// row struct.
			DT_Tables_.Add(Table->GetRowStruct(), Table);
		}
	}

	// Called once both containers and both maps are complete, so the handler can use every lookup.
	// Moving it up would let it see half-filled tables.
	GetGameServices().OnTablesLoaded();
	LogLoadSummary();
}

// Collects the loaded assets by name, then lets each slot pick its own. The counters of
// LoadSummary must have been reset by the caller.
void UTableManager::JsonTableLoad()
{
	// A new container sets all slots to null, so a slot that finds no asset this time does not
	// keep its pointer from the previous load.
	TableContainer_ = FTableContainer();
	FAssetsByName Assets;
	FString Folder;
	if (!FTableAssetLoader::ResolveGameDirectory(JsonTablePath(), Folder))
	{
		// There is no early return: the binding below still runs, with an asset map that may be
		// empty.
		++LoadSummary.NumErrors; // the loader logs it
	}
	for (const FTableAsset* Asset : FTableAssetLoader::LoadTablesInPath(JsonTablePath()))
	{
		++LoadSummary.NumTableFiles;
		LoadSummary.NumErrors += Asset->Report.Errors.Num();
		LoadSummary.NumWarnings += Asset->Report.Warnings.Num();
		// Added even when the table is null, so the map also has the names of files that failed to
		// give a table.
		Assets.Add(Asset->AssetName, Asset->Table.Get());
	}

	// References, so the binding calls write straight into the members.
	FTableContainer& C = TableContainer_;
	FTableLoadSummary& S = LoadSummary;
	// Battle tables and item and shop tables bind here with their classes, in slot order.
	BindSlot(C.CharacterBuffsTable, Assets, S);
	BindSlot(C.CharactersTable, Assets, S);
	BindSlot(C.MesmerizedTable, Assets, S);
	BindSlot(C.WeaponsTable, Assets, S);
	BindSlot(C.SkillTable, Assets, S);
	BindSlot(C.StagesTable, Assets, S);
	BindSlot(C.StagesHPTable, Assets, S);
	BindSlot(C.StagesMonsterTable, Assets, S);
	BindSlot(C.AvatarsTable, Assets, S);
	// No asset name is passed to BindSlot; it comes from the class of the slot. A field may
	// therefore be named differently from its table, as here, where the slot's class is
	// URaidPortalsTable.
	BindSlot(C.BattleRaidInfoTable, Assets, S);
	BindSlot(C.MonsterDropTable, Assets, S);
	// Growth and content tables.
	BindSlot(C.TreasureStagesTable, Assets, S);
	BindSlot(C.SoulsInfoTable, Assets, S);
	BindSlot(C.AdvancementsInfoTable, Assets, S);
	BindSlot(C.AwakenInfoTable, Assets, S);
	BindSlot(C.PetsInfoTable, Assets, S);
	BindSlot(C.EnhanceLevelsInfoTable, Assets, S);
	BindSlot(C.PlayerSkillsTable, Assets, S);
	BindSlot(C.GoldStageInfosTable, Assets, S);
	BindSlot(C.TestOpponentPlayersTable, Assets, S);
	BindSlot(C.AutoGrowUpTable, Assets, S);
	BindSlot(C.WorldBossStageInfosTable, Assets, S);
	BindSlot(C.AdvancementPlayersTable, Assets, S);
	BindSlot(C.RankingWorldBoss, Assets, S);
	// Item and shop tables (TableManager_Items.cpp).
	BindItemAndShopTables(Assets);

	// System tables.
	BindSlot(C.ShopInfoTable, Assets, S);
	BindSlot(C.GuideQuestsInfoTable, Assets, S);
	BindSlot(C.GuideQuestLoopTable, Assets, S);
	BindSlot(C.GuideQuestsTextInfoTable, Assets, S);
	BindSlot(C.MissionPassesTable, Assets, S);
	BindSlot(C.AssignmentsTable, Assets, S);
	BindSlot(C.Collection_EquipTable, Assets, S);
	BindSlot(C.DailyRewardTable, Assets, S);
	BindSlot(C.BuyMissionPassInfoTable, Assets, S);
	BindSlot(C.UpgradeCostTable, Assets, S);
	BindSlot(C.PlayerInitDBTable, Assets, S);
	BindSlot(C.RankingStageStory, Assets, S);
	BindSlot(C.RankingPvp_Week, Assets, S);
	BindSlot(C.RankingPvp_Season, Assets, S);
	BindSlot(C.Abuse, Assets, S);
	BindSlot(C.AbuseNew, Assets, S);
	BindSlot(C.NetErrorMessageTable, Assets, S);
	BindSlot(C.NoticeTemplateTable, Assets, S);
	BindSlot(C.MailPresetTable, Assets, S);
	BindSlot(C.ContentsControlTable, Assets, S);
	BindSlot(C.ServerInfoTable, Assets, S);
	BindSlot(C.EventInfoTable, Assets, S);
}

// Collects the DataTables by asset name and assigns them to their roles by fixed names, then fills
// the data derived from them.
void UTableManager::DataTableLoad()
{
	// This also empties the row maps. They hold copies of rows, so a pointer to a map entry does
	// not survive a reload, unlike one into a table.
	DataTableContainer = FDataTableContainer();
	// Must come before the first file is read. The loader keeps what the first read gave, so a
	// table read without its reader would stay without a row struct and rows on later requests
	// too.
	AwBattleDataTableRows::RegisterReaders();
	TMap<FName, UDataTable*> Tables;
	FString Folder;
	if (!FTableAssetLoader::ResolveGameDirectory(DataTablePath(), Folder))
	{
		++LoadSummary.NumErrors; // the loader logs it
	}
	for (const FDataTableAsset* Asset : FTableAssetLoader::LoadDataTablesInPath(DataTablePath()))
	{
		LoadSummary.NumErrors += Asset->Errors.Num();
		LoadSummary.NumWarnings += Asset->Warnings.Num();
		// Unlike NumTableFiles, which counts every file, NumDataTables counts only those that gave
		// a table: ten files with one bad one count as nine.
		if (UDataTable* Table = Asset->Table.Get())
		{
			++LoadSummary.NumDataTables;
			Tables.Add(Asset->AssetName, Table);
		}
	}

	FDataTableContainer& C = DataTableContainer;
	// A name without a table leaves its role null. Nothing is added to the summary for it here, so
	// users of a role have to test it.
	C.DT_Characters = FindDataTable(Tables, TEXT("DT_Characters"));
	C.DT_Weapons = FindDataTable(Tables, TEXT("DT_Weapons"));
	C.DT_Armors = FindDataTable(Tables, TEXT("DT_Armors"));
	C.DT_AIController = FindDataTable(Tables, TEXT("DT_AIController"));
	C.DT_Skills = FindDataTable(Tables, TEXT("DT_Skills"));
	C.DT_Mesmerized = FindDataTable(Tables, TEXT("DT_Mesmerized"));
	C.DT_CharacterBuff = FindDataTable(Tables, TEXT("DT_CharacterBuff"));
	C.DT_Costume = FindDataTable(Tables, TEXT("DT_Costume"));
	C.DT_MonsterInfo = FindDataTable(Tables, TEXT("DT_MonsterInfo"));
	C.DT_DropItem = FindDataTable(Tables, TEXT("DT_DropItems"));
	C.DT_BattleStages = FindDataTable(Tables, TEXT("DT_BattleStage"));
	C.DT_InstanceDamage = FindDataTable(Tables, TEXT("DT_InstanceDamage"));
	C.DT_StandardGrade = FindDataTable(Tables, TEXT("DT_StandardGrade"));
	C.DT_Sounds = FindDataTable(Tables, TEXT("DT_Sounds"));
	C.DT_StageEnvironment = FindDataTable(Tables, TEXT("DT_StageEnvironment"));
	// The row maps of DT_Mesmerized, DT_Costume and DT_CharacterBuff, keyed by the rows' first fields.
	FillBattleDataTableMaps();
	// The remaining roles are assigned after the row maps are filled, so FillBattleDataTableMaps
	// must not depend on them.
	C.DT_CharacterPreset = FindDataTable(Tables, TEXT("DT_CharacterTeamPreset"));
	C.DT_CorpseFragments = FindDataTable(Tables, TEXT("DT_CorpseFragment"));
	C.DT_DeathActionTable = FindDataTable(Tables, TEXT("DT_DeathAction"));
	C.DT_DefaultHitEffect = FindDataTable(Tables, TEXT("DT_DefaultHitEffect"));
	// Kept last, when every role above has its pointer.
	FillDefaultHitEffects();
}

void UTableManager::LogLoadSummary() const
{
	const FTableLoadSummary& S = LoadSummary;
	// The values need no null test, because ReLoadTable adds only tables that exist. The list also
	// shows tables that no slot is bound to.
	for (const TPair<UClass*, UQVTableBase*>& Pair : Tables_)
	{
		UE_LOG(LogTable, Display, TEXT("Table %-26s %-28s %6d rows"), *Pair.Value->GetName(), *Pair.Key->GetName(), Pair.Value->GetNumRows());
	}
	for (const TPair<const UScriptStruct*, UDataTable*>& Pair : DT_Tables_)
	{
		UE_LOG(LogTable, Display, TEXT("DataTable %-22s %-28s %6d rows"), *Pair.Value->GetName(), *Pair.Key->GetName(), Pair.Value->Num());
	}
	// The file count can exceed the bound count: a file may give no table, or its table may match
	// no slot by name and class.
	UE_LOG(LogTable, Display, TEXT("Tables: %d files, %d bound (%d rows), %d DataTables; %d errors, %d warnings"),
		S.NumTableFiles, S.NumTablesBound, S.NumRows, S.NumDataTables, S.NumErrors, S.NumWarnings);
	if (S.MissingTables.Num() > 0)
	{
		TArray<FString> Names;
		for (const FName& Name : S.MissingTables)
		{
			Names.Add(Name.ToString());
		}
		// Logged at Verbose, below the Display level of the other lines, since a missing asset
		// only makes its lookups come back empty.
		UE_LOG(LogTable, Verbose, TEXT("Tables without an asset (their lookups find nothing): %s"), *FString::Join(Names, TEXT(", ")));
	}
}

// ---- Rows by identifier ----------------------------------------------------------------------------

const FGuideQuestLoopRow* UTableManager::GuideQuestLoop_Find(int32 ID) const
{
	// The pattern of the lookups below: take the slot's pointer, and answer "not found" when it is
	// null, so callers need not know whether the table was loaded.
	const UGuideQuestLoopTable* Table = TableContainer_.GuideQuestLoopTable.Get();
	return Table ? Table->FindRow(ID) : nullptr;
}

const FUpgradeCostRow* UTableManager::UpgradeCost_Find(int32 Level) const
{
	UUpgradeCostTable* Table = TableContainer_.UpgradeCostTable.Get();
	// The cast is not checked at run time. It relies on the upgrade cost table holding rows of
	// FUpgradeCostRow only; a null result stays null through it.
	return Table ? static_cast<const FUpgradeCostRow*>(Table->Find(Level)) : nullptr;
}

const FNoticeTemplateRow* UTableManager::NoticeTemplate_Find(int32 ID) const
{
	const UNoticesTable* Table = TableContainer_.NoticeTemplateTable.Get();
	return Table ? Table->FindRow(ID) : nullptr;
}

// ---- Whole tables ----------------------------------------------------------------------------------

const TMap<EAssignmentKind, FAssignmentRow>& UTableManager::GetLoopAssignments() const
{
	const UAssignmentsTable* Table = TableContainer_.AssignmentsTable.Get();
	// The return type is a reference, so null is not possible; EmptyOf supplies an empty map to
	// refer to when there is no table.
	return Table ? Table->GetLoopTables() : EmptyOf<TMap<EAssignmentKind, FAssignmentRow>>();
}

const TMap<EAssignmentKind, FAssignmentRow>& UTableManager::GetDailyAssignments() const
{
	const UAssignmentsTable* Table = TableContainer_.AssignmentsTable.Get();
	return Table ? Table->GetDailyTables() : EmptyOf<TMap<EAssignmentKind, FAssignmentRow>>();
}

// ---- DataTable rows --------------------------------------------------------------------------------

const FGradeDTRow* UTableManager::StandardGradeDataTable_Find(int32 Grade)
{
	// The rows are named by the grade's decimal digits, so grade 3 looks up the row named "3".
	return StandardGradeDataTable_Find(FName(FString::Printf(TEXT("%d"), Grade)));
}

// Never returns null, unlike the other row lookups, so the result can be used without a test.
const FGradeDTRow* UTableManager::StandardGradeDataTable_Find(FName Name)
{
	// A grade without its row (or without the table) is white.
	const UDataTable* Table = DataTableOf<FGradeDTRow>(DataTableContainer.DT_StandardGrade.Get());
	const FGradeDTRow* Row = Table ? Table->FindRow<FGradeDTRow>(Name, TEXT("Data Table")) : nullptr;
	return Row ? Row : &FGradeDTRow::White();
}

// ---- Keyed searches --------------------------------------------------------------------------------

const FMissionPassRow* UTableManager::MissionPass_Find(int32 ID) const
{
	const UMissionPassesTable* Table = TableContainer_.MissionPassesTable.Get();
	return Table ? Table->FindRow(ID) : nullptr;
}

EAssignmentKind UTableManager::Assignment_FindKind(int32 ID) const
{
	const UAssignmentsTable* Table = TableContainer_.AssignmentsTable.Get();
	// Two fallbacks apply: None without the table, and the value-initialised kind that FindRef
	// gives for an identifier the table does not have.
	return Table ? Table->GetIDToKind().FindRef(ID) : EAssignmentKind::None;
}

int32 UTableManager::Assignment_FindID(EAssignmentKind Kind) const
{
	const UAssignmentsTable* Table = TableContainer_.AssignmentsTable.Get();
	// FindRef gives 0 for an unknown kind, the same as without the table, so 0 means "not found"
	// in both cases.
	return Table ? Table->GetKindToID().FindRef(Kind) : 0;
}

int32 UTableManager::Assignment_Goal(EAssignmentKind Kind) const
{
	const FAssignmentRow* Row = Assignments_Find(Kind);
	// A result of 0 can mean either that the kind has no row or that its row has a goal of 0.
	// Callers that must tell them apart use Assignments_Find.
	return Row ? Row->Goal : 0;
}

const FAssignmentRow* UTableManager::Assignments_Find(EAssignmentKind Kind) const
{
	const UAssignmentsTable* Table = TableContainer_.AssignmentsTable.Get();
	if (!Table)
	{
		return nullptr;
	}
	// Loop assignments are searched first, so a kind listed in both maps gives its loop row and
	// the daily one is not reached.
	if (const FAssignmentRow* Row = Table->GetLoopTables().Find(Kind))
	{
		return Row;
	}
	return Table->GetDailyTables().Find(Kind);
}

const FDailyRewardRow* UTableManager::DailyReward_Find(int32 ID) const
{
	const UDailyRewardTable* Table = TableContainer_.DailyRewardTable.Get();
	return Table ? Table->FindRow(ID) : nullptr;
}

const FServerInfoRow* UTableManager::ServerInfo_Find(ESelectServer Server) const
{
	const UServerInfoTable* Table = TableContainer_.ServerInfoTable.Get();
	return Table ? Table->FindServer(Server) : nullptr;
}

const FEventInfoRow* UTableManager::EventInfo_Find(int32 ID) const
{
	const UEventInfoTable* Table = TableContainer_.EventInfoTable.Get();
	return Table ? Table->FindRow(ID) : nullptr;
}

FText UTableManager::NetErrorMessage_FindMessage(int32 Code) const
{
	const UNetErrorMessageTable* Table = TableContainer_.NetErrorMessageTable.Get();
	return Table ? Table->FindMessage(Code) : FText::GetEmpty();
}

const FContentsControlRow* UTableManager::ContentControl_Find(EOpenContent Content, FName SubCategory) const
{
	const UContentsControlTable* Table = TableContainer_.ContentsControlTable.Get();
	return Table ? Table->FindContent(Content, SubCategory) : nullptr;
}

TArray<const FCollection_EquipInfoRow*> UTableManager::Collection_EquipInfo_GetList_ByMainCategory(ECollection_EquipMainCategory Category) const
{
	const UCollection_EquipTable* Table = TableContainer_.Collection_EquipTable.Get();
	const TArray<const FCollection_EquipInfoRow*>* List = Table ? Table->GetListByMainCategory(Category) : nullptr;
	// The caller gets its own copy of the array, but the pointers in it still lead to the same
	// rows. Without the table or the category it is empty.
	return List ? *List : TArray<const FCollection_EquipInfoRow*>();
}

TArray<const FShopInfoRow*> UTableManager::ShopInfo_GetSubCategories(EStoreKind Kind) const
{
	const UShopInfoTable* Table = TableContainer_.ShopInfoTable.Get();
	const TArray<const FShopInfoRow*>* List = Table ? Table->GetSubCategories(Kind) : nullptr;
	// Copied in the same way as the collection list above: the array is the caller's, the rows are
	// shared.
	return List ? *List : TArray<const FShopInfoRow*>();
}

// ---- Forwarded to the tables -----------------------------------------------------------------------

int32 UTableManager::GuideQuestLoop_GetOneLoopAddParam(EGuideQuestKind Kind) const
{
	const UGuideQuestLoopTable* Table = TableContainer_.GuideQuestLoopTable.Get();
	return Table ? Table->GetOneLoopParam(Kind) : 0;
}

FGuideQuestInfoRow* UTableManager::GuideQuestInfo_Find(int32 ID, int32 LoopCount) const
{
	// Not const, because the row is returned writable. The method itself can be const, as the
	// constness of a TObjectPtr covers the pointer and not the object it points to.
	UGuideQuestsInfoTable* Table = TableContainer_.GuideQuestsInfoTable.Get();
	return Table ? Table->GuideQuest_Find(ID, LoopCount) : nullptr;
}

const FGuideQuestTextInfoRow* UTableManager::GuideQuestTextInfo_Find(EGuideQuestKind Kind) const
{
	const UGuideQuestsTextInfoTable* Table = TableContainer_.GuideQuestsTextInfoTable.Get();
	return Table ? Table->FindKind(Kind) : nullptr;
}

const FMissionPassesData& UTableManager::GetMissionPasses() const
{
	const UMissionPassesTable* Table = TableContainer_.MissionPassesTable.Get();
	return Table ? Table->GetMissionPasses() : EmptyOf<FMissionPassesData>();
}

const TArray<FDailyRewardRow>& UTableManager::DailyReward_All() const
{
	const UDailyRewardTable* Table = TableContainer_.DailyRewardTable.Get();
	return Table ? Table->GetArray() : EmptyOf<TArray<FDailyRewardRow>>();
}

const FBuyMissionPassInfoRow* UTableManager::BuyMissionPass_Find(EMissionKind Kind, int32 Level) const
{
	const UBuyMissionPassInfoTable* Table = TableContainer_.BuyMissionPassInfoTable.Get();
	return Table ? Table->Kind_Find(Kind, Level) : nullptr;
}

void UTableManager::UpgradeCost_Init_Until500(TMap<int64, FBigInteger>& Out) const
{
	// Without the table Out is not touched, so entries the caller already had in it remain.
	if (const UUpgradeCostTable* Table = TableContainer_.UpgradeCostTable.Get())
	{
		Table->Init_Until500(Out);
	}
}

void UTableManager::MailPreset_GetText(int32 ID, FText& OutTitle, FText& OutDesc) const
{
	if (const UMailPresetTable* Table = TableContainer_.MailPresetTable.Get())
	{
		Table->GetMailText(ID, OutTitle, OutDesc);
		// Needed so that the clearing below does not wipe the texts just filled in.
		return;
	}
	// Without the table a mail has no preset texts, as with an unknown preset.
	OutTitle = FText::GetEmpty();
	OutDesc = FText::GetEmpty();
}

void UTableManager::ServerInfo_ServerStateUpdate()
{
	// Without the table there is no server state to update and the call does nothing.
	if (UServerInfoTable* Table = TableContainer_.ServerInfoTable.Get())
	{
		Table->Update_ServerState();
	}
}

FText UTableManager::NoticeTemplate_GetNoticeText(int32 ID, const TArray<FString>& Args) const
{
	const UNoticesTable* Table = TableContainer_.NoticeTemplateTable.Get();
	return Table ? Table->GetNoticeText(ID, Args) : FText::GetEmpty();
}

// ---- Rankings --------------------------------------------------------------------------------------

namespace
{
	// Maps a ranking content to its slot. The four slots have different classes and are returned
	// through their common base, which lets the two lookups below treat them alike.
	const URankingRewardTableBase* RankingTableOf(const FTableContainer& C, ERankContent Content)
	{
		switch (Content)
		{
		case ERankContent::PVP_Weekly:
			return C.RankingPvp_Week.Get();
		case ERankContent::PVP_Season:
			return C.RankingPvp_Season.Get();
		case ERankContent::STAGE_STORY:
			return C.RankingStageStory.Get();
		case ERankContent::WORLD_BOSS:
			return C.RankingWorldBoss.Get();
		default:
			// A content without a ranking table gives the same null as a slot that was not bound,
			// so callers see one "no ranking" case.
			return nullptr;
		}
	}
}

const FRankingRow* UTableManager::Ranking_Find(ERankContent Content, int32 Rank) const
{
	const URankingRewardTableBase* Table = RankingTableOf(TableContainer_, Content);
	// For example, PVP_Weekly with rank 1 asks the table in RankingPvp_Week for its row of rank 1.
	return Table ? Table->FindRow(Rank) : nullptr;
}

const TArray<const FRankingRow*>& UTableManager::Ranking_GetList(ERankContent Content) const
{
	const URankingRewardTableBase* Table = RankingTableOf(TableContainer_, Content);
	return Table ? Table->GetTableList() : EmptyOf<TArray<const FRankingRow*>>();
}

// ---- Word filter -----------------------------------------------------------------------------------

const TArray<FString>& UTableManager::GetAbuse_New_RegexList()
{
	const UAbuse_NewTable* Table = TableContainer_.AbuseNew.Get();
	// Refers to the table's own array rather than a copy. Only the AbuseNew slot is asked; the
	// older Abuse slot is no fallback, so without AbuseNew the list is empty.
	return Table ? Table->RegexList : EmptyOf<TArray<FString>>();
}
