// UWS_RewardItem: one item of a reward list or tile view: its icon and count. This is the least form
// the frame's screens need (the item tooltip and the reward lists): the id shown, the count text
// (collapsed for a zero count, "count/second" when a second value is given) and, with UseTooltip
// set, the tooltip on a click. Grade frames and stars come with the kit's icons.
#pragma once

#include "Ashenwarden/Core/QVUnitCount.h"
#include "Ashenwarden/Core/BigInteger.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

// A record of a reward list or tile view: the item, its count and whether it shows as unavailable.
class UData_RewardItem : public UObject
{
	AW_CLASS(UData_RewardItem, UObject)

public:
	int32 ItemID = 0;
	FBigInteger Count;
	bool DisableFlag = false;
};

// As a list entry it shows the UData_RewardItem it is handed (no second value).
class UWS_RewardItem : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_RewardItem, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/Common/WS_RewardItem.WS_RewardItem_C'");

	TObjectPtr<UImage> img_Icon;
	TObjectPtr<UTextBlock> txt_Count;
	// Optional: a click shows the item's tooltip when UseTooltip is set.
	TObjectPtr<UButton> btn_Item;
	bool UseTooltip = false;
	AW_REFLECT_DERIVED(UUserWidget, UseTooltip)

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

	// Shows the item: the icon shown only for an id with an item row; the count text collapsed for
	// a zero count, else the count (in unit form), with "/second" when the second value is not zero.
	void SetItemID(const FItemCount& Item, int64 Second);
	int32 GetItemID() const { return ItemID_; }

	void Button_OnClicked();
	void NativeOnListItemObjectSet(UObject* ListItemObject) override;

private:
	int32 ItemID_ = 0;
};
