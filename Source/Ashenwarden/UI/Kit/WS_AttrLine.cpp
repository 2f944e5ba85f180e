/*
 * Writes attribute names and percentages into the text parts of two row widgets. List items and
 * direct callers both end in SetTextDefault, which turns numbers into text through AttrValueText
 * and leaves a part empty for a negative value. UWS_AttrLine copies an item's fields and forgets
 * it, while UWS_AttrLine_TypeA holds the item so that UpdateData can draw it again.
 */
#include "Ashenwarden/UI/Kit/WS_AttrLine.h"

#include "Ashenwarden/Manager/StringMgr.h"

namespace AwKit
{
	FText AttrValueText(float Value)
	{
		// The digits are chosen before rounding: 999.999 is still below 1000, so it keeps two
		// fraction digits and reads 1,000.00 in English, while 1000 itself reads 1,000.
		return FText::AsNumber(Value, Value < 1000.f ? &UStringMgr::c_NumberFormat_FixedDigit02 : &UStringMgr::c_NumberFormat_NoDigit);
	}
}

// ---- UWS_AttrLine -------------------------------------------------------------------------------

void UWS_AttrLine::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Exp, "txt_Exp");
	B.Bind(txt_tValue1, "txt_tValue1");
	B.Bind(txt_tValue2, "txt_tValue2");
	B.Bind(img_Line, "img_Line");
}

void UWS_AttrLine::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// SetTextDefault formats with this text, so the line must be initialised before it is filled.
	ValueFormat = UStringMgr::GetStringFormats(TEXT("{0}%"));
}

void UWS_AttrLine::NativeOnListItemObjectSet(UObject* Item)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(Item);
	if (const UData_AttributeObject* Data = Cast<UData_AttributeObject>(Item))
	{
		SetTextDefault(Data->Text_AttrName, Data->Percent1, Data->Percent2);
	}
}

void UWS_AttrLine::NativeOnEntryReleased()
{
	IUserObjectListEntry::NativeOnEntryReleased();
	for (UTextBlock* Part : {txt_Exp.Get(), txt_tValue1.Get(), txt_tValue2.Get()})
	{
		Part->SetText(FText::GetEmpty());
	}
}

void UWS_AttrLine::SetTextDefault(FText Name, float Value, float NextValue)
{
	txt_Exp->SetText(MoveTemp(Name));
	txt_tValue1->SetText(Value < 0.f ? FText::GetEmpty() : FText::Format(ValueFormat, AwKit::AttrValueText(Value)));
	// A next value of 0 is still shown here; only a negative one empties the part.
	if (NextValue < 0.f)
	{
		txt_tValue2->SetText(FText::GetEmpty());
		return;
	}
	FText Next = AwKit::AttrValueText(NextValue);
	if (Value >= 0.f)
	{
		// The arrow goes in before the percent format, which keeps the percent sign last: 12.5 and
		// 15 give "12.50%" and " >> 15.00%", while -1 and 15 give an empty part and "15.00%".
		Next = FText::Format(FText::FromString(TEXT(" >> {0}")), Next);
	}
	txt_tValue2->SetText(FText::Format(ValueFormat, Next));
}

UTextBlock* UWS_AttrLine::PartText(int32 Index) const
{
	switch (Index)
	{
	case 0: return txt_Exp.Get();
	case 1: return txt_tValue1.Get();
	case 2: return txt_tValue2.Get();
	default: return nullptr;
	}
}

void UWS_AttrLine::SetFTextValue(int32 Index, FText Text)
{
	if (UTextBlock* Part = PartText(Index))
	{
		Part->SetText(MoveTemp(Text));
	}
}

void UWS_AttrLine::SetFStringValue1(FString String) { txt_tValue1->SetText(FText::FromString(MoveTemp(String))); }

void UWS_AttrLine::SetFStringValue2(FString String) { txt_tValue2->SetText(FText::FromString(MoveTemp(String))); }

void UWS_AttrLine::SetColor(int32 Index, FLinearColor Color)
{
	if (UTextBlock* Part = PartText(Index))
	{
		Part->SetColorAndOpacity(Color);
		return;
	}
	img_Line->SetColorAndOpacity(Color);
}

void UWS_AttrLine::SetUse(int32 Index, bool bUse)
{
	UWidget* Part = PartText(Index);
	// Any index without a text part falls to the line image. The choice outlasts
	// NativeOnEntryReleased, which resets texts only.
	if (!Part)
	{
		Part = img_Line.Get();
	}
	Part->SetVisibility(bUse ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
}

// ---- UWS_AttrLine_TypeA -------------------------------------------------------------------------

void UWS_AttrLine_TypeA::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Exp, "txt_Exp");
	B.Bind(txt_tValue1, "txt_tValue1");
	B.Bind(txt_tValue2, "txt_tValue2");
	B.Bind(next_Group, "next_Group");
	B.Bind(HorizontalBox_0, "HorizontalBox_0");
}

void UWS_AttrLine_TypeA::NativeOnListItemObjectSet(UObject* Item)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(Item);
	pData = Cast<UData_AttributeObject>(Item);
	UpdateData();
}

void UWS_AttrLine_TypeA::NativeOnEntryReleased()
{
	IUserObjectListEntry::NativeOnEntryReleased();
	// Without this, a later UpdateData would bring the released item's values back.
	pData = nullptr;
	for (UTextBlock* Part : {txt_Exp.Get(), txt_tValue1.Get(), txt_tValue2.Get()})
	{
		Part->SetText(FText::GetEmpty());
	}
}

void UWS_AttrLine_TypeA::UpdateData()
{
	if (!pData)
	{
		HorizontalBox_0->SetVisibility(ESlateVisibility::Collapsed);
		return;
	}
	// The box itself lets presses through, but its children can still take them.
	HorizontalBox_0->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	SetTextDefault(pData->Text_AttrName, pData->Percent1, pData->Percent2);
}

void UWS_AttrLine_TypeA::SetTextDefault(FText Name, float Value, float NextValue)
{
	txt_Exp->SetText(MoveTemp(Name));
	txt_tValue1->SetText(Value < 0.f ? FText::GetEmpty() : FText::Format(UStringMgr::TextFormat_Percent, AwKit::AttrValueText(Value)));
	if (NextValue <= 0.f)
	{
		// The whole group goes, with whatever the layout puts beside the number. An item whose
		// Percent2 was left at its default of -1 ends here too.
		next_Group->SetVisibility(ESlateVisibility::Collapsed);
		txt_tValue2->SetText(FText::GetEmpty());
		return;
	}
	next_Group->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	txt_tValue2->SetText(FText::Format(UStringMgr::TextFormat_Percent, AwKit::AttrValueText(NextValue)));
}
