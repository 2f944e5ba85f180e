#include "Engine/Framework/Sound.h"

#include <cmath>

#include "Engine/Platform/AudioRecorder.h"

UAudioComponent::UAudioComponent()
{
	// Ticks only while a fade runs.
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
	bAutoActivate = false;
}

void UAudioComponent::RecordCall(uint8 Call, float Duration, float Volume, float StartTime) const
{
	FAudioCallRecord Record;
	Record.Call = EAudioCall(Call);
	Record.SoundName = Sound ? Sound->GetName() : FString();
	Record.Component = GetPathName();
	Record.Location = GetComponentLocation();
	Record.Volume = Volume;
	Record.Pitch = PitchMultiplier;
	Record.StartTime = StartTime;
	Record.Duration = Duration;
	Record.bPaused = bIsPaused;
	FAudioRecorder::Get().Record(Record);
}

void UAudioComponent::SetSound(USoundBase* NewSound)
{
	const bool bWasPlaying = bIsPlaying;
	if (bWasPlaying)
	{
		Stop();
	}
	Sound = NewSound;
	RecordCall(uint8(EAudioCall::ComponentSetSound));
	// As the engine does: a component that was playing goes on with the new sound.
	if (bWasPlaying && Sound)
	{
		Play(0.0f);
	}
}

void UAudioComponent::Play(float StartTime)
{
	if (!Sound)
	{
		return;
	}
	const float Start = std::isfinite(StartTime) && StartTime > 0.0f ? StartTime : 0.0f;
	bIsPlaying = true;
	bIsPaused = false;
	LastStartTime = Start;
	FadeVolume = 1.0f;
	FadeRemaining = 0.0f;
	bStopWhenFadeEnds = false;
	SetComponentTickEnabled(false);
	RecordCall(uint8(EAudioCall::ComponentPlay), 0.0f, VolumeMultiplier, Start);
}

void UAudioComponent::Stop()
{
	if (!bIsPlaying)
	{
		return;
	}
	bIsPlaying = false;
	bIsPaused = false;
	FadeRemaining = 0.0f;
	bStopWhenFadeEnds = false;
	SetComponentTickEnabled(false);
	RecordCall(uint8(EAudioCall::ComponentStop));
}

void UAudioComponent::SetPaused(bool bPause)
{
	bIsPaused = bPause;
	RecordCall(uint8(EAudioCall::ComponentSetPaused));
}

void UAudioComponent::StartFade(float Duration, float Target, bool bStopAtEnd)
{
	FadeStart = FadeVolume;
	FadeTarget = Target;
	bStopWhenFadeEnds = bStopAtEnd;
	if (!(Duration > 0.0f) || !std::isfinite(Duration))
	{
		FadeVolume = Target;
		FadeRemaining = 0.0f;
		FadeDuration = 0.0f;
		if (bStopAtEnd)
		{
			Stop();
		}
		return;
	}
	FadeDuration = Duration;
	FadeRemaining = Duration;
	SetComponentTickEnabled(true);
}

void UAudioComponent::FadeIn(float FadeInDuration, float FadeVolumeLevel, float StartTime, const EAudioFaderCurve FadeCurve)
{
	if (!Sound)
	{
		return;
	}
	const float Level = std::isfinite(FadeVolumeLevel) ? FMath::Max(FadeVolumeLevel, 0.0f) : 1.0f;
	Play(StartTime);
	FadeVolume = 0.0f;
	RecordCall(uint8(EAudioCall::ComponentFadeIn), FadeInDuration, Level, LastStartTime);
	StartFade(FadeInDuration, Level, false);
}

void UAudioComponent::FadeOut(float FadeOutDuration, float FadeVolumeLevel, const EAudioFaderCurve FadeCurve)
{
	const float Level = std::isfinite(FadeVolumeLevel) ? FMath::Max(FadeVolumeLevel, 0.0f) : 0.0f;
	RecordCall(uint8(EAudioCall::ComponentFadeOut), FadeOutDuration, Level);
	if (!bIsPlaying)
	{
		return;
	}
	StartFade(FadeOutDuration, Level, Level <= 0.0f);
}

void UAudioComponent::SetVolumeMultiplier(float NewVolumeMultiplier)
{
	VolumeMultiplier = std::isfinite(NewVolumeMultiplier) ? FMath::Max(NewVolumeMultiplier, 0.0f) : 1.0f;
	RecordCall(uint8(EAudioCall::ComponentSetVolume), 0.0f, VolumeMultiplier);
}

void UAudioComponent::Activate(bool bReset)
{
	Super::Activate(bReset);
	if (Sound && (!bIsPlaying || bReset))
	{
		Play(0.0f);
	}
}

void UAudioComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	if (FadeRemaining <= 0.0f || bIsPaused)
	{
		return;
	}
	FadeRemaining = FMath::Max(FadeRemaining - DeltaTime, 0.0f);
	const float Alpha = FadeDuration > 0.0f ? 1.0f - FadeRemaining / FadeDuration : 1.0f;
	FadeVolume = FadeStart + (FadeTarget - FadeStart) * Alpha;
	if (FadeRemaining <= 0.0f)
	{
		FadeVolume = FadeTarget;
		SetComponentTickEnabled(false);
		if (bStopWhenFadeEnds)
		{
			Stop();
		}
	}
}
