/*
 * Shows a rune record in two forms, a small box and a list row that holds such a box. Both store
 * the record and copy its state into their widgets in UpdateData. They do not watch the record, so
 * a changed level or mark appears after UpdateData runs again.
 */
#include "Ashenwarden/UI/Bag/WS_RuneBox.h"

#include "Ashenwarden/UI/Controller/Data_EquipRow.h"
#include "Ashenwarden/UI/UICommonDef.h"

void UWS_RuneBox::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Back, "img_Back");
	B.Bind(img_Cursor, "img_Cursor");
	B.Bind(img_Rune, "img_Rune");
	B.Bind(txt_Level, "txt_Level");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_RuneBox::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// A collapsed button takes no input, which leaves clicks to the list that owns the entry.
	btn_Button->SetVisibility(ESlateVisibility::Collapsed);
}

void UWS_RuneBox::NativeOnListItemObjectSet(UObject* Item)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(Item);
	if (!Item)
	{
		return;
	}
	// An object of another class is stored as null, and UpdateData then returns with the old look
	// in place.
	pData_Rune = Cast<UData_Rune>(Item);
	UpdateData();
}

void UWS_RuneBox::SetRuneData(UData_Rune* Rune)
{
	pData_Rune = Rune;
	UpdateData();
}

void UWS_RuneBox::UpdateData()
{
	const UData_Rune* Rune = pData_Rune.Get();
	const FRuneInfoRow* Row = Rune ? Rune->GetRow() : nullptr;
	if (!Row)
	{
		return;
	}
	const TSoftObjectPtr<UPaperSprite> Sprite = AwEquipRecord::LoadSprite(Row->Sprite);
	// When the sprite cannot be set the brush is cleared, so a reused box does not go on showing
	// another rune's icon.
	if (!UUICommonDef::SetBrushFromAtlasInterface(img_Rune.Get(), Sprite, false) && img_Rune)
	{
		img_Rune->SetBrushFromAtlasInterface(nullptr, false);
	}
	txt_Level->SetText(FText::FromString(FString::Printf(TEXT("Lv.%d"), Rune->GetLevel())));
}

FString UWS_RuneBox::DescribeForDump() const
{
	return pData_Rune ? FString::Printf(TEXT("rune box %d, %s"), pData_Rune->GetID(), *txt_Level->GetText().ToString()) : FString(TEXT("rune box (none)"));
}

// ---------------------------------------------------------------------------------------------

void UWS_RuneListBar::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_RuneBox, "ws_RuneBox");
	B.Bind(Overlay_Select, "Overlay_Select");
	B.Bind(txt_Name, "txt_Name");
}

void UWS_RuneListBar::NativeOnListItemObjectSet(UObject* Item)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(Item);
	if (!Item)
	{
		return;
	}
	pData_Rune = Cast<UData_Rune>(Item);
	UpdateData();
}

void UWS_RuneListBar::UpdateData()
{
	UData_Rune* Rune = pData_Rune.Get();
	if (!Rune)
	{
		return;
	}
	ws_RuneBox->SetRuneData(Rune);
	txt_Name->SetText(Rune->GetFTextName());
	// The highlight follows the record's mark, not the list's own selection, so the mark must be
	// set before the row is updated. Both states are written out because a row may be reused.
	const bool bSelected = Rune->IsEquip();
	Overlay_Select->SetVisibility(bSelected ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
	txt_Name->SetColorAndOpacity(bSelected ? SelectedColor : FLinearColor(1.f, 1.f, 1.f, 1.f));
}

FString UWS_RuneListBar::DescribeForDump() const
{
	return pData_Rune ? FString::Printf(TEXT("rune row %d \"%s\"%s"), pData_Rune->GetID(), *txt_Name->GetText().ToString(), pData_Rune->IsEquip() ? TEXT(" selected") : TEXT(""))
					  : FString(TEXT("rune row (none)"));
}
