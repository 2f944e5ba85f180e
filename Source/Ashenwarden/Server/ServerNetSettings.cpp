#include "Ashenwarden/Server/ServerNetSettings.h"

#include <cmath>
#include <cstdlib>

namespace
{
	bool bLoaded = false;

	FServerNetSettings& Storage()
	{
		static FServerNetSettings Settings;
		return Settings;
	}

	FString GetEnv(const char* Name)
	{
		const char* Value = std::getenv(Name);
		return Value ? FString(Value) : FString();
	}

	float ValidTimeout(float Value, float Default)
	{
		return (std::isfinite(Value) && Value > 0.f) ? Value : Default;
	}

	void Load(FServerNetSettings& Out)
	{
		Out = FServerNetSettings();
		// The message key and IV are secrets: the environment of a local run or the machine.
		const FString Key = GetEnv("AW_MESSAGE_KEY");
		const FString IV = GetEnv("AW_MESSAGE_IV");
		if (!Key.IsEmpty())
		{
			Out.Cipher.Key = Key;
		}
		if (!IV.IsEmpty())
		{
			Out.Cipher.IV = IV;
		}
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
	bLoaded = true;
	Storage() = Settings;
	Storage().GameServerTimeout = ValidTimeout(Settings.GameServerTimeout, 30.f);
	Storage().HttpMgrTimeout = ValidTimeout(Settings.HttpMgrTimeout, 10.f);
}
