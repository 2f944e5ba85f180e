// The game instance's and the UI's answers to the battle game mode (IQVBattleModeHost).
#pragma once

#include "Ashenwarden/Battle/BattleGameModeHost.h"
#include "Engine/Object/Object.h"

class FQVBattleModeHost : public IQVBattleModeHost
{
public:
	static FQVBattleModeHost& Get();

	void SetBattleGameMode(ABattleGameMode* Mode) override;
	void CreateAudio() override;
	void SetSpawnObject(AQVSpawnObject* SpawnObject) override;
	void Init_BattleSetting() override;
	void BGM_Play(FName SoundName) override;
	void BroadcastBattleReady() override;
	bool BindBattleHUD(UUserWidget* Widget, ABattleGameMode* Mode) override;
	void SetAutoOccupation(bool bOn) override;
	void UIProcess(float DeltaSeconds) override;
	void UpdateChapterLabel() override;
	void OpenDefaultWidget(const FString& Path) override;
	void SetForceTargetCharacter(AQVCharacter* Character) override;
	void BossInfo_SetViewTarget(int64 GoalCount) override;
	void BossInfo_OccupationWarEnemyDeath(int64 KillCount) override;
	void BossInfo_SetViewTargetCharacter(AQVCharacter* Character) override;
	void BossInfo_SetDeath() override;

private:
	// A boss made before its level's main screen: the boss view takes it over on the next UI pass.
	TWeakObjectPtr<AQVCharacter> PendingBoss_;
	void ShowPendingBoss();
};
