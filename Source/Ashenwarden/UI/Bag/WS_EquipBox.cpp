/*
 * Draws one equipment record as a box with icon, grade, level, lock and copy count, and turns a
 * tap into a selection. The record arrives from a list view through NativeOnListItemObjectSet or
 * from a host through SetEquipData; both store it and then call UpdateData. A tap tells the open
 * bag first and then marks the box through SetSelect. Class records differ from the other
 * families: selecting one opens the detail popup and draws no mark.
 */
#include "Ashenwarden/UI/Bag/WS_EquipBox.h"

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Bag/WL_Bag.h"
#include "Ashenwarden/UI/Bag/WL_EquipDetail.h"
#include "Ashenwarden/UI/Controller/Data_EquipBase.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/HUD/HUDWidgets.h"
#include "Ashenwarden/UI/Kit/WS_IconIndicate.h"
#include "Ashenwarden/UI/Kit/WS_ObjectBox.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"

namespace
{
	// Silent when the table manager does not exist.
	void PlayClick()
	{
		if (UTableManager* Tables = UTableManager::_Instance.Get())
		{
			Tables->PlaySound2D(FName(TEXT("UI_BtnClick")));
		}
	}
}

void UWS_EquipBox::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_ObjectBox, "ws_ObjectBox");
	B.Bind(WS_IconIndicate, "WS_IconIndicate");
	B.Bind(WS_QuestGuideDepth, "WS_QuestGuideDepth");
	B.Bind(Overlay_Select, "Overlay_Select");
}

void UWS_EquipBox::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	UButton* Button = ws_ObjectBox->GetButton();
	Button->OnClicked.AddUObject(this, &UWS_EquipBox::Button_Clicked);
	// Button_Clicked ignores taps until this is set.
	bButtonUse = true;
	Overlay_Select->SetVisibility(ESlateVisibility::Collapsed);
	WS_QuestGuideDepth->SetVisible(false);
}

void UWS_EquipBox::NativeOnListItemObjectSet(UObject* Item)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(Item);
	// List views reuse their entry widgets, so the guide mark of the previous item is hidden
	// before the new item is even checked.
	WS_QuestGuideDepth->SetVisible(false);
	UData_EquipBase* Record = Cast<UData_EquipBase>(Item);
	if (!Record)
	{
		return;
	}
	pData_Equip = Record;
	// SetSelect opens the detail popup for a Class record whatever value it gets; without this
	// test, filling or scrolling a list of them would open popups.
	if (Record->GetEquipType() != EEquipType::Class)
	{
		SetSelect(Record->IsEquipSelect());
	}
	WS_IconIndicate->SetID(Record->GetID());
	WS_QuestGuideDepth->SetVisible(false);
	UpdateData();
}

// Null drops the record but leaves the last drawing in place, as UpdateData has nothing to draw.
// The selection mark is not touched here, unlike in the list path.
void UWS_EquipBox::SetEquipData(UData_EquipBase* Item)
{
	pData_Equip = Item;
	if (!Item)
	{
		return;
	}
	WS_IconIndicate->SetID(Item->GetID());
	WS_QuestGuideDepth->SetVisible(false);
	UpdateData();
}

// Three copies of four needed give 0.75 and six of four stay at 1. A need of zero or less counts
// as full, which also avoids the division by zero.
float UWS_EquipBox::CountRatio(int32 Held, int32 Needed)
{
	if (Needed <= 0)
	{
		return 1.f;
	}
	return FMath::Clamp(float(Held) / float(Needed), 0.f, 1.f);
}

void UWS_EquipBox::UpdateData()
{
	UData_EquipBase* Record = pData_Equip.Get();
	if (!Record)
	{
		return;
	}
	UWS_ObjectBox* Box = ws_ObjectBox.Get();
	Box->SetObjectSprite(Record->GetObjectSprite());
	Box->SetGrade(Record->GetObjectGrade());
	Box->ViewStringMounting(Record->IsEquipping());
	Box->SetLevel(Record->GetLevel());
	switch (Record->GetEquipType())
	{
	case EEquipType::Weapon: Box->SetView_Grade(EItemCategory::WEAPON); break;
	case EEquipType::Accessory: Box->SetView_Grade(EItemCategory::ACCESSORY); break;
	case EEquipType::Class: Box->SetView_Grade(EItemCategory::ARMOR); break;
	case EEquipType::Belt: Box->SetView_Grade(EItemCategory::BELT); break;
	case EEquipType::Glove: Box->SetView_Grade(EItemCategory::GLOVE); break;
	// Other types show neither grade nor stars.
	default:
		Box->SetView_Grade(false);
		Box->SetView_Star(false);
		break;
	}
	// One answer drives both the lock cover and the id given to the quest guide below, so the two
	// agree.
	const bool bOwned = Record->IsCanLevelUp();
	Box->SetLockView(!bOwned);
	const int32 Held = Record->GetCount();
	switch (ViewType_)
	{
	case EEquipViewType::Upgrade:
	case EEquipViewType::Awakening:
	{
		// The view type picks which need the bar measures: with 3 copies held, an upgrade need of
		// 4 fills it to 0.75 and an awakening need of 2 fills it fully.
		const int32 Needed = ViewType_ == EEquipViewType::Upgrade ? Record->GetUpgradeNeedCount() : Record->GetAwakeNeedCount();
		Box->SetProgressBar(CountRatio(Held, Needed));
		Box->SetCount(FBigInteger(Held), FBigInteger(Needed), false);
		break;
	}
	default:
		// Other views have no need to measure against: the bar is full from the first copy on, and
		// the held count stands in both places.
		Box->SetProgressBar(Held < 1 ? 0.f : 1.f);
		Box->SetCount(FBigInteger(Held), FBigInteger(Held), true);
		break;
	}
	// A record that is not owned passes -1 in place of its id.
	WS_QuestGuideDepth->SetEquipID(Record->GetEquipType(), bOwned ? Record->GetID() : -1);
}

void UWS_EquipBox::SetSelect(bool bInSelect)
{
	// Kept even when the box has no record; the mark itself needs the record's type.
	bSelect = bInSelect;
	UData_EquipBase* Record = pData_Equip.Get();
	if (!Record)
	{
		return;
	}
	switch (Record->GetEquipType())
	{
	case EEquipType::Weapon:
	case EEquipType::Accessory:
	case EEquipType::Belt:
	case EEquipType::Glove:
		Overlay_Select->SetVisibility(bInSelect ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
		break;
	case EEquipType::Class:
		OpenEquipDetail();
		break;
	default:
		break;
	}
}

void UWS_EquipBox::Button_Clicked()
{
	// Either flag silences the box completely, including the click sound.
	if (bNoClick || !bButtonUse)
	{
		return;
	}
	PlayClick();
	// An empty box still answers the tap with a sound and a message, but selects nothing.
	if (!pData_Equip)
	{
		UUICommonDef::ViewMessageBox(GetWorld(), FText());
		return;
	}
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		// Without an open bag the tap skips this step and still marks the box, or opens the detail
		// popup for a Class record.
		if (UWL_Bag* Bag = Cast<UWL_Bag>(UI->GetPopupWidgetByName(FName(TEXT("WL_Bag")))))
		{
			Bag->SelectEquip(pData_Equip.Get());
		}
	}
	SetSelect(true);
}

void UWS_EquipBox::Button_Sound_Released()
{
	PlayClick();
}

void UWS_EquipBox::OpenEquipDetail()
{
	UUIManager* UI = UUIManager::_Instance.Get();
	if (!UI)
	{
		return;
	}
	UBaseUIWidget* Opener = UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetWidget(-1) : nullptr;
	if (UWL_EquipDetail* Detail = Cast<UWL_EquipDetail>(UI->MakeDefaultWidget(EquipDetailPath, Opener, 0)))
	{
		// The detail popup gets its record after it is made; if it could not be made, the cast
		// gives null and nothing more happens.
		Detail->SetEquipData(pData_Equip.Get());
	}
}

// Reports the mark as drawn, not bSelect, so a Class record does not read as selected merely
// because it was tapped.
FString UWS_EquipBox::DescribeForDump() const
{
	FString Out = pData_Equip ? FString::Printf(TEXT("equip box %d"), pData_Equip->GetID()) : FString(TEXT("equip box (none)"));
	if (Overlay_Select->IsVisible())
	{
		Out += TEXT(" selected");
	}
	return Out;
}
