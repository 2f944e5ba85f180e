/*
 * Two hook bodies that only log the request: the login flag is not stored and no level opens,
 * whatever the arguments.
 */
#include "Ashenwarden/UI/UIGameHooks.h"

#include "Ashenwarden/Ashenwarden.h"

void IQVUIGameHooks::SetAutoLogin_BattleConnect(bool bAutoLogin)
{
	UE_LOG(LogAshenwarden, Log, TEXT("Automatic login %s with no game instance to keep it"), bAutoLogin ? TEXT("on") : TEXT("off"));
}

void IQVUIGameHooks::OpenLevel(FName LevelName, bool bAbsolute, const FString& Options)
{
	UE_LOG(LogAshenwarden, Warning, TEXT("Level %s not opened: no game instance"), *LevelName.ToString());
}
