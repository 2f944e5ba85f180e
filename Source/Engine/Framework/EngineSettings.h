// The engine's device settings the game's options drive: the frame-rate cap, the overall
// scalability level (game user settings), sound-mix class overrides and the screensaver.
//
// Headless nothing renders or plays: each call keeps its value (for reading back) and writes one
// entry to the engine event log ("Engine.SetMaxFPS", "Scalability.Apply", "SoundMix.Override",
// "SoundMix.Push", "Screensaver"). "r.ScreenPercentage" is a console variable of the engine.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class USoundClass;
class USoundMix;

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

struct FSoundMixOverride
{
	FString Mix;
	FString Class;
	float Volume = 1.0f;
	float Pitch = 1.0f;
	float FadeInTime = 0.0f;
	bool bApplyToChildren = true;
};

struct FSoundMixes
{
	// The class override of a mix (as UGameplayStatics::SetSoundMixClassOverride); null mix or class
	// does nothing.
	static void SetSoundMixClassOverride(USoundMix* Mix, USoundClass* Class, float Volume, float Pitch, float FadeInTime,
		bool bApplyToChildren);
	// Makes a mix active (as UGameplayStatics::PushSoundMixModifier); null does nothing.
	static void PushSoundMixModifier(USoundMix* Mix);
	// The last override of a class name, or null.
	static const FSoundMixOverride* FindOverride(const FString& ClassName);
	static void Reset();
};

struct FPlatformScreensaver
{
	// Allows (true) or stops (false) the device's screensaver.
	static void ControlScreensaver(bool bEnable);
	static bool IsScreensaverEnabled();
};
