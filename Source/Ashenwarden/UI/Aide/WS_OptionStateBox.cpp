/*
 * Draws one option box whose kind decides which of four overlays is visible. The state setters
 * store the kind, fill its texts and then call ApplyDisplayRule, which works out the visibilities
 * from the kind and the selection flag. A click selects the box and then reports its index;
 * deselecting the other boxes is left to the owner, which does it through SetSelect.
 */
#include "Ashenwarden/UI/Aide/WS_OptionStateBox.h"

#include "Ashenwarden/Manager/StringMgr.h"

namespace
{
	constexpr ESlateVisibility Shown = ESlateVisibility::Visible;
	constexpr ESlateVisibility Gone = ESlateVisibility::Collapsed;
}

void UWS_OptionStateBox::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Back, "img_Back");
	B.Bind(img_Cursor, "img_Cursor");
	B.Bind(img_Item, "img_Item");
	B.Bind(txt_ItemCount, "txt_ItemCount");
	B.Bind(txt_StatePercent, "txt_StatePercent");
	B.Bind(txt_AttrName, "txt_AttrName");
	B.Bind(txt_AttrPercent, "txt_AttrPercent");
	B.Bind(txt_AttrLevel, "txt_AttrLevel");
	B.Bind(Overlay_StateItem, "Overlay_StateItem");
	B.Bind(Overlay_StatePercent, "Overlay_StatePercent");
	B.Bind(Overlay_StateAttr, "Overlay_StateAttr");
	B.Bind(Overlay_Lock, "Overlay_Lock");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_OptionStateBox::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	StateKind_ = EOptionStateKind::None;
	for (UOverlay* Overlay : {Overlay_StateItem.Get(), Overlay_StatePercent.Get(), Overlay_StateAttr.Get(), Overlay_Lock.Get()})
	{
		Overlay->SetVisibility(Gone);
	}
	bSelect = false;
	img_Cursor->SetVisibility(Gone);
	img_Back->SetVisibility(Shown);
	// This drops a handler bound earlier, so an owner has to bind OnBoxClicked after the box has
	// been initialised.
	OnBoxClicked.Unbind();
	btn_Button->OnClicked.AddUObject(this, &UWS_OptionStateBox::Button_Clicked);
}

void UWS_OptionStateBox::ApplyDisplayRule()
{
	Overlay_StateItem->SetVisibility(StateKind_ == EOptionStateKind::Item ? Shown : Gone);
	Overlay_StatePercent->SetVisibility(StateKind_ == EOptionStateKind::Percent ? Shown : Gone);
	Overlay_StateAttr->SetVisibility(StateKind_ == EOptionStateKind::Attr ? Shown : Gone);
	Overlay_Lock->SetVisibility(StateKind_ == EOptionStateKind::Lock ? Shown : Gone);
	// A locked box hides its cursor but keeps bSelect, so the cursor returns if another kind is
	// set later.
	img_Cursor->SetVisibility(StateKind_ == EOptionStateKind::Lock || !bSelect ? Gone : Shown);
	img_Back->SetVisibility(Shown);
}

// Swaps the cursor and the back image. It does not raise OnBoxClicked, so an owner can call it
// from its click handler without starting a loop.
void UWS_OptionStateBox::SetSelect(bool bInSelect)
{
	bSelect = bInSelect;
	img_Cursor->SetVisibility(bInSelect ? Shown : Gone);
	img_Back->SetVisibility(bInSelect ? Gone : Shown);
}

void UWS_OptionStateBox::SetStatePercent(float Value)
{
	StateKind_ = EOptionStateKind::Percent;
	txt_StatePercent->SetText(FText::AsPercent(Value));
	ApplyDisplayRule();
}

void UWS_OptionStateBox::SetStateAttr(FText Name, float Percent, int32 Level)
{
	StateKind_ = EOptionStateKind::Attr;
	txt_AttrName->SetText(Name);
	// AsPercent takes a fraction and multiplies by 100, so 0.2 becomes "+20%" in an English
	// culture.
	txt_AttrPercent->SetText(FText::FromString(TEXT("+") + FText::AsPercent(Percent).ToString()));
	txt_AttrLevel->SetText(FText::Format(UStringMgr::GetStringFormats(TEXT("OptionStateBox_AttrLvFormat")), FText::AsNumber(Level)));
	ApplyDisplayRule();
}

void UWS_OptionStateBox::Button_Clicked()
{
	if (StateKind_ == EOptionStateKind::Lock)
	{
		return;
	}
	// The box marks itself before the owner is told, so it looks selected even with no handler
	// bound. An owner that calls SetSelect on the whole row afterwards has the last word.
	bSelect = true;
	img_Cursor->SetVisibility(Shown);
	img_Back->SetVisibility(Gone);
	OnBoxClicked.ExecuteIfBound(BoxIndex_);
}

FString UWS_OptionStateBox::DescribeForDump() const
{
	FString Out = FString::Printf(TEXT("option %d %s"), BoxIndex_, *EnumToString(StateKind_));
	// The kind picks the texts to print, since the text widgets of another kind may still hold
	// values from an earlier state.
	if (StateKind_ == EOptionStateKind::Percent)
	{
		Out += TEXT(" ") + txt_StatePercent->GetText().ToString();
	}
	else if (StateKind_ == EOptionStateKind::Attr)
	{
		Out += FString::Printf(TEXT(" %s %s %s"), *txt_AttrName->GetText().ToString(), *txt_AttrPercent->GetText().ToString(),
			*txt_AttrLevel->GetText().ToString());
	}
	return bSelect ? Out + TEXT(" selected") : Out;
}
