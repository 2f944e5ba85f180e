// UCtrl_Soul: the souls, one record per row in grade-then-kind order (2101, 2201, 2301, 2401,
// 2102, ...), by id, with the next soul of a kind, the records the summon results are made of and
// the all-upgrade. Souls of a grade merge into one of the next grade of the same kind, so the
// all-upgrade walks only the souls of the target's kind below its grade: walking the mixed list
// carried one kind's copies into another kind's count and previewed merges that never came.
// Game thread only.
#pragma once

#include "Ashenwarden/UI/Controller/Ctrl_Def_Equip.h"
#include "Ashenwarden/UI/Controller/Data_Soul.h"

class UCtrl_Soul : public UCtrl_Def_Equip
{
	AW_CLASS(UCtrl_Soul, UCtrl_Def_Equip)

public:
	TMap<int32, TObjectPtr<UData_Soul>> MapSouls_;
	TArray<TObjectPtr<UData_Soul>> Souls_;

	// Null ignored; an id already held keeps its place in the map and the new record is listed too.
	void AddSoul(UData_Soul* Soul);
	UData_Soul* GetDataSoul(int32 SoulID) const;
	// The same kind one grade up; null at grade 7 and for null.
	UData_Soul* GetNextSoul(const UData_Soul* Soul) const;
	// A new record (owned by the controller) of a registered soul; null for an unknown id.
	UData_Soul* MakeSoulFromID(int32 SoulID);
	// Re-points the record to a registered soul; nothing for an unknown id or a null record.
	void MakeSoulFromID(UData_Soul* Target, int32 SoulID);

	TArray<UData_EquipBase*> GetDataEquips() const override;

protected:
	bool IsFamilyRecord(const UData_EquipBase* Record) const override { return Cast<UData_Soul>(Record) != nullptr; }
	bool MergeFamily(int32 ID, int32 N) override;
	// The souls of the target's kind, grade ascending, the target last; empty when it is not listed.
	TArray<UData_EquipBase*> KindUpTo(const UData_EquipBase* Target) const;

public:
	int32 CheckAllUpgrade(UData_EquipBase* Target, bool bUnused) override;
	// The soul's own merge size: souls merge five copies, and dividing by four previewed merges
	// that the player data then refused for want of copies.
	int32 AllUpgradeMergeSize(const UData_EquipBase* Record) const override;
	void SetSelect(UData_EquipBase* Target, bool bMarkMaterials) override;
	void TryAllUpgrade(UData_EquipBase* Target) override;
};
