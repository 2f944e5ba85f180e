/*
 * Draws one equipment record into an item box and lays the merge marks over it. The record arrives
 * either from the list, when a pooled row is given an item, or directly through SetEquipData; both
 * paths store it and end in UpdateData. The mark is read from the record at each redraw, so a
 * changed mark shows only after the next one.
 */
#include "Ashenwarden/UI/AllUpgrade/WS_ObjectSBox.h"

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/UI/Kit/WS_ObjectBox.h"

void UWS_ObjectSBox::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_ObjectBox, "ws_ObjectBox");
	B.Bind(txt_Arrow, "txt_Arrow");
	B.Bind(Border_Arrow, "Border_Arrow");
	B.Bind(img_SelectBox, "img_SelectBox");
	B.Bind(Overlay_Select, "Overlay_Select");
}

void UWS_ObjectSBox::NativeOnListItemObjectSet(UObject* Item)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(Item);
	// A null item leaves the row with its former record and picture.
	if (!Item)
	{
		return;
	}
	pData_Equip = Cast<UData_EquipBase>(Item);
	UpdateData();
}

void UWS_ObjectSBox::SetEquipData(UData_EquipBase* Item)
{
	pData_Equip = Item;
	UpdateData();
}

void UWS_ObjectSBox::UpdateData()
{
	const UData_EquipBase* Record = pData_Equip.Get();
	if (!Record)
	{
		return;
	}
	UWS_ObjectBox* Box = ws_ObjectBox.Get();
	Box->SetObjectSprite(Record->GetObjectSprite());
	// Three copies give 0.75 and four give 1.0.
	Box->SetProgressBar(float(Record->GetCount()) * 0.25f);
	Box->SetGrade(Record->GetObjectGrade());
	Box->ViewStringMounting(Record->IsEquipping());
	Box->SetLevel(Record->GetLevel());
	Box->SetCount(FBigInteger(Record->GetCount()), FBigInteger(Record->GetUpgradeNeedCount()), false);
	// IsSelect is not a const method, hence the cast. Mark 1 shows the arrow, mark 2 the frame,
	// and a mark below 1 hides the whole overlay.
	const int32 Mark = const_cast<UData_EquipBase*>(Record)->IsSelect();
	if (bSelectView)
	{
		Overlay_Select->SetVisibility(Mark >= 1 ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Hidden);
		txt_Arrow->SetVisibility(Mark == 1 ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Hidden);
		Border_Arrow->SetVisibility(txt_Arrow->GetVisibility());
		img_SelectBox->SetVisibility(Mark == 2 ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Hidden);
	}
	else
	{
		Overlay_Select->SetVisibility(ESlateVisibility::Hidden);
		img_SelectBox->SetVisibility(ESlateVisibility::Hidden);
	}
	// Every redraw sets the lock anew, so a caller that wants another state must call SetLockView
	// after it.
	Box->SetLockView(Record->GetObjectGrade() == EObjectGrade::Low4_0);
}

void UWS_ObjectSBox::SetLockView(bool bLock)
{
	ws_ObjectBox->SetLockView(bLock);
}

FString UWS_ObjectSBox::DescribeForDump() const
{
	if (!pData_Equip)
	{
		return TEXT("select box (none)");
	}
	FString Out = FString::Printf(TEXT("select box %d"), pData_Equip->GetID());
	// With the marks turned off only the overlay and the frame are hidden and the arrow keeps its
	// own state, so the overlay is tested too.
	if (txt_Arrow->IsVisible() && Overlay_Select->IsVisible())
	{
		Out += TEXT(" consumed");
	}
	if (img_SelectBox->IsVisible() && Overlay_Select->IsVisible())
	{
		Out += TEXT(" target");
	}
	return Out;
}
