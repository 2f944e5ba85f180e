// UWS_KitGalleryIcons: a development panel that holds the kit's icons bound to the live player, so
// that a headless run (ui.open, ui.dump, ui.snapshot) shows each by its look: reward icons of
// several grades and kinds (plates by grade, the hour badge, the gold held), a grade badge with its
// stars, a coin icon, the weapon summon's bonus gauges, the red dot of the character menu, a playing flipbook and a rich text with
// spans. It refills what follows the player every time it is shown and once a second.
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
class UWS_RewardItem;

class UWS_KitGalleryIcons : public UUserWidget
{
	AW_CLASS(UWS_KitGalleryIcons, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/Dev/WS_KitGalleryIcons.WS_KitGalleryIcons_C'");
	static constexpr int32 RewardCount = 6;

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

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

	// Fills the icons from the player now.
	void Refill();
	UWS_RewardItem* GetReward(int32 Index) const;

private:
	float SinceRefill = 0.f;
};
