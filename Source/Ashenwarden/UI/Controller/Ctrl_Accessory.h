// UCtrl_Accessory: the accessory catalogue, one UData_EquipAccessory per row of the accessory table in grade order
// (identifiers 11001..11031), the neighbours by grade, the records the summon results
// are made of, and the all-upgrade of the family.
#pragma once

#include "Ashenwarden/UI/Controller/Data_EquipAccessory.h"
#include "Ashenwarden/UI/Controller/Ctrl_EquipFamily.h"

using FUCtrl_AccessoryBase = TCtrl_EquipFamily<UData_EquipAccessory>;

class UCtrl_Accessory : public FUCtrl_AccessoryBase
{
	AW_CLASS(UCtrl_Accessory, UCtrl_Def_Equip)

public:
	void AddAccessory(UData_EquipAccessory* Record) { AddRecord(Record); }
	UData_EquipAccessory* MakeAccessoryFromID(int32 ID) { return MakeFromID(ID); }
	void MakeAccessoryFromID(UData_EquipAccessory* Record, int32 ID) { MakeFromID(Record, ID); }
	UData_EquipAccessory* GetNextAccessory(const UData_EquipAccessory* Record) const { return GetNext(Record); }
	UData_EquipAccessory* GetBeforeAccessory(const UData_EquipAccessory* Record) const { return GetBefore(Record); }
};
