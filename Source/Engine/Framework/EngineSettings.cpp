#include "Engine/Framework/EngineSettings.h"

#include <mutex>

#include "Engine/Config/ConsoleManager.h"
#include "Engine/Framework/Sound.h"
#include "Engine/Platform/EngineEventLog.h"

namespace
{
	float GMaxFPS = 0.0f;
	bool GScreensaverEnabled = true;
	std::mutex GMixMutex;
	TArray<FSoundMixOverride> GOverrides;

	TAutoConsoleVariable<float> CVarScreenPercentage(TEXT("r.ScreenPercentage"), 100.0f,
		TEXT("The render resolution as a percentage of the screen."));
}

float FEngineSettings::FixedFrameRate = 30.0f;

void FEngineSettings::SetMaxFPS(float MaxFPS)
{
	GMaxFPS = MaxFPS;
	FEngineEventLog::Get().Add(TEXT("Engine.SetMaxFPS"), FString::Printf(TEXT("%g"), MaxFPS));
}

float FEngineSettings::GetMaxFPS()
{
	return GMaxFPS;
}

float FEngineSettings::GetScreenPercentage()
{
	return CVarScreenPercentage.GetValueOnGameThread();
}

void FEngineSettings::Reset()
{
	GMaxFPS = 0.0f;
	FixedFrameRate = 30.0f;
	GScreensaverEnabled = true;
	if (IConsoleVariable* Variable = CVarScreenPercentage.AsVariable())
	{
		Variable->Set(TEXT("100"));
	}
	UGameUserSettings::GetGameUserSettings()->ResetForTests();
	FSoundMixes::Reset();
}

UGameUserSettings* UGameUserSettings::GetGameUserSettings()
{
	static UGameUserSettings Settings;
	return &Settings;
}

void UGameUserSettings::ApplySettings(bool bCheckForCommandLineOverrides)
{
	AppliedLevel = PendingLevel;
	FEngineEventLog::Get().Add(TEXT("Scalability.Apply"), FString::Printf(TEXT("%d"), AppliedLevel));
}

void FSoundMixes::SetSoundMixClassOverride(USoundMix* Mix, USoundClass* Class, float Volume, float Pitch, float FadeInTime,
	bool bApplyToChildren)
{
	if (!Mix || !Class)
	{
		return;
	}
	FSoundMixOverride Entry{Mix->GetName(), Class->GetName(), Volume, Pitch, FadeInTime, bApplyToChildren};
	{
		std::lock_guard<std::mutex> Lock(GMixMutex);
		GOverrides.RemoveAll([&](const FSoundMixOverride& Old) { return Old.Class == Entry.Class; });
		GOverrides.Add(Entry);
	}
	FEngineEventLog::Get().Add(TEXT("SoundMix.Override"), Entry.Class,
		FString::Printf(TEXT("Mix=%s Volume=%g Pitch=%g Fade=%g"), *Entry.Mix, Volume, Pitch, FadeInTime));
}

void FSoundMixes::PushSoundMixModifier(USoundMix* Mix)
{
	if (Mix)
	{
		FEngineEventLog::Get().Add(TEXT("SoundMix.Push"), Mix->GetName());
	}
}

const FSoundMixOverride* FSoundMixes::FindOverride(const FString& ClassName)
{
	std::lock_guard<std::mutex> Lock(GMixMutex);
	for (const FSoundMixOverride& Entry : GOverrides)
	{
		if (Entry.Class == ClassName)
		{
			return &Entry;
		}
	}
	return nullptr;
}

void FSoundMixes::Reset()
{
	std::lock_guard<std::mutex> Lock(GMixMutex);
	GOverrides.Empty();
}

void FPlatformScreensaver::ControlScreensaver(bool bEnable)
{
	GScreensaverEnabled = bEnable;
	FEngineEventLog::Get().Add(TEXT("Screensaver"), bEnable ? TEXT("Enable") : TEXT("Disable"));
}

bool FPlatformScreensaver::IsScreensaverEnabled()
{
	return GScreensaverEnabled;
}
