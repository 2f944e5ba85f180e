// The game instance's and the UI's answers to the battle game mode (IQVBattleModeHost).
#pragma once

#include "Ashenwarden/Battle/BattleGameModeHost.h"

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
};
