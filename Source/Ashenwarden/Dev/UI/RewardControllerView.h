// WL_RewardControllerView: the development view of the reward collector. Its "Collected" tab shows
// the collection in progress (mode, grade, popup state) with each collected item as the reward
// popups draw it (the reward icon with its amount) and a text row per item; its "Popups" tab lists
// the popups the collector opened, the newest first, each with what it showed. ui.click on a tab,
// ui.scroll on its rows and ui.snapshot show the collector as a person would see it. Opened with
// "ui.open WL_RewardControllerView".
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/ScrollBox.h"

class UCtrl_ActionReward;
class UData_RewardItem;

class UWL_RewardControllerView : public UBaseUIWidget
{
	AW_CLASS(UWL_RewardControllerView, UBaseUIWidget)

public:
	enum ETab : int32
	{
		Collected,
		Popups,
		TabNum
	};
	// The tab names: their buttons are btn_Tab<Name>, their rows Rows_<Name>.
	static const TCHAR* const TabNames[TabNum];
	// The characters a row shows at most (ctrl.dump reward prints the whole line).
	static constexpr int32 MaxLineChars = 90;

	TObjectPtr<UWidgetSwitcher> Switcher_Tabs;
	TObjectPtr<UTextBlock> txt_Title;
	TObjectPtr<UButton> TabButtons[TabNum];
	TObjectPtr<UVerticalBox> TabRows[TabNum];
	// The collected items as reward icons (the "Collected" tab).
	TObjectPtr<UTileView> TileView_Collected;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeConstruct() override;
	// Shows the tab and fills it afresh from the collector.
	void SetTab(int32 Tab) override;
	void UpdateData() override { SetTab(TabSelect_); }

	// The title and the rows a tab shows, in order (a note without a collector); nothing for a tab
	// that does not exist. The collector is only read.
	static FString TabTitle(int32 Tab, const UCtrl_ActionReward* Collector);
	static TArray<FString> TabLines(int32 Tab, const UCtrl_ActionReward* Collector);

private:
	// The icon records of the collected items (kept while the tile view shows them).
	TArray<TObjectPtr<UData_RewardItem>> Icons_;
};
