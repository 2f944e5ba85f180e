/*
 * Gathers the Apple sign-in settings and signs client secrets with them. ProcessSettings rereads
 * the settings on each call and fills in a missing key, and MakeClientSecret depends only on the
 * settings and time it is given. The one piece of shared state is the generated key, which ends
 * with the process.
 */
#include "Ashenwarden/Server/Offline/AppleSignInSecret.h"

#include <mutex>

#include "Ashenwarden/Ashenwarden.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Crypto/HmacSha256.h"
#include "Engine/Platform/AppleClientSecret.h"
#include "Engine/Platform/PlatformMisc.h"

FOfflineAppleSignIn OfflineAppleSignIn::LoadSettings()
{
	FOfflineAppleSignIn Settings;
	if (GConfig)
	{
		FString Key;
		GConfig->GetString(ConfigSection, TEXT("ClientSecretKey"), Key, GGameIni);
		GConfig->GetString(ConfigSection, TEXT("TeamID"), Settings.TeamID, GGameIni);
		GConfig->GetString(ConfigSection, TEXT("KeyID"), Settings.KeyID, GGameIni);
		Settings.ClientSecretKey = std::string(Key.View());
	}
	Settings.ClientID = FPlatformMisc::GetBundleIdentifier();
	return Settings;
}

FOfflineAppleSignIn OfflineAppleSignIn::ProcessSettings()
{
	static std::string MadeKey;
	static std::once_flag Once;
	FOfflineAppleSignIn Settings = LoadSettings();
	if (Settings.ClientSecretKey.empty())
	{
		// Threads arriving together wait here until the key is complete, and all get the same one;
		// after that it is only read, so the copy below needs no lock.
		std::call_once(Once, []
			{
				MadeKey = FHmacSha256::RandomHex(32);
				UE_LOG(LogAshenwarden, Display, TEXT("Apple sign-in: no client-secret key in the settings; a key made for this run is used"));
			});
		Settings.ClientSecretKey = MadeKey;
	}
	return Settings;
}

FString OfflineAppleSignIn::MakeClientSecret(const FOfflineAppleSignIn& Settings, const FDateTime& Now)
{
	if (!Settings.IsComplete())
	{
		return FString();
	}
	FAppleClientSecretClaims Claims;
	Claims.TeamID = std::string(Settings.TeamID.View());
	Claims.KeyID = std::string(Settings.KeyID.View());
	Claims.ClientID = std::string(Settings.ClientID.View());
	Claims.IssuedAt = AppleClientSecret::UnixSecondsFromTicks(Now.GetTicks());
	// Both times are in Unix seconds: issued at 1000000, the secret expires at 1086400.
	Claims.ExpiresAt = Claims.IssuedAt + ClientSecretLifetimeSeconds;
	return FString(AppleClientSecret::Make(Claims, Settings.ClientSecretKey));
}
