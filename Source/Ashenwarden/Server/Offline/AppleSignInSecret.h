// The game server's side of Sign in with Apple: the client secret it issues to the app for
// Apple's token and revocation endpoints (a JSON Web Token, AppleClientSecret.h).
//
// The signing key is a secret: ClientSecretKey of [AppleSignIn] in LocalGame.ini, or the
// environment (AW_GAME_APPLESIGNIN_CLIENTSECRETKEY); TeamID and KeyID name the developer account
// and its key. Where the key is not set, the process makes one for its own run (the offline
// server and its stand-in of Apple's endpoints share it); it is never stored or logged. The
// client id is the app's bundle identifier.
#pragma once

#include <string>

#include "Engine/Core/CoreMinimal.h"

struct FOfflineAppleSignIn
{
	std::string ClientSecretKey;
	FString ClientID;
	FString TeamID;
	FString KeyID;

	bool IsComplete() const { return !ClientSecretKey.empty() && !ClientID.IsEmpty(); }
};

namespace OfflineAppleSignIn
{
	inline constexpr const TCHAR* ConfigSection = TEXT("AppleSignIn");
	// How long an issued client secret lives.
	inline constexpr int64 ClientSecretLifetimeSeconds = 24 * 60 * 60;

	// The settings (the key empty when not set) and the bundle identifier.
	FOfflineAppleSignIn LoadSettings();
	// The settings as they are now, with the key of the settings where set, else the one this
	// process made on first use.
	FOfflineAppleSignIn ProcessSettings();
	// A client secret issued at Now; empty when the settings are not complete.
	FString MakeClientSecret(const FOfflineAppleSignIn& Settings, const FDateTime& Now);
}
