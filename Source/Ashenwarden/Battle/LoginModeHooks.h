// What the title and scenario levels' game modes ask of the layers above the world: the login
// screen's class and its first-start options, the terms popup, the common message box, the back
// key, and the game instance's music, level travel, mail timer, automatic-login flag, scene and
// game start time.
//
// The game installs it while it is up (TQVServices<IQVLoginModeHooks>); without it (tests of the
// mode alone) the neutral answers below stand: no screen class, nothing opens, no travel.
//
// Game thread only.
#pragma once

#include "Ashenwarden/Core/QVServices.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Text/Text.h"

class UClass;

class IQVLoginModeHooks
{
public:
	virtual ~IQVLoginModeHooks() = default;

	// ---- Screens ----
	// The class every login screen derives from (ULoginMainUI); null without the UI.
	virtual UClass* GetLoginScreenClass() const { return nullptr; }
	// The class every scenario screen derives from (UScenarioMainUI); null without the UI.
	virtual UClass* GetScenarioScreenClass() const { return nullptr; }
	// ULoginMainUI::InitOption: the first-start options, then the intro scenario level.
	virtual void InitOption() {}
	// Opens the terms-of-use popup through the UI manager; false when it could not be made.
	virtual bool OpenTermsOfUse() { return false; }
	// The common message box with its two actions; false when no box could open.
	virtual bool OpenMessageBox(EMessageBoxType Type, const FText& Text, const FSimpleDelegate& Ok, const FSimpleDelegate& Cancel) { return false; }
	// Replaces the captions of the open common message box's two buttons.
	virtual void SetMessageBoxButtonText(const FText& OkCaption, const FText& CancelCaption) {}
	// The back key on the title level (UUIManager::Call_AndroidBackButton_LoginMode).
	virtual void AndroidBack_LoginMode() {}

	// ---- Game instance ----
	virtual void BGM_Play(FName SoundName) {}
	// UQVGameInstance::OpenLevel (the popup history restarts first), and the title level.
	virtual void OpenLevel(FName LevelName, bool bAbsolute, const FString& Options) {}
	virtual void OpenLevel_Lobby() {}
	// The login's game start time: the game clock now.
	virtual void MarkGameStart() {}
	// Stop_AutoRequest, then Start_AutoRequest (the mail list every 300 seconds).
	virtual void RestartAutoRequest() {}
	// The game instance's automatic-login request for this title level, cleared as it is taken.
	virtual bool TakeAutoLogin_BattleConnect() { return false; }
	// The scene type becomes Login.
	virtual void SetLoginScene() {}
	// Where the first battle level would begin: until the battle levels run their game mode (whose
	// InitGame builds the client's player view), the login's end takes the stage to play and builds
	// the client's player view.
	virtual void EnterFirstBattleLevel() {}
};

inline IQVLoginModeHooks& GetLoginModeHooks() { return TQVServices<IQVLoginModeHooks>::Get(); }
