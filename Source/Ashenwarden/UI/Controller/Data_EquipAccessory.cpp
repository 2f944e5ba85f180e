/*
 * Passes accessory stat queries to the shared FamilyStat lookup unchanged, and builds the increase
 * label from the stat's name.
 */
#include "Ashenwarden/UI/Controller/Data_EquipAccessory.h"

double UData_EquipAccessory::GetValueAccessoryAttr(bool bEquip, EAccessoryStat Stat, bool bNext) const
{
	return FamilyStat(uint8(Stat), bEquip, bNext);
}

FText UData_EquipAccessory::GetAttrAccessoryExp_Text(EAccessoryStat Stat)
{
	return AwEquipRecord::IncreaseLabel(UStringMgr::GetStringStat_Accessory(Stat));
}
