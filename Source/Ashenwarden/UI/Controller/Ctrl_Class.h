// UCtrl_Class: the class (armour) catalogue, one UData_EquipClass per row of the class (armour) table in grade order
// (identifiers 7001..7031), the neighbours by grade, the records the summon results
// are made of, and the all-upgrade of the family.
#pragma once

#include "Ashenwarden/UI/Controller/Data_EquipClass.h"
#include "Ashenwarden/UI/Controller/Ctrl_EquipFamily.h"

using FUCtrl_ClassBase = TCtrl_EquipFamily<UData_EquipClass>;

class UCtrl_Class : public FUCtrl_ClassBase
{
	AW_CLASS(UCtrl_Class, UCtrl_Def_Equip)

public:
	void AddArmor(UData_EquipClass* Record) { AddRecord(Record); }
	UData_EquipClass* MakeDataArmorFromID(int32 ID) { return MakeFromID(ID); }
	void MakeDataArmorFromID(UData_EquipClass* Record, int32 ID) { MakeFromID(Record, ID); }
	UData_EquipClass* GetNextArmor(const UData_EquipClass* Record) const { return GetNext(Record); }
	UData_EquipClass* GetBeforeArmor(const UData_EquipClass* Record) const { return GetBefore(Record); }
	// The list itself, for the class screen's tile view.
	const TArray<TObjectPtr<UData_EquipClass>>& GetDataArmor() const { return Records_; }
};
