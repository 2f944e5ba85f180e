// UCtrl_SummonArtifact: the answer to an artifact summon as shuffled cards, one an artifact copy
// obtained, made by the artifact controller; the family's client-side chance data. Game thread only.
#pragma once

#include "Ashenwarden/UI/Controller/Ctrl_Def_Summon.h"
#include "Ashenwarden/UI/Controller/Data_Artifact.h"

class UCtrl_SummonArtifact : public UCtrl_Def_Summon
{
	AW_CLASS(UCtrl_SummonArtifact, UCtrl_Def_Summon)

public:
	int32 AbrasiveCount_ = 0;

	// A random summonable artifact; 0 when none is.
	int32 GetRandomID() override;
	void SetSummonLevel() override { Init(); }
	void Init() override;
	void resp_MakeSummonEquip(const TMap<int32, int32>& ItemIDs, int32 Count) override;
	UData_EquipBase* GetDataEquip(int32 Index) override { return Index >= 0 && Index < DataArtifacts_.Num() ? DataArtifacts_[Index].Get() : nullptr; }
	bool IsKnownResultID(int32 ID) const override;
	void MakeArtifact(int32 Count);
	void MakeArtifact_RecycleResource(int32 Count) { MakeArtifact(Count); }

private:
	TArray<TObjectPtr<UData_Artifact>> DataArtifacts_;
};
