#include "Ashenwarden/UI/Controller/Ctrl_Advancement.h"

#include "Ashenwarden/Core/QVGameData.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

namespace
{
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
	}
}

TArray<UData_Advancement*> UCtrl_Advancement::GetArrayAdvancement()
{
	if (Advancements_.Num() == 0)
	{
		const int32 Level = PlayerAdvancementLevel();
		for (const auto& Pair : AdvancementMap_)
		{
			if (Pair.Value && Pair.Value->GetID() >= Level)
			{
				Advancements_.Add(Pair.Value);
			}
		}
	}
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
	for (UData_Advancement* Data : GetDataAdvancementAll())
	{
		if (Data->GetState() == EAdvancementStat::Challenge)
		{
			return Data;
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
	AddAbilities_.SetCursor(Group);
	return GetArray_AddAbility();
}
