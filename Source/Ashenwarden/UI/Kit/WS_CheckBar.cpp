#include "Ashenwarden/UI/Kit/WS_CheckBar.h"

namespace
{
	ESlateVisibility ShownOrHidden(bool bShown, ESlateVisibility Shown) { return bShown ? Shown : ESlateVisibility::Hidden; }
	const TCHAR* CheckName(bool bCheck) { return bCheck ? TEXT("checked") : TEXT("unchecked"); }
}

// ---- UWS_CheckBar -------------------------------------------------------------------------------

void UWS_CheckBar::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_CoinBack_Red, "img_CoinBack_Red");
	B.Bind(img_CoinBack_Green, "img_CoinBack_Green");
	B.Bind(img_check, "img_check");
	B.Bind(txt_Exp, "txt_Exp");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_CheckBar::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	OnCheckedDelegate.Unbind();
	btn_Button->OnClicked.AddUObject(this, &UWS_CheckBar::Button_Clicked);
	btn_Button->OnReleased.AddUObject(this, &UWS_CheckBar::Button_Sound_Released);
}

void UWS_CheckBar::NativeConstruct()
{
	Super::NativeConstruct();
	Redraw();
}

void UWS_CheckBar::Button_Clicked()
{
	CheckFlag = !CheckFlag;
	OnCheckedDelegate.ExecuteIfBound(CheckFlag ? 1 : 0);
	Redraw();
}

void UWS_CheckBar::Button_Sound_Released() { AwKit::PlayClickSound(); }

void UWS_CheckBar::SetData(bool bGreen, bool bCheck)
{
	GreenFlag = bGreen;
	CheckFlag = bCheck;
	Redraw();
}

void UWS_CheckBar::SetData(bool bCheck)
{
	CheckFlag = bCheck;
	Redraw();
}

void UWS_CheckBar::SetText(const FText& Text) { txt_Exp->SetText(Text); }

void UWS_CheckBar::Redraw()
{
	img_CoinBack_Red->SetVisibility(ShownOrHidden(!GreenFlag, ESlateVisibility::Visible));
	img_CoinBack_Green->SetVisibility(ShownOrHidden(GreenFlag, ESlateVisibility::Visible));
	img_check->SetVisibility(ShownOrHidden(CheckFlag, ESlateVisibility::Visible));
}

FString UWS_CheckBar::DescribeForDump() const { return FString::Printf("%s %s", CheckName(CheckFlag), GreenFlag ? "green" : "red"); }

// ---- UWS_CheckBar_TypeB -------------------------------------------------------------------------

void UWS_CheckBar_TypeB::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Active, "img_Active");
	B.Bind(img_InActive, "img_InActive");
	B.Bind(img_check, "img_check");
	B.Bind(txt_Exp, "txt_Exp");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_CheckBar_TypeB::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	OnCheckedDelegate.Unbind();
	btn_Button->OnClicked.AddUObject(this, &UWS_CheckBar_TypeB::Button_Clicked);
	btn_Button->OnReleased.AddUObject(this, &UWS_CheckBar_TypeB::Button_Sound_Released);
	txt_Exp->SetText(ExpText);
}

void UWS_CheckBar_TypeB::NativeConstruct()
{
	Super::NativeConstruct();
	Redraw();
}

void UWS_CheckBar_TypeB::Button_Clicked()
{
	CheckFlag = !CheckFlag;
	OnCheckedDelegate.ExecuteIfBound(CheckFlag ? 1 : 0);
	Redraw();
}

void UWS_CheckBar_TypeB::Button_Sound_Released() { AwKit::PlayClickSound(); }

void UWS_CheckBar_TypeB::SetData(bool bCheck)
{
	CheckFlag = bCheck;
	Redraw();
}

void UWS_CheckBar_TypeB::SetText(const FText& Text)
{
	ExpText = Text;
	txt_Exp->SetText(ExpText);
}

void UWS_CheckBar_TypeB::Redraw()
{
	img_Active->SetVisibility(ShownOrHidden(CheckFlag, ESlateVisibility::SelfHitTestInvisible));
	img_InActive->SetVisibility(ShownOrHidden(!CheckFlag, ESlateVisibility::SelfHitTestInvisible));
	img_check->SetVisibility(ShownOrHidden(CheckFlag, ESlateVisibility::SelfHitTestInvisible));
}

FString UWS_CheckBar_TypeB::DescribeForDump() const { return CheckName(CheckFlag); }

// ---- UWS_BtnSocial ------------------------------------------------------------------------------

void UWS_BtnSocial::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Back, "img_Back");
	B.Bind(img_Icon, "img_Icon");
	B.Bind(txt_Title, "txt_Title");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_BtnSocial::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Button->OnClicked.AddUObject(this, &UWS_BtnSocial::Button_Clicked);
	txt_Title->SetText(ButtonName);
	txt_Title->SetColorAndOpacity(NameTextColor);
	img_Icon->Brush.ResourcePath = IconAsset;
	img_Icon->SetBrushResourceObject(nullptr);
	img_Back->Brush.TintColor = ButtonBackColor;
}

void UWS_BtnSocial::Button_Clicked() { OnClickedDelegate.ExecuteIfBound(); }
