// UCtrl_SummonClass: the class (armour) summon: the answer to a class (armour) summon as the cards the summon screen reveals
// (see TCtrl_SummonEquip), and the player's class (armour) summon level with the summons each level needs.
#pragma once

#include "Ashenwarden/UI/Controller/Ctrl_Class.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonEquip.h"

using FUCtrl_SummonClassBase = TCtrl_SummonEquip<UData_EquipClass, UCtrl_Class>;

class UCtrl_SummonClass : public FUCtrl_SummonClassBase
{
	AW_CLASS(UCtrl_SummonClass, UCtrl_Def_Summon)

public:
	void MakeArmor(int32 Count) { MakeResults(Count); }
	void MakeArmor_RecycleResource(int32 Count) { MakeResults(Count); }
	const TArray<TObjectPtr<UData_EquipClass>>& GetDataArmors() const { return Results_; }

	// The player's summon level of the family, 0 to 20, read from the weapon summon's rows.
	static int32 GetCurrentSummonLevel()
	{
		const FContentInfo* Info = AwSummonLevel::ContentInfo();
		return AwSummonLevel::CurrentLevel(Info ? Info->ArmorSummonCount : 0, &UTableManager::SummonChance_FindWeapon);
	}
	// The summons the level needs, from the weapon summon's rows; 0 without a row.
	static int32 GetMinCount_Per_SummonLevel(int32 SummonLevel) { return AwSummonLevel::MinCount(SummonLevel, &UTableManager::SummonChance_FindWeapon); }

protected:
	UCtrl_Class* GetEquipCtrl() const override
	{
		const UClientDataManager* Client = UClientDataManager::_Instance.Get();
		return Client ? Client->CtrlClass.Get() : nullptr;
	}
	ESummonItemKind GradeKind() const override { return ESummonItemKind::Class; }
};
