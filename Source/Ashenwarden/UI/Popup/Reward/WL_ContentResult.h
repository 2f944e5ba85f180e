// The content result popup and its blocks.
//   - UWL_ContentResult: ends every run and sweep of a battle content (raid, defence, gold dungeon,
//     world boss, arena, advancement trial, occupation war, awakening). It shows the victory or
//     defeat title, the outcome's panel and a page: the rewards (page 0) or, after most defeats, the
//     four hints that send the player to grow the hero (page 2). One second after it is made it
//     closes itself; OK, a hint or the back key close it sooner. Closing runs the opener's first
//     callback once (the second is kept, never run). Layer 2; the sweep's opener adds it at 3.
//   - UWS_ContentRewards: the reward block; while it is built it lays the reward controller's
//     collected items out in rows of four icons.
//   - UWS_DefeatReward: the hints; each stores the screen (on its first tab) that the main menu bar
//     opens next and closes the linked popup. Without a linked popup a hint does nothing.
//   - UWS_PVPRanking: the arena rank before the run and its change.
//   - UWS_RewardItemBox: the list row of one UData_RewardItem in any list or tile view.
// The reward controller (UCtrl_ActionReward) is the only opener: it fills its items, makes the popup
// (the blocks read the items while it is built), then sets the kind and the callbacks.
#pragma once

#include "Ashenwarden/Core/QVActionRewardServices.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/Panels.h"

class UWL_ContentResult : public UBaseUIWidget
{
	AW_CLASS(UWL_ContentResult, UBaseUIWidget)

public:
	static constexpr const TCHAR* ResourcePath =
		TEXT("WidgetBlueprint'/Game/UI/MainMenu/Common/ContentReward/WL_ContentResult.WL_ContentResult_C'");
	static constexpr int32 ContentResultLayer = 2;
	static constexpr float AutoCloseSeconds = 1.0f;
	static constexpr int32 RewardPage = 0;
	static constexpr int32 HintPage = 2;

	TObjectPtr<USizeBox> Title_Defeat;
	TObjectPtr<USizeBox> Title_Victory;
	TObjectPtr<UOverlay> Victory;
	TObjectPtr<UOverlay> Stage_Clear;
	TObjectPtr<UOverlay> Defeat;
	TObjectPtr<UOverlay> TimeOver;
	TObjectPtr<UOverlay> Stage_Clear_Fail;
	TObjectPtr<UOverlay> GetReward;
	TObjectPtr<UWidgetSwitcher> WidgetSwitcher_Page;
	TObjectPtr<UButton> ButtonOK;

	FSimpleDelegate OkEvent_;
	FSimpleDelegate CloseEvent_;
	FTimerHandle AutoCloseTimer_;
	ERewardKind RewardKind_ = ERewardKind::None;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;

	void SetRewardKind(bool bVictory, ERewardKind Kind);
	// Title, panel and page of the kind and the outcome.
	void SetText(bool bVictory);
	void SetEvent(const FSimpleDelegate& Ok, const FSimpleDelegate& Close);
	void UpdateData() override {}
	void OnClose() override;
	int32 GetLayerZOrder() override { return layerZOrder; }
	void ButtonOk_Clicked() { Close(true); }
	void ButtonBack_Clicked() { Close(true); }
	FString DescribeForDump() const override;

private:
	void AutoClose() { Close(true); }
};

class UWS_ContentRewards : public UUserWidget
{
	AW_CLASS(UWS_ContentRewards, UUserWidget)

public:
	static constexpr const TCHAR* RowPath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Common/ContentReward/WS_RSlot4x1.WS_RSlot4x1_C'");
	static constexpr int32 IconsPerRow = 4;

	TObjectPtr<UVerticalBox> VerticalBoxSlot;
	TObjectPtr<UTextBlock> TextBlockTitle;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeConstruct() override;
	// Rows of four icons of the controller's collected items; false with no item or when a row or an
	// icon could not be made (the rows made so far stay).
	bool MakeReward();
	void SetVisible_Title(ESlateVisibility InVisibility) { TextBlockTitle->SetVisibility(InVisibility); }

	// Rows of four icons of the items into the box (the reward list popup lays its items out alike).
	static bool MakeRewardRows(UVerticalBox* Box, const TArray<FItemCount>& Items);
};

class UWS_DefeatReward : public UUserWidget
{
	AW_CLASS(UWS_DefeatReward, UUserWidget)

public:
	TObjectPtr<UButton> ButtonEnhance;
	TObjectPtr<UButton> ButtonEquip;
	TObjectPtr<UButton> ButtonAide;
	TObjectPtr<UButton> ButtonSummon;
	TWeakObjectPtr<UWL_ContentResult> ContentResult_;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void SetContentResult(UWL_ContentResult* Popup) { ContentResult_ = Popup; }
	void ButtonEnhance_Clicked() { OpenMenu(EMainMenuName::Reinforce); }
	void ButtonEquip_Clicked() { OpenMenu(EMainMenuName::Inventory); }
	void ButtonAide_Clicked() { OpenMenu(EMainMenuName::Aide); }
	// The store (where summons are), not a summon screen.
	void ButtonSummon_Clicked() { OpenMenu(EMainMenuName::Store); }

private:
	void OpenMenu(EMainMenuName Menu);
};

class UWS_PVPRanking : public UUserWidget
{
	AW_CLASS(UWS_PVPRanking, UUserWidget)

public:
	TObjectPtr<UTextBlock> TextRanking;
	TObjectPtr<UTextBlock> TextRankUp;
	TObjectPtr<UTextBlock> TextRankDown;
	TObjectPtr<UImage> Image_Arrow_Up;
	TObjectPtr<UImage> Image_Arrow_Down;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeConstruct() override;
	bool MakeReward(bool bUp, int32 Rank, int32 OtherRank);
};

class UWS_RewardItemBox : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_RewardItemBox, UUserWidget)

public:
	TObjectPtr<UWS_RewardItem> WS_RewardItem;
	TObjectPtr<UData_RewardItem> pData_Item;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnListItemObjectSet(UObject* ListItemObject) override;
	void UpdateData();
};
