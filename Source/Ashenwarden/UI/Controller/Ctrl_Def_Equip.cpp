/*
 * Previews, marks and carries out the merging of lower grades up to a chosen target. The public
 * methods pass the family's list to the Over variants, which depend on grade-ascending order
 * because each grade feeds the next. The preview only calculates, while the real run merges
 * through MergeFamily, which a family must override for anything to happen.
 */
#include "Ashenwarden/UI/Controller/Ctrl_Def_Equip.h"

TArray<UData_EquipBase*> UCtrl_Def_Equip::GetDataEquips() const
{
	TArray<UData_EquipBase*> Out;
	for (const TObjectPtr<UData_EquipBase>& Record : ArrayEquip)
	{
		Out.Add(Record.Get());
	}
	return Out;
}

int32 UCtrl_Def_Equip::CheckAllUpgrade(UData_EquipBase* Target, bool bUnused)
{
	return CheckAllUpgradeOver(GetDataEquips(), Target);
}

void UCtrl_Def_Equip::SetSelect(UData_EquipBase* Target, bool bMarkMaterials)
{
	SetSelectOver(GetDataEquips(), Target, bMarkMaterials);
}

void UCtrl_Def_Equip::TryAllUpgrade(UData_EquipBase* Target)
{
	TryAllUpgradeOver(GetDataEquips(), Target);
}

int32 UCtrl_Def_Equip::CheckAllUpgradeOver(const TArray<UData_EquipBase*>& List, UData_EquipBase* Target) const
{
	if (!IsFamilyRecord(Target))
	{
		return 0;
	}
	int32 Carry = 0;
	for (UData_EquipBase* Record : List)
	{
		if (Record == Target)
		{
			return Carry;
		}
		// Merged copies join the next grade's own before dividing, and remainders are dropped. At
		// four a merge, counts 9 and 3 below the target give 9/4 = 2, then (2+3)/4 = 1. The
		// target's own copies are not counted.
		Carry = (Carry + (Record ? Record->GetCount() : 0)) / AllUpgradeMergeSize(Record);
	}
	return 0;
}

void UCtrl_Def_Equip::SetSelectOver(const TArray<UData_EquipBase*>& List, UData_EquipBase* Target, bool bMarkMaterials) const
{
	bool bFound = false;
	for (UData_EquipBase* Record : List)
	{
		if (Record)
		{
			Record->SetEditSelect(0);
			bFound = bFound || Record == Target;
		}
	}
	// The walk below stops only at Target, so an unlisted one would mark every record as material.
	// The old marks are cleared even then.
	if (!bFound || !IsFamilyRecord(Target))
	{
		return;
	}
	for (UData_EquipBase* Record : List)
	{
		if (Record == Target)
		{
			Record->SetEditSelect(2);
			return;
		}
		if (Record && bMarkMaterials)
		{
			Record->SetEditSelect(1);
		}
	}
}

void UCtrl_Def_Equip::TryAllUpgradeOver(const TArray<UData_EquipBase*>& List, UData_EquipBase* Target)
{
	bool bFound = false;
	for (UData_EquipBase* Record : List)
	{
		if (Record)
		{
			Record->SetEditSelect(0);
			bFound = bFound || Record == Target;
		}
	}
	// Without this check an unlisted target would let the loop merge every grade in the list.
	if (!bFound || !IsFamilyRecord(Target))
	{
		return;
	}
	for (UData_EquipBase* Record : List)
	{
		if (Record == Target)
		{
			return;
		}
		// Read inside the loop, after the lower grades have merged, so that their yield is
		// included.
		const int32 Count = Record ? Record->GetCount() : 0;
		const int32 MergeSize = AllUpgradeMergeSize(Record);
		if (Count >= MergeSize)
		{
			// With 9 copies and a merge size of 4 this asks for 2 merges. A refusal does not stop
			// the walk to higher grades.
			MergeFamily(Record->GetID(), Count / MergeSize);
		}
	}
}
