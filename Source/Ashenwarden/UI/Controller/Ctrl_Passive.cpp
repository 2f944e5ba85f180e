/*
 * Keeps the passive records by skill id and hands them out as a ranked list. The list getter
 * refills its cached order from the map, and the next and previous lookups go through that getter
 * without forcing a sort. Paging therefore follows the order last built, even after a skill has
 * been learned; a caller that wants new ranks to show has to ask for a forced sort.
 */
#include "Ashenwarden/UI/Controller/Ctrl_Passive.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

namespace
{
	// 0 learned, 1 learnable now, 2 the rest; read afresh at every comparison.
	int32 Rank(const UData_Passive& Data)
	{
		if (Data.IsCanUse())
		{
			return 0;
		}
		const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		return PlayerData && PlayerData->Skill_IsAbleToAwakeLevelUp2(Data.GetSkillID()) == ECommonErrCode::Success ? 1 : 2;
	}
}

UData_Passive* UCtrl_Passive::FindDataPassive(int32 SkillID) const
{
	const TObjectPtr<UData_Passive>* Found = PassiveMap.Find(SkillID);
	return Found ? Found->Get() : nullptr;
}

void UCtrl_Passive::AddDataPassive(UData_Passive* Data)
{
	if (Data)
	{
		PassiveMap.Add(Data->GetSkillID(), Data);
	}
}

TArray<UData_Passive*> UCtrl_Passive::GetDataPassiveAll(bool bForceSort)
{
	// Only the counts are compared, so a record replaced under the same id stays out of the cache
	// until a forced call.
	if (bForceSort || CachSort_SkillList.Num() != PassiveMap.Num())
	{
		TArray<UData_Passive*> Sorted;
		for (const auto& Pair : PassiveMap)
		{
			if (Pair.Value)
			{
				Sorted.Add(Pair.Value.Get());
			}
		}
		Sorted.StableSort([](const UData_Passive& A, const UData_Passive& B) { return Rank(A) < Rank(B); });
		CachSort_SkillList.Reset();
		for (UData_Passive* Data : Sorted)
		{
			CachSort_SkillList.Add(Data);
		}
	}
	TArray<UData_Passive*> Copy;
	for (const TObjectPtr<UData_Passive>& Data : CachSort_SkillList)
	{
		if (Data)
		{
			Copy.Add(Data.Get());
		}
	}
	return Copy;
}

UData_Passive* UCtrl_Passive::Neighbour(const UData_Passive* Data, int32 Step)
{
	const TArray<UData_Passive*> List = GetDataPassiveAll(false);
	const int32 Index = Data ? List.Find(const_cast<UData_Passive*>(Data)) : INDEX_NONE;
	if (Index == INDEX_NONE)
	{
		return nullptr;
	}
	// In a list of three, index 2 with step 1 gives 3, which is out of range and returns null.
	const int32 Other = Index + Step;
	return Other >= 0 && Other < List.Num() ? List[Other] : nullptr;
}

UData_Passive* UCtrl_Passive::GetNextSkill(const UData_Passive* Data)
{
	return Neighbour(Data, 1);
}

UData_Passive* UCtrl_Passive::GetPrevSkill(const UData_Passive* Data)
{
	return Neighbour(Data, -1);
}
