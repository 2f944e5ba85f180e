// UCtrl_Glove: the glove catalogue, one UData_Glove per row of the glove table in grade order
// (identifiers 12001..12031), the neighbours by grade, the records the summon results
// are made of, and the all-upgrade of the family.
#pragma once

#include "Ashenwarden/UI/Controller/Data_Glove.h"
#include "Ashenwarden/UI/Controller/Ctrl_EquipFamily.h"

using FUCtrl_GloveBase = TCtrl_EquipFamily<UData_Glove>;

class UCtrl_Glove : public FUCtrl_GloveBase
{
	AW_CLASS(UCtrl_Glove, UCtrl_Def_Equip)

public:
	void AddGlove(UData_Glove* Record) { AddRecord(Record); }
	UData_Glove* MakeGloveFromID(int32 ID) { return MakeFromID(ID); }
	void MakeGloveFromID(UData_Glove* Record, int32 ID) { MakeFromID(Record, ID); }
	UData_Glove* GetNextGlove(const UData_Glove* Record) const { return GetNext(Record); }
	UData_Glove* GetBeforeGlove(const UData_Glove* Record) const { return GetBefore(Record); }
};
