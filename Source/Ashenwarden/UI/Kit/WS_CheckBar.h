// The kit's switches and its styled sign-in button:
//   - UWS_CheckBar: a click flips CheckFlag, reports the new state (1 or 0) and redraws: the red or
//     green background by GreenFlag (set only by the owner), the check mark by CheckFlag.
//   - UWS_CheckBar_TypeB: the same switch with an active and an inactive image; its state and text
//     are designer values.
//   - UWS_BtnSocial: caption, caption colour, icon and background tint from designer values, applied
//     once at initialisation; reports clicks without an argument and plays no sound.
// Check bars hide with Hidden (never Collapsed) so that the layout does not move, play "UI_BtnClick"
// on every release, and unbind their report at initialisation (owners bind after it). The report
// runs while the images still show the old state; CheckFlag already holds the new one.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/UI/Kit/KitButtonTypes.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UWS_CheckBar : public UUserWidget
{
	AW_CLASS(UWS_CheckBar, UUserWidget)

public:
	TObjectPtr<UImage> img_CoinBack_Red;
	TObjectPtr<UImage> img_CoinBack_Green;
	TObjectPtr<UImage> img_check;
	TObjectPtr<UTextBlock> txt_Exp;
	TObjectPtr<UButton> btn_Button;

	bool GreenFlag = false;
	bool CheckFlag = false;
	FOnKitButtonEvent OnCheckedDelegate;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void Button_Clicked();
	void Button_Sound_Released();
	// No report.
	void SetData(bool bGreen, bool bCheck);
	void SetData(bool bCheck);
	void SetText(const FText& Text);
	void Redraw();
	FString DescribeForDump() const override;
};

class UWS_CheckBar_TypeB : public UUserWidget
{
	AW_CLASS(UWS_CheckBar_TypeB, UUserWidget)

public:
	TObjectPtr<UImage> img_Active;
	TObjectPtr<UImage> img_InActive;
	TObjectPtr<UImage> img_check;
	TObjectPtr<UTextBlock> txt_Exp;
	TObjectPtr<UButton> btn_Button;
	bool CheckFlag = false;
	FText ExpText;
	AW_REFLECT_DERIVED(UUserWidget, CheckFlag, ExpText)

	FOnKitButtonEvent OnCheckedDelegate;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void Button_Clicked();
	void Button_Sound_Released();
	void SetData(bool bCheck);
	void SetText(const FText& Text);
	bool GetCheckFlag() const { return CheckFlag; }
	void Redraw();
	FString DescribeForDump() const override;
};

class UWS_BtnSocial : public UUserWidget
{
	AW_CLASS(UWS_BtnSocial, UUserWidget)

public:
	TObjectPtr<UImage> img_Back;
	TObjectPtr<UImage> img_Icon;
	TObjectPtr<UTextBlock> txt_Title;
	TObjectPtr<UButton> btn_Button;
	FText ButtonName;
	// The icon's resource: an asset path the brush shows (empty: none).
	FString IconAsset;
	FLinearColor ButtonBackColor = FLinearColor(1.f, 1.f, 1.f, 1.f);
	FLinearColor NameTextColor = FLinearColor(0.f, 0.f, 0.f, 1.f);
	// The sign-in kind the instance stands for; the screens read it, the widget does not.
	ELoginType SocialLoginType = ELoginType::Google;
	AW_REFLECT_DERIVED(UUserWidget, ButtonName, IconAsset, ButtonBackColor, NameTextColor, SocialLoginType)

	// Not touched by initialisation: owners may bind before or after it.
	FOnKitButtonSimpleEvent OnClickedDelegate;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void Button_Clicked();
};
