/*
 * Carries out the title and scenario modes' requests by passing them to the UI manager, the game
 * instance or the login screen's static functions. Singletons are looked up on each call, so a
 * request made while one is down is dropped or answered with false. StartSession and EndSession
 * bracket the period in which the hooks are installed, and the headless player lives inside that
 * bracket.
 */
#include "Ashenwarden/Game/QVLoginModeHooks.h"

#include "Ashenwarden/Battle/LoginGameMode.h"
#include "Ashenwarden/Game/QVGameInstance.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Login/LoginHeadlessPlayer.h"
#include "Ashenwarden/UI/Login/LoginMainUI.h"
#include "Ashenwarden/UI/MessageBoxWidget.h"
#include "Ashenwarden/UI/Scenario/ScenarioMainUI.h"
#include "Ashenwarden/UI/UIManager.h"

FQVLoginModeHooks& FQVLoginModeHooks::Get()
{
	static FQVLoginModeHooks Hooks;
	return Hooks;
}

void FQVLoginModeHooks::StartSession()
{
	// Installed before the headless player is made, so the hooks already answer if it calls them
	// while being constructed.
	TQVServices<IQVLoginModeHooks>::Install(this);
	// The null test makes a repeated start harmless to a running player: the existing one is kept
	// and not replaced.
	if (!HeadlessPlayer && FLoginHeadlessPlayer::IsWanted())
	{
		HeadlessPlayer = std::make_unique<FLoginHeadlessPlayer>();
	}
}

void FQVLoginModeHooks::EndSession()
{
	// The reverse of StartSession: the player ends while the hooks are still installed, so nothing
	// it does on the way out finds them gone.
	HeadlessPlayer.reset();
	TQVServices<IQVLoginModeHooks>::Uninstall(this);
}

UClass* FQVLoginModeHooks::GetLoginScreenClass() const
{
	return ULoginMainUI::StaticClass();
}

UClass* FQVLoginModeHooks::GetScenarioScreenClass() const
{
	return UScenarioMainUI::StaticClass();
}

void FQVLoginModeHooks::InitOption()
{
	ULoginMainUI::InitOption();
}

bool FQVLoginModeHooks::OpenTermsOfUse()
{
	UUIManager* UI = UUIManager::_Instance.Get();
	// True needs both a UI manager and a widget that was really made, so false tells the caller
	// that no terms screen is up.
	return UI && UI->MakeDefaultWidget(ALoginGameMode::TermsOfUsePath, nullptr, 0);
}

bool FQVLoginModeHooks::OpenMessageBox(EMessageBoxType Type, const FText& Text, const FSimpleDelegate& Ok, const FSimpleDelegate& Cancel)
{
	UUIManager* UI = UUIManager::_Instance.Get();
	if (!UI)
	{
		// Neither delegate has been handed on at this point, so a caller must not wait for Ok or
		// Cancel after a false result.
		return false;
	}
	UI->OpenMessageBox(Type, Text, Ok, Cancel);
	return true;
}

void FQVLoginModeHooks::SetMessageBoxButtonText(const FText& OkCaption, const FText& CancelCaption)
{
	UMessageBoxWidget::SetButtonTextOverwrite(OkCaption, CancelCaption);
}

void FQVLoginModeHooks::AndroidBack_LoginMode()
{
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->Call_AndroidBackButton_LoginMode();
	}
}

void FQVLoginModeHooks::BGM_Play(FName SoundName)
{
	if (UQVGameInstance* Game = UQVGameInstance::_Instance.Get())
	{
		Game->BGM_Play(SoundName);
	}
}

void FQVLoginModeHooks::OpenLevel(FName LevelName, bool bAbsolute, const FString& Options)
{
	if (UQVGameInstance* Game = UQVGameInstance::_Instance.Get())
	{
		Game->OpenLevel(LevelName, bAbsolute, Options);
	}
}

void FQVLoginModeHooks::OpenLevel_Lobby()
{
	if (UQVGameInstance* Game = UQVGameInstance::_Instance.Get())
	{
		Game->OpenLevel_Lobby();
	}
}

void FQVLoginModeHooks::MarkGameStart()
{
	if (UQVGameInstance* Game = UQVGameInstance::_Instance.Get())
	{
		// The start is stamped with the instance's ServerTime_, so elapsed time has to be measured
		// against that same value and not the device clock.
		Game->GameStartTime_ = Game->ServerTime_;
	}
}

void FQVLoginModeHooks::RestartAutoRequest()
{
	if (UQVGameInstance* Game = UQVGameInstance::_Instance.Get())
	{
		// Stop must come first: in the other order it would end the request cycle that had just
		// been started.
		Game->Stop_AutoRequest();
		Game->Start_AutoRequest();
	}
}

bool FQVLoginModeHooks::TakeAutoLogin_BattleConnect()
{
	UQVGameInstance* Game = UQVGameInstance::_Instance.Get();
	if (!Game)
	{
		return false;
	}
	// Read before clearing, so the flag works once. With it set, the first call returns true and
	// the next returns false until something sets it again.
	const bool bAutoLogin = Game->bAutoLogin_BattleConnect_;
	Game->bAutoLogin_BattleConnect_ = false;
	return bAutoLogin;
}

void FQVLoginModeHooks::SetLoginScene()
{
	if (UQVGameInstance* Game = UQVGameInstance::_Instance.Get())
	{
		Game->SetCurSceneType(ESceneType::Login);
	}
}

void FQVLoginModeHooks::EnterFirstBattleLevel()
{
	// Once per manager: the stage to play and the client's player view.
	if (UClientDataManager* Client = UClientDataManager::_Instance.Get())
	{
		// The returned stage id is not used here; the call is made for its effect on the manager.
		// It comes before LoadPlayerInfo, and both are skipped without a client manager.
		Client->TakeEntryStageID();
		Client->LoadPlayerInfo();
	}
}
