/*
 * Passes UI requests on to the running UQVGameInstance, which each forwarding method looks up
 * afresh, so no pointer to it is kept here. With no instance a request is dropped, not queued;
 * only OpenLevel has a fallback, the base class's version.
 */
#include "Ashenwarden/Game/QVUIGameHooks.h"

#include "Ashenwarden/Game/QVGameInstance.h"
#include "Ashenwarden/UI/MessageBoxWidget.h"
#include "Ashenwarden/UI/Net_MessageBoxWidget.h"
#include "Ashenwarden/UI/NoticeMsessageBox.h"
#include "Ashenwarden/UI/SimpleMessageBoxWidget.h"
#include "Ashenwarden/UI/WaitLockWidget.h"

FQVUIGameHooks& FQVUIGameHooks::Get()
{
	// Built on the first call, then the same object for every caller.
	static FQVUIGameHooks Hooks;
	return Hooks;
}

void FQVUIGameHooks::SetAutoLogin_BattleConnect(bool bAutoLogin)
{
	// Without an instance the flag is lost: one created later does not receive it.
	if (UQVGameInstance* Game = UQVGameInstance::_Instance.Get())
	{
		Game->bAutoLogin_BattleConnect_ = bAutoLogin;
	}
}

void FQVUIGameHooks::KeepMessageWidget(UUserWidget* Widget)
{
	UQVGameInstance* Game = UQVGameInstance::_Instance.Get();
	if (!Game || !Widget)
	{
		return;
	}
	// The first matching cast wins, so a class derived from another one tested here must come
	// before it. A second widget of the same class replaces the first; one of no listed class is
	// ignored.
	if (UMessageBoxWidget* Box = Cast<UMessageBoxWidget>(Widget))
	{
		Game->MessageBoxWidget = Box;
	}
	else if (UNet_MessageBoxWidget* NetBox = Cast<UNet_MessageBoxWidget>(Widget))
	{
		Game->NetMessageBoxWidget = NetBox;
	}
	else if (USimpleMessageBoxWidget* Toast = Cast<USimpleMessageBoxWidget>(Widget))
	{
		Game->SimpleMessageBoxWidget = Toast;
	}
	else if (UWaitLockWidget* Lock = Cast<UWaitLockWidget>(Widget))
	{
		Game->WaitLockWidget = Lock;
	}
	else if (UNoticeMsessageBox* Notice = Cast<UNoticeMsessageBox>(Widget))
	{
		Game->NoticeMessageBox = Notice;
	}
}

void FQVUIGameHooks::BGM_Play(FName SoundName)
{
	if (UQVGameInstance* Game = UQVGameInstance::_Instance.Get())
	{
		Game->BGM_Play(SoundName);
	}
}

void FQVUIGameHooks::BGM_FadeOut(float Seconds, float Volume)
{
	if (UQVGameInstance* Game = UQVGameInstance::_Instance.Get())
	{
		Game->BGM_FadeOut(Seconds, Volume);
	}
}

void FQVUIGameHooks::BGM_FadeIn(float Seconds, float Volume)
{
	if (UQVGameInstance* Game = UQVGameInstance::_Instance.Get())
	{
		Game->BGM_FadeIn(Seconds, Volume);
	}
}

void FQVUIGameHooks::OpenLevel(FName LevelName, bool bAbsolute, const FString& Options)
{
	if (UQVGameInstance* Game = UQVGameInstance::_Instance.Get())
	{
		Game->OpenLevel(LevelName, bAbsolute, Options);
		// Keeps the base version from running as well once the instance has taken the request.
		return;
	}
	IQVUIGameHooks::OpenLevel(LevelName, bAbsolute, Options);
}
