/*
 * Runs the hot key bar by splitting each press between a slot and its bar. The slot reports its
 * number through OnSlotClicked, and the bar then uses the item or opens the bag; slot 0 is left
 * out there and only flips its own mark. Items flow the other way, from the hot-key controller
 * through UpdateData into SetExpendable. Slots must be numbered before they are filled, because
 * the number decides how a slot draws itself.
 */
#include "Ashenwarden/UI/HUD/HotKeyWidgets.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Bag/BagTab.h"
#include "Ashenwarden/UI/Controller/Ctrl_Expendable.h"
#include "Ashenwarden/UI/Controller/Ctrl_HotKey.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"

namespace
{
	const char* const SlotNames[] = {"wsExpendableHotKey_0", "wsExpendableHotKey_1", "wsExpendableHotKey_2", "wsExpendableHotKey_3"};

	UCtrl_HotKey* FindHotKeys()
	{
		const UClientDataManager* Client = UClientDataManager::_Instance.Get();
		return Client ? Client->CtrlHotKey.Get() : nullptr;
	}

	ESlateVisibility ShownIf(bool bShown) { return bShown ? ESlateVisibility::Visible : ESlateVisibility::Collapsed; }
}

void UWS_ExpendableHotKey::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Back, "img_Back", false);
	B.Bind(img_Plus, "img_Plus");
	B.Bind(img_CanNot, "img_CanNot");
	B.Bind(img_Expendable, "img_Expendable");
	B.Bind(txt_AutoHunt, "txt_AutoHunt");
	B.Bind(txt_Count, "txt_Count");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_ExpendableHotKey::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	OnSlotClicked.Unbind();
	btn_Button->OnClicked.AddUnique(this, &UWS_ExpendableHotKey::Button_Clicked);
}

void UWS_ExpendableHotKey::ShowAutoHuntMark() { img_CanNot->SetVisibility(bAutoHuntOn ? ESlateVisibility::Collapsed : ESlateVisibility::Visible); }

void UWS_ExpendableHotKey::SetSlotNum(int32 SlotNum)
{
	nSlotNum = SlotNum;
	if (SlotNum == 0)
	{
		bAutoHuntSlot = true;
		bAutoHuntOn = false;
	}
	const bool bAuto = bAutoHuntSlot;
	for (UWidget* Part : {static_cast<UWidget*>(img_Plus.Get()), static_cast<UWidget*>(img_Expendable.Get()), static_cast<UWidget*>(txt_Count.Get())})
	{
		Part->SetVisibility(ShownIf(!bAuto));
	}
	if (bAuto)
	{
		ShowAutoHuntMark();
	}
	else
	{
		img_CanNot->SetVisibility(ESlateVisibility::Collapsed);
	}
	txt_AutoHunt->SetVisibility(ShownIf(bAuto));
}

// Slot 0 returns before an item is stored, so its pData_Expendable stays null. For the others a
// null item hides icon and count, while img_Plus keeps the visibility SetSlotNum gave it.
void UWS_ExpendableHotKey::SetExpendable(UData_Expendable* Data)
{
	if (nSlotNum == 0)
	{
		ShowAutoHuntMark();
		return;
	}
	pData_Expendable = Data;
	if (!Data)
	{
		img_Expendable->SetVisibility(ESlateVisibility::Collapsed);
		txt_Count->SetVisibility(ESlateVisibility::Collapsed);
		return;
	}
	UUICommonDef::SetBrushFromAtlasInterface(img_Expendable, Data->GetUPaperSprite(), false);
	txt_Count->SetText(FText::FromString(FString::Printf("%d", Data->GetCount())));
	img_Expendable->SetVisibility(ESlateVisibility::Visible);
	txt_Count->SetVisibility(ESlateVisibility::Visible);
}

bool UWS_ExpendableHotKey::UpdateCount()
{
	const UData_Expendable* Data = pData_Expendable.Get();
	if (!Data || !Data->BeUsed(true, TEXT("expendable")))
	{
		return false;
	}
	// Read after BeUsed so that the text shows what is left. The slot is not emptied here, even at
	// 0; only SetExpendable with null does that.
	txt_Count->SetText(FText::FromString(FString::Printf("%d", Data->GetCount())));
	return true;
}

void UWS_ExpendableHotKey::Button_Clicked()
{
	OnSlotClicked.ExecuteIfBound(nSlotNum);
	if (nSlotNum == 0)
	{
		bAutoHuntOn = !bAutoHuntOn;
		ShowAutoHuntMark();
	}
}

// ---- UWS_HotKey -----------------------------------------------------------------------------------

void UWS_HotKey::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	for (int32 I = 0; I < NumSlots; ++I)
	{
		B.Bind(wsExpendableHotKey[I], SlotNames[I]);
	}
}

void UWS_HotKey::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	HotKeys.Reset();
	for (int32 I = 0; I < NumSlots; ++I)
	{
		UWS_ExpendableHotKey* Slot = wsExpendableHotKey[I].Get();
		HotKeys.Add(Slot);
		// The number has to be set before UpdateData: nSlotNum starts at 0, and SetExpendable
		// would take an unnumbered slot for the auto-hunt one.
		Slot->SetSlotNum(I);
		// The slot's own NativeOnInitialized unbinds this delegate, so the binding must come after
		// it.
		Slot->OnSlotClicked.BindUObject(this, &UWS_HotKey::SlotClicked);
	}
	UpdateData();
}

void UWS_HotKey::UpdateData()
{
	const UCtrl_HotKey* Ctrl = FindHotKeys();
	for (int32 I = 1; I < HotKeys.Num(); ++I)
	{
		// Without a controller slots 1 to 3 are shown empty.
		HotKeys[I]->SetExpendable(Ctrl ? Ctrl->GetHotKeyData(I) : nullptr);
	}
}

void UWS_HotKey::SlotClicked(int32 SlotNum)
{
	const UCtrl_HotKey* Ctrl = FindHotKeys();
	if (SlotNum < 1 || !Ctrl || !HotKeys.IsValidIndex(SlotNum))
	{
		return;
	}
	// The controller decides whether the slot is filled, but UpdateCount uses the item the widget
	// received last, so UpdateData must follow a change of the hot keys.
	if (Ctrl->GetHotKeyData(SlotNum))
	{
		HotKeys[SlotNum]->UpdateCount();
		return;
	}
	if (UWS_MainMenuC* Bar = UUICommonDef::GetMainMenuC())
	{
		UUICommonDef::SetTapCursor(EMainMenuName::Inventory, int32(EBagTab::Artifact));
		Bar->Open_Inventory();
	}
}
