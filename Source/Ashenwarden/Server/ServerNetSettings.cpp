/*
 * Keeps one process-wide FServerNetSettings, filled from the configuration by the first Get,
 * refilled by Reload and replaced by Set. Load and Set both pass the two time-outs through
 * ValidTimeout, so neither stores one that is zero, negative or not finite.
 */
#include "Ashenwarden/Server/ServerNetSettings.h"

#include <cmath>

#include "Engine/Config/ConfigCacheIni.h"

namespace
{
	bool bLoaded = false;

	FServerNetSettings& Storage()
	{
		static FServerNetSettings Settings;
		return Settings;
	}

	// NaN, infinity, zero and negatives give Default: for GameServerTimeout -5 becomes 30, while
	// 0.5 stays 0.5.
	float ValidTimeout(float Value, float Default)
	{
		return (std::isfinite(Value) && Value > 0.f) ? Value : Default;
	}

	void Load(FServerNetSettings& Out)
	{
		// Defaults first, so that no value of an earlier Load or Set survives a Reload.
		Out = FServerNetSettings();
		const TCHAR* Section = FServerNetSettings::ConfigSection;
		// The message key and IV are secrets: LocalGame.ini of the machine or the environment
		// (AW_GAME_SERVER_CIPHERKEY, AW_GAME_SERVER_CIPHERIV); the shipped settings hold none.
		GConfig->GetString(Section, TEXT("CipherKey"), Out.Cipher.Key, GGameIni);
		GConfig->GetString(Section, TEXT("CipherIV"), Out.Cipher.IV, GGameIni);
		GConfig->GetString(Section, TEXT("Server_Dev"), Out.Server_Dev, GGameIni);
		GConfig->GetString(Section, TEXT("Server_Korea"), Out.Server_Korea, GGameIni);
		GConfig->GetString(Section, TEXT("Server_Office"), Out.Server_Office, GGameIni);
		GConfig->GetFloat(Section, TEXT("GameServerTimeout"), Out.GameServerTimeout, GGameIni);
		GConfig->GetFloat(Section, TEXT("HttpMgrTimeout"), Out.HttpMgrTimeout, GGameIni);
		GConfig->GetBool(Section, TEXT("bAllowDeveloperRequests"), Out.bAllowDeveloperRequests, GGameIni);
		GConfig->GetBool(Section, TEXT("bAnswerInSendingFrame"), Out.bAnswerInSendingFrame, GGameIni);
		// 30 and 10 repeat the member defaults of the struct and the values in Set; change them
		// together.
		Out.GameServerTimeout = ValidTimeout(Out.GameServerTimeout, 30.f);
		Out.HttpMgrTimeout = ValidTimeout(Out.HttpMgrTimeout, 10.f);
	}
}

FServerNetSettings& FServerNetSettings::Get()
{
	if (!bLoaded)
	{
		bLoaded = true;
		Load(Storage());
	}
	return Storage();
}

void FServerNetSettings::Reload()
{
	bLoaded = true;
	Load(Storage());
}

void FServerNetSettings::Set(const FServerNetSettings& Settings)
{
	// Counts as loaded, so that a first Get after this does not overwrite the values from the
	// configuration.
	bLoaded = true;
	Storage() = Settings;
	Storage().GameServerTimeout = ValidTimeout(Settings.GameServerTimeout, 30.f);
	Storage().HttpMgrTimeout = ValidTimeout(Settings.HttpMgrTimeout, 10.f);
}
