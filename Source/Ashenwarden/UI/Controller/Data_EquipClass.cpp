/*
 * Passes class stat queries to the shared FamilyStat lookup, and builds the matching increase
 * label.
 */
#include "Ashenwarden/UI/Controller/Data_EquipClass.h"

double UData_EquipClass::GetValueClassAttr(bool bEquip, EClassStat Stat, bool bNext) const
{
	return FamilyStat(uint8(Stat), bEquip, bNext);
}

FText UData_EquipClass::GetAttrClassExp_Text(EClassStat Stat)
{
	return AwEquipRecord::IncreaseLabel(UStringMgr::GetStringStat_Armor(Stat));
}
