// The game instance's answers to the message widgets: the automatic-login flag, and the properties
// that keep the single-instance message widgets alive off screen.
#pragma once

#include "Ashenwarden/UI/UIGameHooks.h"

class FQVUIGameHooks : public IQVUIGameHooks
{
public:
	static FQVUIGameHooks& Get();

	void SetAutoLogin_BattleConnect(bool bAutoLogin) override;
	void KeepMessageWidget(UUserWidget* Widget) override;
	void BGM_Play(FName SoundName) override;
	void BGM_FadeOut(float Seconds, float Volume) override;
	void BGM_FadeIn(float Seconds, float Volume) override;
	void OpenLevel(FName LevelName, bool bAbsolute, const FString& Options) override;
};
