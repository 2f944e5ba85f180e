// UWS_OptionStateBox: one box of the pet page's option rows: a state percent, an attribute with its
// percent and level, an item or a lock, a cursor when selected, and a click reported with the box's
// index in its row (a locked box ignores clicks). Game thread only.
#pragma once

#include "Ashenwarden/UI/Kit/KitButtonTypes.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

AW_ENUM(EOptionStateKind, uint8, None = 0, Item = 1, Percent = 2, Attr = 3, Lock = 4)

class UWS_OptionStateBox : public UUserWidget
{
	AW_CLASS(UWS_OptionStateBox, UUserWidget)

public:
	TObjectPtr<UImage> img_Back;
	TObjectPtr<UImage> img_Cursor;
	TObjectPtr<UImage> img_Item;
	TObjectPtr<UTextBlock> txt_ItemCount;
	TObjectPtr<UTextBlock> txt_StatePercent;
	TObjectPtr<UTextBlock> txt_AttrName;
	TObjectPtr<UTextBlock> txt_AttrPercent;
	TObjectPtr<UTextBlock> txt_AttrLevel;
	TObjectPtr<UOverlay> Overlay_StateItem;
	TObjectPtr<UOverlay> Overlay_StatePercent;
	TObjectPtr<UOverlay> Overlay_StateAttr;
	TObjectPtr<UOverlay> Overlay_Lock;
	TObjectPtr<UButton> btn_Button;

	int32 BoxIndex_ = 0;
	bool bSelect = false;
	EOptionStateKind StateKind_ = EOptionStateKind::None;
	FOnKitButtonEvent OnBoxClicked;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

	void SetSelect(bool bInSelect);
	// 0.2 shows as 20% in the culture's percent form.
	void SetStatePercent(float Value);
	void SetStateAttr(FText Name, float Percent, int32 Level);
	void Button_Clicked();

	FString DescribeForDump() const override;

private:
	void ApplyDisplayRule();
};
