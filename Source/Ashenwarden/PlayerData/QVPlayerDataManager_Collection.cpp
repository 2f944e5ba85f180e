// Equipment collection: the activated sets of the picture book add percent stats, one whole-step
// factor per category (equipment sets, class sets, soul sets). The sets live in the client's
// collection controller, which both instances read (the offline server's figures follow the
// client's picture book); without one every category sums to 0 and the multiplier is 1.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Core/TableDefs.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/ClientDataSetup.h"

float UQVPlayerDataManager::Collection_Equip_GetStat(ECollection_EquipMainCategory Category, ECollectionEquip_Stat Stat) const
{
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	return Client ? GetClientDataUI().Collection_Equip_GetStat(*Client, Category, Stat) : 0.0f;
}

QVUnitInt UQVPlayerDataManager::Collection_Equip_FactorOf(float Sum)
{
	// Single precision throughout, so a sum of exactly 100 gives 2.
	return QVUnitInt::FromDouble(double(1.0f + Sum * 0.01f));
}

QVUnitInt UQVPlayerDataManager::Collection_Equip_GetStat_Percent(ECollectionEquip_Stat Stat) const
{
	QVUnitInt Result = QVUnitInt::FromInt64(1);
	for (const ECollection_EquipMainCategory Category :
		 {ECollection_EquipMainCategory::EquipSet, ECollection_EquipMainCategory::ClassSet, ECollection_EquipMainCategory::SoulSet})
	{
		Result *= Collection_Equip_FactorOf(Collection_Equip_GetStat(Category, Stat));
	}
	return Result;
}
