/*
 * Draws a treasure icon through separate setters, without keeping the record behind them. Several
 * parts start collapsed, and the setters for sprite, level and count reveal theirs as they fill
 * it. The setters do not depend on each other's order, but they must follow NativeOnInitialized,
 * which would hide those parts again.
 */
#include "Ashenwarden/UI/Bag/WS_TreasureObjectBox.h"

#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/BattleDataTableRows.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/UICommonDef.h"

void UWS_TreasureObjectBox::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Back, "img_Back");
	B.Bind(img_Object, "img_Object");
	B.Bind(img_EquipOn, "img_EquipOn");
	B.Bind(txt_Level, "txt_Level");
	B.Bind(txt_Count, "txt_Count");
	B.Bind(txt_BigCount, "txt_BigCount");
	B.Bind(Overlay_Lock, "Overlay_Lock");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_TreasureObjectBox::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	for (UWidget* Part : {static_cast<UWidget*>(img_Object.Get()), static_cast<UWidget*>(Overlay_Lock.Get()), static_cast<UWidget*>(txt_BigCount.Get()),
			 static_cast<UWidget*>(txt_Level.Get()), static_cast<UWidget*>(txt_Count.Get()), static_cast<UWidget*>(btn_Button.Get())})
	{
		Part->SetVisibility(ESlateVisibility::Collapsed);
	}
	bTweenEnd = true;
}

// Asking for the button is what reveals it, so call this when the box is meant to take taps.
UButton* UWS_TreasureObjectBox::GetButton()
{
	btn_Button->SetVisibility(ESlateVisibility::Visible);
	return btn_Button.Get();
}

void UWS_TreasureObjectBox::SetObjectSprite(UObject* Sprite)
{
	img_Object->SetVisibility(ESlateVisibility::Visible);
	UUICommonDef::SetBrushFromAtlasInterface(img_Object.Get(), Sprite, true);
}

void UWS_TreasureObjectBox::SetGrade(int32 Grade)
{
	UTableManager* Tables = UTableManager::_Instance.Get();
	// Rows count from 0 and grades from 1, so grade 3 reads row 2. A missing row or table manager
	// gives white, which also removes the tint of an earlier treasure.
	const FGradeDTRow* Row = Tables ? Tables->StandardGradeDataTable_Find(Grade - 1) : nullptr;
	img_Back->SetColorAndOpacity(Row ? Row->BaseColor : FLinearColor(1.f, 1.f, 1.f, 1.f));
}

void UWS_TreasureObjectBox::SetLevel(int32 Level)
{
	txt_Level->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	txt_Level->SetText(FText::Format(UStringMgr::GetStringShort(TEXT("Lv.{0}")), FText::AsNumber(Level)));
}

void UWS_TreasureObjectBox::SetCount(const FBigInteger& Count)
{
	txt_Count->SetText(FText::FromString(QVUnitInt(Count).ToString(ENumberViewType::Unit)));
	txt_Count->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
}

void UWS_TreasureObjectBox::SetLockView(bool bLock)
{
	// Both states are written, so a box filled again drops the lock of its previous treasure.
	Overlay_Lock->SetVisibility(bLock ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
}

void UWS_TreasureObjectBox::SetEquip(bool bEquip)
{
	img_EquipOn->SetVisibility(bEquip ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
}

FString UWS_TreasureObjectBox::DescribeForDump() const
{
	FString Out = TEXT("treasure icon");
	// Visibility decides what is printed, so a text that was set but is now hidden stays out of
	// the dump.
	if (txt_Level->IsVisible())
	{
		Out += TEXT(" level \"") + txt_Level->GetText().ToString() + TEXT("\"");
	}
	if (txt_Count->IsVisible())
	{
		Out += TEXT(" count \"") + txt_Count->GetText().ToString() + TEXT("\"");
	}
	if (Overlay_Lock->IsVisible())
	{
		Out += TEXT(" locked");
	}
	if (img_EquipOn->IsVisible())
	{
		Out += TEXT(" equipped");
	}
	return Out;
}
