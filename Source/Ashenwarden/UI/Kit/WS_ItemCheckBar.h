// UWS_ItemCheckBar: a row with an item picture, a name, two description lines and a check mark. A tap
// flips the check and reports the new state; the mark hides with Hidden (never Collapsed) so that the
// row does not move. The picture, the texts and the check box group start collapsed and keep what
// the layout gives them.
#pragma once

#include "Engine/Object/Delegate.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/Panels.h"
#include "Engine/UMG/UserWidget.h"

DECLARE_DELEGATE_OneParam(FOnItemCheckChanged, bool);

class UWS_ItemCheckBar : public UUserWidget
{
	AW_CLASS(UWS_ItemCheckBar, UUserWidget)

public:
	TObjectPtr<UImage> img_Back;
	TObjectPtr<UImage> img_Item;
	TObjectPtr<UImage> img_Check;
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UTextBlock> txt_Exp_0;
	TObjectPtr<UTextBlock> txt_Exp_1;
	TObjectPtr<USizeBox> SizeBox_img;
	TObjectPtr<UHorizontalBox> HorizontalBox_Left;
	TObjectPtr<UHorizontalBox> HorizontalBox_Right;
	TObjectPtr<UOverlay> Overlay_CheckBox;
	TObjectPtr<UButton> btn_Button;

	bool bChecked = false;
	// Unbound at initialisation: owners bind after it.
	FOnItemCheckChanged OnCheckChanged;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	// Flips the check, reports the new state (when bound), then shows or hides the mark.
	void Button_Clicked();
	FString DescribeForDump() const override;
};
