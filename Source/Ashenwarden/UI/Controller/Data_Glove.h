// UData_Glove: the view record of one glove, bound to its row of the glove table and reading the player's
// level, count and equipped mark from the player data on every call.
#pragma once

#include "Ashenwarden/Table/EquipmentInfoTables.h"
#include "Ashenwarden/UI/Controller/Data_EquipRow.h"

using FUData_GloveRow = TData_EquipRow<FGloveInfoRow, EEquipType::Glove, 12000, EItemCategory::GLOVE, 4>;

class UData_Glove : public FUData_GloveRow
{
	AW_CLASS(UData_Glove, UData_EquipBase)

public:
	// Binds the row (never null) and takes its identifier.
	UData_Glove* SetData(const FGloveInfoRow* InRow)
	{
		BindRow(InRow);
		return this;
	}
	// Takes the source's row and that row's identifier.
	UData_Glove* CopyDefault(const UData_Glove* Source)
	{
		BindRow(Source ? Source->GetRow() : nullptr);
		return this;
	}

	double GetValueGloveAttr(bool bEquip, EGloveStat Stat, bool bNext) const override;
	FText GetAttrGloveExp_Text(EGloveStat Stat) override;
};
