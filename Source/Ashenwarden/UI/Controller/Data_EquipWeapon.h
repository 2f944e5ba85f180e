// UData_EquipWeapon: the view record of one weapon, bound to its row of the weapons table and
// reading the player's level, count and equipped mark from the player data on every call. Its
// stats are seven lines by index: 0 to 3 the equipped effect, 4 to 6 the collection effect.
#pragma once

#include "Ashenwarden/Table/EquipmentInfoTables.h"
#include "Ashenwarden/UI/Controller/Data_EquipRow.h"

using FUData_EquipWeaponRow = TData_EquipRow<FWeaponInfoRow, EEquipType::Weapon, 1000, EItemCategory::WEAPON, 4>;

class UData_EquipWeapon : public FUData_EquipWeaponRow
{
	AW_CLASS(UData_EquipWeapon, UData_EquipBase)

public:
	// Binds the row (never null) and takes its identifier.
	UData_EquipWeapon* SetData(const FWeaponInfoRow* InRow)
	{
		BindRow(InRow);
		return this;
	}
	// Takes the source's row and that row's identifier.
	UData_EquipWeapon* CopyDefault(const UData_EquipWeapon* Source)
	{
		BindRow(Source ? Source->GetRow() : nullptr);
		return this;
	}

	// Line 0 to 6; the percentages (2, 3, 6) times 100; 0 outside the lines.
	double GetValueWeaponAttr(int32 Index, bool bNext) const override;
	FText GetAttrWeaponExp_Text(int32 Index) override;
};
