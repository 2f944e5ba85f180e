// UClientDataManager: the manager that owns the client's player-data manager and game record.
//
// For now it holds the least the game instance and the save games rely on: it hands the subsystem
// collection it is initialised from to the game instance (so that a restart can make every manager
// anew), creates the client player-data manager, holds the client's game record (a new player's
// defaults at start) and account record, the idle-sync batches, the last other player's record and
// the event boards the server sent, and creates the number and clock texts (CtrlStringData).
#pragma once

#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "Ashenwarden/Core/QVCommonRecords.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/Ctrl_StringData.h"
#include "Ashenwarden/Core/ManagerBase.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Engine/Core/CoreMinimal.h"



class UClientDataManager : public UManagerBase
{
	AW_CLASS(UClientDataManager, UManagerBase)

public:
	static TWeakObjectPtr<UClientDataManager> _Instance;

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;

	UQVPlayerDataManager* GetPlayerDataManager() const { return PlayerDataManager.Get(); }

	// The client's game record (a new player's defaults from Initialize on); null without a manager.
	static FGameData* GetGameData();

	// How the player signed in; the account save reads and restores it.
	const FAccountInfo& GetAccountInfo() const { return AccountInfo_; }
	void ResetAccountInfo(const FAccountInfo& Info) { AccountInfo_ = Info; }

	// Set once the client's screens are initialised; the player data's tick waits for it.
	bool bInitUIData = false;

	// The story stage the client is on (0 until first set): written before every travel into a stage.
	int32 CurStageID_ = 0;
	int32 GetCurStageID() const { return CurStageID_; }
	void SetCurStageID(int32 StageID) { CurStageID_ = StageID; }

	// ---- The idle-sync batches -----------------------------------------------------------------
	// The batch of local changes the next idle sync carries, and the one the last idle sync carried,
	// kept until its answer reports success. They live with the game instance when it offers a
	// place (so a restart keeps them), otherwise with this manager.

	// The batch being gathered.
	FBattleSyncData& GetBattleSyncData() { return Batches_->Batch(); }
	const FBattleSyncData& GetBattleSyncData() const { return Batches_->Batch(); }
	// The batch an idle sync carried and the server has not yet applied, or null.
	const FBattleSyncData* GetKeptBattleSyncData() const { return Batches_->Kept(); }
	FIdleSyncBatches& GetIdleSyncBatches() { return *Batches_; }
	// The client's batch, or null without a client data manager.
	static FBattleSyncData* FindBattleSyncData();

	// The number and clock texts (created in Initialize, unit lists filled).
	TObjectPtr<UCtrl_StringData> CtrlStringData;

	// Character info by team slot; entries are only ever removed here.
	TMap<int32, FPlayerCharacterInfo> PlayerInfos_;
	// Removes the slot's entry (nothing when absent).
	void Reset_PlayerInfo(int32 Slot) { PlayerInfos_.Remove(Slot); }
	// The battle game mode's team set-up, through the game instance: exactly Reset_PlayerInfo.
	void Update_BattleTeamSet(int32 Slot) { Reset_PlayerInfo(Slot); }

	// The last other player's record the server sent (the other player's popup shows it).
	void SetOtherPlayerInfo_Data(const FOtherPlayerInfo& Info) { OtherPlayerInfo_ = Info; }
	const FOtherPlayerInfo& GetOtherPlayerInfo_Data() const { return OtherPlayerInfo_; }
	// The event boards the server sent, by event id; a board of an id below 1 is not kept.
	void SetEventInfo_Detail(const FEventInfo_Detail& Detail)
	{
		if (Detail.EventID >= 1)
		{
			EventInfo_Details_.Add(Detail.EventID, Detail);
		}
	}
	FEventInfo_Detail* GetEventInfo_DetailPtr(int32 EventID) { return EventInfo_Details_.Find(EventID); }

private:
	TObjectPtr<UQVPlayerDataManager> PlayerDataManager;
	FIdleSyncBatches OwnBatches_;
	FIdleSyncBatches* Batches_ = &OwnBatches_;
	FGameData GameData_;
	FAccountInfo AccountInfo_;
	FOtherPlayerInfo OtherPlayerInfo_;
	TMap<int32, FEventInfo_Detail> EventInfo_Details_;
};
