// UCtrl_Def_Equip: the base of the equipment controllers (and the souls'): the catalogue of one
// graded family, one record per grade in grade order, and the all-upgrade over it: every grade
// below a chosen target merges its copies into the next grade, lowest first: as many copies as one
// merge of that grade takes (its need count; four when the row names none), so that the preview
// promises what the player data's merges deliver.
//
// The marks of the all-upgrade popup live on the records (edit_Select: 0 none, 1 a material grade,
// 2 the target). Merges go through the player data, which checks, spends and batches them for the
// idle sync; nothing is sent here. Game thread only.
#pragma once

#include "Ashenwarden/UI/Controller/Data_EquipBase.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class UCtrl_Def_Equip : public UObject
{
	AW_CLASS(UCtrl_Def_Equip, UObject)

public:
	// Four copies of a grade make one of the next, whatever a row names for its own upgrade.
	static constexpr int32 AllUpgradeDivisor = 4;
	// The copies one all-upgrade merge of the record takes: AllUpgradeDivisor here.
	virtual int32 AllUpgradeMergeSize(const UData_EquipBase* Record) const { return AllUpgradeDivisor; }

	TArray<TObjectPtr<UData_EquipBase>> ArrayEquip;

	// The family's records in list order (grade ascending), unowned grades included.
	virtual TArray<UData_EquipBase*> GetDataEquips() const;
	// How many copies of Target the all-upgrade would yield; 0 without a target of this list.
	virtual int32 CheckAllUpgrade(UData_EquipBase* Target, bool bUnused);
	// Clears every mark, then marks Target 2 and, with bMarkMaterials, every record before it 1.
	virtual void SetSelect(UData_EquipBase* Target, bool bMarkMaterials);
	// Clears every mark and merges every grade below Target holding a merge's copies, lowest
	// first, reading each count afresh so that earlier merges carry up.
	virtual void TryAllUpgrade(UData_EquipBase* Target);

protected:
	// Whether the record is one of this family's class.
	virtual bool IsFamilyRecord(const UData_EquipBase* Record) const { return Record != nullptr; }
	// N merges of the identifier by the player data; false when it refuses.
	virtual bool MergeFamily(int32 ID, int32 N) { return false; }

	// The algorithms over a list (the families pass their own).
	int32 CheckAllUpgradeOver(const TArray<UData_EquipBase*>& List, UData_EquipBase* Target) const;
	void SetSelectOver(const TArray<UData_EquipBase*>& List, UData_EquipBase* Target, bool bMarkMaterials) const;
	void TryAllUpgradeOver(const TArray<UData_EquipBase*>& List, UData_EquipBase* Target);
};
