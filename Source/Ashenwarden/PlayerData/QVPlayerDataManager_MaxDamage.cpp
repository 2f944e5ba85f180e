/*
 * Keeps the greatest damage reported, with its incoming value and its own copy of the parameters.
 */
#include "Ashenwarden/Core/QVHitRecords.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

void UQVPlayerDataManager::SetMaxDamageIfGreat(const QVUnitInt& Damage, const FDamageParam& DamageParam, const QVUnitInt& Incoming)
{
	// Without stored parameters there is no record yet, so the first hit is taken whatever its
	// size; a tie keeps the older hit.
	if (MaxDamageParam_ && !(MaxDamage_ < Damage))
	{
		return;
	}
	MaxDamage_ = Damage;
	MaxDamageIncoming_ = Incoming;
	MaxDamageParam_ = std::make_shared<FDamageParam>(DamageParam);
}
