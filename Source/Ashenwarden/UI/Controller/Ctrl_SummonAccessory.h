// UCtrl_SummonAccessory: the accessory summon: the answer to a accessory summon as the cards the summon screen reveals
// (see TCtrl_SummonEquip), and the player's accessory summon level with the summons each level needs.
#pragma once

#include "Ashenwarden/UI/Controller/Ctrl_Accessory.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonEquip.h"

using FUCtrl_SummonAccessoryBase = TCtrl_SummonEquip<UData_EquipAccessory, UCtrl_Accessory>;

class UCtrl_SummonAccessory : public FUCtrl_SummonAccessoryBase
{
	AW_CLASS(UCtrl_SummonAccessory, UCtrl_Def_Summon)

public:
	void MakeAccessory(int32 Count) { MakeResults(Count); }
	void MakeAccessory_RecycleResource(int32 Count) { MakeResults(Count); }
	const TArray<TObjectPtr<UData_EquipAccessory>>& GetDataAccessories() const { return Results_; }

	// The player's summon level of the family, 0 to 20, read from the weapon summon's rows.
	static int32 GetCurrentSummonLevel()
	{
		const FContentInfo* Info = AwSummonLevel::ContentInfo();
		return AwSummonLevel::CurrentLevel(Info ? Info->AccessorySummonCount : 0, &UTableManager::SummonChance_FindWeapon);
	}
	// The summons the level needs, from the accessory summon's own list (whatever the table holds):
	// 600, 1200, 2400, 4800, 7200 for levels 1 to 5, 10800 from level 6, 0 below level 1.
	static int32 GetMinCount_Per_SummonLevel(int32 SummonLevel)
	{
		static constexpr int32 Counts[] = {600, 1200, 2400, 4800, 7200, 10800};
		return SummonLevel < 1 ? 0 : Counts[SummonLevel < 6 ? SummonLevel - 1 : 5];
	}

protected:
	UCtrl_Accessory* GetEquipCtrl() const override
	{
		const UClientDataManager* Client = UClientDataManager::_Instance.Get();
		return Client ? Client->CtrlAccessory.Get() : nullptr;
	}
	ESummonItemKind GradeKind() const override { return ESummonItemKind::Accessory; }
};
