/*
 * Links a treasure record to an icon box and routes taps by the record's mode. List items and
 * SetDataTreasure both store the record and end in UpdateData, which pushes its state into the
 * icon box; a tap sends the stored record to the open merge popup or bag. The selection overlay is
 * switched on in inventory mode, and SetDataTreasure leaves it alone.
 */
#include "Ashenwarden/UI/Bag/WS_TreasureBox.h"

#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Bag/WL_Bag.h"
#include "Ashenwarden/UI/Bag/WL_TreasureMerge.h"
#include "Ashenwarden/UI/Bag/WS_TreasureObjectBox.h"
#include "Ashenwarden/UI/Kit/WS_IconIndicate.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"

void UWS_TreasureBox::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_ObjectBox, "ws_ObjectBox");
	B.Bind(WS_IconIndicate, "WS_IconIndicate");
	B.Bind(Overlay_Select, "Overlay_Select");
}

void UWS_TreasureBox::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// GetButton also makes the button visible, as the icon box hides it at first. Button_Clicked
	// checks bButtonUse too, so both lines are needed for a tap to work.
	ws_ObjectBox->GetButton()->OnClicked.AddUObject(this, &UWS_TreasureBox::Button_Clicked);
	ws_ObjectBox->bButtonUse = true;
	Overlay_Select->SetVisibility(ESlateVisibility::Collapsed);
}

void UWS_TreasureBox::NativeOnListItemObjectSet(UObject* Item)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(Item);
	UData_Treasure* Record = Cast<UData_Treasure>(Item);
	if (!Record)
	{
		return;
	}
	bSelect = Record->IsEquipSelect();
	if (Record->BagTreasureMode_ == EBagTreasureMode::Inventory)
	{
		Overlay_Select->SetVisibility(bSelect ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
	}
	DataTreasure_ = Record;
	WS_IconIndicate->SetID(Record->GetID());
	UpdateData();
}

void UWS_TreasureBox::SetDataTreasure(UData_Treasure* Treasure)
{
	// Null detaches the record without redrawing: the last picture stays, and Button_Clicked then
	// takes its no-record path.
	DataTreasure_ = Treasure;
	if (Treasure)
	{
		WS_IconIndicate->SetID(Treasure->GetID());
		UpdateData();
	}
}

void UWS_TreasureBox::UpdateData()
{
	const UData_Treasure* Record = DataTreasure_.Get();
	if (!Record)
	{
		return;
	}
	UWS_TreasureObjectBox* Box = ws_ObjectBox.Get();
	Box->SetObjectSprite(Record->GetObjectSprite());
	Box->SetGrade(Record->GetGrade());
	Box->SetLevel(Record->GetLevel());
	Box->SetEquip(Record->IsEquipping());
	Box->SetLockView(!Record->IsCanLevelUp());
	Box->SetCount(FBigInteger(Record->GetCount()));
}

void UWS_TreasureBox::Button_Clicked()
{
	// Tested before the sound, so a tile set to no click makes no noise either.
	if (bNoClick || !ws_ObjectBox->bButtonUse)
	{
		return;
	}
	Button_Sound_Released();
	UData_Treasure* Record = DataTreasure_.Get();
	if (!Record)
	{
		UUICommonDef::ViewMessageBox(GetWorld(), FText());
		return;
	}
	UUIManager* UI = UUIManager::_Instance.Get();
	switch (Record->BagTreasureMode_)
	{
	case EBagTreasureMode::Merge:
		// A record with no copies is not passed on and does not become selected, though the click
		// sound has already played.
		if (Record->GetCount() < 1)
		{
			return;
		}
		if (UWL_TreasureMerge* Merge = UI ? Cast<UWL_TreasureMerge>(UI->GetPopupWidgetByName(FName(TEXT("WL_TreasureMerge")))) : nullptr)
		{
			Merge->SelectTreasure(Record);
		}
		break;
	case EBagTreasureMode::Inventory:
		if (UWL_Bag* Bag = UI ? Cast<UWL_Bag>(UI->GetPopupWidgetByName(FName(TEXT("WL_Bag")))) : nullptr)
		{
			Bag->SelectTreasure(Record);
		}
		break;
	default:
		return;
	}
	// Reached in both modes whether or not the popup was found; other modes have already returned.
	bSelect = true;
	if (Record->BagTreasureMode_ == EBagTreasureMode::Inventory)
	{
		Overlay_Select->SetVisibility(ESlateVisibility::HitTestInvisible);
	}
}

void UWS_TreasureBox::Button_Sound_Released()
{
	if (UTableManager* Tables = UTableManager::_Instance.Get())
	{
		Tables->PlaySound2D(FName(TEXT("UI_BtnClick")));
	}
}

FString UWS_TreasureBox::DescribeForDump() const
{
	FString Out = DataTreasure_ ? FString::Printf(TEXT("treasure box %d"), DataTreasure_->GetID()) : FString(TEXT("treasure box (none)"));
	if (Overlay_Select->IsVisible())
	{
		Out += TEXT(" selected");
	}
	return Out;
}
