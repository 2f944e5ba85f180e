// UCtrl_HotKey: the HUD's consumable hot-key slots, filled from the player's stored consumable slot
// list (FEquipInfo::ExpendableSlot_). Four slots; the HUD's bar shows slots 1 to 3, slot 0 is never
// filled. The records are the consumable controller's own. Game thread only.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class UCtrl_Expendable;
class UData_Expendable;

class UCtrl_HotKey : public UObject
{
	AW_CLASS(UCtrl_HotKey, UObject)

public:
	static constexpr int32 SlotNum = 4;

	// Keeps the consumable controller (not owned; may be null) and gives the four empty slots; a
	// second call empties them again rather than adding four more.
	void Init(UCtrl_Expendable* Expendables);
	// Slots 1 up to the shorter of the stored list and the slots, from the client data manager's
	// consumable controller (an id of 0 empties the slot); slot 0 and slots past the stored list keep
	// what they hold. Nothing without the client record or the consumable controller.
	void LoadHotkeyData();
	// The record in the slot; null for an empty slot or one outside the slots.
	UData_Expendable* GetHotKeyData(int32 Slot) const;

	const TArray<TObjectPtr<UData_Expendable>>& GetSlots() const { return Data_Expendables; }

private:
	TObjectPtr<UCtrl_Expendable> CtrlExpendable;
	TArray<TObjectPtr<UData_Expendable>> Data_Expendables;
};
