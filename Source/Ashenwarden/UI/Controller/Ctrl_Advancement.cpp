/*
 * Keeps the registered steps in a map by id and draws from it, once, the ordered list that the
 * panel copies and the challenge search read. The player's level decides which steps enter that
 * list, so the first call that finds a matching step fixes its contents. Registrations and the
 * list build move a shared revision on, which tells the challenge search that its kept answer is
 * stale. The added-ability calls pass the player's open line count and saved group on to the line
 * records.
 */
#include "Ashenwarden/UI/Controller/Ctrl_Advancement.h"

#include "Ashenwarden/Core/QVGameData.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/QVTableBase.h"

namespace
{
	// Without player data the level is 0, so a list built then takes every step with an id of 0 or
	// more.
	int32 PlayerAdvancementLevel()
	{
		const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		return PlayerData ? PlayerData->Advancement_GetLevel() : 0;
	}
}

UData_Advancement* UCtrl_Advancement::FindDataAdvancement(int32 ID) const
{
	const TObjectPtr<UData_Advancement>* Found = AdvancementMap_.Find(ID);
	return Found ? Found->Get() : nullptr;
}

void UCtrl_Advancement::AddDataAdvancement(UData_Advancement* Data)
{
	if (Data)
	{
		AdvancementMap_.Add(Data->GetID(), Data);
		++ListRevision_;
	}
}

void UCtrl_Advancement::BuildArrayAdvancement()
{
	// Once filled, the list ignores later level changes and registrations: built at level 3 from
	// steps 1 to 5 it holds 3, 4 and 5, and still does at level 4. An empty result is tried again
	// on the next call.
	if (Advancements_.Num() != 0)
	{
		return;
	}
	const int32 Level = PlayerAdvancementLevel();
	for (const auto& Pair : AdvancementMap_)
	{
		if (Pair.Value && Pair.Value->GetID() >= Level)
		{
			Advancements_.Add(Pair.Value);
		}
	}
	if (Advancements_.Num() != 0)
	{
		++ListRevision_;
	}
}

TArray<UData_Advancement*> UCtrl_Advancement::GetArrayAdvancement()
{
	BuildArrayAdvancement();
	TArray<UData_Advancement*> Copy;
	for (const TObjectPtr<UData_Advancement>& Data : Advancements_)
	{
		if (Data)
		{
			Copy.Add(Data.Get());
		}
	}
	return Copy;
}

TArray<UData_Advancement*> UCtrl_Advancement::GetDataAdvancementAll()
{
	return GetArrayAdvancement();
}

UData_Advancement* UCtrl_Advancement::GetCurrentAdvancement() const
{
	return FindDataAdvancement(PlayerAdvancementLevel());
}

UData_Advancement* UCtrl_Advancement::FindFirstChallenge()
{
	// A step's state is made of its row, the advancement level and the occupied stage; the list
	// of the level at its build. A record that is gone is skipped, as the list's copy skips it.
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	const auto InputsNow = [&]
	{
		FChallengeInputs Inputs;
		Inputs.bPlayerData = PlayerData != nullptr;
		Inputs.Level = PlayerData ? PlayerData->Advancement_GetLevel() : 0;
		Inputs.OccupiedStage = PlayerData ? PlayerData->GetOccupationStageID() : 0;
		Inputs.RowsSerial = UQVTableBase::GetRowsSerial();
		Inputs.ListRevision = ListRevision_;
		return Inputs;
	};
	const FChallengeInputs Inputs = InputsNow();
	if (bChallengeKept_ && Inputs == ChallengeInputs_)
	{
		// A null answer is kept too, so a ladder without a challenge is not searched again until
		// an input changes.
		if (ChallengeIndex_ == INDEX_NONE)
		{
			return nullptr;
		}
		// Records only ever go away, and no other step can be the challenge while this one is.
		if (UData_Advancement* Kept = Advancements_[ChallengeIndex_].Get())
		{
			return Kept;
		}
	}
	BuildArrayAdvancement();
	// Taken again after the build, which may have moved ListRevision_ on; the earlier inputs would
	// fail the next comparison and force a needless search.
	ChallengeInputs_ = InputsNow();
	bChallengeKept_ = true;
	ChallengeIndex_ = INDEX_NONE;
	for (int32 Index = 0; Index < Advancements_.Num(); ++Index)
	{
		const UData_Advancement* Data = Advancements_[Index].Get();
		if (Data && Data->GetState() == EAdvancementStat::Challenge)
		{
			ChallengeIndex_ = Index;
			return Advancements_[Index].Get();
		}
	}
	return nullptr;
}

void UCtrl_Advancement::Load_AddAbility()
{
	GetArrayAdvancement();
	Init_AddAbility();
}

void UCtrl_Advancement::Init_AddAbility()
{
	// Called for the list build alone; the returned copy is dropped.
	GetArrayAdvancement();
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	AddAbilities_.Build(this, PlayerData ? PlayerData->Advancement_GetAddAbilityNum() : 0);
	AddAbilities_.TabCursor_ = PlayerData ? PlayerData->GetGameData().AdvancementFAddAbilityGroups_.SelectGroupIndex : 0;
}

TArray<UData_AddAbility*> UCtrl_Advancement::GetArray_AddAbility()
{
	// The lines open with the advancement level: every group grows to the open count.
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (PlayerData)
	{
		AddAbilities_.TopUp(this, PlayerData->Advancement_GetAddAbilityNum());
	}
	TArray<UData_AddAbility*> Copy;
	for (const TObjectPtr<UData_AddAbility>& Data : AddAbilities_.Shown())
	{
		Copy.Add(Data.Get());
	}
	return Copy;
}

TArray<UData_AddAbility*> UCtrl_Advancement::GetArray_AddAbility(int32 Group)
{
	// The cursor moves first because the call below returns whichever group it shows.
	AddAbilities_.SetCursor(Group);
	return GetArray_AddAbility();
}
