// UWS_RewardBox: the small square that shows one reward of a stage on the battle menu's pages: the
// item's picture and, when the page sets one, its amount (the short Korean-unit form). A tap opens
// the item tooltip for an item id of 1 or more, unless the layout switched UseTooltip off. The page
// shows or collapses the box itself, and a page that reuses a box for a reward without amount
// collapses txt_Count itself. It can serve as a list entry (it takes nothing from the item).
// Game thread only.
#pragma once

#include "Ashenwarden/Core/QVUnitCount.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UWS_RewardBox : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_RewardBox, UUserWidget)

public:
	TObjectPtr<UImage> img_Back;
	TObjectPtr<UImage> img_BackProg;
	TObjectPtr<UImage> img_Item;
	TObjectPtr<UTextBlock> txt_Count;
	TObjectPtr<UButton> btn_Button;
	bool UseTooltip = true;
	AW_REFLECT_DERIVED(UUserWidget, UseTooltip)

	// Stores the id; a negative id changes nothing else (the picture stays as it was).
	void SetItem(int32 ItemID);
	void SetCount(const QVUnitCount& Count);
	void Button_OnClicked();
	int32 GetItemID() const { return ItemID_; }

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeOnListItemObjectSet(UObject* ListItemObject) override {}
	FString DescribeForDump() const override { return FString::Printf("item %d", ItemID_); }

private:
	int32 ItemID_ = 0;
};
