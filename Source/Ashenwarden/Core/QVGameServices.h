// What the layers below the game instance ask of it: the game clock, restarting and quitting, its
// timer manager, the culture and scene, the terms-of-use flags of the account save, the sound mute,
// and the few calls the tables make into the player data once they are loaded.
//
// The game instance installs itself while it is up (TQVServices<IQVGameServices>); before that,
// after it, and in tests without it, the neutral answers below stand.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVServices.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Delegate.h"

class FSubsystemCollectionBase;
class UClass;
class UObject;
class FTimerManager;
struct FIdleSyncBatches;

class IQVGameServices
{
public:
	virtual ~IQVGameServices() = default;

	// The game clock (UTC); before the game instance is up, the device's UTC time.
	virtual FDateTime GetServerTime() const;
	// The game clock takes the server's time (a login or refresh answer); without the game instance
	// there is no clock to set.
	virtual void SetServerTime(const FDateTime& Time) {}
	// The game clock when the game started (the game clock itself before the game instance is up).
	virtual FDateTime GetGameStartTime() const { return GetServerTime(); }
	virtual void ReStartGame();
	virtual void QuitGame();
	// The game instance's timer manager; null while there is none.
	virtual FTimerManager* FindTimerManager() const { return nullptr; }
	// The culture the game shows; without the game instance, the engine's current culture.
	virtual FString GetCurrentCulture() const;
	virtual ESceneType GetCurSceneType() const { return ESceneType::Login; }
	// The story stages are being played: the world's game mode is the battle game mode in its
	// story-stage mode (not a content mode such as a raid or a dungeon).
	virtual bool IsStoryStagePlaying() const { return false; }
	// Interface (2D) sounds are muted (bulk upgrades mute them).
	virtual bool IsSound2DMuted() const { return false; }
	// The player's power-saving mode (the player data's flag).
	virtual bool IsPowerSavingMode() const { return false; }
	// Pauses or resumes the background music.
	virtual void BGM_SetPaused(bool bPaused) {}
	// The world's game mode is the battle game mode playing a story stage.
	virtual bool IsStoryBattle() const { return false; }
	// The world's first player controller is the battle player controller with auto-play on.
	virtual bool IsBattleAutoPlay() const { return false; }
	// Sets the battle player controller's auto-play; false (nothing set) when the world's first
	// player controller is not the battle player controller.
	virtual bool SetBattleAutoPlay(bool bAutoPlay) { return false; }

	// The terms-of-use and privacy-policy agreement the account save stores.
	virtual void GetTermsAgreement(bool& bOutTermsOfUse, bool& bOutPrivacyPolicy) const
	{
		bOutTermsOfUse = false;
		bOutPrivacyPolicy = false;
	}
	virtual void SetTermsAgreement(bool bTermsOfUse, bool bPrivacyPolicy) {}

	// The manager collection the client data manager was initialised from (a restart
	// re-initialises it).
	virtual void SetManagerCollection(FSubsystemCollectionBase* Collection) {}

	// The table manager has loaded every table: the player data prepares what it derives from them.
	virtual void OnTablesLoaded() {}

	// Where the client's idle-sync batches live so that they outlive a restart, which makes every
	// manager anew; null: the client data manager keeps its own.
	virtual FIdleSyncBatches* FindLastingIdleSyncBatches() { return nullptr; }

	// ---- character assets and skills ----
	// The AI-controller class of characters whose AI-controller DataTable row is missing (null:
	// none); the seconds added to the load time for the start of a character's first skill
	// cool-downs, and the share of each skill's cool time the first cool-down lasts.
	virtual UClass* GetDefaultAIControllerClass() const { return nullptr; }
	// The joystick widget class the battle player controller shows (null: no joystick widget).
	virtual UClass* GetJoyStickWidgetTemplate() const { return nullptr; }
	virtual float GetStageStartFirstSkillDelay() const { return 0.0f; }
	virtual float GetFistSkillDelayFactor() const { return 0.5f; }

	// ---- the hero ----
	// The hero of the level (the game instance's PlayerCharacter); null clears it.
	virtual void SetPlayerCharacter(UObject* Hero) {}
	// The widget class of the hero's speech bubble (null: none).
	virtual UClass* GetSpeechBubbleTemplate() const { return nullptr; }
	// The status component of the game's server character (the plain actor that computes the
	// player's figures outside a battle), made in the current world on first ask; null without a
	// world.
	virtual UObject* FindServerCharacterStatus() { return nullptr; }
	// Adds a one-shot action that runs when the player joins the next battle level.
	virtual void AddBattlePostLoginAction(const FSimpleDelegate& Action) {}
};

inline IQVGameServices& GetGameServices() { return TQVServices<IQVGameServices>::Get(); }
