// The hunt of the current minute and its per-minute snapshot. The counts saturate instead of
// overflowing.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

// Running totals for the current minute build up through the add methods, and taking the snapshot
// copies them into the per-minute fields and then starts them again from zero.
void UQVPlayerDataManager::AddHuntGold(const QVUnitCount& Gold)
{
	HuntGold_ += Gold;
}

void UQVPlayerDataManager::AddHuntAbrasive(int64 N)
{
	HuntAbrasive_ = FMath::SaturatingAdd<int64>(HuntAbrasive_, N);
}

void UQVPlayerDataManager::AddGrowthStone(int64 N)
{
	HuntGrowthStone_ = FMath::SaturatingAdd<int64>(HuntGrowthStone_, N);
}

void UQVPlayerDataManager::AddHuntMonster(int64 N)
{
	HuntMonster_ = FMath::SaturatingAdd<int64>(HuntMonster_, N);
}

void UQVPlayerDataManager::ResetHuntInfoAll()
{
	HuntGold_ = QVUnitCount(FBigInteger());
	HuntAbrasive_ = 0;
	HuntGrowthStone_ = 0;
	HuntMonster_ = 0;
}

void UQVPlayerDataManager::TakeHuntSnapshot()
{
	// The copies come before the reset; the other way round, every per-minute figure would read
	// zero.
	HuntGoldPerM_ = HuntGold_;
	HuntAbrasivePerM_ = HuntAbrasive_;
	HuntGrowthStonePerM_ = HuntGrowthStone_;
	HuntMonsterPerM_ = HuntMonster_;
	ResetHuntInfoAll();
}
