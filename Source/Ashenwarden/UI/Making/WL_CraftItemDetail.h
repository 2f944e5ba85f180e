// UWL_CraftItemDetail: the material source popup a crafting row opens on a booty: the booty with
// its held and needed amounts, the story stages of the current chapter and the eight before it that
// drop it (opened scrolled to the last played one), and a shortcut: a tap on a stage enters it (the
// stage to conquer through the boss set-up popup, an earlier one at once; automatic occupation is
// switched off), and the buy button sells the needed amount for as many sapphires. The purchase is
// local at once and recorded for the idle sync, which sends it. Reused by name: a second material
// tap while it is open gives the open popup the new booty. Game thread only.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"

class UCtrl_Portal;
class UWS_BtnTypeB;
class UWS_RewardItem;

class UWL_CraftItemDetail : public UBasePopupWidget
{
	AW_CLASS(UWL_CraftItemDetail, UBasePopupWidget)

public:
	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Making/WL_CraftItemDetail.WL_CraftItemDetail_C'"); }
	// The chapters before the current one whose stages are listed.
	static constexpr int32 EarlierChapters = 8;

	TObjectPtr<UWS_RewardItem> WS_BootyItem;
	TObjectPtr<UTextBlock> txt_ItemName;
	TObjectPtr<UListView> ListView_Stage;
	TObjectPtr<UButton> btn_Background;
	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UWS_BtnTypeB> WS_BuyBooty;
	TObjectPtr<UCtrl_Portal> pCtrl_Portal;
	int32 BootyItemID_ = 0;
	// The recipe's need: also the amount sold and its price in sapphires (64-bit like the recipe).
	int64 BootyNeedCount_ = 0;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;

	void SetBootyItemID(int32 ItemID, int64 NeedCount);
	void UpdateData() override;
	void UpdateData_StageList();
	void ListClickedCallback(UObject* Item);
	void PortalStageClicked(int32 StageID);
	void ButtonBuyBooty_Clicked(int32 ButtonIndex);
	void ButtonBack_Clicked();
	// The whole popup grows in and shrinks away (the base tweens its window).
	UWidget* GetTweenWindow() const override { return const_cast<UWL_CraftItemDetail*>(this); }
	// The base exit closes at once.
	void Exit() override { UBaseUIWidget::Exit(); }
	// The end of the shrink only closes.
	void Tween_DisappearOnComplete(UWidget* Tweened) override { Close(true); }
	FString DescribeForDump() const override;
};
