// UWS_KitGalleryIcons: a development panel that holds the kit's icons bound to the live player, so
// that a headless run (ui.open, ui.dump, ui.snapshot) shows each by its look: reward icons of
// several grades and kinds (plates by grade, the hour badge, the gold held), a grade badge with its
// stars, a coin icon, the weapon summon's bonus gauges, the red dot of the character menu, a playing flipbook and a rich text with
// spans; a row of item boxes (grades from low to immortal with a level, counts, a progress bar, a
// locked one and an equipped one), an item check bar and a reward slot row filled with reward icons.
// It refills what follows the player every time it is shown and once a second.
#pragma once

#include "Engine/UMG/Components.h"
#include "Engine/UMG/Flipbook.h"
#include "Engine/UMG/RichTextBlock.h"
#include "Engine/UMG/UserWidget.h"

class UWS_GaugeItem;
class UWS_GaugeItem_TypeB;
class UWS_BtnCoinCount;
class UWS_IconCoin;
class UWS_IconHero;
class UWS_IconGrade;
class UWS_IconIndicate;
class UWS_IconStar;
class UWS_ItemCheckBar;
class UWS_ObjectBox;
class UWS_RSlot;
class UWS_RewardItem;

class UWS_KitGalleryIcons : public UUserWidget
{
	AW_CLASS(UWS_KitGalleryIcons, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/Dev/WS_KitGalleryIcons.WS_KitGalleryIcons_C'");
	static constexpr int32 RewardCount = 6;
	static constexpr int32 BoxCount = 6;
	// The box shown locked and the one shown equipped.
	static constexpr int32 LockedBox = 5;
	static constexpr int32 EquippedBox = 3;

	TObjectPtr<UWS_RewardItem> ws_Reward0;
	TObjectPtr<UWS_RewardItem> ws_Reward1;
	TObjectPtr<UWS_RewardItem> ws_Reward2;
	TObjectPtr<UWS_RewardItem> ws_Reward3;
	TObjectPtr<UWS_RewardItem> ws_Reward4;
	TObjectPtr<UWS_RewardItem> ws_Reward5;
	TObjectPtr<UWS_IconGrade> ws_IconGrade;
	TObjectPtr<UWS_IconStar> ws_IconStar;
	TObjectPtr<UWS_IconCoin> ws_IconCoin;
	TObjectPtr<UWS_IconIndicate> ws_RedDot;
	// The gold held, following the player.
	TObjectPtr<UWS_BtnCoinCount> ws_GoldCount;
	TObjectPtr<UWS_IconHero> ws_Hero;
	TObjectPtr<UFlipbook> fb_Spark;
	TObjectPtr<URichTextBlock> rt_Spans;
	// The weapon summon's first bonus step, in both gauges.
	TObjectPtr<UWS_GaugeItem> ws_Gauge;
	TObjectPtr<UWS_GaugeItem_TypeB> ws_GaugeB;
	TObjectPtr<UWS_ObjectBox> ws_Box0;
	TObjectPtr<UWS_ObjectBox> ws_Box1;
	TObjectPtr<UWS_ObjectBox> ws_Box2;
	TObjectPtr<UWS_ObjectBox> ws_Box3;
	TObjectPtr<UWS_ObjectBox> ws_Box4;
	TObjectPtr<UWS_ObjectBox> ws_Box5;
	TObjectPtr<UWS_ItemCheckBar> ws_ItemCheck;
	TObjectPtr<UTextBlock> txt_ItemCheck;
	// Filled once with reward icons (a row is never emptied).
	TObjectPtr<UWS_RSlot> ws_RewardRow;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

	// Fills the icons from the player now.
	void Refill();
	UWS_RewardItem* GetReward(int32 Index) const;
	UWS_ObjectBox* GetBox(int32 Index) const;
	// The reward icons of the slot row, in slot order.
	TArray<UWS_RewardItem*> GetRowRewards() const;
	void OnItemCheckChanged(bool bChecked);

private:
	void FillBoxes();
	float SinceRefill = 0.f;
};
