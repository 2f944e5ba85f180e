// UCtrl_SummonSoul: the answer to a soul summon as shuffled cards, one a soul obtained, made by the
// soul controller; the soul family's client-side chance data. Game thread only.
#pragma once

#include "Ashenwarden/UI/Controller/Ctrl_Def_Summon.h"
#include "Ashenwarden/UI/Controller/Data_Soul.h"

class UCtrl_SummonSoul : public UCtrl_Def_Summon
{
	AW_CLASS(UCtrl_SummonSoul, UCtrl_Def_Summon)

public:
	int32 GrowthStoneCount_ = 0;
	TArray<int32> MakeSoulCountIDs;

	int32 GetRandomGrade() override;
	int32 GetRandomID() override;
	void Init() override;
	void resp_MakeSummonEquip(const TMap<int32, int32>& ItemIDs, int32 Count) override;
	UData_EquipBase* GetDataEquip(int32 Index) override { return Index >= 0 && Index < DataSouls_.Num() ? DataSouls_[Index].Get() : nullptr; }
	bool IsKnownResultID(int32 ID) const override;
	void MakeSoul(int32 Count);
	void MakeSoul_RecycleResource(int32 Count) { MakeSoul(Count); }

private:
	TArray<TObjectPtr<UData_Soul>> DataSouls_;
};
