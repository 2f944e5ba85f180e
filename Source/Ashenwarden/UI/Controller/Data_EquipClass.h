// UData_EquipClass: the view record of one class (armour), bound to its row of the class (armour) table and reading the player's
// level, count and equipped mark from the player data on every call.
#pragma once

#include "Ashenwarden/Table/EquipmentInfoTables.h"
#include "Ashenwarden/UI/Controller/Data_EquipRow.h"

using FUData_EquipClassRow = TData_EquipRow<FClassInfoRow, EEquipType::Class, 7000, EItemCategory::ARMOR, 5>;

class UData_EquipClass : public FUData_EquipClassRow
{
	AW_CLASS(UData_EquipClass, UData_EquipBase)

public:
	// Binds the row (never null) and takes its identifier.
	UData_EquipClass* SetData(const FClassInfoRow* InRow)
	{
		BindRow(InRow);
		return this;
	}
	// Takes the source's row and that row's identifier.
	UData_EquipClass* CopyDefault(UData_EquipClass* Source)
	{
		BindRow(Source ? Source->GetRow() : nullptr);
		return this;
	}

	double GetValueClassAttr(bool bEquip, EClassStat Stat, bool bNext) const override;
	FText GetAttrClassExp_Text(EClassStat Stat) override;
};
