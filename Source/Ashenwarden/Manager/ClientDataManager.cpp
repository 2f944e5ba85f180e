/*
 * Builds and serves the client's state for its own player. Initialize resets the record, makes the
 * string and condition controllers and loads the condition table; OnPostInitialize then runs the
 * first set-up step, and LoadPlayerInfo runs the other two through InitUIData. Each set-up row is
 * handed to the UI layer, and the per-step counts of built and waiting rows feed the log line and
 * the reports. The static accessors go through _Instance, so they answer null until Initialize has
 * registered a manager.
 */
#include "Ashenwarden/Manager/ClientDataManager.h"

#include <cstdio>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Manager/OptionManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Service/AnalyticsManager.h"
// The condition rows are read by the condition DataTable loaded here.
#include "Ashenwarden/Table/ConditionInfoDTRow.h"
#include "Ashenwarden/Table/EventInfoTable.h"
#include "Ashenwarden/Table/TableAssetLoader.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/FileHelper.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/DataTable.h"
#include "Engine/UMG/UserWidget.h"

TWeakObjectPtr<UClientDataManager> UClientDataManager::_Instance;

namespace
{
	// The DataTable of an object path ("DataTable'/Game/A/B/DT_X.DT_X'"), read synchronously from its
	// file into a table owned by Outer. Null when the file is missing or is no DataTable file.
	UDataTable* LoadDataTableByPath(const FString& ObjectPath, UObject* Outer, bool& bOutFileFound)
	{
		// Stays false on both early returns and turns true only once the text has been read, so a
		// null table with a true flag means the file exists but could not be imported.
		bOutFileFound = false;
		FString Path = ObjectPath;
		int32 Quote = INDEX_NONE;
		// For "DataTable'/Game/A/B/DT_X.DT_X'" this leaves /Game/A/B/DT_X.DT_X; the last slash
		// then splits off the directory /Game/A/B, the dot cuts the name to DT_X, and the file
		// read is DT_X.json. A path without quotes passes through unchanged.
		if (Path.FindChar('\'', Quote))
		{
			Path = Path.Mid(Quote + 1);
			Path.RemoveFromEnd(TEXT("'"));
		}
		int32 Slash = INDEX_NONE;
		FString Directory;
		// The slash test must come first: without a slash there is no valid length for Path.Left,
		// and the short circuit keeps it from running.
		if (!Path.FindLastChar('/', Slash) || !FTableAssetLoader::ResolveGameDirectory(Path.Left(Slash), Directory))
		{
			return nullptr;
		}
		FString Name = Path.Mid(Slash + 1);
		int32 Dot = INDEX_NONE;
		if (Name.FindChar('.', Dot))
		{
			Name = Name.Left(Dot);
		}
		const FString File = FPaths::Combine(Directory, Name + TEXT(".json"));
		FString Text;
		if (!FFileHelper::LoadFileToString(Text, *File))
		{
			return nullptr;
		}
		bOutFileFound = true;
		FDataTableAsset Asset;
		return FTableAssetLoader::ImportDataTableText(Text, FTableAssetLoader::DisplayNameOf(File), FName(*Name), Asset, Outer);
	}
}

UClientDataManager::UClientDataManager()
{
	// The class default object gets no player-data manager of its own; only real instances do.
	if (!HasAnyFlags(RF_ClassDefaultObject))
	{
		PlayerDataManager_ = NewObject<UQVPlayerDataManager>(this, FName(TEXT("QVPlayerDataManager")));
	}
}

void UClientDataManager::Initialize(FSubsystemCollectionBase& Collection)
{
	GetGameServices().SetManagerCollection(&Collection);
	// Registered before the work below, so code reached from the player data's Init or from the UI
	// hooks can already find this manager and its record.
	_Instance = this;
	// The idle-sync batches of a restart's earlier manager are kept where the game instance holds them.
	FIdleSyncBatches* Lasting = GetGameServices().FindLastingIdleSyncBatches();
	// Batches_ points at one of the two places from here on and is never null, which
	// GetBattleSyncData relies on when it dereferences it unchecked.
	Batches_ = Lasting ? Lasting : &OwnBatches_;

	// The record is put back to defaults before the player data is initialised, because that
	// manager works on this record.
	GameData_ = FGameData();
	GameData_.Init();
	UQVPlayerDataManager* PlayerData = PlayerDataManager_.Get();
	UQVPlayerDataManager::SetClient(PlayerData);
	if (PlayerData)
	{
		PlayerData->Init(false);
	}
	bInitUIData = false;

	UCtrl_StringData* StringData = NewObject<UCtrl_StringData>(this, FName(TEXT("CtrlStringData")));
	StringData->SetNumberUnit();
	CtrlStringData = StringData;
	UCtrl_StringData::SetClientStringData(StringData);

	// The condition controller has to exist before SetConditionInfoTable below hands it the table.
	GetClientDataUI().CreateConditionData(*this);
	// A missing asset, or one that is no DataTable, leaves the table null; the controller is told so.
	bool bFileFound = false;
	DT_ConditionInfoTable = LoadDataTableByPath(FString(ConditionTablePath), this, bFileFound);
	if (!DT_ConditionInfoTable)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Client data: %s %s; the condition texts are empty"), ConditionTablePath,
			bFileFound ? TEXT("is no DataTable") : TEXT("is missing"));
	}
	GetClientDataUI().SetConditionInfoTable(*this, DT_ConditionInfoTable.Get());

	// Only the manager's own batch is emptied. Resetting a lasting one would throw away the
	// changes gathered before a restart.
	if (!Lasting)
	{
		OwnBatches_.Batch().Reset();
	}
}

void UClientDataManager::Deinitialize()
{
	// Each global is cleared only while it still points at this manager's object, so a later
	// manager that has already registered itself keeps its registration.
	if (UQVPlayerDataManager::Get() == PlayerDataManager_.Get())
	{
		UQVPlayerDataManager::SetClient(nullptr);
	}
	if (UCtrl_StringData::FindClientStringData() == CtrlStringData.Get())
	{
		UCtrl_StringData::SetClientStringData(nullptr);
	}
	if (_Instance.Get() == this)
	{
		_Instance = nullptr;
	}
}

void UClientDataManager::OnPostInitialize()
{
	CreateUIController_Pre();
}

FGameData* UClientDataManager::GetGameData()
{
	UClientDataManager* Manager = _Instance.Get();
	return Manager ? &Manager->GameData_ : nullptr;
}

FBattleSyncData* UClientDataManager::FindBattleSyncData()
{
	UClientDataManager* Manager = _Instance.Get();
	return Manager ? &Manager->GetBattleSyncData() : nullptr;
}

// ---- Main screen ---------------------------------------------------------------------------------

void UClientDataManager::SetMainUI(UUserWidget* Widget)
{
	// A widget that is not the main screen also drops the one held before, so MainMenuUpdateData
	// does nothing until a main screen registers again.
	pMainIU = GetClientDataUI().IsMainUI(Widget) ? Widget : nullptr;
}

void UClientDataManager::MainMenuUpdateData()
{
	if (UUserWidget* MainUI = pMainIU.Get())
	{
		GetClientDataUI().MainUI_UpdateData(MainUI);
	}
}

// ---- The player view -----------------------------------------------------------------------------

void UClientDataManager::LoadPlayerInfo()
{
	if (bInitPlayerInfo)
	{
		return;
	}
	// Set before the work starts, so a call that comes back here from one of the steps below
	// returns at once.
	bInitPlayerInfo = true;
	if (UQVPlayerDataManager* PlayerData = PlayerDataManager_.Get())
	{
		PlayerData->Skill_UpdateStat();
	}
	if (UAnalyticsManager* Analytics = UAnalyticsManager::_Instance.Get())
	{
		Analytics->SetUserID(GameData_.PlayerInfo_.NickName);
	}
	InitUIData();
}

void UClientDataManager::RunSetupStep(EClientDataStep Step)
{
	// The step's value is the index, so SetupCounts_ needs one entry for each value of
	// EClientDataStep. The counts only grow: running a step twice counts its rows twice.
	FSetupCount& Count = SetupCounts_[int32(Step)];
	IQVClientDataUI& UI = GetClientDataUI();
	for (const FClientDataSetupRow& Row : GetClientDataSetupTable())
	{
		if (Row.Step != Step)
		{
			continue;
		}
		if (UI.RunSetupRow(*this, Row))
		{
			++Count.Built;
		}
		else
		{
			++Count.Waiting;
		}
	}
}

void UClientDataManager::CreateUIController_Pre()
{
	RunSetupStep(EClientDataStep::CreateUIController_Pre);
}

void UClientDataManager::CreateUIController()
{
	RunSetupStep(EClientDataStep::CreateUIController);
}

void UClientDataManager::InitUIData()
{
	if (bInitUIData)
	{
		return;
	}
	bInitUIData = true;
	// The controllers come first because rows of the next step may name no class and fill a field
	// that an earlier row made.
	CreateUIController();
	RunSetupStep(EClientDataStep::InitUIData);
	const FSetupCount& Made = GetSetupCount(EClientDataStep::CreateUIController);
	const FSetupCount& Filled = GetSetupCount(EClientDataStep::InitUIData);
	// With 40 rows built and 5 waiting, a pair reads "40 of 45". The start-up step's rows are not
	// in these two pairs, though the objects they made are in the controller count.
	UE_LOG(LogAshenwarden, Log, TEXT("InitUIData: %d controllers; %d of %d controller rows and %d of %d record and initialisation rows built, the rest wait for their classes"),
		CountControllers(), Made.Built, Made.Built + Made.Waiting, Filled.Built, Filled.Built + Filled.Waiting);
}

int32 UClientDataManager::CountControllers() const
{
	// One row may make a field and a later one fill it, so objects are collected in a set and
	// counted once however many rows name them.
	TSet<const UObject*> Seen;
	const IQVClientDataUI& UI = GetClientDataUI();
	for (const FClientDataSetupRow& Row : GetClientDataSetupTable())
	{
		if (const UObject* Object = UI.GetSetupField(*this, Row.Field))
		{
			Seen.Add(Object);
		}
	}
	if (const UObject* Conditions = UI.GetSetupField(*this, TEXT("CtrlConditionData")))
	{
		Seen.Add(Conditions);
	}
	return Seen.Num() + (CtrlStringData ? 1 : 0);
}

// ---- The stage -------------------------------------------------------------------------------------

int32 UClientDataManager::TakeEntryStageID()
{
	// A reference into the record: assigning Last below changes the saved stage itself, not a
	// copy.
	int32& Last = GameData_.ContentInfo_.LastPlayStageID;
	UTableManager* Tables = UTableManager::_Instance.Get();
	// A stage of 0, an absent table manager and a stage without a row all lead to FirstStageID. If
	// 999 has no row, the warning is logged and both the record and CurStageID_ become 101; a
	// stage with a row is kept as it is.
	if (Last == 0 || !Tables || !Tables->StageTable_FindOrAdd(Last))
	{
		if (Last != 0 && Tables)
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("Client data: stage %d has no row; the player enters stage %d"), Last, FirstStageID);
		}
		Last = FirstStageID;
	}
	CurStageID_ = Last;
	return CurStageID_;
}

// ---- Other player ----------------------------------------------------------------------------------

void UClientDataManager::SetOtherPlayerInfo_Data(const FOtherPlayerInfo& Info)
{
	GetClientDataUI().SetOtherPlayerInfo_Data(*this, Info);
}

const FOtherPlayerInfo& UClientDataManager::GetOtherPlayerInfo_Data() const
{
	// Static because the function returns a reference, which must outlive the call when there is
	// no record.
	static const FOtherPlayerInfo Default;
	const FOtherPlayerInfo* Info = GetClientDataUI().GetOtherPlayerInfo_Data(*this);
	return Info ? *Info : Default;
}

// ---- Notices and events ----------------------------------------------------------------------------

bool UClientDataManager::Can_NoticePost() const
{
	if (NoticePostInfo_List_.IsEmpty())
	{
		return false;
	}
	const UOptionManager* Options = UOptionManager::_Instance.Get();
	const FDateTime LockTime = Options ? Options->ContentsOptionData_.NoticeLockDateTime : FDateTime();
	// Compared with the device's UTC clock, whereas the event schedules are judged by the server
	// time.
	return LockTime <= FDateTime::UtcNow();
}

void UClientDataManager::SetEventInfo(FEventInfo Info)
{
	if (Info.EventID <= 0)
	{
		return;
	}
	// Copied out before the move, so the key never depends on a record whose contents may already
	// have been handed over.
	const int32 ID = Info.EventID;
	EventInfos_.Add(ID, MoveTemp(Info));
}

TArray<int32> UClientDataManager::GetEventIDs_ActivityEvents() const
{
	const FDateTime Now = GetGameServices().GetServerTime();
	TArray<int32> Active;
	for (const auto& Pair : EventInfos_)
	{
		// An event runs from its start (none given: already begun) to its end.
		const bool bBegun = Pair.Value.StartDate.GetTicks() < 1 || Pair.Value.StartDate <= Now;
		// Both ends are inclusive: an event from 10:00 to 12:00 runs at exactly 10:00 and at
		// exactly 12:00, but not a second later.
		if (bBegun && Pair.Value.EndDate >= Now)
		{
			Active.AddUnique(Pair.Value.EventID);
		}
	}
	return Active;
}

void UClientDataManager::Update_EventInfo_State()
{
	UQVPlayerDataManager* PlayerData = PlayerDataManager_.Get();
	if (!PlayerData)
	{
		return;
	}
	const TArray<int32> Active = GetEventIDs_ActivityEvents();
	const TArray<FEvent_DropInfo>& Drops = PlayerData->Event_MonsterDropInfo_Get();
	bool bInStep = Drops.Num() == Active.Num();
	for (int32 i = 0; bInStep && i < Drops.Num(); ++i)
	{
		bInStep = Active.Contains(Drops[i].EventID);
	}
	if (bInStep)
	{
		return;
	}
	// Emptied before refilling, so the drops of ended events go away even when no event is running
	// now.
	PlayerData->Event_MonsterDropInfo_Clear();
	const UTableManager* Tables = UTableManager::_Instance.Get();
	for (const int32 EventID : Active)
	{
		const FEventInfoRow* Row = Tables ? Tables->EventInfo_Find(EventID) : nullptr;
		// Events whose coins are acquired in another way, or that have no table row, get no drop
		// entry.
		if (Row && Row->EventCoinAcquireType == EEventCoinAcquireType::Drop)
		{
			PlayerData->Event_MonsterDropInfo_Set(EventID, Row->Money_ItemID, Row->Money_AcquireValue);
		}
	}
}

void UClientDataManager::SetEventInfo_Detail(FEventInfo_Detail Detail)
{
	if (Detail.EventID < 1)
	{
		return;
	}
	// Updates a held record in place: the progress and completion counts are replaced by the new
	// ones, not merged with them.
	FEventInfo_Detail& Held = EventInfo_Details_.FindOrAdd(Detail.EventID);
	Held.EventID = Detail.EventID;
	Held.EventProgress = MoveTemp(Detail.EventProgress);
	Held.Complete_Count = MoveTemp(Detail.Complete_Count);
}

// ---- Developer balance-test panel ------------------------------------------------------------------

void UClientDataManager::SetWS_BalanceTest(UUserWidget* Widget)
{
	WS_BalanceTest_ = Widget;
	GetClientDataUI().BalanceTest_SetEnable(Widget, BalanceTestEnable_);
}

void UClientDataManager::ToggleWS_BalanceTestEnable()
{
	// The flag flips even with no panel registered; SetWS_BalanceTest applies it when one arrives.
	BalanceTestEnable_ = !BalanceTestEnable_;
	if (UUserWidget* Panel = WS_BalanceTest_.Get())
	{
		GetClientDataUI().BalanceTest_SetEnable(Panel, BalanceTestEnable_);
	}
}

// ---- Report ----------------------------------------------------------------------------------------

FString UClientDataManager::Describe() const
{
	int32 Built = 0;
	int32 Waiting = 0;
	// Sums all three steps, the start-up one included, unlike the log line of InitUIData.
	for (const FSetupCount& Count : SetupCounts_)
	{
		Built += Count.Built;
		Waiting += Count.Waiting;
	}
	return FString::Printf(TEXT("InitUIData: %d controllers%s, %d of %d set-up rows run (%d wait for their classes); CurStageID_ %d; %d events (%d running), %d event boards; %d notices%s"),
		CountControllers(), bInitUIData ? TEXT("") : TEXT(" (not run yet)"), Built, Built + Waiting, Waiting, CurStageID_,
		EventInfos_.Num(), GetEventIDs_ActivityEvents().Num(), EventInfo_Details_.Num(), NoticePostInfo_List_.Num(),
		Can_NoticePost() ? TEXT(" (to offer)") : TEXT(""));
}

FString UClientDataManager::DescribeSetup() const
{
	FString Out = Describe() + TEXT("\n");
	const IQVClientDataUI& UI = GetClientDataUI();
	for (const FClientDataSetupRow& Row : GetClientDataSetupTable())
	{
		const UObject* Held = UI.GetSetupField(*this, Row.Field);
		// Whether the row has its code is asked first, since its field may already hold an object
		// that another row made.
		const FString State = !UI.IsSetupRowBuilt(Row) ? FString(TEXT("waits for its classes"))
			: Held ? FString::Printf(TEXT("holds %s"), *Held->GetName()) : FString(TEXT("built, nothing held yet"));
		Out += FString::Printf(TEXT("  %-22s %2d  %-20s %-22s %s\n"), *EnumToString(Row.Step), Row.Number, Row.Field,
			Row.Class[0] != 0 ? Row.Class : TEXT("-"), *State);
	}
	for (const auto& Pair : EventInfos_)
	{
		Out += FString::Printf(TEXT("  event %d: %s to %s\n"), Pair.Key, *Pair.Value.StartDate.ToString(TEXT("%Y-%m-%d %H:%M:%S")),
			*Pair.Value.EndDate.ToString(TEXT("%Y-%m-%d %H:%M:%S")));
	}
	return Out;
}

void UClientDataManager::Console_Dump(const TArray<FString>& Args)
{
	const UClientDataManager* Manager = _Instance.Get();
	// The text goes through "%s" so that a percent sign in it is not read as a format. The
	// temporary string lives until the printf call has ended, which keeps the pointer valid.
	std::printf("%s", Manager ? *Manager->DescribeSetup() : "no client data manager\n");
}
