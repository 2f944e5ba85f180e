// UCtrl_Belt: the belt catalogue, one UData_Belt per row of the belt table in grade order
// (identifiers 13001..13031), the neighbours by grade, the records the summon results
// are made of, and the all-upgrade of the family.
#pragma once

#include "Ashenwarden/UI/Controller/Data_Belt.h"
#include "Ashenwarden/UI/Controller/Ctrl_EquipFamily.h"

using FUCtrl_BeltBase = TCtrl_EquipFamily<UData_Belt>;

class UCtrl_Belt : public FUCtrl_BeltBase
{
	AW_CLASS(UCtrl_Belt, UCtrl_Def_Equip)

public:
	void AddBelt(UData_Belt* Record) { AddRecord(Record); }
	UData_Belt* MakeBeltFromID(int32 ID) { return MakeFromID(ID); }
	void MakeBeltFromID(UData_Belt* Record, int32 ID) { MakeFromID(Record, ID); }
	UData_Belt* GetNextBelt(const UData_Belt* Record) const { return GetNext(Record); }
	UData_Belt* GetBeforeBelt(const UData_Belt* Record) const { return GetBefore(Record); }
};
