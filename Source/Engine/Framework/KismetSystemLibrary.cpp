/*
 * Static helpers that turn a game's system requests into calls on the player's console, the
 * platform layer or the engine event log. No state is kept between calls. Quitting and running
 * commands both go through a player controller, the caller's own or else the one at index 0, and
 * they differ in what happens when neither exists.
 */
#include "Engine/Framework/KismetSystemLibrary.h"

#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/GameplayStatics.h"
#include "Engine/Framework/World.h"
#include "Engine/Platform/EngineEventLog.h"
#include "Engine/Platform/PlatformMisc.h"

void UKismetSystemLibrary::QuitGame(const UObject* WorldContextObject, APlayerController* SpecificPlayer,
	EQuitPreference::Type QuitPreference, bool bIgnorePlatformRestrictions)
{
	APlayerController* Player = SpecificPlayer ? SpecificPlayer : UGameplayStatics::GetPlayerController(WorldContextObject, 0);
	if (QuitPreference == EQuitPreference::Background)
	{
		FEngineEventLog::Get().Add(TEXT("QuitGame"), TEXT("Background"));
		return;
	}
	// The flag for ignoring platform restrictions only changes the detail text of this record; the
	// quit below runs the same either way.
	FEngineEventLog::Get().Add(TEXT("QuitGame"), TEXT("Quit"), bIgnorePlatformRestrictions ? FString(TEXT("IgnorePlatformRestrictions")) : FString());
	if (Player)
	{
		Player->ConsoleCommand(TEXT("quit"));
	}
	else
	{
		// Without a player there is no console to ask; the engine is asked directly.
		FPlatformMisc::RequestExit(false, TEXT("UKismetSystemLibrary::QuitGame"));
	}
}

void UKismetSystemLibrary::LaunchURL(const FString& URL)
{
	if (!URL.IsEmpty())
	{
		FPlatformProcess::LaunchURL(*URL, nullptr, nullptr);
	}
}

FString UKismetSystemLibrary::GetLocalCurrencyCode()
{
	return FPlatformMisc::GetLocalCurrencyCode();
}

void UKismetSystemLibrary::ExecuteConsoleCommand(const UObject* WorldContextObject, const FString& Command, APlayerController* SpecificPlayer)
{
	APlayerController* Player = SpecificPlayer ? SpecificPlayer : UGameplayStatics::GetPlayerController(WorldContextObject, 0);
	// With no player the command is dropped silently, unlike QuitGame, which then turns to the
	// platform layer.
	if (Player)
	{
		Player->ConsoleCommand(Command, true);
	}
}
