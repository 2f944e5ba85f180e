#include "Engine/Framework/EngineSettings.h"

#include "Engine/Config/ConsoleManager.h"
#include "Engine/Framework/Sound.h"
#include "Engine/Platform/EngineEventLog.h"

namespace
{
	float GMaxFPS = 0.0f;
	bool GScreensaverEnabled = true;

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

void FPlatformScreensaver::ControlScreensaver(bool bEnable)
{
	GScreensaverEnabled = bEnable;
	FEngineEventLog::Get().Add(TEXT("Screensaver"), bEnable ? TEXT("Enable") : TEXT("Disable"));
}

bool FPlatformScreensaver::IsScreensaverEnabled()
{
	return GScreensaverEnabled;
}
