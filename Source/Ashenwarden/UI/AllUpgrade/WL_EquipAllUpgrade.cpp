/*
 * Shows one controller's equipment records in a list and runs a merge into the record the player
 * picks. A click on a row sets or clears the target, and the refresh that follows first redraws
 * the target area and passes the target to the controller, then refills the list. The merge button
 * works on the same target and ends in the same refresh. Controller and target may both be null,
 * so each step tests for them.
 */
#include "Ashenwarden/UI/AllUpgrade/WL_EquipAllUpgrade.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/AllUpgrade/WS_ObjectSBox.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_ObjectBox.h"

void UWL_EquipAllUpgrade::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_ItemName, "txt_ItemName");
	B.Bind(txt_tCurrCount, "txt_tCurrCount");
	B.Bind(txt_tAddCount, "txt_tAddCount");
	B.Bind(txt_vCurrCount, "txt_vCurrCount");
	B.Bind(txt_vAddCount, "txt_vAddCount");
	B.Bind(ws_ObjectSBox, "ws_ObjectSBox");
	B.Bind(txt_tPleaseSelect, "txt_tPleaseSelect");
	B.Bind(ListView_Item, "ListView_Item");
	B.Bind(ws_BtnTypeA_Upgrade, "ws_BtnTypeA_Upgrade");
	B.Bind(btn_Back, "btn_Back");
	B.Bind(canvas_Window, "canvas_Window");
	B.Bind(CanvasPanel_Select, "CanvasPanel_Select");
}

void UWL_EquipAllUpgrade::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Back->OnClicked.AddUObject(this, &UWL_EquipAllUpgrade::ButtonBack_Clicked);
	ws_BtnTypeA_Upgrade->OnClickDelegate.BindUObject(this, &UWL_EquipAllUpgrade::ButtonAllUpgrade_Clicked);
	// The large box shows the target itself, so the merge marks are turned off here, once, before
	// it gets a record.
	ws_ObjectSBox->SetSelectView(false);
	ListView_Item->OnItemClicked().AddUObject(this, &UWL_EquipAllUpgrade::ListClickedCallback);
}

void UWL_EquipAllUpgrade::NativeConstruct()
{
	Super::NativeConstruct();
	ListView_Item->SetScrollbarVisibility(ESlateVisibility::Collapsed);
	Tween_Appear();
	UpdateData();
}

void UWL_EquipAllUpgrade::SetCtrlEquipData(UCtrl_Def_Equip* Ctrl)
{
	pCtrl_Equip = Ctrl;
	if (Ctrl)
	{
		// Clears the marks left on the records; the refresh below sets them again if a target is
		// still held.
		Ctrl->SetSelect(nullptr, true);
	}
	UpdateData();
}

void UWL_EquipAllUpgrade::UpdateTargetView()
{
	UData_EquipBase* Target = pData_Equip.Get();
	CanvasPanel_Select->SetVisibility(Target ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Hidden);
	txt_tPleaseSelect->SetVisibility(Target ? ESlateVisibility::Hidden : ESlateVisibility::HitTestInvisible);
	// The colour is set before the controller test, so the button also turns to its no-target look
	// when no controller is set.
	ws_BtnTypeA_Upgrade->SetDefaultColor(Target != nullptr);
	UCtrl_Def_Equip* Ctrl = pCtrl_Equip.Get();
	if (!Ctrl)
	{
		return;
	}
	if (Target)
	{
		ws_ObjectSBox->SetEquipData(Target);
		// Has to follow SetEquipData, whose redraw sets the lock from the record's grade and would
		// undo this.
		ws_ObjectSBox->SetLockView(false);
		txt_ItemName->SetText(Target->GetFTextName());
		txt_vCurrCount->SetText(FText::FromString(FString::Printf(TEXT("%d"), Target->GetCount())));
		txt_vAddCount->SetText(FText::FromString(FString::Printf(TEXT("+%d"), Ctrl->CheckAllUpgrade(Target, false))));
	}
	// Also runs with a null target, which clears the marks. It comes before UpdateData refills the
	// list, because the rows read their marks while they are drawn.
	Ctrl->SetSelect(Target, true);
}

void UWL_EquipAllUpgrade::UpdateData()
{
	UpdateTargetView();
	UCtrl_Def_Equip* Ctrl = pCtrl_Equip.Get();
	if (!Ctrl)
	{
		return;
	}
	const TArray<UData_EquipBase*> Records = Ctrl->GetDataEquips();
	if (Records.IsEmpty() || !Records[0])
	{
		return;
	}
	// The lock grade is held statically by the item box and not by this popup. ListClickedCallback
	// compares against it, so it has to be set before a row can be clicked.
	UWS_ObjectBox::SetLockGrade(Records[0]->GetObjectGrade());
	ListView_Item->ClearListItems();
	ListView_Item->RegenerateAllEntries();
	ListView_Item->SetListItems(Records);
}

void UWL_EquipAllUpgrade::ListClickedCallback(UObject* Item)
{
	UData_EquipBase* Record = Cast<UData_EquipBase>(Item);
	// A click on a record of the lock grade, or on an item that is no equipment record, drops the
	// present target instead of keeping it.
	pData_Equip = Record && Record->GetObjectGrade() != UWS_ObjectBox::GetLockGrade() ? Record : nullptr;
	UpdateData();
}

void UWL_EquipAllUpgrade::ButtonAllUpgrade_Clicked(int32 Index)
{
	UCtrl_Def_Equip* Ctrl = pCtrl_Equip.Get();
	if (!Ctrl || !pData_Equip)
	{
		return;
	}
	Ctrl->TryAllUpgrade(pData_Equip.Get());
	// The merge changes counts, so the target's numbers and the rows are redrawn before the sync
	// is sent.
	UpdateData();
	if (UQVPlayerDataManager* Data = UQVPlayerDataManager::Get())
	{
		Data->SendIdleSync(FServerResponseDelegate());
	}
}

void UWL_EquipAllUpgrade::Exit()
{
	if (!isLock)
	{
		Tween_Disappear();
	}
}

FString UWL_EquipAllUpgrade::DescribeForDump() const
{
	return pData_Equip ? FString::Printf(TEXT("all-upgrade target %d, adds %s"), pData_Equip->GetID(), *txt_vAddCount->GetText().ToString())
					   : FString(TEXT("all-upgrade, no target"));
}
