// Sound assets, the sound-mix overrides and the audio component. Headless, sounds are names with a
// duration: playing one records the call (FAudioRecorder) and keeps the component's state (playing,
// paused, fading, volume) so that game code and tests can read it back.
//
// Sound classes and mixes are small JSON files under the content folder, at their asset paths
// ("/Game/Tavik/SoundClass/SC_BGM.SC_BGM" is Content/Tavik/SoundClass/SC_BGM.json):
//   {"Type": "SoundClass", "Volume": 1.0, "Pitch": 1.0}
//   {"Type": "SoundMix", "FadeInTime": 0.2, "SoundClassEffects": [
//     {"SoundClass": "/Game/Tavik/SoundClass/SC_BGM.SC_BGM", "VolumeAdjuster": 1.0, "PitchAdjuster": 1.0,
//      "bApplyToChildren": true}]}
// A missing field keeps its default; a number that is negative or not finite is refused (the
// default stays, with a warning).
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/ActorComponent.h"
#include "Engine/Object/Object.h"

class USoundClass;

class USoundBase : public UObject
{
	AW_CLASS(USoundBase, UObject)

public:
	// Seconds; 0 for a sound that loops or whose length is unknown.
	float Duration = 0.0f;
	USoundClass* SoundClassObject = nullptr;

	virtual float GetDuration() const { return Duration; }
};

class USoundWave : public USoundBase
{
	AW_CLASS(USoundWave, USoundBase)
};

class USoundCue : public USoundBase
{
	AW_CLASS(USoundCue, USoundBase)

public:
	float VolumeMultiplier = 1.0f;
	float PitchMultiplier = 1.0f;
};

struct FSoundClassProperties
{
	float Volume = 1.0f;
	float Pitch = 1.0f;
};

class USoundClass : public UObject
{
	AW_CLASS(USoundClass, UObject)

public:
	FSoundClassProperties Properties;
};

// What a mix does to one sound class while it is pushed.
struct FSoundClassAdjuster
{
	// The asset name of the class ("SC_BGM").
	FString SoundClass;
	float VolumeAdjuster = 1.0f;
	float PitchAdjuster = 1.0f;
	bool bApplyToChildren = false;
};

class USoundMix : public UObject
{
	AW_CLASS(USoundMix, UObject)

public:
	TArray<FSoundClassAdjuster> SoundClassEffects;
	float FadeInTime = 0.2f;

	// The mix's own adjuster of a class, or null.
	const FSoundClassAdjuster* FindAdjuster(const FString& ClassName) const;
};

struct FSoundAssets
{
	// Loads a sound class or mix asset by its path; the object is named after the asset and belongs
	// to Outer. Null (with a warning) when the path is refused, the file is missing or not JSON, or
	// it holds the other type.
	template <typename T>
	static T* Load(UObject* Outer, const FString& AssetPath)
	{
		return static_cast<T*>(Load(T::StaticClass(), Outer, AssetPath));
	}
	static UObject* Load(UClass* Class, UObject* Outer, const FString& AssetPath);
};

// A class override that a mix applies (as UGameplayStatics::SetSoundMixClassOverride sets it).
struct FSoundMixOverride
{
	FString Mix;
	FString Class;
	float Volume = 1.0f;
	float Pitch = 1.0f;
	float FadeInTime = 0.0f;
	bool bApplyToChildren = true;
};

// The active sound mixes and their class overrides. Each call writes one entry to the engine event
// log ("SoundMix.Override", "SoundMix.Push").
struct FSoundMixes
{
	// Overrides the mix's adjuster of the class (added when the mix has none for it); it takes effect
	// while the mix is pushed. A null mix or class does nothing.
	static void SetSoundMixClassOverride(USoundMix* Mix, USoundClass* Class, float Volume, float Pitch, float FadeInTime,
		bool bApplyToChildren);
	// Makes a mix active (as UGameplayStatics::PushSoundMixModifier); pushing an active mix again
	// changes nothing. Null does nothing.
	static void PushSoundMixModifier(USoundMix* Mix);
	static bool IsSoundMixActive(const USoundMix* Mix);
	// The last override of a class name, or null.
	static const FSoundMixOverride* FindOverride(const FString& ClassName);
	// The volume adjuster a mix applies to a class: its override, else the mix's own adjuster, else 1.
	static float GetClassVolumeAdjuster(const USoundMix* Mix, const USoundClass* Class);
	// The volume a class plays at: its own volume times the adjusters of every active mix.
	static float GetClassVolume(const USoundClass* Class);
	static void Reset();
};

class USoundAttenuation : public UObject
{
	AW_CLASS(USoundAttenuation, UObject)
};

class USoundConcurrency : public UObject
{
	AW_CLASS(USoundConcurrency, UObject)
};

enum class EAudioFaderCurve : uint8
{
	Linear,
	Logarithmic,
	SCurve,
	Sin,
	Count,
};

class UAudioComponent : public USceneComponent
{
	AW_CLASS(UAudioComponent, USceneComponent)

public:
	UAudioComponent();

	USoundBase* Sound = nullptr;
	float VolumeMultiplier = 1.0f;
	float PitchMultiplier = 1.0f;

	void SetSound(USoundBase* NewSound);
	USoundBase* GetSound() const { return Sound; }
	// Starts the sound from StartTime (seconds); does nothing without a sound.
	virtual void Play(float StartTime = 0.0f);
	virtual void Stop();
	void SetPaused(bool bPause);
	bool IsPlaying() const { return bIsPlaying; }
	bool IsPaused() const { return bIsPaused; }
	// Starts the sound and raises its volume from silence to FadeVolumeLevel over FadeInDuration.
	virtual void FadeIn(float FadeInDuration, float FadeVolumeLevel = 1.0f, float StartTime = 0.0f,
		const EAudioFaderCurve FadeCurve = EAudioFaderCurve::Linear);
	// Brings the volume to FadeVolumeLevel over FadeOutDuration; at level 0 the sound stops when the
	// fade ends.
	virtual void FadeOut(float FadeOutDuration, float FadeVolumeLevel, const EAudioFaderCurve FadeCurve = EAudioFaderCurve::Linear);
	void SetVolumeMultiplier(float NewVolumeMultiplier);

	// The fader's volume now (1 when no fade ran), and the level it is heading for.
	float GetFadeVolume() const { return FadeVolume; }
	float GetFadeTargetVolume() const { return FadeTarget; }
	bool IsFading() const { return FadeRemaining > 0.0f; }
	// Seconds into the sound where it last started.
	float GetLastStartTime() const { return LastStartTime; }

	// Activating the component (bAutoActivate at BeginPlay, or Activate) plays its sound.
	void Activate(bool bReset = false) override;
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

private:
	void RecordCall(uint8 Call, float Duration = 0.0f, float Volume = 1.0f, float StartTime = 0.0f) const;
	void StartFade(float Duration, float Target, bool bStopAtEnd);

	bool bIsPlaying = false;
	bool bIsPaused = false;
	bool bStopWhenFadeEnds = false;
	float FadeVolume = 1.0f;
	float FadeStart = 1.0f;
	float FadeTarget = 1.0f;
	float FadeDuration = 0.0f;
	float FadeRemaining = 0.0f;
	float LastStartTime = 0.0f;
};
