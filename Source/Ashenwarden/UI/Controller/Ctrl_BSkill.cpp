/*
 * Keeps the battle-skill records by id, serves them as a ranked list, and passes the added-ability
 * lines on to AddAbilities_. The ranked list is a cache over BSKillMap, and stepping to the next
 * or previous skill follows that cached order, not a fresh ranking. Lists are handed out as
 * copies, so a caller may reorder them freely.
 */
#include "Ashenwarden/UI/Controller/Ctrl_BSkill.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

namespace
{
	// 0 learned, 1 learnable now, 2 the rest; read afresh at every comparison.
	int32 Rank(const UData_BSkill* Data)
	{
		if (Data->IsCanUse())
		{
			return 0;
		}
		const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		// Asks the player data whether the level-up would succeed now; any refusal, or no player
		// data, ranks the skill last.
		return PlayerData && PlayerData->Skill_IsAbleToAwakeLevelUp2(Data->GetSkillID()) == ECommonErrCode::Success ? 1 : 2;
	}
}

UData_BSkill* UCtrl_BSkill::FindBSkill(int32 SkillID) const
{
	const TObjectPtr<UData_BSkill>* Found = BSKillMap.Find(SkillID);
	return Found ? Found->Get() : nullptr;
}

void UCtrl_BSkill::AddBSkill(UData_BSkill* Data)
{
	if (Data)
	{
		BSKillMap.Add(Data->GetSkillID(), Data);
	}
}

TArray<UData_BSkill*> UCtrl_BSkill::GetDataBSkills(bool bForce)
{
	// Only the number of records is compared. Learning a skill changes its rank but not the count,
	// so the new order shows only after a call with bForce.
	if (bForce || CachSort_SkillList.Num() != BSKillMap.Num())
	{
		TArray<UData_BSkill*> Sorted;
		for (const auto& Pair : BSKillMap)
		{
			if (Pair.Value)
			{
				Sorted.Add(Pair.Value.Get());
			}
		}
		// The predicate takes references, so null records had to be left out above. The stable
		// sort keeps map order within a rank: ranks 2, 0, 1, 0 come out as the second, fourth,
		// third and first record.
		Sorted.StableSort([](const UData_BSkill& A, const UData_BSkill& B) { return Rank(&A) < Rank(&B); });
		CachSort_SkillList.Reset();
		for (UData_BSkill* Data : Sorted)
		{
			CachSort_SkillList.Add(Data);
		}
	}
	TArray<UData_BSkill*> Copy;
	for (const TObjectPtr<UData_BSkill>& Data : CachSort_SkillList)
	{
		if (Data)
		{
			Copy.Add(Data.Get());
		}
	}
	return Copy;
}

UData_BSkill* UCtrl_BSkill::Neighbour(const UData_BSkill* Data, int32 Step)
{
	const TArray<UData_BSkill*> List = GetDataBSkills(false);
	const int32 Index = List.Find(const_cast<UData_BSkill*>(Data));
	if (!Data || Index == INDEX_NONE)
	{
		return nullptr;
	}
	const int32 Other = Index + Step;
	// In a list of five, index 4 with step 1 gives 5 and so null; the list does not wrap round.
	return Other >= 0 && Other < List.Num() ? List[Other] : nullptr;
}

UData_BSkill* UCtrl_BSkill::GetNextBSkill(const UData_BSkill* Data)
{
	return Neighbour(Data, 1);
}

UData_BSkill* UCtrl_BSkill::GetPrevBSkill(const UData_BSkill* Data)
{
	return Neighbour(Data, -1);
}

int32 UCtrl_BSkill::GetAllBSkillLevel() const
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	return PlayerData ? PlayerData->Skill_GetTotalLevel() : 0;
}

void UCtrl_BSkill::Load_AddAbility()
{
	Init_AddAbility();
}

void UCtrl_BSkill::Init_AddAbility()
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// Every group holds the open lines, the next one to open (with its level) and ten more.
	const int32 N = (PlayerData ? FMath::Max(PlayerData->Skill_GetTotalLevel(), 0) : 0) / UData_AddAbility::SkillLevelsPerLine + 10;
	// With levels enough for three open lines, N is 13 and Build is given 14: the three open, the
	// next one, and ten more.
	AddAbilities_.Build(this, N + 1);
	AddAbilities_.TabCursor_ = PlayerData ? PlayerData->GetGameData().SkillAddAbilityGroups_.SelectGroupIndex : 0;
}

TArray<UData_AddAbility*> UCtrl_BSkill::GetArray_AddAbility()
{
	TArray<UData_AddAbility*> Copy;
	for (const TObjectPtr<UData_AddAbility>& Data : AddAbilities_.Shown())
	{
		Copy.Add(Data.Get());
	}
	return Copy;
}

TArray<UData_AddAbility*> UCtrl_BSkill::GetArray_AddAbility(int32 Group)
{
	// The cursor moves first, because the copy is taken from whichever group is then shown. The
	// choice stays for later calls without a group.
	AddAbilities_.SetCursor(Group);
	return GetArray_AddAbility();
}
