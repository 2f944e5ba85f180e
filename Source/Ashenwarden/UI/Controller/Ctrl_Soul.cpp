/*
 * Holds the soul records both in a map for lookup by id and in a list that keeps the order they
 * were added. For merging, it builds the family of a target soul, meaning the lower grades of its
 * kind plus the target, and passes that list to the shared check, select and upgrade routines. The
 * merge itself goes through the player data.
 */
#include "Ashenwarden/UI/Controller/Ctrl_Soul.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

void UCtrl_Soul::AddSoul(UData_Soul* Soul)
{
	if (Soul)
	{
		// For a repeated id the map keeps the later record, while the list holds both.
		MapSouls_.Add(Soul->GetID(), Soul);
		Souls_.Add(Soul);
	}
}

UData_Soul* UCtrl_Soul::GetDataSoul(int32 SoulID) const
{
	const TObjectPtr<UData_Soul>* Found = MapSouls_.Find(SoulID);
	return Found ? Found->Get() : nullptr;
}

UData_Soul* UCtrl_Soul::GetNextSoul(const UData_Soul* Soul) const
{
	// Counts on ids of the form 2000 + kind * 100 + grade: kind 1, grade 3 is 2103 and asks for
	// 2104. An id with no record gives null.
	return Soul ? GetDataSoul(Soul->GetKind() * 100 + Soul->GetGrade() + 2001) : nullptr;
}

UData_Soul* UCtrl_Soul::MakeSoulFromID(int32 SoulID)
{
	const UData_Soul* Source = GetDataSoul(SoulID);
	if (!Source)
	{
		return nullptr;
	}
	// The copy is not added to the map or the list, so KindUpTo returns nothing for it.
	UData_Soul* Soul = NewObject<UData_Soul>(this);
	Soul->CopyDefault(Source);
	return Soul;
}

void UCtrl_Soul::MakeSoulFromID(UData_Soul* Target, int32 SoulID)
{
	if (const UData_Soul* Source = GetDataSoul(SoulID); Target && Source)
	{
		Target->CopyDefault(Source);
	}
}

TArray<UData_EquipBase*> UCtrl_Soul::GetDataEquips() const
{
	TArray<UData_EquipBase*> Out;
	for (const TObjectPtr<UData_Soul>& Soul : Souls_)
	{
		Out.Add(Soul.Get());
	}
	return Out;
}

bool UCtrl_Soul::MergeFamily(int32 ID, int32 N)
{
	UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	return Data && Data->Soul_Upgrade(ID, N);
}

TArray<UData_EquipBase*> UCtrl_Soul::KindUpTo(const UData_EquipBase* Target) const
{
	const UData_Soul* Soul = Cast<UData_Soul>(Target);
	TArray<UData_EquipBase*> Out;
	if (!Soul || !Souls_.Contains(Soul))
	{
		return Out;
	}
	for (const TObjectPtr<UData_Soul>& Each : Souls_)
	{
		if (Each && Each->GetKind() == Soul->GetKind() && Each->GetGrade() < Soul->GetGrade())
		{
			Out.Add(Each.Get());
		}
	}
	// The loop took only lower grades, so adding the target after the sort keeps the list
	// ascending: a grade 3 target gives 1, 2, 3.
	Out.StableSort([](const UData_EquipBase& A, const UData_EquipBase& B) { return A.GetGrade() < B.GetGrade(); });
	Out.Add(const_cast<UData_Soul*>(Soul));
	return Out;
}

int32 UCtrl_Soul::AllUpgradeMergeSize(const UData_EquipBase* Record) const
{
	const int32 Need = Record ? Record->GetUpgradeNeedCount() : 0;
	return Need > 0 ? Need : AllUpgradeDivisor;
}

int32 UCtrl_Soul::CheckAllUpgrade(UData_EquipBase* Target, bool bUnused)
{
	return CheckAllUpgradeOver(KindUpTo(Target), Target);
}

void UCtrl_Soul::SetSelect(UData_EquipBase* Target, bool bMarkMaterials)
{
	// This pass covers every soul, the family included, so it has to come before the one that
	// selects the target.
	SetSelectOver(GetDataEquips(), nullptr, false);
	SetSelectOver(KindUpTo(Target), Target, bMarkMaterials);
}

void UCtrl_Soul::TryAllUpgrade(UData_EquipBase* Target)
{
	SetSelectOver(GetDataEquips(), nullptr, false);
	TryAllUpgradeOver(KindUpTo(Target), Target);
}
