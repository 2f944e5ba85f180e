// UBattleStageManager: the stage being played and the offline-reward stage.
//
// It keeps the current stage id and the current stage's kill counter, answers the rows of the
// current and the offline-reward stage from the table manager (StageTable_FindOrAdd, so story
// stages the tables lack are generated on demand) and serves the model through
// IQVBattleStageServices while it is up. Levels, monsters and drop actors are not its business here:
// the stage moves, content repeats and monster deaths the model asks for are recorded (Calls) so
// that a run and its tests can see them.
//
// Game thread only.
#pragma once

#include "Ashenwarden/Core/ManagerBase.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"

class UBattleStageManager : public UManagerBase, public IQVBattleStageServices
{
	AW_CLASS(UBattleStageManager, UManagerBase)

public:
	static TWeakObjectPtr<UBattleStageManager> _Instance;

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;

	// One call the model made of the stage manager.
	struct FCall
	{
		FString Name;
		int32 StageID = 0;
		bool bFlag = false;
		EBattleKind Kind = EBattleKind::None;
	};
	// The stage moves and content calls asked for, in order.
	TArray<FCall> Calls;

	// Makes the stage current and starts its kill counter anew; false, changing nothing, for a stage
	// id without a stage row. A new stage is written into the client data's current stage and lays
	// the main screen out for its kind. bForce is taken for the level decision, which is not made here.
	bool SetStage(int32 StageID, bool bForce) override;
	// Stores the offline-reward stage: the lower of the record's LastPlayStageID and
	// OpenOfflineStageID.
	void RefreshOfflineStage() override;
	// No content game mode runs here: the call is recorded and answered false.
	bool SetContentAutoNext(EBattleKind Kind) override;
	// No monsters live here: the call is recorded.
	void KillAllMonsters() override;
	// The current stage id; 0 while none is set.
	int32 GetCurrentStageID() const { return CurrentStageID_; }
	// The offline-reward stage id: the one RefreshOfflineStage stored, else the lower of the client
	// record's LastPlayStageID and OpenOfflineStageID; 0 without a client record.
	int32 GetOfflineStageID() const;
	// The kills counted in the current stage.
	int64 GetStageKillCount() const { return StageKillCount_; }

	const FStageRow* GetStageRow() const override;
	const FStageRow* GetOfflineStageRow() const override;
	// A story stage equal to the player's occupation stage counts as OccupationWar.
	EBattleKind GetBattleKind(int32 StageID) const override;
	EBattleKind GetCurrentBattleKind() const override { return GetBattleKind(CurrentStageID_); }
	// The kind of the stage last set (OccupationWar for an occupation-war stage); None before any.
	EBattleKind GetStageType() const { return StageType_; }
	// Adds N (saturating) to the stage's kill counter when the current stage is a story stage beyond
	// the player's last played stage; a negative N counts nothing.
	void Monster_Death(int32 N) override;

private:
	static const FStageRow* FindRow(int32 StageID);

	int32 CurrentStageID_ = 0;
	int64 StageKillCount_ = 0;
	int32 OfflineStageID_ = 0;
	EBattleKind StageType_ = EBattleKind::None;
};
