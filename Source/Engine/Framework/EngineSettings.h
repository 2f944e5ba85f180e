// The engine's device settings the game's options drive: the frame-rate cap, the overall
// scalability level (game user settings) and the screensaver (the sound-mix overrides are with the
// sound assets, Sound.h).
//
// Headless nothing renders: each call keeps its value (for reading back) and writes one entry to
// the engine event log ("Engine.SetMaxFPS", "Scalability.Apply", "Screensaver").
// "r.ScreenPercentage" is a console variable of the engine.
#pragma once

#include "Engine/Core/CoreMinimal.h"

struct FEngineSettings
{
	// The cap of the frame rate (0: no cap).
	static void SetMaxFPS(float MaxFPS);
	static float GetMaxFPS();
	// The engine's fixed frame rate setting (not the cap); 30 unless changed.
	static float FixedFrameRate;

	// The render resolution percentage of the console variable "r.ScreenPercentage".
	static float GetScreenPercentage();

	// Back to the defaults (for tests and restarts).
	static void Reset();
};

namespace Scalability
{
	// The quality of each scalability group (0 low .. 3 epic), the render resolution quality in
	// percent, and the last hardware benchmark's performance indexes (-1: never run).
	struct FQualityLevels
	{
		float ResolutionQuality = 100.0f;
		int32 ViewDistanceQuality = 3;
		int32 AntiAliasingQuality = 3;
		int32 ShadowQuality = 3;
		int32 PostProcessQuality = 3;
		int32 TextureQuality = 3;
		int32 EffectsQuality = 3;
		int32 FoliageQuality = 3;
		int32 ShadingQuality = 3;
		float CPUBenchmarkResults = -1.0f;
		float GPUBenchmarkResults = -1.0f;

		// Every group at one level (the overall level).
		void SetFromSingleQualityLevel(int32 Value);
	};
}

class UGameUserSettings
{
public:
	// The one settings object of the engine (never null here).
	static UGameUserSettings* GetGameUserSettings();

	void SetOverallScalabilityLevel(int32 Value);
	int32 GetOverallScalabilityLevel() const { return PendingLevel; }
	// Applies the pending level; AppliedLevel reads it back.
	void ApplySettings(bool bCheckForCommandLineOverrides);
	int32 GetAppliedScalabilityLevel() const { return AppliedLevel; }

	// The device's screen in pixels: headless, the size of the portrait viewport.
	FIntPoint GetScreenResolution() const { return FIntPoint(1080, 1920); }

	// Headless there is no device to measure: the benchmark scores a mid-range device, 100 for the
	// processor and the graphics each, scaled by the multipliers, and logs "Scalability.Benchmark".
	void RunHardwareBenchmark(int32 WorkScale = 10, float CPUMultiplier = 1.0f, float GPUMultiplier = 1.0f);
	// Sets the overall level the last benchmark's weaker score allows (below 30 low, 60 normal,
	// 100 high, else epic) and applies it; nothing before a benchmark has run.
	void ApplyHardwareBenchmarkResults();

	Scalability::FQualityLevels ScalabilityQuality;

	void ResetForTests();

private:
	int32 PendingLevel = 3;
	int32 AppliedLevel = 3;
};

struct FPlatformScreensaver
{
	// Allows (true) or stops (false) the device's screensaver.
	static void ControlScreensaver(bool bEnable);
	static bool IsScreensaverEnabled();
};
