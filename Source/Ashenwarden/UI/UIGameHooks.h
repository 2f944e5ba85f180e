// What the message widgets ask of the game instance beyond IQVGameServices: the automatic-login flag
// a given-up reconnect sets, and the strong reference that keeps each single-instance message
// widget alive off screen. The game instance installs it (TQVServices<IQVUIGameHooks>); without it
// the flag is only logged and the widgets belong to their outer alone.
#pragma once

#include "Ashenwarden/Core/QVServices.h"
#include "Engine/Core/CoreMinimal.h"

class UUserWidget;

class IQVUIGameHooks
{
public:
	virtual ~IQVUIGameHooks() = default;
	// The next login signs in without waiting for the player (bAutoLogin_BattleConnect_).
	virtual void SetAutoLogin_BattleConnect(bool bAutoLogin);
	// Keeps a freshly made single-instance message widget in the game instance's property for it.
	virtual void KeepMessageWidget(UUserWidget* Widget) {}

	// ---- scenario ----
	// The game instance's background music (UQVGameInstance::BGM_Play, BGM_FadeOut, BGM_FadeIn).
	virtual void BGM_Play(FName SoundName) {}
	virtual void BGM_FadeOut(float Seconds, float Volume) {}
	virtual void BGM_FadeIn(float Seconds, float Volume) {}
	// UQVGameInstance::OpenLevel: the popup history restarts, then the level travel.
	virtual void OpenLevel(FName LevelName, bool bAbsolute, const FString& Options);
};
