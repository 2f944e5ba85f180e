// ABattleGameMode: the game mode of every battle level.
//
// The base runs the story stages (kinds StoryStage and OccupationWar); the content modes derive
// from it and override its virtual steps. When the level starts it creates the battle's managers
// (team, projectiles, risk), spawns the hero at the start the stage manager chose, and every frame
// it drives the run's state machine (EBattleGameState) and the play timer. A content run ends with
// SendDungeonLeave: the mode waits in ResWait and the server's answer decides Victory or Defeat.
//
// Game thread only.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/Object/Enum.h"

class ABattleRiskManager;
class AMonsterSpawnZone;
class AQVCharacter;
class UProjectileManager;
class UTeamManager;
struct FStageRow;
class UUserWidget;
class UFXSystemComponent;
class UNiagaraComponent;
class UParticleSystemComponent;
class FJsonObject;

// The run state of a battle game mode.
AW_ENUM(EBattleGameState, uint8,
	Waiting,
	Playing,
	ResWait,
	Pause,
	Defeat,
	Victory,
	AutoNext,
	AutoNextWait,
	End)

// The content kind of a battle game mode.
AW_ENUM(EGameMode, uint8,
	Battle,
	OccupationWar,
	Raid,
	PVP,
	Gold,
	WorldBoss,
	Defence,
	Treasure,
	Awaken,
	End)

class ABattleGameMode : public AGameMode, public IQVCharacterSpawnListener
{
	AW_CLASS(ABattleGameMode, AGameMode)

public:
	// The spawn object class loaded when the blueprint names none.
	static const TCHAR* DefaultSpawnObjectClassPath;
	// The notice popup opened once after the login.
	static const TCHAR* NoticePostWidgetPath;
	// Story auto-advance waits for more than this much play.
	static constexpr float AutoAdvancePlaySeconds = 5.0f;

	ABattleGameMode();

	// ---- Run state ----
	EBattleGameState GetBattleGameState() const { return GameState_; }
	// Stores the state unchecked (content modes, the result popups' AutoNext).
	void SetBattleGameState(EBattleGameState State);
	void SetGameState(EBattleGameState State) { SetBattleGameState(State); }
	float GetPlayTime() const { return PlayTime_; }
	float GetPlayTimeLimit() const { return PlayTimeLimit_; }
	const FBigInteger& GetTotalDamage() const { return TotalDamage_; }
	int64 GetOccupationKillCount() const { return OccupationKillCount_; }
	int64 GetOccupationGoalCount() const { return OccupationGoalCount_; }
	int32 GetEnvironmentChapter() const { return Cache_EnvSetting_StoryChapter; }
	// The states the mode went through, oldest first (each change once; the trace prints them).
	const TArray<EBattleGameState>& GetStateHistory() const { return StateHistory_; }
	// "Playing 12.3/0.0 s, stage 101 (StoryStage), hero ..." for traces and the console.
	FString Describe() const;

	// ---- Run result ----
	// Reports the end of a content run (Victory 1 won, 0 lost or abandoned; TotalDamage the damage
	// dealt, or the kills in the occupation war). Nothing happens for stage 0 or a stage without a
	// row. On a victory the content's follow-ups (analytics, limited-time offers) run at once.
	void SendDungeonLeave(int32 StageID, int32 Victory, const FBigInteger& TotalDamage);
	// The leave's answer: its number "victory" decides Victory (1) or Defeat (anything else, or
	// none); a decimal "total_damage" is kept. An error or a missing answer leaves ResWait as it is.
	void resp_DungeonLeave(int32 Result, const TSharedPtr<FJsonObject>& Answer);
	// The occupation war's report of its end: the leave and then ResWait, unless the leave's answer
	// (an in-process server answers at once) has already started the next run.
	void OccupationWar_SendLeave(int32 Victory);
	// Abandons the run: a lost leave for the current stage.
	virtual void ExitGame();
	// How many leaves this mode has sent.
	int32 GetLeaveCount() const { return LeaveCount_; }
	// The state the last leave's answer set (Victory or Defeat); Waiting before any answer.
	EBattleGameState GetLastLeaveAnswer() const { return LastLeaveAnswer_; }
	// How many leaves have had their answer (one that decided Victory or Defeat): a leave whose
	// answer came is answered even when the state moved on in the same frame.
	int32 GetLeaveAnswerCount() const { return LeaveAnswerCount_; }
	// How long a refused leave's run stays on its refusal before the story goes on (as a content
	// result closes after a second).
	static constexpr float RefusedLeaveReturnSeconds = 1.0f;
	// What the last leave sent as its damage, and the result code its answer came with (0 before
	// any answer; not 0: the server refused the leave).
	const FBigInteger& GetLastLeaveDamage() const { return LastLeaveDamage_; }
	int32 GetLastLeaveResult() const { return LastLeaveResult_; }
	// The stage the running run started on (0 before the first start).
	int32 GetRunStageID() const { return RunStageID_; }

	// ---- Stage runs ----
	// A stage change inside the same level.
	void RestartGameStage();
	void ResetPlayTime();
	// Starts a run on the current stage.
	void Update_InitStageInfo();
	void CharacterSpawnComplete(AQVCharacter* Character) override;

	// ---- Hit effects ----
	// Tracks a hit effect until it finishes; a stage restart stops the ones still playing.
	void SetSpawnHitFx(UFXSystemComponent* Component);
	int32 GetHitFxCount() const { return HitFxInstace_List.Num(); }

	// ---- Virtual steps (content modes override) ----
	virtual void OnHUDWidgetCreate(UUserWidget* Widget);
	virtual EGameMode GetGameMode() const;
	virtual int32 GetCurPhase() const { return 0; }
	virtual void LoadSpawnObjectClass();
	virtual void Init_BattleSetting();
	virtual void OnUpdate_InitStageInfo();
	virtual void OnTick(float DeltaSeconds) {}
	virtual void UpdateGameState(float DeltaSeconds);
	virtual void OnUpdateGameState();
	virtual void PlayerSpawn();
	virtual void OnCharacterCreate(AQVCharacter* Character);
	virtual void OnCharacterDeath(AQVCharacter* Character) {}
	virtual void OnRestartGameStage() {}
	// Tints the level's sky light and height fog for the story chapter of the current stage.
	virtual void StageEnvironmentSetting();

	// ---- Engine ----
	void InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage) override;
	void BeginPlay() override;
	void Tick(float DeltaSeconds) override;
	void PostLogin(APlayerController* NewPlayer) override;
	// The start rotation keeps its yaw and roll; its pitch is DefaultCameraRot's.
	FRotator FinishRestartPlayer(AController* NewPlayer, const FRotator& StartRotation) const;

	// ---- Occupation war ----
	void OccupationWar_OnUpdateGameState();
	void OccupationWar_OnCharacterDeath(AQVCharacter* Character);
	// Whether the stage manager plays an occupation-war stage.
	static bool IsOccupationWar();

	UTeamManager* GetTeamManager() const;
	UProjectileManager* GetProjectileManager() const;
	ABattleRiskManager* GetRiskManager() const;
	AMonsterSpawnZone* GetMonsterSpawnZone() const;
	const TArray<TObjectPtr<AMonsterSpawnZone>>& GetSpawnZoneList() const { return SpawnZoneList; }
	UUserWidget* GetHUDWidget() const;
	AQVCharacter* GetPlayerCharacter() const;
	// The hero sets itself when it is initialised as the player.
	void SetPlayerCharacter(AQVCharacter* Character);

	// ---- Designer defaults (the blueprint sets them) ----
	UClass* DefaultAIController = nullptr;
	FRotator DefaultCameraRot = FRotator(-30.0f, 0.0f, 0.0f);
	UClass* SpawnObjectClass_ = nullptr;
	UClass* HUDWidgetClass_ = nullptr;
	int32 StageID_ = 101;
	UClass* MonsterSpawnZoneClass_ = nullptr;
	UClass* SubMonsterSpawnZoneClass_ = nullptr;
	bool UseTestingMode = false;
	int32 TestStageID = 1;
	// The class paths the blueprint sets; InitGame loads the ones whose class is not set already.
	FString SpawnObjectClassPath_;
	FString HUDWidgetClassPath_;
	FString MonsterSpawnZoneClassPath_;
	FString SubMonsterSpawnZoneClassPath_;
	bool bMonsterDeathCheat_ = false;
	int64 MonsterDeathCheatCount_ = 0;
	// The developer's widget stress test (STest) alternates these two classes; their paths are
	// designer defaults, loaded when the test first runs.
	UClass* StartingWidgetClass = nullptr;
	UClass* StartingWidgetClass2 = nullptr;
	FString StartingWidgetClassPath_;
	FString StartingWidgetClass2Path_;
	TObjectPtr<UUserWidget> CurrentWidget;
	AW_REFLECT(StageID_, SpawnObjectClassPath_, HUDWidgetClassPath_, MonsterSpawnZoneClassPath_, SubMonsterSpawnZoneClassPath_,
		UseTestingMode, TestStageID, StartingWidgetClassPath_, StartingWidgetClass2Path_)

	// Removes CurrentWidget from its parent and clears it; for a user-widget class, makes a widget of
	// it and adds it to the viewport at z-order 0 as the new CurrentWidget.
	void ChangeMenuWidget(UClass* WidgetClass);

protected:
	// The current stage's row, or null.
	static const FStageRow* CurrentRow();
	static int32 CurrentRowID();
	// A story defeat: back one stage, or the same stage again when there is none to go back to.
	void StepBackAfterDefeat();
	// Makes the stage current; when it is played in this level and the run did not restart with
	// it, restarts the run here. False when the stage manager refused it.
	bool MoveToStage(int32 StageID, bool bForce);
	// After a refused leave: back to the story stage last played.
	void ReturnToStoryAfterRefusal();
	static void ResetHero(AQVCharacter& Hero);
	void OnHitFxSystemFinished(UFXSystemComponent* Component);
	void PSystemFinish_Niagara(UNiagaraComponent* PSystem);
	void PSystemFinish_PS(UParticleSystemComponent* PSystem);
	void RemoveHitFx(UFXSystemComponent* Component);
	void InitStageFromRecord();
	void SpawnStorySubZones();

	TObjectPtr<UTeamManager> TeamMgr_;
	TObjectPtr<UProjectileManager> ProjectileMgr_;
	TObjectPtr<ABattleRiskManager> RiskMgr_;
	FBigInteger TotalDamage_;
	int32 Cache_EnvSetting_StoryChapter = 0;
	TObjectPtr<UUserWidget> HUDWidget_;
	FTimerHandle TimerHandle_;
	EBattleGameState GameState_ = EBattleGameState::Waiting;
	FTimerHandle PlayStartHandler_;
	FTimerHandle RefusalReturnHandle_;
	int32 RefusedRunSerial_ = -1;
	float PlayTime_ = 0.0f;
	float StartPlayTime_ = 0.0f;
	float StageStartTime_ = 0.0f;
	float PlayTimeLimit_ = 0.0f;
	TWeakObjectPtr<AQVCharacter> PlayerCharacter;
	TArray<TWeakObjectPtr<UFXSystemComponent>> HitFxInstace_List;
	TObjectPtr<AMonsterSpawnZone> MonsterSpawnZone;
	TArray<TObjectPtr<AMonsterSpawnZone>> SpawnZoneList;
	int64 OccupationKillCount_ = 0;
	int64 OccupationGoalCount_ = 0;
	TArray<EBattleGameState> StateHistory_;
	// World time when the state last changed (the log line of a change says how long it lasted).
	double StateEnteredAt_ = 0.0;
	int32 LeaveCount_ = 0;
	int32 LeaveAnswerCount_ = 0;
	// Counts the runs started (Update_InitStageInfo); the run the last leave was sent from.
	int32 RunSerial_ = 0;
	int32 LeaveRunSerial_ = -1;
	int32 RunStageID_ = 0;
	EBattleGameState LastLeaveAnswer_ = EBattleGameState::Waiting;
	FBigInteger LastLeaveDamage_;
	int32 LastLeaveResult_ = 0;
};
