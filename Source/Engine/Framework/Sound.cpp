/*
 * Loads sound classes and mixes from JSON, works out the volume that active mixes give a class,
 * and runs the state of an audio component. The loader checks the asset's type before it creates
 * an object, then reads the fields over their defaults. Overrides and active mixes are
 * process-wide lists behind one mutex; they refer to classes by name, so an override can be
 * matched without the class object. The component reports its calls to the audio recorder and uses
 * its tick only to move a fade along. Playing, stopping and fading share the same fade fields, so
 * the order in which they set them matters.
 */
#include "Engine/Framework/Sound.h"

#include <cmath>
#include <mutex>

#include "Engine/Config/AssetPaths.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonValue.h"
#include "Engine/Platform/AudioRecorder.h"
#include "Engine/Platform/EngineEventLog.h"

DEFINE_LOG_CATEGORY_STATIC(LogSoundAssets, Log, All);

// ---- Sound classes and mixes -------------------------------------------------------------------------

const FSoundClassAdjuster* USoundMix::FindAdjuster(const FString& ClassName) const
{
	// The first match wins when a file lists a class twice. The result points into the mix's array
	// and holds only as long as that array is not changed.
	for (const FSoundClassAdjuster& Adjuster : SoundClassEffects)
	{
		if (Adjuster.SoundClass == ClassName)
		{
			return &Adjuster;
		}
	}
	return nullptr;
}

namespace
{
	// A volume, pitch or time of an asset: kept at its default when the field is absent; refused
	// (default kept) when it is not a finite number of 0 or more.
	void ReadAmount(const FJsonObject& Json, const TCHAR* Field, float& Value, const FString& AssetPath)
	{
		if (!Json.HasField(Field))
		{
			return;
		}
		double Number = 0.0;
		// Values above 1000000 are refused as well, and so is a field that is no number. Value is
		// written only after all tests pass, so the warning can print what is kept.
		if (!Json.TryGetNumberField(Field, Number) || !std::isfinite(Number) || Number < 0.0 || Number > 1.0e6)
		{
			UE_LOG(LogSoundAssets, Warning, TEXT("%s: \"%s\" is not a number of 0 or more; %g is kept"), *AssetPath, Field,
				double(Value));
			return;
		}
		Value = float(Number);
	}

	// The asset name of a class path ("/Game/X/SC_BGM.SC_BGM" or "SC_BGM").
	FString ClassNameOf(const FString& PathOrName)
	{
		FAssetPathParts Parts;
		// Text that does not parse as a path is taken as the name itself. Adjusters are later
		// looked up by the class object's name, so a full path must not be stored.
		return FAssetPaths::Parse(PathOrName, Parts) ? Parts.AssetName : PathOrName;
	}

	void ReadClass(const FJsonObject& Json, USoundClass& Class, const FString& AssetPath)
	{
		ReadAmount(Json, TEXT("Volume"), Class.Properties.Volume, AssetPath);
		ReadAmount(Json, TEXT("Pitch"), Class.Properties.Pitch, AssetPath);
	}

	void ReadMix(const FJsonObject& Json, USoundMix& Mix, const FString& AssetPath)
	{
		ReadAmount(Json, TEXT("FadeInTime"), Mix.FadeInTime, AssetPath);
		const TArray<TSharedPtr<FJsonValue>>* Effects = nullptr;
		// A mix without the list is valid: it has no adjusters and leaves classes at a factor of 1
		// unless an override is set.
		if (!Json.TryGetArrayField(TEXT("SoundClassEffects"), Effects))
		{
			return;
		}
		for (const TSharedPtr<FJsonValue>& Value : *Effects)
		{
			const TSharedPtr<FJsonObject> Entry = Value ? Value->AsObject() : nullptr;
			FString ClassPath;
			if (!Entry || !Entry->TryGetStringField(TEXT("SoundClass"), ClassPath) || ClassPath.IsEmpty())
			{
				UE_LOG(LogSoundAssets, Warning, TEXT("%s: an adjuster without a \"SoundClass\" is skipped"), *AssetPath);
				// Only the bad entry is dropped; the adjusters before and after it still load.
				continue;
			}
			FSoundClassAdjuster Adjuster;
			Adjuster.SoundClass = ClassNameOf(ClassPath);
			ReadAmount(*Entry, TEXT("VolumeAdjuster"), Adjuster.VolumeAdjuster, AssetPath);
			ReadAmount(*Entry, TEXT("PitchAdjuster"), Adjuster.PitchAdjuster, AssetPath);
			Entry->TryGetBoolField(TEXT("bApplyToChildren"), Adjuster.bApplyToChildren);
			Mix.SoundClassEffects.Add(Adjuster);
		}
	}
}

UObject* FSoundAssets::Load(UClass* Class, UObject* Outer, const FString& AssetPath)
{
	// The class must be exactly one of the two; a derived class gives null without a warning.
	const bool bClass = Class == USoundClass::StaticClass();
	if (!bClass && Class != USoundMix::StaticClass())
	{
		return nullptr;
	}
	const TCHAR* TypeName = bClass ? TEXT("SoundClass") : TEXT("SoundMix");
	FString Error;
	FAssetPathParts Parts;
	TSharedPtr<FJsonObject> Json;
	// The second call runs only if the path parses, so Error holds the reason of whichever step
	// failed.
	if (!FAssetPaths::Parse(AssetPath, Parts, &Error) || !AwObjectAssets::ReadAssetJson(AssetPath, Json, Error))
	{
		UE_LOG(LogSoundAssets, Warning, TEXT("%s %s not loaded: %s"), TypeName, *AssetPath, *Error);
		return nullptr;
	}
	FString Type;
	// Compared before anything is created, so a mix file asked for as a class leaves no object
	// behind. Type is empty in the warning when the field is missing.
	if (!Json->TryGetStringField(TEXT("Type"), Type) || Type != TypeName)
	{
		UE_LOG(LogSoundAssets, Warning, TEXT("%s %s not loaded: the file holds a \"%s\""), TypeName, *AssetPath, *Type);
		return nullptr;
	}
	if (bClass)
	{
		USoundClass* Object = NewObject<USoundClass>(Outer, FName(*Parts.AssetName));
		ReadClass(*Json, *Object, AssetPath);
		return Object;
	}
	USoundMix* Object = NewObject<USoundMix>(Outer, FName(*Parts.AssetName));
	ReadMix(*Json, *Object, AssetPath);
	return Object;
}

// ---- The active mixes ----------------------------------------------------------------------------------

namespace
{
	// Guards both lists below. It is not recursive: the helpers ending in Locked expect the caller
	// to hold it, and locking it again inside them would hang or worse.
	std::mutex GMixMutex;
	TArray<FSoundMixOverride> GOverrides;
	// Weak, so pushing a mix does not keep it alive. A dead mix is skipped when volumes are
	// computed and removed at the next push.
	TArray<TWeakObjectPtr<USoundMix>> GActiveMixes;

	const FSoundMixOverride* FindOverrideLocked(const FString& MixName, const FString& ClassName)
	{
		for (const FSoundMixOverride& Entry : GOverrides)
		{
			if (Entry.Mix == MixName && Entry.Class == ClassName)
			{
				return &Entry;
			}
		}
		return nullptr;
	}

	float AdjusterLocked(const USoundMix& Mix, const USoundClass& Class)
	{
		const FString MixName = Mix.GetName();
		const FString ClassName = Class.GetName();
		if (const FSoundMixOverride* Override = FindOverrideLocked(MixName, ClassName))
		{
			// An override replaces the mix's own adjuster and is not multiplied with it: with an
			// adjuster of 0.5 and an override of 0.8 the factor is 0.8.
			return Override->Volume;
		}
		const FSoundClassAdjuster* Own = Mix.FindAdjuster(ClassName);
		return Own ? Own->VolumeAdjuster : 1.0f;
	}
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
		// Removing the old entry first keeps at most one per mix and class, and puts the newest at
		// the end, where FindOverride starts its search.
		GOverrides.RemoveAll([&](const FSoundMixOverride& Old) { return Old.Mix == Entry.Mix && Old.Class == Entry.Class; });
		GOverrides.Add(Entry);
	}
	// Written after the lock is released, so the mutex is held only while the lists change.
	FEngineEventLog::Get().Add(TEXT("SoundMix.Override"), Entry.Class,
		FString::Printf(TEXT("Mix=%s Volume=%g Pitch=%g Fade=%g"), *Entry.Mix, Volume, Pitch, FadeInTime));
}

void FSoundMixes::PushSoundMixModifier(USoundMix* Mix)
{
	if (!Mix)
	{
		return;
	}
	{
		std::lock_guard<std::mutex> Lock(GMixMutex);
		GActiveMixes.RemoveAll([](const TWeakObjectPtr<USoundMix>& Old) { return !Old.IsValid(); });
		if (!GActiveMixes.Contains(TWeakObjectPtr<USoundMix>(Mix)))
		{
			GActiveMixes.Add(TWeakObjectPtr<USoundMix>(Mix));
		}
	}
	FEngineEventLog::Get().Add(TEXT("SoundMix.Push"), Mix->GetName());
}

bool FSoundMixes::IsSoundMixActive(const USoundMix* Mix)
{
	std::lock_guard<std::mutex> Lock(GMixMutex);
	for (const TWeakObjectPtr<USoundMix>& Active : GActiveMixes)
	{
		// The null test is needed because a dead entry also answers null and would otherwise make
		// a null mix look active.
		if (Mix && Active.Get() == Mix)
		{
			return true;
		}
	}
	return false;
}

const FSoundMixOverride* FSoundMixes::FindOverride(const FString& ClassName)
{
	std::lock_guard<std::mutex> Lock(GMixMutex);
	// Searches backwards over all mixes, pushed or not. If mix A and then mix B override the same
	// class, B's entry is returned.
	for (int32 Index = GOverrides.Num() - 1; Index >= 0; --Index)
	{
		if (GOverrides[Index].Class == ClassName)
		{
			return &GOverrides[Index];
		}
	}
	return nullptr;
}

float FSoundMixes::GetClassVolumeAdjuster(const USoundMix* Mix, const USoundClass* Class)
{
	if (!Mix || !Class)
	{
		return 1.0f;
	}
	std::lock_guard<std::mutex> Lock(GMixMutex);
	return AdjusterLocked(*Mix, *Class);
}

float FSoundMixes::GetClassVolume(const USoundClass* Class)
{
	if (!Class)
	{
		return 1.0f;
	}
	std::lock_guard<std::mutex> Lock(GMixMutex);
	float Volume = Class->Properties.Volume;
	for (const TWeakObjectPtr<USoundMix>& Active : GActiveMixes)
	{
		if (const USoundMix* Mix = Active.Get())
		{
			// Factors multiply, so the order of pushing does not matter: a class volume of 0.5
			// under mixes with 0.8 and 0.5 gives 0.2.
			Volume *= AdjusterLocked(*Mix, *Class);
		}
	}
	return Volume;
}

void FSoundMixes::Reset()
{
	std::lock_guard<std::mutex> Lock(GMixMutex);
	GOverrides.Empty();
	GActiveMixes.Empty();
}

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
	// The sound is read at the time of the call, so a caller that changes it must record before or
	// after the change on purpose. Without a sound the name is empty.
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
	// Remembered up front because Stop clears the flag. Stopping before the change also records
	// the stop under the old sound's name.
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
	// A negative, infinite or NaN start time becomes 0, and the recorded start is this corrected
	// value.
	const float Start = std::isfinite(StartTime) && StartTime > 0.0f ? StartTime : 0.0f;
	bIsPlaying = true;
	bIsPaused = false;
	LastStartTime = Start;
	// Starting afresh cancels a running fade and puts the fader back to full, whatever level an
	// earlier fade left.
	FadeVolume = 1.0f;
	FadeRemaining = 0.0f;
	bStopWhenFadeEnds = false;
	SetComponentTickEnabled(false);
	RecordCall(uint8(EAudioCall::ComponentPlay), 0.0f, VolumeMultiplier, Start);
}

void UAudioComponent::Stop()
{
	// Stopping a silent component records nothing, so a stop appears in the record only when
	// something was playing.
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
	// Leaves bIsPlaying alone. A fade under way stands still while paused and goes on from the
	// same level afterwards.
	bIsPaused = bPause;
	RecordCall(uint8(EAudioCall::ComponentSetPaused));
}

void UAudioComponent::StartFade(float Duration, float Target, bool bStopAtEnd)
{
	// Starts from the current level, so a fade begun in the middle of another one continues
	// without a jump.
	FadeStart = FadeVolume;
	FadeTarget = Target;
	bStopWhenFadeEnds = bStopAtEnd;
	// Written as a negation so that NaN also lands here. Zero, negative and endless durations jump
	// straight to the target.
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
	// Must follow Play, which sets the fader to 1; set earlier, the fade would begin at full
	// volume instead of silence.
	FadeVolume = 0.0f;
	RecordCall(uint8(EAudioCall::ComponentFadeIn), FadeInDuration, Level, LastStartTime);
	StartFade(FadeInDuration, Level, false);
}

void UAudioComponent::FadeOut(float FadeOutDuration, float FadeVolumeLevel, const EAudioFaderCurve FadeCurve)
{
	// A level that is not finite becomes 0 here, so the sound ends, whereas FadeIn falls back to
	// 1.
	const float Level = std::isfinite(FadeVolumeLevel) ? FMath::Max(FadeVolumeLevel, 0.0f) : 0.0f;
	RecordCall(uint8(EAudioCall::ComponentFadeOut), FadeOutDuration, Level);
	if (!bIsPlaying)
	{
		return;
	}
	// Level 0 stops the sound at the end; a level of 0.3 leaves it playing at 0.3. The call is
	// recorded above even when nothing plays.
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
	// A component already playing is left alone unless a reset is asked for, which restarts the
	// sound from 0.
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
	// The share of the fade that is done. From 0 to 1 over 2 seconds, a first tick of 0.5 leaves
	// 1.5, so Alpha and the fade volume are both 0.25.
	const float Alpha = FadeDuration > 0.0f ? 1.0f - FadeRemaining / FadeDuration : 1.0f;
	FadeVolume = FadeStart + (FadeTarget - FadeStart) * Alpha;
	if (FadeRemaining <= 0.0f)
	{
		// Set outright so that the fade ends exactly on its target, free of rounding in the line
		// above.
		FadeVolume = FadeTarget;
		SetComponentTickEnabled(false);
		if (bStopWhenFadeEnds)
		{
			Stop();
		}
	}
}
