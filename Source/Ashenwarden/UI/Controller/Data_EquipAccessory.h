// UData_EquipAccessory: the view record of one accessory, bound to its row of the accessory table and reading the player's
// level, count and equipped mark from the player data on every call.
#pragma once

#include "Ashenwarden/Table/EquipmentInfoTables.h"
#include "Ashenwarden/UI/Controller/Data_EquipRow.h"

using FUData_EquipAccessoryRow = TData_EquipRow<FAccessoryInfoRow, EEquipType::Accessory, 11000, EItemCategory::ACCESSORY, 5>;

class UData_EquipAccessory : public FUData_EquipAccessoryRow
{
	AW_CLASS(UData_EquipAccessory, UData_EquipBase)

public:
	// Binds the row (never null) and takes its identifier.
	UData_EquipAccessory* SetData(const FAccessoryInfoRow* InRow)
	{
		BindRow(InRow);
		return this;
	}
	// Takes the source's row and that row's identifier.
	UData_EquipAccessory* CopyDefault(UData_EquipAccessory* Source)
	{
		BindRow(Source ? Source->GetRow() : nullptr);
		return this;
	}

	double GetValueAccessoryAttr(bool bEquip, EAccessoryStat Stat, bool bNext) const override;
	FText GetAttrAccessoryExp_Text(EAccessoryStat Stat) override;
};
