// UCtrl_Weapon: the weapon catalogue, one UData_EquipWeapon per row of the weapon table in grade order
// (identifiers 1001..1031), the neighbours by grade, the records the summon results
// are made of, and the all-upgrade of the family.
#pragma once

#include "Ashenwarden/UI/Controller/Data_EquipWeapon.h"
#include "Ashenwarden/UI/Controller/Ctrl_EquipFamily.h"

using FUCtrl_WeaponBase = TCtrl_EquipFamily<UData_EquipWeapon>;

class UCtrl_Weapon : public FUCtrl_WeaponBase
{
	AW_CLASS(UCtrl_Weapon, UCtrl_Def_Equip)

public:
	void AddWeapon(UData_EquipWeapon* Record) { AddRecord(Record); }
	UData_EquipWeapon* MakeWeaponFromID(int32 ID) { return MakeFromID(ID); }
	void MakeWeaponFromID(UData_EquipWeapon* Record, int32 ID) { MakeFromID(Record, ID); }
	UData_EquipWeapon* GetNextWeapon(const UData_EquipWeapon* Record) const { return GetNext(Record); }
	UData_EquipWeapon* GetBeforeWeapon(const UData_EquipWeapon* Record) const { return GetBefore(Record); }
};
