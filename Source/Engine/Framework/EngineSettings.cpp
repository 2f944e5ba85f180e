/*
 * Keeps the frame-rate cap and the screensaver flag in variables private to this source file, and
 * the scalability state in one UGameUserSettings object shared by its callers. Scalability works
 * in two steps: setting the overall level changes the pending level and the group qualities at
 * once, and ApplySettings then copies pending to applied. A benchmark feeds the same path, since
 * its scores are turned into an overall level that is applied straight away.
 */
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
	// The cap and the screensaver flag are written directly, not through their setters, so
	// restoring them adds no entries to the event log.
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

void Scalability::FQualityLevels::SetFromSingleQualityLevel(int32 Value)
{
	// Out-of-range requests land on the nearest end: 7 gives 3 and -1 gives 0.
	const int32 Level = FMath::Clamp(Value, 0, 3);
	ViewDistanceQuality = AntiAliasingQuality = ShadowQuality = PostProcessQuality = Level;
	TextureQuality = EffectsQuality = FoliageQuality = ShadingQuality = Level;
}

void UGameUserSettings::SetOverallScalabilityLevel(int32 Value)
{
	PendingLevel = Value;
	ScalabilityQuality.SetFromSingleQualityLevel(Value);
}

void UGameUserSettings::RunHardwareBenchmark(int32 WorkScale, float CPUMultiplier, float GPUMultiplier)
{
	ScalabilityQuality.CPUBenchmarkResults = 100.0f * CPUMultiplier;
	ScalabilityQuality.GPUBenchmarkResults = 100.0f * GPUMultiplier;
	FEngineEventLog::Get().Add(TEXT("Scalability.Benchmark"), FString::Printf(TEXT("work %d, cpu %g, gpu %g"), WorkScale,
		ScalabilityQuality.CPUBenchmarkResults, ScalabilityQuality.GPUBenchmarkResults));
}

void UGameUserSettings::ApplyHardwareBenchmarkResults()
{
	// Scores start at -1 and ResetForTests restores that, so without a benchmark the current
	// levels stay.
	if (ScalabilityQuality.CPUBenchmarkResults < 0.0f || ScalabilityQuality.GPUBenchmarkResults < 0.0f)
	{
		return;
	}
	const float Score = FMath::Min(ScalabilityQuality.CPUBenchmarkResults, ScalabilityQuality.GPUBenchmarkResults);
	// With multipliers 0.5 and 1.0 the scores are 50 and 100; the smaller, 50, falls below 60 and
	// gives level 1. A score of exactly 100 gives 3.
	SetOverallScalabilityLevel(Score < 30.0f ? 0 : Score < 60.0f ? 1 : Score < 100.0f ? 2 : 3);
	ApplySettings(false);
}

void UGameUserSettings::ResetForTests()
{
	PendingLevel = AppliedLevel = 3;
	ScalabilityQuality = Scalability::FQualityLevels();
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
