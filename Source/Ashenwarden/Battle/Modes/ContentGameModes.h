// The content game modes: the side contents' battle levels, each a battle game mode that keeps the
// base life cycle (begin play, stage start, the per-tick state update, the result by dungeon leave)
// and changes how a run starts, who its boss or symbol is and when the run ends.
//
//   ARaidGameMode, ATreasureGameMode, AAwakenGameMode   one boss to kill before the time runs out
//   AGoldGameMode, AWorldBossGameMode                    damage races against a boss, shown in phases
//   ADefenceGameMode                                     guard the symbol through the waves
//   APVPGameMode, AAdvancementGameMode                   duels against an opponent player
//   AOccupationWarGameMode                               a kill goal in a level that names this mode
//
// Every end of a run goes through SendDungeonLeave and the answer decides Victory or Defeat. The
// modes poll their end conditions once per tick and stop at the first leave of a tick; a run whose
// leave cannot be sent (a stage without a row) ends here with an error instead of waiting for an
// answer that never comes.
//
// Game thread only.
#pragma once

#include "Ashenwarden/Battle/BattleGameMode.h"
#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/Core/TableDefs.h"
#include "Ashenwarden/Character/QVMonsterBattleServices.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Engine/Object/Delegate.h"

class AQVPlayerCharacter;
class AQVRaidWorldBossCharacter;
struct FGoldStageInfoRow;
struct FWorldBossStageInfoRow;

// What the content modes share: the death test, the boss registration, the end of a won run and the
// leave that must not leave a run waiting.
namespace AwContentMode
{
	// The fixed stage ids of the duels.
	constexpr int32 PvpStageID = 300000;
	constexpr int32 AdvancementStageID = 600000;
	// The stand-alone occupation war is won by the tick check at this many kills.
	constexpr int64 OccupationKillCap = 50;

	// Set, in the death state, and not already finished by its end-of-character step before the
	// mode heard it die: a death the mode watched counts even when the character ended at once.
	bool IsDeadNotEnded(const AQVCharacter* Character);
	// The mode hears the character's next death (a new life: an earlier death heard is forgotten).
	void WatchDeath(ABattleGameMode& Mode, AQVCharacter* Character);
	// The hero of team 1, when the character is it.
	bool IsPlayerHero(const AQVCharacter* Character);
	// The current stage row's id, 0 without one.
	int32 CurrentStageID();
	// The stage manager's boss id of the current stage (0 without a stage manager).
	int32 BossMonsterID();
	// Every living monster of team 99 goes into the death state.
	void KillRemainingMonsters(ABattleGameMode& Mode);
	// Sends the leave; when it cannot be sent (no stage row) the run ends here (End) with an error,
	// so that it never waits in ResWait for nothing. A stage other than the one the run started on
	// (another content's enter replaced it) ends the run quietly without a leave. True when a leave
	// went out.
	bool Leave(ABattleGameMode& Mode, int32 StageID, int32 Victory, const FBigInteger& Damage);
	// The content's boss (or symbol) the UI's boss view shows.
	void ShowBoss(AQVCharacter* Character);
	// Registers the first created character whose id is the stage's boss id; true when it did.
	bool RegisterBoss(TWeakObjectPtr<AQVCharacter>& Slot, AQVCharacter* Character);
}

// ---- Raid, treasure and awaken --------------------------------------------------------------------

// The shared rules of the raid and the treasure stage (the treasure keeps its own analytics names
// and its own progress record).
class ASubjugationGameModeBase : public ABattleGameMode
{
	AW_CLASS(ASubjugationGameModeBase, ABattleGameMode)

public:
	EGameMode GetGameMode() const override { return EGameMode::Raid; }
	void OnHUDWidgetCreate(UUserWidget* Widget) override;
	void OnUpdate_InitStageInfo() override;
	void OnCharacterCreate(AQVCharacter* Character) override;
	void OnUpdateGameState() override;
	void ExitGame() override;

	AQVCharacter* GetBossCharacter() const { return BossCharacter_.Get(); }

protected:
	virtual bool IsTreasure() const { return false; }
	TWeakObjectPtr<AQVCharacter> BossCharacter_;
	// A registered boss leaves the level only by dying (a boss without a pool is destroyed then).
	bool bBossRegistered_ = false;
};

class ARaidGameMode : public ASubjugationGameModeBase
{
	AW_CLASS(ARaidGameMode, ASubjugationGameModeBase)
};

// Reports Raid as its kind, so the base's leave treats a treasure victory like a raid victory.
class ATreasureGameMode : public ASubjugationGameModeBase
{
	AW_CLASS(ATreasureGameMode, ASubjugationGameModeBase)

protected:
	bool IsTreasure() const override { return true; }
};

class AAwakenGameMode : public ABattleGameMode
{
	AW_CLASS(AAwakenGameMode, ABattleGameMode)

public:
	EGameMode GetGameMode() const override { return EGameMode::Awaken; }
	void OnHUDWidgetCreate(UUserWidget* Widget) override;
	void OnUpdate_InitStageInfo() override;
	void OnCharacterCreate(AQVCharacter* Character) override;
	void OnUpdateGameState() override;
	void ExitGame() override;

	AQVCharacter* GetBossCharacter() const { return BossCharacter_.Get(); }

private:
	TWeakObjectPtr<AQVCharacter> BossCharacter_;
	bool bBossRegistered_ = false;
};

// ---- Gold and world boss: HP phases ---------------------------------------------------------------

// The phase announcement, with the new phase number.
using FOnPhaseChange = FQVWorldBossPhaseChangeEvent;

// The phase ladder both damage races keep: rows in ascending threshold order, the phase whose end
// the damage has not passed, one announcement on the next tick however many steps a frame takes.
struct FPhaseLadder
{
	// Without rows the ladder ends its only phase at this damage.
	static constexpr int64 EmptyEndHp = 1000;

	int32 Cur_Phase_ = 1;
	FBigInteger StartHp_;
	FBigInteger EndHp_;
	int32 CurIndex_ = INDEX_NONE;
	int32 PrevIndex_ = INDEX_NONE;
	TArray<FBigInteger> Thresholds_;
	TArray<int32> PhaseIDs_;

	// Phase 1 from row 0 (start 0, end the first threshold); without rows start 0, end 1000.
	void Reset(TArray<FBigInteger> Thresholds, TArray<int32> PhaseIDs);
	// Damage D past the current end moves to the first row whose threshold is above D, with the row
	// before it as the start; past the last row the last phase stays. True when the phase changed.
	bool Update(const FBigInteger& Damage);
	// Whether the damage has passed the current phase's end.
	bool PassesEnd(const FBigInteger& Damage) const;
	// The first row whose threshold is above the damage (a binary search on an ascending ladder),
	// INDEX_NONE when none is.
	int32 FirstAbove(const FBigInteger& Damage) const;

	bool bAscending_ = true;
};

// What the two damage races share: the boss (shown beside the HUD), the phase ladder, its one
// announcement a frame, and the run that ends by a leave reported as a victory with its damage.
class APhaseGameModeBase : public ABattleGameMode
{
	AW_CLASS(APhaseGameModeBase, ABattleGameMode)

public:
	int32 GetCurPhase() const override { return Ladder_.Cur_Phase_; }
	void OnHUDWidgetCreate(UUserWidget* Widget) override;

	// The boss's damage event (only while Playing).
	void OnBossDamage(AQVCharacter* Character, QVUnitInt Damage);
	void PhaseChange();

	FBigInteger GetBoss_StartHp() const { return Ladder_.StartHp_; }
	const FPhaseLadder& GetLadder() const { return Ladder_; }
	bool IsPhaseChangePending() const { return PhaseTickHandler.IsValid(); }
	virtual AQVCharacter* GetBossCharacter() const { return nullptr; }

	FOnPhaseChange OnPhaseChange;

protected:
	// The damage the ladder reads (the accumulated damage, or the phase run's damage).
	virtual FBigInteger& LadderDamage() = 0;
	// What goes back by the new phase's start when the phase changes.
	virtual FBigInteger& RestartedDamage() = 0;
	// The phase update: once the ladder's damage passes the phase's end the ladder moves on; the
	// change is announced on the next tick.
	void AdvanceLadder();
	// A new run: the table's thresholds and ids, phase 1, the totals at 0.
	void ResetRun(TArray<FBigInteger> Thresholds, TArray<int32> PhaseIDs);
	// The stage's boss, with an error when the stage spawns none (the run then ends by its time).
	void SpawnBoss(const TCHAR* ModeName) const;
	// The per-tick states: in Playing a run that ends sends its leave as a victory with the damage
	// and completes the content's guide quest once; Defeat and Victory go to End, AutoNext to Playing.
	void UpdateRunState(bool bRunEnds, const FBigInteger& Damage, EGuideQuestKind GuideQuest);

	FPhaseLadder Ladder_;
	FTimerHandle PhaseTickHandler;
	bool bGuideQuestDone_ = false;
};

class AGoldGameMode : public APhaseGameModeBase
{
	AW_CLASS(AGoldGameMode, APhaseGameModeBase)

public:
	EGameMode GetGameMode() const override { return EGameMode::Gold; }
	void OnUpdate_InitStageInfo() override;
	void OnCharacterCreate(AQVCharacter* Character) override;
	void OnUpdateGameState() override;

	// The phase update on the accumulated damage (the table's TargetHp thresholds).
	void Update_PhaseInfo() { AdvanceLadder(); }

	FBigInteger GetBoss_MaxHp() const { return Ladder_.EndHp_; }
	const FBigInteger& GetAccTotalDamage() const { return AccTotalDamage_; }
	const FBigInteger& GetLastTargetDmg() const { return LastTargetDmg_; }
	AQVCharacter* GetBossCharacter() const override { return BossCharacter_.Get(); }

protected:
	FBigInteger& LadderDamage() override { return AccTotalDamage_; }
	// The shown damage restarts from the phase's start only when the phase changes.
	FBigInteger& RestartedDamage() override { return TotalDamage_; }

private:
	TWeakObjectPtr<AQVCharacter> BossCharacter_;
	FBigInteger AccTotalDamage_;
	FBigInteger LastTargetDmg_;
};

class AWorldBossGameMode : public APhaseGameModeBase
{
	AW_CLASS(AWorldBossGameMode, APhaseGameModeBase)

public:
	EGameMode GetGameMode() const override { return EGameMode::WorldBoss; }
	void OnUpdate_InitStageInfo() override;
	void OnCharacterCreate(AQVCharacter* Character) override;
	void OnUpdateGameState() override;

	// The phase update on the damage of the phase run (the table's HP thresholds).
	void Update_WorldBossPhase() { AdvanceLadder(); }

	const FBigInteger& GetBoss_MaxHp() const { return Ladder_.EndHp_; }
	FBigInteger GetBoss_CurHpCalc() const { return Ladder_.EndHp_ - StepTotalDamage_; }
	// The current phase's row, or null.
	const FWorldBossStageInfoRow* GetCurPhaseRow() const;
	AQVCharacter* GetBossCharacter() const override;

protected:
	// The phase run's damage restarts only when the phase changes, so the last phase's bar empties
	// instead of refilling on every hit.
	FBigInteger& LadderDamage() override { return StepTotalDamage_; }
	FBigInteger& RestartedDamage() override { return StepTotalDamage_; }

private:
	TWeakObjectPtr<AQVRaidWorldBossCharacter> BossCharacter_;
	FBigInteger StepTotalDamage_;
	TArray<const FWorldBossStageInfoRow*> PhaseRows_;
};

// ---- Defence ------------------------------------------------------------------------------------

class ADefenceGameMode : public ABattleGameMode
{
	AW_CLASS(ADefenceGameMode, ABattleGameMode)

public:
	EGameMode GetGameMode() const override { return EGameMode::Defence; }
	void OnHUDWidgetCreate(UUserWidget* Widget) override;
	void OnUpdate_InitStageInfo() override;
	void OnCharacterCreate(AQVCharacter* Character) override;
	void OnUpdateGameState() override;
	void OnRestartGameStage() override;

	AQVCharacter* GetSymbolCharacter() const { return SymbolCharacter_.Get(); }

private:
	TWeakObjectPtr<AQVCharacter> SymbolCharacter_;
};

// ---- PvP and advancement --------------------------------------------------------------------------

// The duels' shared rules: the hero at "Our", the opponent (team 2) at "Opponent", the count-down of
// the player data, a fixed stage id and zero damage.
class ADuelGameModeBase : public ABattleGameMode
{
	AW_CLASS(ADuelGameModeBase, ABattleGameMode)

public:
	void BeginPlay() override;
	void Tick(float DeltaSeconds) override;
	void PlayerSpawn() override;
	// The hero's death is watched; nothing else.
	void OnCharacterCreate(AQVCharacter* Character) override;
	void OnUpdateGameState() override;
	void ExitGame() override;

	// Creates the opponent at the first "Opponent" start; null without one.
	void OpponentPlayerSpawn();
	AQVPlayerCharacter* GetOpponentPlayerCharacter() const;

protected:
	virtual bool IsPvp() const { return false; }
	int32 DuelStageID() const { return IsPvp() ? AwContentMode::PvpStageID : AwContentMode::AdvancementStageID; }
	void AutoNextRun();

	TWeakObjectPtr<AQVPlayerCharacter> OpponentPlayerCharacter_;
	bool bOpponentMissing_ = false;
};

class APVPGameMode : public ADuelGameModeBase
{
	AW_CLASS(APVPGameMode, ADuelGameModeBase)

public:
	EGameMode GetGameMode() const override { return EGameMode::PVP; }
	int32 CurrentRank_ = 0;

protected:
	bool IsPvp() const override { return true; }
};

// Keeps the battle mode's kind (Battle, or OccupationWar on an occupation stage).
class AAdvancementGameMode : public ADuelGameModeBase
{
	AW_CLASS(AAdvancementGameMode, ADuelGameModeBase)
};

// ---- Occupation war -------------------------------------------------------------------------------

// The stand-alone occupation war: its own counters and a cap of 50 kills. The story's occupation
// war runs in the battle game mode itself; this mode serves a level whose game mode names it.
class AOccupationWarGameMode : public ABattleGameMode
{
	AW_CLASS(AOccupationWarGameMode, ABattleGameMode)

public:
	EGameMode GetGameMode() const override { return EGameMode::OccupationWar; }
	void InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage) override;
	void OnHUDWidgetCreate(UUserWidget* Widget) override;
	void OnCharacterCreate(AQVCharacter* Character) override;
	void OnCharacterDeath(AQVCharacter* Character) override;
	// Runs this mode's own rules, also on a stage the stage manager counts as the occupation war.
	void UpdateGameState(float DeltaSeconds) override;
	void OnUpdateGameState() override;

	int64 GetKillCount() const { return KillCount_; }
	int64 GetGoalKillCount() const { return GoalKillCount_; }

private:
	int64 KillCount_ = 0;
	int64 GoalKillCount_ = 0;
};

namespace AwContentMode
{
	// The server layer's follow-up of a leave answer: the running content mode of the kind takes
	// AutoNext and starts its next run itself; any other mode runs the stage manager's automation
	// step at once. False when nothing was started.
	bool SetContentAutoNext(AGameModeBase* Mode, EBattleKind Kind);
}
