// UWL_ItemTooltip: the popup that shows one item: its icon, name, how many the player holds and its
// description; a press anywhere on its background closes it. Reward icons open it by path with
// MakeDefaultWidget and then call SetTooltipData; a second request finds the open tooltip and
// refills it. It lies at layer 39: above the common message box and the toast, below the wait lock.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/UMG/Components.h"

class UWS_RewardItem;

class UWL_ItemTooltip : public UBaseUIWidget
{
	AW_CLASS(UWL_ItemTooltip, UBaseUIWidget)

public:
	static constexpr int32 TooltipZOrder = 39;
	// The description key that stands for "the item's name again" (compared ignoring case).
	static constexpr const TCHAR* NameAsDescKey = TEXT("name_string_id");

	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/Common/WL_ItemTooltip.WL_ItemTooltip_C'"); }

	TObjectPtr<UImage> img_Back;
	TObjectPtr<UWS_RewardItem> WS_RewardItem;
	TObjectPtr<UTextBlock> txt_ItemName;
	TObjectPtr<UTextBlock> txt_HaveNum;
	TObjectPtr<UTextBlock> txt_Desc;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

	// Fills the tooltip with the item; an id without an item row closes it (with the close sound).
	void SetTooltipData(int32 ItemID);
	int32 GetShownItemID() const { return ItemID_; }

	// The background's press: closes the tooltip; handled.
	FEventReply OnBackGroundClciked(FGeometry MyGeometry, const FPointerEvent& MouseEvent);

private:
	void Update_TooltipData(int32 ItemID);

	int32 ItemID_ = 0;
};
