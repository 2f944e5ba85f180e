/*
 * Totals the booty records and files the equipment-set records by main category. FindList is the
 * one place that maps a category to its list, and adding, reading and summing all go through it.
 * An unknown category therefore adds nothing, reads as an empty list and sums to 0.
 */
#include "Ashenwarden/UI/Controller/Ctrl_Collection.h"

#include "Ashenwarden/Table/Collection_EquipTable.h"

FBigInteger UCtrl_Collection::GetAllBootyCount() const
{
	FBigInteger Total;
	for (const TObjectPtr<UData_Collection_Booty>& Record : Collection_BootyList)
	{
		if (Record)
		{
			Total += Record->GetCurrCount();
		}
	}
	return Total;
}

FBigInteger UCtrl_Collection::GetBootyChangeMoney() const
{
	FBigInteger Total;
	for (const TObjectPtr<UData_Collection_Booty>& Record : Collection_BootyList)
	{
		if (Record)
		{
			Total += Record->GetChangeMoney(false);
		}
	}
	return Total;
}

// Null means a category without a list, and callers must test for it. A new category needs its
// case here.
TArray<TObjectPtr<UData_Collection_Equip>>* UCtrl_Collection::FindList(ECollection_EquipMainCategory Category)
{
	switch (Category)
	{
	case ECollection_EquipMainCategory::EquipSet: return &Collection_Equip_EquipSetList;
	case ECollection_EquipMainCategory::ClassSet: return &Collection_Equip_ClassSetList;
	case ECollection_EquipMainCategory::SoulSet: return &Collection_Equip_SoulSetList;
	default: return nullptr;
	}
}

void UCtrl_Collection::AddCollection_Equip(ECollection_EquipMainCategory Category, UData_Collection_Equip* Record)
{
	if (TArray<TObjectPtr<UData_Collection_Equip>>* List = FindList(Category))
	{
		List->Add(Record);
	}
}

TArray<TObjectPtr<UData_Collection_Equip>>& UCtrl_Collection::GetDataCollection_EquipList(ECollection_EquipMainCategory Category)
{
	TArray<TObjectPtr<UData_Collection_Equip>>* List = FindList(Category);
	// A caller may have written into the shared empty list; it hands out nothing.
	EmptyList_.Empty();
	return List ? *List : EmptyList_;
}

float UCtrl_Collection::SumActivatedStat(ECollection_EquipMainCategory Category, ECollectionEquip_Stat Stat)
{
	float Sum = 0.0f;
	for (const TObjectPtr<UData_Collection_Equip>& Record : GetDataCollection_EquipList(Category))
	{
		// Null records can be in the list, since adding does not filter them. A set counts only
		// when activated and bound to a row.
		if (!Record || !Record->IsCollectionActivate() || !Record->EquipRow_)
		{
			continue;
		}
		const FCollection_EquipInfoRow& Row = *Record->EquipRow_;
		// Types and values are paired by index, and the shorter list ends the walk: three types
		// with two values use two pairs. A stat named twice in a row is added twice.
		for (int32 i = 0; i < Row.StatTypeList.Num() && i < Row.StatValueList.Num(); ++i)
		{
			if (Row.StatTypeList[i] == Stat)
			{
				Sum += float(Row.StatValueList[i]);
			}
		}
	}
	return Sum;
}
