// The reward list popups: what an action has just given the player, under a title of the kind of
// reward (ERewardPopup) and, for the monthly and seven-day passes, a line with the days left.
//   - UWL_RewardAll2: rows of four item icons, the items as the reward controller holds them. The
//     controller's Result_Popup opens it (an open one is reused: its title and rows follow the new
//     call). Its close always reports its kind to the player data's reward-popup queue, and every
//     kind it was given before (a delivery's popup retitled by a later reward still frees the
//     queue it holds).
//   - UWL_CommonReward: a tile view of records, entries of one item id merged first. The
//     controller's Result_CommonPopup closes an open one first. Its close reports only the
//     monthly kinds (4 to 6).
//   - UWL_RewardAction: one item icon that plays the reward sound when it is shown.
// Both list popups are built while the controller holds the items; the opener's SetState and
// SetDaysAway come after. A kind without a title of its own keeps "RewardAcquisition".
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/Panels.h"

class UWL_RewardAll2 : public UBaseUIWidget
{
	AW_CLASS(UWL_RewardAll2, UBaseUIWidget)

public:
	static constexpr const TCHAR* ResourcePath =
		TEXT("WidgetBlueprint'/Game/UI/MainMenu/Common/Message/WL_RewardAll2.WL_RewardAll2_C'");

	TObjectPtr<UTextBlock> TextTitle;
	TObjectPtr<UTextBlock> TextTitle2;
	TObjectPtr<UVerticalBox> VerticalBoxSlot;
	TObjectPtr<UButton> ButtonOK;
	ERewardPopup RewardPopup_ = ERewardPopup::None;
	// The kinds given by SetState since it was built, in order, each once.
	TArray<ERewardPopup> GivenKinds_;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void SetState(ERewardPopup Kind);
	void SetDaysAway(int32 Days);
	void UpdateData() override;
	// The rows of the controller's items (the rows shown before are dropped); false with no item or
	// when a row or icon could not be made.
	bool MakeReward();
	void ButtonOk_Clicked() { Close(true); }
	void OnClose() override;

	// The menu-string key of the kind's title in this popup; null where the title is kept.
	static const TCHAR* TitleKey(ERewardPopup Kind);
};

class UWL_CommonReward : public UBaseUIWidget
{
	AW_CLASS(UWL_CommonReward, UBaseUIWidget)

public:
	static constexpr const TCHAR* ResourcePath =
		TEXT("WidgetBlueprint'/Game/UI/MainMenu/Common/Message/WL_CommonReward.WL_CommonReward_C'");
	static FString GetResourcePath() { return ResourcePath; }

	TObjectPtr<UTextBlock> txt_Title;
	TObjectPtr<UTextBlock> txt_SubTitle;
	TObjectPtr<UTileView> TileView_Reward;
	TObjectPtr<UButton> ButtonOK;
	ERewardPopup RewardPopup_ = ERewardPopup::None;
	// The records on show, in the tile view's order.
	TArray<TObjectPtr<UData_RewardItem>> Records_;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void SetState(ERewardPopup Kind);
	void SetDaysAway(int32 Days);
	void UpdateData() override;
	// The controller's items merged by id, one record each, handed to the tile view.
	void MakeReward();
	// The same from a list of items (the controller's MakeReward reads its own).
	void SetRewardItems(const TArray<FItemCount>& Items);
	void ButtonOk_Clicked() { Close(true); }
	void OnClose() override;

	static const TCHAR* TitleKey(ERewardPopup Kind);
};

class UWL_RewardAction : public UUserWidget
{
	AW_CLASS(UWL_RewardAction, UUserWidget)

public:
	TObjectPtr<UWidget> ws_IconItemA;
	TObjectPtr<USizeBox> SizeBox_Item;
	TObjectPtr<UCanvasPanel> CanvasPanel_0;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeConstruct() override;
};

// The days-left line of both list popups: the number, a space and the "DaysAway" text.
FText RewardPopupDaysAwayText(int32 Days);
