/*
 * Turns a help kind into two string keys and shows the texts found under them. The help button
 * passes its stored kind to the popup it gets from the UI manager; the popup stores it and redraws
 * at once, asking GetKeys which strings to load. Both widgets hook their handlers to bound
 * controls in NativeOnInitialized, so the bindings must be filled by then.
 */
#include "Ashenwarden/UI/Popup/WL_Explanation.h"

#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/UMG/WidgetLayout.h"

// ---- Help popup ---------------------------------------------------------------------------------

bool UWL_Explanation::GetKeys(EExplanationKind Kind, FString& OutTitle, FString& OutBody)
{
	using K = EExplanationKind;
	// On false the out strings stay untouched. Character_MyInfo is refused here as well, so a
	// caller that wants it to blank the popup must handle it before asking.
	if (Kind == K::None || Kind == K::Character_MyInfo || Kind == K::Bag_Treasure || uint8(Kind) >= uint8(K::MaxCount))
	{
		return false;
	}
	// The body key is the enumerator's own text, so renaming an enumerator changes the strings
	// looked up. Where that text is Bag_Rune, the title key becomes Bag_Rune_Title.
	OutBody = EnumToString(Kind);
	OutTitle = Kind == K::Bag_Equip ? FString(TEXT("Equipment")) : OutBody + TEXT("_Title");
	return true;
}

void UWL_Explanation::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Title, "txt_Title");
	B.Bind(txt_Explanation, "txt_Explanation");
	B.Bind(btn_Back, "btn_Back");
	B.Bind(btn_Background, "btn_Background");
	B.Bind(Overlay_0, "Overlay_0");
	B.Bind(ScrollBox_Explanation, "ScrollBox_Explanation");
}

void UWL_Explanation::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	layerZOrder = UILayer::Explanation;
	for (UButton* Button : {btn_Background.Get(), btn_Back.Get()})
	{
		Button->OnClicked.AddUnique(this, &UWL_Explanation::ButtonBack_Clicked);
	}
	for (UButton* Button : {btn_Background.Get(), btn_Back.Get()})
	{
		Button->OnReleased.AddUnique(this, &UWL_Explanation::Button_Sound_Released);
	}
}

void UWL_Explanation::NativeConstruct()
{
	Super::NativeConstruct();
	Tween_Appear();
}

void UWL_Explanation::SetExplanationKind(EExplanationKind Kind)
{
	ExplanationKind = Kind;
	UpdateData();
}

void UWL_Explanation::UpdateData()
{
	// Tested ahead of GetKeys, whose refusal returns early and would leave the previous kind's
	// texts standing in a reused popup.
	if (ExplanationKind == EExplanationKind::Character_MyInfo)
	{
		txt_Title->SetText(FText::GetEmpty());
		txt_Explanation->SetText(FText::GetEmpty());
		return;
	}
	FString TitleKey;
	FString BodyKey;
	if (!GetKeys(ExplanationKind, TitleKey, BodyKey))
	{
		return;
	}
	// This choice of string table must stay in step with GetKeys, which singles out the same kind
	// for its title key.
	txt_Title->SetText(ExplanationKind == EExplanationKind::Bag_Equip ? UStringMgr::GetStringMenu(TitleKey) : UStringMgr::GetStringExplanation(TitleKey));
	txt_Explanation->SetText(UStringMgr::GetStringExplanation(BodyKey));
}

void UWL_Explanation::Button_Sound_Released()
{
	AwUI::PlaySound2D(TEXT("UI_BtnClick"));
}

// ---- Help button --------------------------------------------------------------------------------

void UWS_BtnExplanation::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(btn_Button, "btn_Button");
}

void UWS_BtnExplanation::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Button->OnClicked.AddUnique(this, &UWS_BtnExplanation::Button_Clicked);
	btn_Button->OnReleased.AddUnique(this, &UWS_BtnExplanation::Button_Sound_Released);
}

void UWS_BtnExplanation::SetExplanationKind(EExplanationKind Kind)
{
	SetVisibility(Kind == EExplanationKind::None ? ESlateVisibility::Collapsed : ESlateVisibility::Visible);
	ExplanationKind = Kind;
}

UWL_Explanation* UWS_BtnExplanation::OpenHelp()
{
	UUIManager* UI = UUIManager::_Instance.Get();
	if (!UI)
	{
		return nullptr;
	}
	UBaseUIWidget* Top = UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetWidget(-1) : nullptr;
	UWL_Explanation* Popup = Cast<UWL_Explanation>(UI->MakeDefaultWidget(UWL_Explanation::ResourcePath, Top, 0));
	if (Popup)
	{
		// Set on each opening, because a popup that was already open still holds the kind of its
		// last help.
		Popup->SetExplanationKind(ExplanationKind);
	}
	return Popup;
}

void UWS_BtnExplanation::Button_Sound_Released()
{
	AwUI::PlaySound2D(TEXT("UI_BtnClick"));
}
