// UCtrl_Collection: the picture book's two collections. One record per booty (in the Booties
// table's order) and, per main category (equipment, class and soul sets), one record per set in
// the table's order. The client data manager fills it once; the player data sums the stats of the
// activated sets from here (Collection_Equip_GetStat). Game thread only.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/TableDefs.h"
#include "Ashenwarden/UI/Controller/Data_Collection_Booty.h"
#include "Ashenwarden/UI/Controller/Data_Collection_Equip.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class UCtrl_Collection : public UObject
{
	AW_CLASS(UCtrl_Collection, UObject)

public:
	TArray<TObjectPtr<UData_Collection_Booty>> Collection_BootyList;
	TArray<TObjectPtr<UData_Collection_Equip>> Collection_Equip_EquipSetList;
	TArray<TObjectPtr<UData_Collection_Equip>> Collection_Equip_ClassSetList;
	TArray<TObjectPtr<UData_Collection_Equip>> Collection_Equip_SoulSetList;

	void AddCollection_Booty(UData_Collection_Booty* Record) { Collection_BootyList.Add(Record); }
	TArray<TObjectPtr<UData_Collection_Booty>>& GetDataCollection_Booty() { return Collection_BootyList; }
	// The held count of every booty together.
	FBigInteger GetAllBootyCount() const;
	// What exchanging every booty takes (the same total).
	FBigInteger GetBootyChangeMoney() const;

	// Into the list of EquipSet, ClassSet or SoulSet; any other category adds nothing.
	void AddCollection_Equip(ECollection_EquipMainCategory Category, UData_Collection_Equip* Record);
	// The list of the category; any other category gives one shared empty list.
	TArray<TObjectPtr<UData_Collection_Equip>>& GetDataCollection_EquipList(ECollection_EquipMainCategory Category);

	// The summed stat of the category's activated sets, in single precision (the player data's
	// equipment collection stat).
	float SumActivatedStat(ECollection_EquipMainCategory Category, ECollectionEquip_Stat Stat);

private:
	TArray<TObjectPtr<UData_Collection_Equip>>* FindList(ECollection_EquipMainCategory Category);
	// Stays empty.
	TArray<TObjectPtr<UData_Collection_Equip>> EmptyList_;
};
