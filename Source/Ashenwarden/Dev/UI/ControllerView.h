// WL_ControllerView: the development view of the feature controllers, one tab a controller family.
// A tab shows the lines ctrl.dump prints for its family, one text row a record, so that ui.click on
// a tab, ui.scroll and ui.snapshot show the records as a person would see them. Opened with
// "ui.open WL_ControllerView".
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ScrollBox.h"

class UWL_ControllerView : public UBaseUIWidget
{
	AW_CLASS(UWL_ControllerView, UBaseUIWidget)

public:
	static constexpr int32 TabNum = 8;
	// The tab names (their buttons are btn_Tab<Name>) and the ctrl.dump section each shows.
	static const TCHAR* const TabNames[TabNum];
	static const TCHAR* const TabSections[TabNum];

	TObjectPtr<UWidgetSwitcher> Switcher_Tabs;
	TObjectPtr<UTextBlock> txt_Title;
	TObjectPtr<UButton> TabButtons[TabNum];
	TObjectPtr<UVerticalBox> TabRows[TabNum];

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeConstruct() override;
	// Shows the tab and fills its rows afresh from the controllers.
	void SetTab(int32 Tab) override;
	void UpdateData() override { SetTab(TabSelect_); }

private:
	void FillRows(int32 Tab);
};
