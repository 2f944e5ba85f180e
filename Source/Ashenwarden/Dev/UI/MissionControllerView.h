// WL_MissionControllerView: the development view of the shop, crafting, mission, ranking, mail and
// collection controllers, one tab a family (products, limited-time offers, recipes, the mission
// passes, assignments, the guide quest, rankings, mail, the other player's profile, collections,
// the monster book). A tab shows the lines ctrl.dump prints for its family, one text row a record,
// in a scroll box, so that ui.click on a tab, ui.scroll on its rows and ui.snapshot show the records
// as a person would see them. Opened with "ui.open WL_MissionControllerView".
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ScrollBox.h"

class UWL_MissionControllerView : public UBaseUIWidget
{
	AW_CLASS(UWL_MissionControllerView, UBaseUIWidget)

public:
	static constexpr int32 TabNum = 11;
	// The tab names (their buttons are btn_Tab<Name>, their rows Rows_<Name> in Scroll_<Name>) and
	// the ctrl.dump section each shows (with its arguments: the pass tab shows the battle pass's steps).
	static const TCHAR* const TabNames[TabNum];
	static const TCHAR* const TabSections[TabNum];
	// The rows a tab shows at most (a last row says how many more there are).
	static constexpr int32 MaxRows = 120;
	// The characters a row shows at most.
	static constexpr int32 MaxLineChars = 96;

	TObjectPtr<UWidgetSwitcher> Switcher_Tabs;
	TObjectPtr<UTextBlock> txt_Title;
	TObjectPtr<UButton> TabButtons[TabNum];
	TObjectPtr<UVerticalBox> TabRows[TabNum];

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeConstruct() override;
	// Shows the tab and fills its rows afresh from the controllers.
	void SetTab(int32 Tab) override;
	void UpdateData() override { SetTab(TabSelect_); }

	// The rows a tab shows, in order: the section's lines without its heading (a note when the
	// build has no such section), cut at MaxRows.
	static TArray<FString> TabLines(int32 Tab);
};
