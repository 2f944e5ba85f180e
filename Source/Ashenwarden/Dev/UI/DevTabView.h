// UWL_DevTabView: the shared base of the development views that show the feature controllers one
// tab a family. A view names its tabs; the base binds the switcher, the title and one button a tab
// (btn_Tab<Name>), lets the view bind each tab's own content (<Prefix><Name>), wires every button to
// its tab and shows tab 0 on construction. Switching a tab moves the switcher and asks the view to
// fill the tab afresh (ShowTab). UWL_DevDumpTabView fills each tab with the lines ctrl.dump prints
// for its section, one text row a line, in a vertical box.
#pragma once

#include <span>
#include <string>

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ScrollBox.h"

class UWL_DevTabView : public UBaseUIWidget
{
	AW_CLASS(UWL_DevTabView, UBaseUIWidget)

public:
	TObjectPtr<UWidgetSwitcher> Switcher_Tabs;
	TObjectPtr<UTextBlock> txt_Title;
	// One a tab, in tab order (sized by the view's tab names before binding).
	TArray<TObjectPtr<UButton>> TabButtons;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeConstruct() override;
	// Shows the tab (a tab outside the view's changes nothing) and fills it afresh.
	void SetTab(int32 Tab) override;
	void UpdateData() override { SetTab(TabSelect_); }

	int32 GetTabNum() const { return int32(GetTabNames().size()); }

protected:
	// The tab names, in tab order: their buttons are btn_Tab<Name>.
	virtual std::span<const TCHAR* const> GetTabNames() const { return {}; }
	// Binds the tab's own content (a list, a box of rows) under its name.
	virtual void DeclareTabContent(FWidgetBindings& Bindings, int32 Tab, const std::string& Name) {}
	// Fills the shown tab; the title is the view's to set.
	virtual void ShowTab(int32 Tab) {}
	void SetTitle(const FString& Title);
};

class UWL_DevDumpTabView : public UWL_DevTabView
{
	AW_CLASS(UWL_DevDumpTabView, UWL_DevTabView)

public:
	// One a tab: the box its rows go in (Rows_<Name>).
	TArray<TObjectPtr<UVerticalBox>> TabRows;

	// The rows a tab shows, in order: the ctrl.dump lines of its section (with the section's
	// arguments) without the section's heading, trimmed, cut at the view's most rows with a last row
	// saying how many more there are; a note when the build has no such section; empty for a tab
	// outside the view.
	TArray<FString> TabLines(int32 Tab) const;
	// The line as a row of at most MaxChars characters shows it: cut with "..." when longer,
	// counted and cut by character, never inside one (0 or less: the whole line).
	static FString CutLine(const FString& Line, int32 MaxChars);

protected:
	// The ctrl.dump section each tab shows, with its arguments ("missionpass Battle").
	virtual std::span<const TCHAR* const> GetTabSections() const { return {}; }
	// The title above a tab's rows.
	virtual FString TabTitle(int32 Tab) const;
	struct FRowLook
	{
		int32 MaxRows = 60;
		// 0: a row shows its whole line.
		int32 MaxLineChars = 0;
		int32 FontSize = 22;
	};
	virtual FRowLook GetRowLook() const { return {}; }

	void DeclareTabContent(FWidgetBindings& Bindings, int32 Tab, const std::string& Name) override;
	void ShowTab(int32 Tab) override;
};
