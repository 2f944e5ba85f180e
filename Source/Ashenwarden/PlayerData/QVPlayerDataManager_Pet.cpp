// Pets: what the owned pets give the hero. Without pets the power factors are 1 and the rest 0.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/BattleContentEnums.h"

double UQVPlayerDataManager::Pet_GetStat(EPetStat Kind) const
{
	return (Kind == EPetStat::AttackPower_P || Kind == EPetStat::MagicPower_P) ? 1.0 : 0.0;
}
