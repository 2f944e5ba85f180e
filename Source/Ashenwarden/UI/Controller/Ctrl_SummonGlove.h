// UCtrl_SummonGlove: the glove summon: the answer to a glove summon as the cards the summon screen reveals
// (see TCtrl_SummonEquip), and the player's glove summon level with the summons each level needs.
#pragma once

#include "Ashenwarden/UI/Controller/Ctrl_Glove.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonEquip.h"

using FUCtrl_SummonGloveBase = TCtrl_SummonEquip<UData_Glove, UCtrl_Glove>;

class UCtrl_SummonGlove : public FUCtrl_SummonGloveBase
{
	AW_CLASS(UCtrl_SummonGlove, UCtrl_Def_Summon)

public:
	void MakeGlove(int32 Count) { MakeResults(Count); }
	void MakeGlove_RecycleResource(int32 Count) { MakeResults(Count); }
	const TArray<TObjectPtr<UData_Glove>>& GetDataGloves() const { return Results_; }

	// The player's summon level of the family, 0 to 20.
	static int32 GetCurrentSummonLevel()
	{
		const FContentInfo* Info = AwSummonLevel::ContentInfo();
		return AwSummonLevel::CurrentLevel(Info ? Info->GloveSummonCount : 0, &UTableManager::SummonChance_FindGlove);
	}
	// The summons the level needs; 0 without a row.
	static int32 GetMinCount_Per_SummonLevel(int32 SummonLevel) { return AwSummonLevel::MinCount(SummonLevel, &UTableManager::SummonChance_FindGlove); }

protected:
	UCtrl_Glove* GetEquipCtrl() const override
	{
		const UClientDataManager* Client = UClientDataManager::_Instance.Get();
		return Client ? Client->CtrlGlove.Get() : nullptr;
	}
	ESummonItemKind GradeKind() const override { return ESummonItemKind::Glove; }
};
