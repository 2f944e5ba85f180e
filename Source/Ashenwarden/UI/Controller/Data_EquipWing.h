// UData_EquipWing: the view record of one wing. Nothing binds it to a row or keeps player entries
// for wings, so it answers the neutral values: level and count 0, never equipped, no stat value.
#pragma once

#include "Ashenwarden/Table/WingInfosTable.h"
#include "Ashenwarden/UI/Controller/Data_EquipRow.h"

using FUData_EquipWingRow = TData_EquipRow<FWingInfoRow, EEquipType::Wing, 14000, EItemCategory::WING, 4>;

class UData_EquipWing : public FUData_EquipWingRow
{
	AW_CLASS(UData_EquipWing, UData_EquipBase)

public:
	bool IsEquipping() const override { return false; }
	bool SetEquipping() const override { return false; }
	double GetValueWingAttr(bool bEquip, EWingStat Stat, bool bNext) const override { return 0.0; }
	FText GetAttrWingExp_Text(EWingStat Stat) override { return AwEquipRecord::IncreaseLabel(UStringMgr::GetStringStat_Wing(Stat)); }
};
