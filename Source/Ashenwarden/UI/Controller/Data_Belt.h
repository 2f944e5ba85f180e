// UData_Belt: the view record of one belt, bound to its row of the belt table and reading the player's
// level, count and equipped mark from the player data on every call.
#pragma once

#include "Ashenwarden/Table/EquipmentInfoTables.h"
#include "Ashenwarden/UI/Controller/Data_EquipRow.h"

using FUData_BeltRow = TData_EquipRow<FBeltInfoRow, EEquipType::Belt, 13000, EItemCategory::BELT, 4>;

class UData_Belt : public FUData_BeltRow
{
	AW_CLASS(UData_Belt, UData_EquipBase)

public:
	// Binds the row (never null) and takes its identifier.
	UData_Belt* SetData(const FBeltInfoRow* InRow)
	{
		BindRow(InRow);
		return this;
	}
	// Takes the source's row and that row's identifier.
	UData_Belt* CopyDefault(const UData_Belt* Source)
	{
		BindRow(Source ? Source->GetRow() : nullptr);
		return this;
	}

	double GetValueBeltAttr(bool bEquip, EBeltStat Stat, bool bNext) const override;
	FText GetAttrBeltExp_Text(EBeltStat Stat) override;
};
