// UCtrl_SummonWeapon: the weapon summon: the answer to a weapon summon as the cards the summon screen reveals
// (see TCtrl_SummonEquip), and the player's weapon summon level with the summons each level needs.
#pragma once

#include "Ashenwarden/UI/Controller/Ctrl_Weapon.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonEquip.h"

using FUCtrl_SummonWeaponBase = TCtrl_SummonEquip<UData_EquipWeapon, UCtrl_Weapon>;

class UCtrl_SummonWeapon : public FUCtrl_SummonWeaponBase
{
	AW_CLASS(UCtrl_SummonWeapon, UCtrl_Def_Summon)

public:
	void MakeWeapon(int32 Count) { MakeResults(Count); }
	void MakeWeapon_RecycleResource(int32 Count) { MakeResults(Count); }
	const TArray<TObjectPtr<UData_EquipWeapon>>& GetDataWeapons() const { return Results_; }

	// The player's summon level of the family, 0 to 20.
	static int32 GetCurrentSummonLevel()
	{
		const FContentInfo* Info = AwSummonLevel::ContentInfo();
		return AwSummonLevel::CurrentLevel(Info ? Info->WeaponSummonCount : 0, &UTableManager::SummonChance_FindWeapon);
	}
	// The summons the level needs; 0 without a row.
	static int32 GetMinCount_Per_SummonLevel(int32 SummonLevel) { return AwSummonLevel::MinCount(SummonLevel, &UTableManager::SummonChance_FindWeapon); }

protected:
	UCtrl_Weapon* GetEquipCtrl() const override
	{
		const UClientDataManager* Client = UClientDataManager::_Instance.Get();
		return Client ? Client->CtrlWeapon.Get() : nullptr;
	}
	ESummonItemKind GradeKind() const override { return ESummonItemKind::Weapon; }
};
