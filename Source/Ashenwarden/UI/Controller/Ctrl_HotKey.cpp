/*
 * Turns the stored consumable item ids into record pointers, one per slot, which the getters then
 * hand out. Init has to run first, since loading only fills slots that already exist.
 */
#include "Ashenwarden/UI/Controller/Ctrl_HotKey.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Expendable.h"

void UCtrl_HotKey::Init(UCtrl_Expendable* Expendables)
{
	CtrlExpendable = Expendables;
	Data_Expendables.Reset();
	Data_Expendables.SetNum(SlotNum);
}

void UCtrl_HotKey::LoadHotkeyData()
{
	const FGameData* Record = UClientDataManager::GetGameData();
	const UClientDataManager* Manager = UClientDataManager::_Instance.Get();
	const UCtrl_Expendable* Expendables = Manager ? Manager->CtrlExpendable.Get() : nullptr;
	if (!Record || !Expendables)
	{
		return;
	}
	const TArray<int32>& Stored = Record->EquipInfo_.ExpendableSlot_;
	// With 3 stored ids and 4 slots Last is 3, so slots 1 and 2 are written and slot 3 is left
	// alone.
	const int32 Last = FMath::Min(Stored.Num(), Data_Expendables.Num());
	for (int32 Slot = 1; Slot < Last; ++Slot)
	{
		Data_Expendables[Slot] = Stored[Slot] != 0 ? Expendables->GetDataExpendable_ByItemID(Stored[Slot]) : nullptr;
	}
}

UData_Expendable* UCtrl_HotKey::GetHotKeyData(int32 Slot) const
{
	return Data_Expendables.IsValidIndex(Slot) ? Data_Expendables[Slot].Get() : nullptr;
}
