/*
 * Limits how many battle sounds start per frame and plays the effect and sound of a hit. A hit's
 * sound goes from PlayHitSound to PlayBattleSound, which checks static counts shared by all
 * callers. Those counts fall only when PlayBattleSoundStartFrame runs, so without that call battle
 * sounds stop after six. Interface sounds bypass the counts.
 */
#include "Ashenwarden/Core/QVGameUtil.h"

#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Core/QVHitRecords.h"
#include "Ashenwarden/Core/QVUtil.h"
#include "Engine/Framework/Actor.h"
#include "Engine/Framework/GameplayStatics.h"
#include "Engine/Framework/Sound.h"

int32 UQVGameUtil::TotalSoundPlay_ = 0;
int64 UQVGameUtil::RefusedBattleSounds_ = 0;
TMap<FName, int32> UQVGameUtil::SoundPlayCounts_;

namespace
{
	bool IsPowerSaving()
	{
		return GetGameServices().IsPowerSavingMode();
	}

	// The game instance is up (it installs its services while it is).
	const IQVGameServices* FindGameInstance()
	{
		return TQVServices<IQVGameServices>::GetInstalled();
	}
}

void UQVGameUtil::PlayBattleSoundStartFrame()
{
	TotalSoundPlay_ = 0;
	SoundPlayCounts_.Reset();
}

void UQVGameUtil::PlayBattleSound(const UObject* WorldContext, USoundBase* Sound, const FVector& Location, float VolumeMultiplier,
	float PitchMultiplier, bool bPlayWithoutGameInstance)
{
	if (IsPowerSaving() || !Sound)
	{
		return;
	}
	// Tested before the map is touched, so a sound refused here adds no entry. With A, A, A, B, B,
	// C, C, D in one frame, the third A fails the per-name cap and D fails this one.
	if (TotalSoundPlay_ >= MaxBattleSoundsPerFrame)
	{
		++RefusedBattleSounds_;
		return;
	}
	// Counted by the sound's object name: two assets of one name share a count.
	int32& Count = SoundPlayCounts_.FindOrAdd(Sound->GetFName());
	if (Count >= MaxPlaysPerSoundPerFrame)
	{
		++RefusedBattleSounds_;
		return;
	}
	++Count;
	++TotalSoundPlay_;
	// The counts are already raised, so a sound dropped here still uses up a place in the frame.
	if (!bPlayWithoutGameInstance && !FindGameInstance())
	{
		return;
	}
	UGameplayStatics::PlaySoundAtLocation(WorldContext, Sound, Location, FRotator::ZeroRotator, VolumeMultiplier, PitchMultiplier, 0.0f);
}

void UQVGameUtil::PlaySound2D(const UObject* WorldContext, USoundBase* Sound, float VolumeMultiplier, float PitchMultiplier)
{
	const IQVGameServices* GameInstance = FindGameInstance();
	// The null test must stay ahead of IsSound2DMuted, which is called through that pointer.
	if (IsPowerSaving() || !Sound || !GameInstance || GameInstance->IsSound2DMuted())
	{
		return;
	}
	UGameplayStatics::PlaySound2D(WorldContext, Sound, VolumeMultiplier, PitchMultiplier, 0.0f, nullptr, nullptr, true);
}

// ---- Hit effect and sound -----------------------------------------------------------------------

UFXSystemComponent* FHitFx::PlayHitFx(const AActor* Actor, const FVector& Location) const
{
	if (!Actor || !HitFxAsset)
	{
		return nullptr;
	}
	USceneComponent* Root = Actor->GetRootComponent();
	// Only the yaw is taken, so the actor's pitch and roll do not tilt the spawn rotation.
	const double Yaw = Root ? Root->GetComponentTransform().Rotator().Yaw : 0.0;
	return UQVUtil::SpawnEmitterAttached(HitFxAsset, Root, NAME_None, Location, FRotator(0.0, Yaw, 0.0), HitFxScale, IsHitFxAttachType,
		EAttachLocation::KeepWorldPosition, true, EPSCPoolMethod::AutoRelease, true);
}

void FHitFx::PlayHitSound(const AActor* Actor, const FVector& Location, EPhyMaterialType Material) const
{
	if (Actor && HitSoundCue)
	{
		UQVGameUtil::PlayBattleSound(Actor, HitSoundCue, Location, 1.0f, 1.0f, true);
	}
}
