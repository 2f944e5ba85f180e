/*
 * Turns an artifact summon's answer into cards and picks random artifacts, both through the
 * artifact controller, which is looked up again on each call. An answer is stored in ItemIDs_ by
 * resp_MakeSummonEquip; MakeArtifact then runs Init by way of SetSummonLevel and passes MakeCards
 * the callbacks that make, re-point and recognise records.
 */
#include "Ashenwarden/UI/Controller/Ctrl_SummonArtifact.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Artifact.h"

namespace
{
	UCtrl_Artifact* Artifacts()
	{
		const UClientDataManager* Client = UClientDataManager::_Instance.Get();
		return Client ? Client->CtrlArtifact.Get() : nullptr;
	}
}

void UCtrl_SummonArtifact::Init()
{
	if (LevelPercents.IsEmpty())
	{
		Init_LevelPercent(50.0f, 30.0f, 15.0f, 5.0f);
		MinGrade = 0;
		const UCtrl_Artifact* Ctrl = Artifacts();
		MaxGrade = Ctrl ? Ctrl->GetData_EnableArtifacts().Num() : 0;
	}
	if (GradePercents_.IsEmpty())
	{
		// Running sums, not single chances: the steps are 92, 7.2 and 0.8.
		GradePercents_ = {92.0f, 99.2f, 100.0f};
		TotalGradePercent_ = 100.0f;
	}
}

int32 UCtrl_SummonArtifact::GetRandomID()
{
	const UCtrl_Artifact* Ctrl = Artifacts();
	const TArray<UData_Artifact*> List = Ctrl ? Ctrl->GetData_EnableArtifacts() : TArray<UData_Artifact*>();
	if (List.IsEmpty())
	{
		return 0;
	}
	int32 i = int32(FRand() * float(List.Num()));
	// An index equal to the list's size would read past the end, so it falls back to entry 0. With
	// 4 artifacts, a draw of 0.6 gives 2.4 and so entry 2.
	i = i < List.Num() ? i : 0;
	return List[i]->GetID();
}

bool UCtrl_SummonArtifact::IsKnownResultID(int32 ID) const
{
	const UCtrl_Artifact* Ctrl = Artifacts();
	return Ctrl && Ctrl->FindArtifact(ID);
}

void UCtrl_SummonArtifact::resp_MakeSummonEquip(const TMap<int32, int32>& ItemIDs, int32 Count)
{
	if (&ItemIDs != &ItemIDs_)
	{
		ItemIDs_ = ItemIDs;
	}
	MakeArtifact(Count);
}

void UCtrl_SummonArtifact::MakeArtifact(int32 Count)
{
	SetSummonLevel();
	UCtrl_Artifact* Ctrl = Artifacts();
	if (!Ctrl)
	{
		// Without the controller no card can be made, so those of the previous answer are dropped
		// too.
		ReleaseRecords(DataArtifacts_);
		return;
	}
	MakeCards(DataArtifacts_, Count, [Ctrl](int32 ID) { return Ctrl->MakeArtifactFromID(ID); },
		[Ctrl](UData_Artifact* Record, int32 ID) { Ctrl->MakeArtifactFromID(Record, ID); }, [Ctrl](int32 ID) { return Ctrl->FindArtifact(ID) != nullptr; });
}
