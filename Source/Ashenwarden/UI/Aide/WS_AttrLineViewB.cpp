/*
 * Turns one stat of a soul into a row with its current value and, if there is one, the next
 * level's value. SetData runs its checks before the first widget write, so a refused stat cannot
 * leave a half-filled row.
 */
#include "Ashenwarden/UI/Aide/WS_AttrLineViewB.h"

#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/UI/Controller/Data_Soul.h"

void UWS_AttrLineViewB::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Title, "txt_Title");
	B.Bind(txt_Attr_Type, "txt_Attr_Type");
	B.Bind(txt_Attr_CurValue, "txt_Attr_CurValue");
	B.Bind(txt_Attr_NextValue, "txt_Attr_NextValue");
	B.Bind(Image_green, "Image_green");
	B.Bind(Image_red, "Image_red");
	B.Bind(img_Arrow, "img_Arrow");
}

bool UWS_AttrLineViewB::SetData(const UData_Soul* Soul, bool bEquip, ESoulStat Stat)
{
	const FSoulInfoRow* Row = Soul ? Soul->GetRow() : nullptr;
	// The order matters: a null Soul gives a null Row, and the test stops there before the stat
	// list is read. Past this block both pointers are set.
	if (!Row || !(bEquip ? Row->Equip_Stats : Row->Possess_Stats).Contains(Stat))
	{
		return false;
	}
	const float Value = Soul->GetValueSoulAttr(bEquip, Stat, false);
	const float Next = Soul->GetValueSoulAttr(bEquip, Stat, true);
	if (Value == 0.f && Next == 0.f)
	{
		return false;
	}
	const FText Label = FText::Format(UStringMgr::GetStringShort(TEXT("{0}_Increase")), UStringMgr::GetStringStat_Soul(Stat));
	(bEquip ? Image_red : Image_green)->SetVisibility(ESlateVisibility::HitTestInvisible);
	(bEquip ? Image_green : Image_red)->SetVisibility(ESlateVisibility::Collapsed);
	txt_Title->SetText(UStringMgr::GetStringShort(bEquip ? TEXT("EquipEffect") : TEXT("PossessEffect")));
	txt_Attr_Type->SetText(Label);
	txt_Attr_CurValue->SetText(UStringMgr::GetPercentText(Value));
	// A next value of 0 counts as no next value: 12.5 now and 0 next shows the current text alone.
	// Both branches set the visibilities because the row can be filled again for another stat or
	// level.
	if (Next != 0.f)
	{
		txt_Attr_NextValue->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		img_Arrow->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		txt_Attr_NextValue->SetText(UStringMgr::GetPercentText(Next));
	}
	else
	{
		txt_Attr_NextValue->SetVisibility(ESlateVisibility::Collapsed);
		img_Arrow->SetVisibility(ESlateVisibility::Collapsed);
	}
	return true;
}

FString UWS_AttrLineViewB::DescribeForDump() const
{
	FString Out = FString::Printf(TEXT("effect \"%s\" \"%s\" %s"), *txt_Title->GetText().ToString(), *txt_Attr_Type->GetText().ToString(),
		*txt_Attr_CurValue->GetText().ToString());
	// The text must not be tested instead: SetData only collapses it, so a hidden next value may
	// still hold an older string.
	if (txt_Attr_NextValue->IsVisible())
	{
		Out += TEXT(" >> ") + txt_Attr_NextValue->GetText().ToString();
	}
	return Out;
}
