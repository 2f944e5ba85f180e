// UWS_ItemViewBox: the small item box of the crafting rows: the item's picture and, for a material,
// the held and needed amounts ("held/needed", held shown up to 999999) with a shade over the box
// in proportion to what is still missing (full height with none held, none once the need is met).
// The product box only gets SetItem, so it never shows a count or a shade. Its button is bound by
// the row that owns it. Game thread only.
#pragma once

#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UWS_ItemViewBox : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_ItemViewBox, UUserWidget)

public:
	// The largest held amount the count shows.
	static constexpr int64 ShownCountCap = 999999;

	TObjectPtr<UImage> img_Back;
	TObjectPtr<UImage> img_BackProg;
	TObjectPtr<UImage> img_Item;
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UTextBlock> txt_Count;
	TObjectPtr<UButton> Button;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeOnListItemObjectSet(UObject* Item) override {}

	// Stores the id; a negative id leaves the picture as it was.
	void SetItem(int32 ItemID);
	// Shows "held/needed" and the missing share as the shade's height.
	void SetCount(int64 NeedCount, int64 HaveCount);
	int32 GetItemID() const { return ItemID_; }
	// The shade's height share: 1 nothing held, 0 the need met.
	static float MissingShare(int64 NeedCount, int64 HaveCount);
	FString DescribeForDump() const override;

private:
	int32 ItemID_ = 0;
};
