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

class UGameUserSettings
{
public:
	// The one settings object of the engine (never null here).
	static UGameUserSettings* GetGameUserSettings();

	void SetOverallScalabilityLevel(int32 Value) { PendingLevel = Value; }
	int32 GetOverallScalabilityLevel() const { return PendingLevel; }
	// Applies the pending level; AppliedLevel reads it back.
	void ApplySettings(bool bCheckForCommandLineOverrides);
	int32 GetAppliedScalabilityLevel() const { return AppliedLevel; }

	void ResetForTests() { PendingLevel = AppliedLevel = 3; }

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
