// WL_MissionControllerView: the development view of the shop, crafting, mission, ranking, mail and
// collection controllers, one tab a family (products, limited-time offers, recipes, the mission
// passes, assignments, the guide quest, rankings, mail, the other player's profile, collections,
// the monster book). A tab shows the lines ctrl.dump prints for its family, one text row a record,
// in a scroll box, so that ui.click on a tab, ui.scroll on its rows and ui.snapshot show the records
// as a person would see them. Opened with "ui.open WL_MissionControllerView".
#pragma once

#include "Ashenwarden/Dev/UI/DevTabView.h"

class UWL_MissionControllerView : public UWL_DevDumpTabView
{
	AW_CLASS(UWL_MissionControllerView, UWL_DevDumpTabView)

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

protected:
	std::span<const TCHAR* const> GetTabNames() const override { return TabNames; }
	std::span<const TCHAR* const> GetTabSections() const override { return TabSections; }
	FString TabTitle(int32 Tab) const override;
	FRowLook GetRowLook() const override { return {MaxRows, MaxLineChars, 18}; }
};
