// UClientDataManager: everything the client keeps about its own player between requests.
//
// It owns the client's game record and the client player-data manager that works on it, the idle-sync
// batches, the account record, the event schedules and progress the server sent, the notices of the
// last login, the other player's record being looked at, and one reference to every feature
// controller the screens read. The controllers are made by the set-up of ClientDataSetup.h: the
// start-up step (the shop's products) when the managers come up, the rest once after login
// (LoadPlayerInfo -> InitUIData). Their classes live in the UI layer, which runs the set-up rows
// through IQVClientDataUI; this layer names them only.
//
// Reached through _Instance (tested for validity first) and the record through GetGameData().
// Game thread only.
#pragma once

#include "Ashenwarden/Core/ManagerBase.h"
#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "Ashenwarden/Core/QVCommonRecords.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataSetup.h"
#include "Ashenwarden/Manager/Ctrl_StringData.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Engine/Core/CoreMinimal.h"

class UDataTable;
class UUserWidget;
// The controllers and records of the UI layer the manager holds (made there).
class UCtrl_Weapon;
class UCtrl_Class;
class UCtrl_Accessory;
class UCtrl_Belt;
class UCtrl_Glove;
class UCtrl_Expendable;
class UCtrl_Soul;
class UCtrl_HotKey;
class UCtrl_SkillHotKey;
class UCtrl_Stats;
class UCtrl_Passive;
class UCtrl_Advancement;
class UCtrl_BSkill;
class UCtrl_InfoView;
class UCtrl_ConditionData;
class UCtrl_Portal;
class UCtrl_RaidPortal;
class UCtrl_Dungeon;
class UCtrl_Costume;
class UCtrl_SummonWeapon;
class UCtrl_SummonClass;
class UCtrl_SummonAccessory;
class UCtrl_SummonGlove;
class UCtrl_SummonBelt;
class UCtrl_SummonSoul;
class UCtrl_SummonArtifact;
class UCtrl_SummonPrize;
class UCtrl_Product;
class UCtrl_Making;
class UCtrl_Artifact;
class UCtrl_MonsterPicture;
class UCtrl_MissionPass;
class UCtrl_Assignment;
class UCtrl_Mail;
class UCtrl_Ranking;
class UCtrl_ActionReward;
class UCtrl_Money;
class UCtrl_Pet;
class UCtrl_Chatting;
class UCtrl_Rune;
class UCtrl_GuideQuest;
class UCtrl_Collection;
class UCtrl_ItemDropLog;
class UCtrl_Treasure;
class UData_Monster;
class UData_OtherPlayerInfo;

class UClientDataManager : public UManagerBase
{
	AW_CLASS(UClientDataManager, UManagerBase)

public:
	// The path of the condition DataTable Initialize loads.
	static constexpr const TCHAR* ConditionTablePath = TEXT("DataTable'/Game/Tavik/Table/DataTable/DT_Condition.DT_Condition'");
	// The stage a record without a playable stage enters.
	static constexpr int32 FirstStageID = 101;

	static TWeakObjectPtr<UClientDataManager> _Instance;

	// Makes the client player-data manager ("QVPlayerDataManager"), which lives and dies with this one.
	UClientDataManager();

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;
	// The shop's product records (CreateUIController_Pre).
	void OnPostInitialize() override;

	// The client's game record; null without a live manager.
	static FGameData* GetGameData();
	UQVPlayerDataManager* GetPlayerDataManager() const { return PlayerDataManager_.Get(); }

	// ---- Fields, in their order ------------------------------------------------------------------
private:
	// 1. The client's whole game record (a new player's defaults from Initialize on).
	FGameData GameData_;

public:
	// 2. The client player-data manager (never null after construction).
	TObjectPtr<UQVPlayerDataManager> PlayerDataManager_;
	// 3. The condition DataTable; null when the asset is missing or no DataTable.
	TObjectPtr<UDataTable> DT_ConditionInfoTable;
	// 4. The in-game main screen registered by SetMainUI, or null (the name is spelled so).
	TObjectPtr<UUserWidget> pMainIU;
	// 5. The feature controllers are built; the player data's per-frame work waits for it.
	bool bInitUIData = false;
	// 6. LoadPlayerInfo has run (never cleared for the manager's life).
	bool bInitPlayerInfo = false;
	// 7. Character info by team slot; entries are only ever removed here.
	TMap<int32, FPlayerCharacterInfo> PlayerInfos_;
	// 8. The record of the other player last received (made on first use, then reused).
	TObjectPtr<UData_OtherPlayerInfo> Cache_OtherPlayerInfo;
	// 9. One bestiary record per monster row.
	TArray<TObjectPtr<UData_Monster>> MonsterPicture;
	// 10. The feature controllers; each null until its set-up row makes it.
	TObjectPtr<UCtrl_Weapon> CtrlWeapon;
	TObjectPtr<UCtrl_Class> CtrlClass;
	TObjectPtr<UCtrl_Accessory> CtrlAccessory;
	TObjectPtr<UCtrl_Belt> CtrlBelt;
	TObjectPtr<UCtrl_Glove> CtrlGlove;
	TObjectPtr<UCtrl_Expendable> CtrlExpendable;
	TObjectPtr<UCtrl_Soul> CtrlSoul;
	TObjectPtr<UCtrl_HotKey> CtrlHotKey;
	TObjectPtr<UCtrl_SkillHotKey> CtrlSkillHotKey;
	TObjectPtr<UCtrl_Stats> CtrlStats;
	TObjectPtr<UCtrl_Passive> CtrlPassive;
	TObjectPtr<UCtrl_Advancement> CtrlAdvancement;
	TObjectPtr<UCtrl_BSkill> CtrlBSkill;
	TObjectPtr<UCtrl_InfoView> CtrlInfoView;
	TObjectPtr<UCtrl_StringData> CtrlStringData;
	TObjectPtr<UCtrl_ConditionData> CtrlConditionData;
	TObjectPtr<UCtrl_Portal> CtrlPortal;
	TObjectPtr<UCtrl_RaidPortal> CtrlBattleGrow;
	TObjectPtr<UCtrl_Dungeon> CtrlDungeon;
	TObjectPtr<UCtrl_Costume> CtrlCostume;
	TObjectPtr<UCtrl_SummonWeapon> CtrlSummonWeapon;
	TObjectPtr<UCtrl_SummonClass> CtrlSummonArmor;
	TObjectPtr<UCtrl_SummonAccessory> CtrlSummonAccessory;
	TObjectPtr<UCtrl_SummonGlove> CtrlSummonGlove;
	TObjectPtr<UCtrl_SummonBelt> CtrlSummonBelt;
	TObjectPtr<UCtrl_SummonSoul> CtrlSummonSoul;
	TObjectPtr<UCtrl_SummonArtifact> CtrlSummonArtifact;
	TObjectPtr<UCtrl_SummonPrize> CtrlSummonPrize;
	TObjectPtr<UCtrl_Product> CtrlBuyGame;
	TObjectPtr<UCtrl_Making> CtrlMaking;
	TObjectPtr<UCtrl_Artifact> CtrlArtifact;
	TObjectPtr<UCtrl_MonsterPicture> CtrlMonsterPicture;
	TObjectPtr<UCtrl_MissionPass> CtrlMissionPass;
	TObjectPtr<UCtrl_Assignment> CtrlAssignment;
	TObjectPtr<UCtrl_Mail> CtrlMail;
	TObjectPtr<UCtrl_Ranking> CtrlRanking;
	TObjectPtr<UCtrl_ActionReward> CtrlActionReward;
	TObjectPtr<UCtrl_Money> Ctrl_Money;
	TObjectPtr<UCtrl_Pet> CtrlPet;
	// Never made: stays null.
	TObjectPtr<UCtrl_Chatting> CtrlChatting;
	TObjectPtr<UCtrl_Rune> CtrlRune;
	TObjectPtr<UCtrl_GuideQuest> CtrlGuideQuest;
	TObjectPtr<UCtrl_Collection> CtrlCollection;
	TObjectPtr<UCtrl_ItemDropLog> Ctrl_ItemDropLog;
	TObjectPtr<UCtrl_Treasure> Ctrl_Treasure;
	// 11. The story stage the client is on; 0 until first set (the stage manager, the login's end
	// and the scenario's end write it).
	int32 CurStageID_ = 0;
	// 12. The notices of the last login (newest first).
	TArray<FNoticePostInfo> NoticePostInfo_List_;
	// 13. The event schedules by event id (every key at least 1 and the record's own id).
	TMap<int32, FEventInfo> EventInfos_;
	// 14. The player's progress per event id.
	TMap<int32, FEventInfo_Detail> EventInfo_Details_;
	// 15. The login took notices; the battle level offers them once (then clears it).
	bool bWantNoticePost = false;

private:
	// 16. The changes gathered for the next idle sync, and the one the last idle sync carried. They
	// live with the game instance when it offers a place (so that a restart keeps them).
	FIdleSyncBatches OwnBatches_;
	FIdleSyncBatches* Batches_ = &OwnBatches_;
	// 17. How the player signed in.
	FAccountInfo AccountInfo_;
	// 18. The developer balance-test panel, and 19. whether it is shown.
	TObjectPtr<UUserWidget> WS_BalanceTest_;
	bool BalanceTestEnable_ = false;

public:
	// ---- Team slots ------------------------------------------------------------------------------
	// Removes the slot's entry (nothing when absent).
	void Reset_PlayerInfo(int32 Slot) { PlayerInfos_.Remove(Slot); }
	// The battle game mode's team set-up, through the game instance: exactly Reset_PlayerInfo.
	void Update_BattleTeamSet(int32 Slot) { Reset_PlayerInfo(Slot); }

	// ---- Main screen -----------------------------------------------------------------------------
	// Holds the widget when it is the main screen, else holds none.
	void SetMainUI(UUserWidget* Widget);
	// Refreshes the held main screen; nothing without one.
	void MainMenuUpdateData();

	// ---- The player view -------------------------------------------------------------------------
	// Once per manager: the skill stats, the analytics user id (the nickname), then InitUIData.
	void LoadPlayerInfo();
	// The shop's product records (once, at start-up).
	void CreateUIController_Pre();
	// The controllers of the main set-up, in table order (called by InitUIData only).
	void CreateUIController();
	// Once per manager (bInitUIData is set before anything is made): CreateUIController, then the
	// records of every table and the controllers' own initialisation.
	void InitUIData();
	// The set-up rows run (built) and skipped (waiting for their classes) so far, per step.
	struct FSetupCount
	{
		int32 Built = 0;
		int32 Waiting = 0;
	};
	const FSetupCount& GetSetupCount(EClientDataStep Step) const { return SetupCounts_[int32(Step)]; }
	// The controllers held now (CtrlStringData and CtrlConditionData included).
	int32 CountControllers() const;

	// ---- The stage -------------------------------------------------------------------------------
	// The entry into the game of the login's and the scenario's end: the record's LastPlayStageID,
	// or 101 (also written back into the record) when it is 0 or has no stage row; stored as
	// CurStageID_ and returned.
	int32 TakeEntryStageID();

	// ---- Other player ----------------------------------------------------------------------------
	void SetOtherPlayerInfo_Data(const FOtherPlayerInfo& Info);
	// The profile of the record (a default profile without one).
	const FOtherPlayerInfo& GetOtherPlayerInfo_Data() const;

	// ---- Notices and events ----------------------------------------------------------------------
	// False without notices; else whether the notice lock time is now (UTC) or earlier.
	bool Can_NoticePost() const;
	// Keeps the schedule under its id (replacing one held); an id below 1 changes nothing.
	void SetEventInfo(FEventInfo Info);
	FEventInfo* GetEventInfoPtr(int32 EventID) { return EventInfos_.Find(EventID); }
	// The ids of the held events running by the game clock (begun, or without a start, and not
	// ended), in storage order, each once. An event that has not begun does not run: its button,
	// screens and drops wait for its start.
	TArray<int32> GetEventIDs_ActivityEvents() const;
	// Keeps the player data's event monster drops in step with the running events.
	void Update_EventInfo_State();
	// Keeps the progress under its id; an id below 1 changes nothing.
	void SetEventInfo_Detail(FEventInfo_Detail Detail);
	FEventInfo_Detail* GetEventInfo_DetailPtr(int32 EventID) { return EventInfo_Details_.Find(EventID); }

	// ---- Account ---------------------------------------------------------------------------------
	const FAccountInfo& GetAccountInfo() const { return AccountInfo_; }
	void ResetAccountInfo(const FAccountInfo& Info) { AccountInfo_ = Info; }

	// ---- Idle-sync batches -----------------------------------------------------------------------
	FBattleSyncData& GetBattleSyncData() { return Batches_->Batch(); }
	const FBattleSyncData& GetBattleSyncData() const { return Batches_->Batch(); }
	// The batch an idle sync carried and the server has not yet applied, or null.
	const FBattleSyncData* GetKeptBattleSyncData() const { return Batches_->Kept(); }
	FIdleSyncBatches& GetIdleSyncBatches() { return *Batches_; }
	// The client's batch, or null without a client data manager.
	static FBattleSyncData* FindBattleSyncData();

	// ---- Developer balance-test panel ------------------------------------------------------------
	// The panel registers itself; it is shown or collapsed by the flag.
	void SetWS_BalanceTest(UUserWidget* Widget);
	// Flips the flag and shows or collapses a registered panel.
	void ToggleWS_BalanceTestEnable();
	bool IsBalanceTestEnabled() const { return BalanceTestEnable_; }

	// ---- Report ----------------------------------------------------------------------------------
	// One line: controllers, set-up rows, current stage, events and notices.
	FString Describe() const;
	// Several lines: every set-up row with its state, then the events.
	FString DescribeSetup() const;
	// The developer command: prints DescribeSetup.
	static void Console_Dump(const TArray<FString>& Args);

private:
	void RunSetupStep(EClientDataStep Step);

	FSetupCount SetupCounts_[3];
};
