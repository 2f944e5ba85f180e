// Stat training: each of the trainable stats (EEnhanceLevel) has its own level and cap, and its
// level gives the hero a flat value or a percentage.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include <cmath>

#include "Ashenwarden/Core/QVGameData.h"

int32 UQVPlayerDataManager::Enhance_GetMaxLevel(EEnhanceLevel Kind)
{
	switch (Kind)
	{
	case EEnhanceLevel::AttackPower:
	case EEnhanceLevel::MagicPower:
	case EEnhanceLevel::HP:
	case EEnhanceLevel::HPRegen:
	case EEnhanceLevel::FatalAttackPower_P:
	case EEnhanceLevel::FatalMagicPower_P:
		return 100000;
	case EEnhanceLevel::MP:
	case EEnhanceLevel::MPRegen:
		return 5000;
	case EEnhanceLevel::CriticalChance_P:
	case EEnhanceLevel::FatalChance_P:
	case EEnhanceLevel::SuperCriticalChance_P:
		return 300;
	case EEnhanceLevel::CriticalDamage_P:
	case EEnhanceLevel::FatalDamage_P:
	case EEnhanceLevel::SuperCriticalDamage_P:
		return 3000;
	case EEnhanceLevel::PenetrationArmor:
	case EEnhanceLevel::PenetrationMagicResist:
	case EEnhanceLevel::Armor:
	case EEnhanceLevel::MagicResist:
		return 10000;
	case EEnhanceLevel::PenetrationDamage:
	case EEnhanceLevel::MagicPenetrationDamage:
		return 2000;
	case EEnhanceLevel::SpecialHP_P:
	case EEnhanceLevel::SuperHP_P:
	case EEnhanceLevel::ArmorAdd_P:
	case EEnhanceLevel::MagicResistAdd_P:
		return 30000;
	default:
		return 0;
	}
}

int32 UQVPlayerDataManager::Enhance_GetLevel(EEnhanceLevel Kind) const
{
	TArray<int32>& Levels = GetGameData().StatLevelInfo_.EnhanceLevel_;
	const int32 Index = int32(Kind);
	if (Index >= Levels.Num())
	{
		return 0;
	}
	// A stored level above the cap (an old save, a changed cap) is lowered for good.
	const int32 Cap = Enhance_GetMaxLevel(Kind);
	if (Levels[Index] > Cap)
	{
		Levels[Index] = Cap;
	}
	return Levels[Index];
}

int64 UQVPlayerDataManager::Enhance_GetValue(EEnhanceLevel Kind, int32 Extra) const
{
	const int64 X = int64(Enhance_GetLevel(Kind)) + Extra + 1;
	switch (Kind)
	{
	case EEnhanceLevel::AttackPower:
	case EEnhanceLevel::MagicPower:
	{
		const int64 Digits = X > 0 ? int64(std::log10(float(X))) : 0;
		return X * FMath::Max<int64>(Digits, 1);
	}
	case EEnhanceLevel::HP:
		return 30 * X;
	case EEnhanceLevel::MP:
	case EEnhanceLevel::PenetrationArmor:
	case EEnhanceLevel::PenetrationMagicResist:
	case EEnhanceLevel::Armor:
	case EEnhanceLevel::MagicResist:
		return X;
	default:
		return 0;
	}
}

float UQVPlayerDataManager::Enhance_GetPercentStep(EEnhanceLevel Kind)
{
	switch (Kind)
	{
	case EEnhanceLevel::HPRegen:
		return 0.1f;
	case EEnhanceLevel::CriticalChance_P:
	case EEnhanceLevel::FatalChance_P:
	case EEnhanceLevel::SuperCriticalChance_P:
		return 0.001f;
	case EEnhanceLevel::MPRegen:
		return 0.005f;
	case EEnhanceLevel::CriticalDamage_P:
	case EEnhanceLevel::FatalDamage_P:
	case EEnhanceLevel::PenetrationDamage:
	case EEnhanceLevel::MagicPenetrationDamage:
	case EEnhanceLevel::SuperCriticalDamage_P:
	case EEnhanceLevel::SpecialHP_P:
	case EEnhanceLevel::SuperHP_P:
	case EEnhanceLevel::ArmorAdd_P:
	case EEnhanceLevel::MagicResistAdd_P:
	case EEnhanceLevel::FatalAttackPower_P:
	case EEnhanceLevel::FatalMagicPower_P:
		return 0.01f;
	default:
		return 0.0f;
	}
}

double UQVPlayerDataManager::Enhance_GetPercent(EEnhanceLevel Kind, int32 Extra) const
{
	const int64 Level = int64(Enhance_GetLevel(Kind)) + Extra;
	return double(float(Level) * Enhance_GetPercentStep(Kind));
}
