// UWS_RewardItem: the small square that shows one item with its amount wherever the game lists
// items (reward lists and popups, prize buttons, the item tooltip, crafting materials with "owned /
// needed", gauges). By the item's category it shows a grade frame and stars, an hour badge or
// nothing, and tints its back plate with the standard grade colour (or the neutral plate). A tap
// opens the item tooltip when UseTooltip is set.
//
// As a list entry it shows the UData_RewardItem it is handed; every call of SetItemID sets all it
// shows, so a reused entry keeps nothing of the item it showed before.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVUnitCount.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UWS_IconGrade;
class UWS_IconStar;

// A record of a reward list or tile view: the item, its count and whether it shows as unavailable.
class UData_RewardItem : public UObject
{
	AW_CLASS(UData_RewardItem, UObject)

public:
	int32 ItemID = 0;
	FBigInteger Count;
	bool DisableFlag = false;
};

class UWS_RewardItem : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_RewardItem, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/Common/WS_RewardItem.WS_RewardItem_C'");
	// The item shown in plain digits (never in units).
	static constexpr int32 PlainDigitsItemID = 6001;
	// The back plate of an item without a grade colour.
	static constexpr FLinearColor NeutralPlateColor = FLinearColor(0.f, 0.043f, 0.09f, 1.f);

	TObjectPtr<UImage> img_Back;
	TObjectPtr<UImage> ItemIcon;
	TObjectPtr<UTextBlock> TextCount;
	TObjectPtr<UWS_IconGrade> WS_IconGrade;
	TObjectPtr<UWS_IconStar> WS_IconStar;
	// The holder of the hour badge.
	TObjectPtr<UWidget> ScaleBox_TimeEnable;
	TObjectPtr<UTextBlock> txt_Time;
	TObjectPtr<UButton> btn_Button;
	TObjectPtr<UWidget> Overlay_MainGroup;
	bool UseTooltip = true;
	AW_REFLECT_DERIVED(UUserWidget, UseTooltip)

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;

	// Shows the item: collapsed without an item row; NeedCount 0 means no required amount.
	void SetItemID(const FItemCount& Item, int64 NeedCount);
	// Replaces the amount of the item shown and redraws the count text only.
	void SetItemCount(const QVUnitCount& Count);
	// Tints the back plate with the grade's standard grade colour (neutral for a value beyond the
	// grades).
	void SetGradeColor(EObjectGrade Grade);
	UButton* GetButton() const { return btn_Button.Get(); }
	int32 GetItemID() const { return ItemInfo.ItemID; }
	const FItemCount& GetItemInfo() const { return ItemInfo; }

	void Button_OnClicked();
	void Button_Sound_Released();
	void NativeOnListItemObjectSet(UObject* ListItemObject) override;
	// Back in the list's pool: no item (collapsed until the next one).
	void NativeOnEntryReleased() override;
	FString DescribeForDump() const override;

	// The standard grade (0 .. 7) of a grade; -1 beyond the grades. The four Immortal grades all
	// take 7, as the item box and its badge do.
	static int32 StandardGradeOf(EObjectGrade Grade);

private:
	void ShowCount(int64 NeedCount);

	FItemCount ItemInfo;
};
