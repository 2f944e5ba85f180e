// UKismetSystemLibrary: the engine's system helpers the game calls (quit, URLs, device facts).
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class APlayerController;

namespace EQuitPreference
{
	enum Type : uint8
	{
		Quit,
		Background,
	};
}

class UKismetSystemLibrary : public UObject
{
	AW_CLASS(UKismetSystemLibrary, UObject)

public:
	// Quits the application through the player's console ("quit"); with no player controller given
	// the world's first one is used. "Background" only records the request.
	static void QuitGame(const UObject* WorldContextObject, APlayerController* SpecificPlayer, EQuitPreference::Type QuitPreference,
		bool bIgnorePlatformRestrictions);
	// Opens a web page or store page in the system's browser (recorded headless); an empty URL is
	// ignored.
	static void LaunchURL(const FString& URL);
	static bool CanLaunchURL(const FString& URL) { return !URL.IsEmpty(); }
	// The device's locale currency code; may be empty.
	static FString GetLocalCurrencyCode();
	static FString GetPlatformUserName() { return TEXT("HeadlessPlayer"); }
	static bool IsValid(const UObject* Object) { return ::IsValid(Object); }
	static FString GetObjectName(const UObject* Object) { return Object ? Object->GetName() : FString(TEXT("None")); }
	// Runs a console command, as the player's console would.
	static void ExecuteConsoleCommand(const UObject* WorldContextObject, const FString& Command, APlayerController* SpecificPlayer = nullptr);
};
