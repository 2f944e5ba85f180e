// UData_Collection_Equip: one equipment, class or soul set of the picture book. It keeps its
// Collection_Equip row and one cached flag: the set is activated once the player owns every member
// at the row's awaken level, and once seen activated it stays so (IsCollectionActivate recomputes
// only while the flag is false; UpdateState recomputes always).
#pragma once

#include "Ashenwarden/UI/Controller/Data_CollectionBase.h"

struct FCollection_EquipInfoRow;

class UData_Collection_Equip : public UData_CollectionBase
{
	AW_CLASS(UData_Collection_Equip, UData_CollectionBase)

public:
	// The set's row (not owned); the screens read its members and stat lines.
	const FCollection_EquipInfoRow* EquipRow_ = nullptr;
	bool CollectionActivate = false;

	UData_Collection_Equip* SetData(const FCollection_EquipInfoRow* Row)
	{
		EquipRow_ = Row;
		return this;
	}

	int32 GetID() const override;
	// The screens name a set by other means: always "None".
	FText GetFTextName() const override { return FText::FromString(TEXT("None")); }
	FString GetFStringName() override { return TEXT("None"); }

	// Recomputes the flag from the player's equipment; without a row it keeps its value.
	void UpdateState();
	bool IsCollectionActivate();
};
