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
#include "Engine/Framework/GameFramework.h"
#include "Engine/Object/Enum.h"

class AQVCharacter;
class UTeamManager;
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

class ABattleGameMode : public AGameMode
{
	AW_CLASS(ABattleGameMode, AGameMode)

public:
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

	// ---- Run result ----
	// Reports the end of a content run (Victory 1 won, 0 lost or abandoned; TotalDamage the damage
	// dealt, or the kills in the occupation war). Nothing happens for a stage id without a row.
	void SendDungeonLeave(int32 StageID, int32 Victory, const FBigInteger& TotalDamage);
	void resp_DungeonLeave(int32 Result, const TSharedPtr<FJsonObject>& Answer);
	// Abandons the run: a lost leave for the current stage.
	virtual void ExitGame();

	// ---- Stage runs ----
	// A stage change inside the same level.
	void RestartGameStage();
	void ResetPlayTime();
	void Update_InitStageInfo();
	void CharacterSpawnComplete(AQVCharacter* Character);

	// ---- Hit effects ----
	void SetSpawnHitFx(UFXSystemComponent* Component);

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
	virtual void StageEnvironmentSetting();

	// ---- Engine ----
	void InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage) override;
	void BeginPlay() override;
	void Tick(float DeltaSeconds) override;
	void PostLogin(APlayerController* NewPlayer) override;

	// ---- Occupation war ----
	void OccupationWar_OnUpdateGameState();
	void OccupationWar_OnCharacterDeath(AQVCharacter* Character);

	UTeamManager* GetTeamManager() const;
	AQVCharacter* GetPlayerCharacter() const;
	// The hero sets itself when it is initialised as the player.
	void SetPlayerCharacter(AQVCharacter* Character);

	FRotator DefaultCameraRot = FRotator(-30.0f, 0.0f, 0.0f);
	int32 StageID_ = 101;

protected:
	TObjectPtr<UTeamManager> TeamMgr_;
	FBigInteger TotalDamage_;
	int32 Cache_EnvSetting_StoryChapter = 0;
	EBattleGameState GameState_ = EBattleGameState::Waiting;
	float PlayTime_ = 0.0f;
	float StartPlayTime_ = 0.0f;
	float PlayTimeLimit_ = 0.0f;
	TWeakObjectPtr<AQVCharacter> PlayerCharacter;
	TArray<TWeakObjectPtr<UFXSystemComponent>> HitFxInstace_List;
	int64 OccupationKillCount_ = 0;
	int64 OccupationGoalCount_ = 0;
};
