// What the battle game mode asks of the layers above the world: the game instance (its battle mode
// and spawn object references, audio, scene type and music, the battle-ready event) and the UI
// (the battle HUD's binding, the auto-advance switch, the per-frame UI pass, the chapter label, the
// notice popup and the occupation-war boss view).
//
// The game instance installs its answers while it is up (TQVServices<IQVBattleModeHost>); without
// them (tests, tools) the neutral bodies below stand and nothing above the world is touched.
//
// Game thread only.
#pragma once

#include "Ashenwarden/Core/QVServices.h"
#include "Engine/Core/CoreMinimal.h"

class ABattleGameMode;
class AQVCharacter;
class AQVSpawnObject;
class UUserWidget;

class IQVBattleModeHost
{
public:
	virtual ~IQVBattleModeHost() = default;

	// ---- Game instance ----
	// The level's battle mode.
	virtual void SetBattleGameMode(ABattleGameMode* Mode) {}
	virtual void CreateAudio() {}
	// The level's spawn object (null: none was made).
	virtual void SetSpawnObject(AQVSpawnObject* SpawnObject) {}
	// The scene becomes the battle's and the battle team set 1 is applied.
	virtual void Init_BattleSetting() {}
	virtual void BGM_Play(FName SoundName) {}
	// Broadcasts the one-shot battle-ready event and removes every binding from it.
	virtual void BroadcastBattleReady() {}

	// ---- UI ----
	// A battle HUD binds itself to the mode and shows the auto-play switch checked; false when the
	// widget is no battle HUD.
	virtual bool BindBattleHUD(UUserWidget* Widget, ABattleGameMode* Mode) { return false; }
	// The HUD's auto-advance switch (UI manager SetAutoOccupation).
	virtual void SetAutoOccupation(bool bOn) {}
	// The UI manager's per-frame pass.
	virtual void UIProcess(float DeltaSeconds) {}
	// The chapter label redraws, when there is one that can.
	virtual void UpdateChapterLabel() {}
	// Opens a popup by its resource path.
	virtual void OpenDefaultWidget(const FString& Path) {}
	// The main screen's boss info view, when there is one: the occupation goal, and a kill.
	virtual void BossInfo_SetViewTarget(int64 GoalCount) {}
	virtual void BossInfo_OccupationWarEnemyDeath(int64 KillCount) {}
	// The content modes: the boss view follows their boss or symbol.
	virtual void BossInfo_SetViewTargetCharacter(AQVCharacter* Character) {}
	// The raid and treasure modes: their boss died.
	virtual void BossInfo_SetDeath() {}
	// The game instance's forced target of every monster (the defence symbol; null clears it).
	virtual void SetForceTargetCharacter(AQVCharacter* Character) {}
};

inline IQVBattleModeHost& GetBattleModeHost() { return TQVServices<IQVBattleModeHost>::Get(); }
