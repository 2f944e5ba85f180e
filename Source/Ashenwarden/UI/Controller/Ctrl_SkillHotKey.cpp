/*
 * Keeps the skill slots in memory in step with the selected group's stored list in the player's
 * equipment record. Loading turns stored ids into records; an edit changes the slots first, then
 * writes the ids back, sends them and refreshes the hero. Init must run before anything else,
 * because loading and editing go by the current size of the slot array and do nothing while it is
 * empty.
 */
#include "Ashenwarden/UI/Controller/Ctrl_SkillHotKey.h"

#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_BSkill.h"
#include "Ashenwarden/UI/HUD/HUDWidgets.h"

namespace
{
	// The selected group's list of the record.
	const TArray<int32>& SelectedList(const FEquipInfo& Equip)
	{
		return Equip.GetSelectedActiveSkillSlots();
	}
}

void UCtrl_SkillHotKey::Init()
{
	Data_BSkills.Reset();
	Data_BSkills.SetNum(SlotNum);
}

void UCtrl_SkillHotKey::LoadHotkeyData(int32 Unused)
{
	FGameData* Record = UClientDataManager::GetGameData();
	UClientDataManager* Manager = UClientDataManager::_Instance.Get();
	const UCtrl_BSkill* Skills = Manager ? Manager->CtrlBSkill.Get() : nullptr;
	const UTableManager* Tables = UTableManager::_Instance.Get();
	// Leaves the slots as they were when there is no game data or skill controller.
	if (!Record || !Skills)
	{
		return;
	}
	const TArray<int32>& Stored = SelectedList(Record->EquipInfo_);
	for (int32 Slot = 0; Slot < Data_BSkills.Num(); ++Slot)
	{
		// A list stored shorter than nine reads its missing entries as empty.
		const int32 ID = Slot < SlotNum && Stored.IsValidIndex(Slot) ? Stored[Slot] : 0;
		const FSkillInfo* Owned = ID >= 1 ? Record->SkillInfos_.Find(ID) : nullptr;
		// The table row is looked up at the owned awaken level, so a skill with no row for that
		// level gives an empty slot.
		const bool bUsable = Owned && Owned->AwakenLevel >= 1 && Tables && Tables->SkillTable_Find_BySkillID(ID, Owned->AwakenLevel);
		Data_BSkills[Slot] = bUsable ? Skills->FindBSkill(ID) : nullptr;
	}
}

UData_BSkill* UCtrl_SkillHotKey::GetSkillHotKeyData(int32 Slot) const
{
	return Data_BSkills.IsValidIndex(Slot) ? Data_BSkills[Slot].Get() : nullptr;
}

int32 UCtrl_SkillHotKey::GetSkillID(int32 Slot) const
{
	const UData_BSkill* Data = GetSkillHotKeyData(Slot);
	return Data ? Data->GetSkillID() : 0;
}

bool UCtrl_SkillHotKey::SetSkillHotKeyData(UData_BSkill* Skill, int32 Slot)
{
	if (!Skill || !Data_BSkills.IsValidIndex(Slot))
	{
		return false;
	}
	TArray<uint8> Changed;
	Changed.SetNumZeroed(Data_BSkills.Num());
	const int32 Group = Skill->GetSkillGroup();
	int32 Held = INDEX_NONE;
	for (int32 Index = 0; Index < Data_BSkills.Num(); ++Index)
	{
		UData_BSkill* Data = Data_BSkills[Index].Get();
		// The holding slot is noted before the clearing below, which would otherwise erase the
		// trace of it.
		if (Data == Skill && Held == INDEX_NONE)
		{
			Held = Index;
		}
		// A skill with a nonzero group pushes out every slot of that group, itself included; group
		// 0 clears only the same skill.
		const bool bEmpty = Data && (Group != 0 ? Data->GetSkillGroup() == Group : Data == Skill);
		if (bEmpty)
		{
			Data_BSkills[Index] = nullptr;
			Changed[Index] = 1;
		}
	}
	// Moving a skill from slot 2 to slot 5 clears 2, fills 5 and marks both as changed. Choosing
	// slot 2 again finds Held equal to Slot, so the slot stays cleared and the skill is taken out.
	if (Slot != Held)
	{
		Data_BSkills[Slot] = Skill;
		Changed[Slot] = 1;
	}

	// Runs once the slots are final, since GetSkillID reads them. All nine ids are sent, not only
	// the changed ones.
	if (FGameData* Record = UClientDataManager::GetGameData())
	{
		FEquipInfo& Equip = Record->EquipInfo_;
		TArray<int32> Ids;
		for (int32 Index = 0; Index < SlotNum; ++Index)
		{
			// Fetched again on each pass because SetActiveSkillSlot writes to the equipment record
			// this reference comes from.
			const TArray<int32>& Stored = SelectedList(Equip);
			// A slot this change did not touch keeps its stored id, one that does not load included:
			// written from the loaded slots, a stored skill that did not load was wiped from the loadout.
			const bool bTouched = Changed.IsValidIndex(Index) && Changed[Index] != 0;
			const int32 ID = bTouched ? GetSkillID(Index) : (Stored.IsValidIndex(Index) ? Stored[Index] : 0);
			Equip.SetActiveSkillSlot(Index, ID);
			Ids.Add(ID);
		}
		if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
		{
			PlayerData->SendEquipSkill(Equip.Select_ActiveSkillSlot, Ids);
		}
	}
	RefreshHero();
	return true;
}

void UCtrl_SkillHotKey::SelectSkillSlotGroup(int32 Group, bool bForce)
{
	FGameData* Record = UClientDataManager::GetGameData();
	// Forcing skips only the comparison with the current group; without game data nothing happens.
	if (!Record || (!bForce && Record->EquipInfo_.Select_ActiveSkillSlot == Group))
	{
		return;
	}
	// Must be stored before the load, which reads the selected group from the record and ignores
	// its argument.
	Record->EquipInfo_.Select_ActiveSkillSlot = Group;
	LoadHotkeyData(Group);
	RefreshHero();
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		PlayerData->SendSelectSkillSlot(Group);
	}
	if (UWS_SkillHotKey* Widget = WS_SkillHotKey_.Get())
	{
		Widget->UpdateData();
	}
}

UCtrl_SkillHotKey* UCtrl_SkillHotKey::SetWS_SkillHotKey(UWS_SkillHotKey* Widget)
{
	WS_SkillHotKey_ = Widget;
	return this;
}

void UCtrl_SkillHotKey::RefreshHero()
{
	if (UTeamManager* Teams = UTeamManager::Get())
	{
		if (AQVCharacter* Hero = Teams->GetPlayerCharacter(1))
		{
			Hero->UpdateSKillData();
		}
	}
	// Does not depend on the hero: the stats call is made even when no player character is found.
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		PlayerData->SetCharacterStats();
	}
}
