/*
 * Answers a glove's stat values through the shared FamilyStat lookup, for stats 1 to 4 only, and
 * builds the stat's label.
 */
#include "Ashenwarden/UI/Controller/Data_Glove.h"

double UData_Glove::GetValueGloveAttr(bool bEquip, EGloveStat Stat, bool bNext) const
{
	if (uint8(Stat) < 1 || uint8(Stat) > 4)
	{
		return 0.0;
	}
	return double(float(FamilyStat(uint8(Stat), bEquip, bNext)));
}

FText UData_Glove::GetAttrGloveExp_Text(EGloveStat Stat)
{
	return AwEquipRecord::IncreaseLabel(UStringMgr::GetStringStat_Glove(Stat));
}
