/*
 * Maps a weapon line index to a stat, an equipped or collection effect and a display scale, then
 * reads the value through FamilyStat.
 */
#include "Ashenwarden/UI/Controller/Data_EquipWeapon.h"

namespace
{
	struct FWeaponLine
	{
		bool bEquip;
		EWeaponStat Stat;
		float Scale;
	};
	// The position in this array is the index callers pass, so reordering entries changes which
	// stat each screen line shows.
	constexpr FWeaponLine WeaponLines[] = {
		{true, EWeaponStat::AttackPower, 1.0f},
		{true, EWeaponStat::MagicPower, 1.0f},
		{true, EWeaponStat::CriticalChance, 100.0f},
		{true, EWeaponStat::CriticalDamage, 100.0f},
		{false, EWeaponStat::AttackPower, 1.0f},
		{false, EWeaponStat::MagicPower, 1.0f},
		{false, EWeaponStat::CriticalDamage, 100.0f},
	};
}

double UData_EquipWeapon::GetValueWeaponAttr(int32 Index, bool bNext) const
{
	if (!Row_ || Index < 0 || Index >= int32(std::size(WeaponLines)))
	{
		return 0.0;
	}
	const FWeaponLine& Line = WeaponLines[Index];
	// Index 2 with a stored critical chance of 0.25 gives 25.
	return double(float(FamilyStat(uint8(Line.Stat), Line.bEquip, bNext)) * Line.Scale);
}

FText UData_EquipWeapon::GetAttrWeaponExp_Text(int32 Index)
{
	return AwEquipRecord::IncreaseLabel(UStringMgr::GetStringStat_Weapon(Index));
}
