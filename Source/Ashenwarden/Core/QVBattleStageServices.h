// What the model asks of the battle stage manager (the world layer): the current stage's row and
// battle kind, the offline-reward stage's row, and the stage's kill counter.
//
// The battle stage manager installs itself while it is up (TQVServices<IQVBattleStageServices>);
// before that, after it, and in tests without it, the neutral answers below stand: no stage, no
// offline stage, kind None, kills not counted.
//
// Game thread only.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVServices.h"
#include "Engine/Core/CoreMinimal.h"

struct FStageRow;

class IQVBattleStageServices
{
public:
	virtual ~IQVBattleStageServices() = default;

	// The row of the current stage, or null while no stage is set.
	virtual const FStageRow* GetStageRow() const { return nullptr; }
	// The row of the offline-reward stage (the lower of the record's last played stage and its open
	// offline stage), or null when the tables have no such stage.
	virtual const FStageRow* GetOfflineStageRow() const { return nullptr; }
	// The battle kind of a stage id, and of the current stage; None without a row.
	virtual EBattleKind GetBattleKind(int32 StageID) const { return EBattleKind::None; }
	virtual EBattleKind GetCurrentBattleKind() const { return EBattleKind::None; }
	// N monsters of the current stage died.
	virtual void Monster_Death(int32 N) {}

	// ---- Login mode ----

	// The login states the model sets (the login game mode's ELoginModeState values).
	static constexpr uint8 LoginState_ServerLogin = 8;
	static constexpr uint8 LoginState_CreateNickName = 9;
	// Whether the world's game mode is the login game mode.
	virtual bool IsLoginMode() const { return false; }
	// The server login was answered with this result: the login game mode goes on from it.
	virtual void LoginMode_ServerLoginComplete(int32 Errors) {}
	// Sets the login state and runs its step when it changed or when forced.
	virtual void LoginMode_SetState(uint8 State, bool bForce) {}

	// ---- Stage moves and content results ----

	// Makes the stage current and opens its content's level when the level must change (bForce is
	// taken into that decision); false, changing nothing, for a stage id without a row.
	virtual bool SetStage(int32 StageID, bool bForce) { return false; }
	// The first set-up of the stage of a battle level being started (the level is open already, so
	// nothing travels); by default the stage is made current through SetStage.
	virtual void InitStage(int32 StageID) { SetStage(StageID, false); }
	// Sets the offline-reward stage to the lower of the record's last played and open offline stage.
	virtual void RefreshOfflineStage() {}
	// When the running game mode is the content mode of Kind (OccupationWar: any battle mode), its
	// battle state becomes AutoNext, which starts the next run; false when no such mode runs.
	virtual bool SetContentAutoNext(EBattleKind Kind) { return false; }
	// Every living monster of the stage goes into the death state.
	virtual void KillAllMonsters() {}

	// ---- Automatic content runs ----
	// Starts the next run of the content when its switch is on and the player may; false when
	// nothing started.
	virtual bool AutoOccupationNext() { return false; }
	virtual bool AutoSubjugationNext() { return false; }
	virtual bool AutoAwakenNext() { return false; }
	virtual bool AutoPvpNext() { return false; }
	virtual bool AutoAdvancementNext() { return false; }
};

inline IQVBattleStageServices& GetBattleStageServices() { return TQVServices<IQVBattleStageServices>::Get(); }
