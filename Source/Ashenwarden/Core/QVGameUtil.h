// UQVGameUtil: the game's static sound operations.
//
// Battle sounds are capped per frame: at most 6 start in one frame, and at most 2 of one sound name;
// PlayBattleSoundStartFrame opens a new frame's count. Interface (2D) sounds have no cap; they are
// silent while the game instance mutes 2D sounds (bulk upgrades) and in power-saving mode.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class USoundBase;

class UQVGameUtil : public UObject
{
	AW_CLASS(UQVGameUtil, UObject)

public:
	static constexpr int32 MaxBattleSoundsPerFrame = 6;
	static constexpr int32 MaxPlaysPerSoundPerFrame = 2;

	// Empties the frame's counts (keeping their memory).
	static void PlayBattleSoundStartFrame();
	// Plays a battle sound at Location unless a cap is reached, power-saving mode is on or there is
	// no sound. Without a game instance the sound is counted but plays only when
	// bPlayWithoutGameInstance is set.
	static void PlayBattleSound(const UObject* WorldContext, USoundBase* Sound, const FVector& Location, float VolumeMultiplier,
		float PitchMultiplier, bool bPlayWithoutGameInstance);
	// Plays an interface sound unless 2D sounds are muted, power-saving mode is on, there is no game
	// instance or no sound.
	static void PlaySound2D(const UObject* WorldContext, USoundBase* Sound, float VolumeMultiplier, float PitchMultiplier);

	// The frame's counts, for tests.
	static int32 GetTotalSoundPlay() { return TotalSoundPlay_; }
	// Battle sounds refused by the caps since the start of the run.
	static int64 GetRefusedBattleSounds() { return RefusedBattleSounds_; }

private:
	static int32 TotalSoundPlay_;
	static int64 RefusedBattleSounds_;
	static TMap<FName, int32> SoundPlayCounts_;
};
