// UCtrl_SummonBelt: the belt summon: the answer to a belt summon as the cards the summon screen reveals
// (see TCtrl_SummonEquip), and the player's belt summon level with the summons each level needs.
#pragma once

#include "Ashenwarden/UI/Controller/Ctrl_Belt.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonEquip.h"

using FUCtrl_SummonBeltBase = TCtrl_SummonEquip<UData_Belt, UCtrl_Belt>;

class UCtrl_SummonBelt : public FUCtrl_SummonBeltBase
{
	AW_CLASS(UCtrl_SummonBelt, UCtrl_Def_Summon)

public:
	void MakeBelt(int32 Count) { MakeResults(Count); }
	void MakeBelt_RecycleResource(int32 Count) { MakeResults(Count); }
	const TArray<TObjectPtr<UData_Belt>>& GetDataBelts() const { return Results_; }

	// The player's summon level of the family, 0 to 20.
	static int32 GetCurrentSummonLevel()
	{
		const FContentInfo* Info = AwSummonLevel::ContentInfo();
		return AwSummonLevel::CurrentLevel(Info ? Info->BeltSummonCount : 0, &UTableManager::SummonChance_FindBelt);
	}
	// The summons the level needs; 0 without a row.
	static int32 GetMinCount_Per_SummonLevel(int32 SummonLevel) { return AwSummonLevel::MinCount(SummonLevel, &UTableManager::SummonChance_FindBelt); }

protected:
	UCtrl_Belt* GetEquipCtrl() const override
	{
		const UClientDataManager* Client = UClientDataManager::_Instance.Get();
		return Client ? Client->CtrlBelt.Get() : nullptr;
	}
	ESummonItemKind GradeKind() const override { return ESummonItemKind::Belt; }
};
