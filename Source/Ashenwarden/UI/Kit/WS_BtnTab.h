// The kit's tabs. The selection of a row is the owner's: it calls SetSelect(false) on the other tabs
// and SetSelect(true) on the chosen one; a tab keeps no selection of its own.
//   - UWS_BtnTab: the tab screens place in their layouts; the owner binds btn_Button's OnClicked.
//   - UWS_BtnTabC: the tab pages make at run time (from its blueprint path), with a tab line, caption
//     and colour setters and its own indexed click report.
//   - UWS_TabButton: a tab whose two looks are all its layout's.
// Both coded tabs play "UI_BtnClick" on every release.
//
// SetSelect: the back border shows only when selected, the frame likewise unless UnselectFrameView;
// selected: caption TextColorS, back BackColor, frame FrameColor; unselected: caption and frame
// TextColorU, the back's colour unchanged.
#pragma once

#include "Ashenwarden/UI/Kit/KitButtonTypes.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UWS_BtnTab : public UUserWidget
{
	AW_CLASS(UWS_BtnTab, UUserWidget)

public:
	TObjectPtr<UBorder> Border_Back;
	TObjectPtr<UBorder> Border_Frame;
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UButton> btn_Button;
	FText TabName;
	FLinearColor TextColorS = FLinearColor(0.f, 0.f, 0.f, 0.f);
	FLinearColor TextColorU = FLinearColor(0.f, 0.f, 0.f, 0.f);
	FLinearColor FrameColor = FLinearColor(0.f, 0.f, 0.f, 0.f);
	FLinearColor BackColor = FLinearColor(0.f, 0.f, 0.f, 0.f);
	bool UnselectFrameView = false;
	AW_REFLECT_DERIVED(UUserWidget, TabName, TextColorS, TextColorU, FrameColor, BackColor, UnselectFrameView)

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void Button_Sound_Released();
	void SetSelect(bool bSelect);
	FString DescribeForDump() const override;
};

class UWS_BtnTabC : public UUserWidget
{
	AW_CLASS(UWS_BtnTabC, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Common/WS_BtnTabC.WS_BtnTabC_C'");

	TObjectPtr<UBorder> Border_Back;
	TObjectPtr<UBorder> Border_Frame;
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UButton> btn_Button;
	TObjectPtr<UImage> img_TabLine;
	FText TabName;
	FLinearColor TextColorS = FLinearColor(0.f, 0.f, 0.f, 0.f);
	FLinearColor TextColorU = FLinearColor(0.f, 0.f, 0.f, 0.f);
	FLinearColor FrameColor = FLinearColor(0.f, 0.f, 0.f, 0.f);
	FLinearColor BackColor = FLinearColor(0.f, 0.f, 0.f, 0.f);
	bool UnselectFrameView = false;
	AW_REFLECT_DERIVED(UUserWidget, TabName, TextColorS, TextColorU, FrameColor, BackColor, UnselectFrameView)

	int32 ButtonIndex = 0;
	FOnKitButtonEvent OnClickedDelegate;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void Button_Clicked();
	void Button_Sound_Released();
	void SetSelect(bool bSelect);
	// The caption only; TabName keeps its value.
	void SetFTextName(FText Name);
	// Stores both caption colours and paints the caption in the unselected one.
	void SetTextColor(FLinearColor Selected, FLinearColor Unselected);
	// Stores and applies both border colours, whatever the selection.
	void SetBorderColor(FLinearColor Back, FLinearColor Frame);
	void ViewTabLine(bool bView);
	FString DescribeForDump() const override;
};

class UWS_TabButton : public UUserWidget
{
	AW_CLASS(UWS_TabButton, UUserWidget)

public:
	TObjectPtr<UTextBlock> txt_Name_U;
	TObjectPtr<UTextBlock> txt_Name_S;
	TObjectPtr<UOverlay> Overlay_Select;
	TObjectPtr<UOverlay> Overlay_Unselect;
	TObjectPtr<UButton> btn_Button;

	void DeclareBindings(FWidgetBindings& Bindings) override;
};
