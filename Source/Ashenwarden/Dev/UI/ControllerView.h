// WL_ControllerView: the development view of the feature controllers, one tab a controller family.
// A tab shows the lines ctrl.dump prints for its family, one text row a record, so that ui.click on
// a tab, ui.scroll and ui.snapshot show the records as a person would see them. Opened with
// "ui.open WL_ControllerView".
#pragma once

#include "Ashenwarden/Dev/UI/DevTabView.h"

class UWL_ControllerView : public UWL_DevDumpTabView
{
	AW_CLASS(UWL_ControllerView, UWL_DevDumpTabView)

public:
	static constexpr int32 TabNum = 8;
	// The tab names (their buttons are btn_Tab<Name>) and the ctrl.dump section each shows.
	static const TCHAR* const TabNames[TabNum];
	static const TCHAR* const TabSections[TabNum];

protected:
	std::span<const TCHAR* const> GetTabNames() const override { return TabNames; }
	std::span<const TCHAR* const> GetTabSections() const override { return TabSections; }
	// A page shows 60 rows at most (a last row says how many more there are).
	FRowLook GetRowLook() const override { return {60, 0, 22}; }
};
