// The game's answers to the title and scenario levels' game modes (IQVLoginModeHooks): the login
// and scenario screens' classes and calls, the UI manager's boxes and back key, and the game
// instance's music, travel, mail timer and flags. It also keeps the headless player while the game
// instance is up and the setting asks for it.
#pragma once

#include "Ashenwarden/Battle/LoginModeHooks.h"
#include "Engine/Core/CoreMinimal.h"

class FLoginHeadlessPlayer;

class FQVLoginModeHooks final : public IQVLoginModeHooks
{
public:
	static FQVLoginModeHooks& Get();

	// The game instance came up / goes down: installs the hooks and makes (or ends) the headless player.
	void StartSession();
	void EndSession();
	const FLoginHeadlessPlayer* GetHeadlessPlayer() const { return HeadlessPlayer.get(); }

	UClass* GetLoginScreenClass() const override;
	UClass* GetScenarioScreenClass() const override;
	void InitOption() override;
	bool OpenTermsOfUse() override;
	bool OpenMessageBox(EMessageBoxType Type, const FText& Text, const FSimpleDelegate& Ok, const FSimpleDelegate& Cancel) override;
	void SetMessageBoxButtonText(const FText& OkCaption, const FText& CancelCaption) override;
	void AndroidBack_LoginMode() override;
	void BGM_Play(FName SoundName) override;
	void OpenLevel(FName LevelName, bool bAbsolute, const FString& Options) override;
	void OpenLevel_Lobby() override;
	void MarkGameStart() override;
	void RestartAutoRequest() override;
	bool TakeAutoLogin_BattleConnect() override;
	void SetLoginScene() override;
	void EnterFirstBattleLevel() override;

private:
	TUniquePtr<FLoginHeadlessPlayer> HeadlessPlayer;
};
