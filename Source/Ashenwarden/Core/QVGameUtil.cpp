#include "Ashenwarden/Core/QVGameUtil.h"

#include "Ashenwarden/Core/QVGameInstance.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Engine/Framework/GameplayStatics.h"
#include "Engine/Framework/Sound.h"

int32 UQVGameUtil::TotalSoundPlay_ = 0;
TMap<FName, int32> UQVGameUtil::SoundPlayCounts_;

namespace
{
	bool IsPowerSaving()
	{
		const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		return PlayerData && PlayerData->IsPowerSavingMode();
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
	if (TotalSoundPlay_ >= MaxBattleSoundsPerFrame)
	{
		return;
	}
	// Counted by the sound's object name: two assets of one name share a count.
	int32& Count = SoundPlayCounts_.FindOrAdd(Sound->GetFName());
	if (Count >= MaxPlaysPerSoundPerFrame)
	{
		return;
	}
	++Count;
	++TotalSoundPlay_;
	if (!bPlayWithoutGameInstance && !UQVGameInstance::_Instance.Get())
	{
		return;
	}
	UGameplayStatics::PlaySoundAtLocation(WorldContext, Sound, Location, FRotator::ZeroRotator, VolumeMultiplier, PitchMultiplier, 0.0f);
}

void UQVGameUtil::PlaySound2D(const UObject* WorldContext, USoundBase* Sound, float VolumeMultiplier, float PitchMultiplier)
{
	const UQVGameInstance* GameInstance = UQVGameInstance::_Instance.Get();
	if (IsPowerSaving() || !Sound || !GameInstance || GameInstance->bMuteSound2D)
	{
		return;
	}
	UGameplayStatics::PlaySound2D(WorldContext, Sound, VolumeMultiplier, PitchMultiplier, 0.0f, nullptr, nullptr, true);
}
