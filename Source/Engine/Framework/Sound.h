// Sound assets and the audio component. Headless, sounds are names with a duration: playing one
// records the call (FAudioRecorder) and keeps the component's state (playing, paused, fading,
// volume) so that game code and tests can read it back.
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

class USoundClass : public UObject
{
	AW_CLASS(USoundClass, UObject)
};

class USoundMix : public UObject
{
	AW_CLASS(USoundMix, UObject)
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
