// WL_EquipControllerView: the development view of the equipment and summon controllers. A tab per
// family (weapons, classes, accessories, gloves, belts, the last summon's cards in reveal order,
// souls, pets, costumes, treasures, artifacts, runes), each a pooled list of record boxes
// (WS_EquipRecordEntry: icon on its grade plate, name, grade, level, count, need, marks and the first
// stat; the pet, costume and rune boxes their own words), so that ui.click on a tab, ui.scroll on a
// list and ui.snapshot show the records as a person would see them on a screen. Opened with
// "ui.open WL_EquipControllerView".
#pragma once

#include "Ashenwarden/Dev/UI/DevTabView.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UWS_EquipRecordEntry : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_EquipRecordEntry, UUserWidget)

public:
	TObjectPtr<UImage> img_Plate;
	TObjectPtr<UImage> img_Icon;
	TObjectPtr<UTextBlock> txt_Grade;
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UTextBlock> txt_Info;
	TObjectPtr<UTextBlock> txt_Stat;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnListItemObjectSet(UObject* ListItemObject) override;

private:
	// The pet, costume and rune records, which are no equipment records.
	void ShowOtherRecord(UObject* Record);
};

class UWL_EquipControllerView : public UWL_DevTabView
{
	AW_CLASS(UWL_EquipControllerView, UWL_DevTabView)

public:
	enum ETab : int32
	{
		Weapons,
		Classes,
		Accessories,
		Gloves,
		Belts,
		Summon,
		Souls,
		Pets,
		Costumes,
		Treasures,
		Artifacts,
		Runes,
		TabNum
	};
	// The tab names: their buttons are btn_Tab<Name>, their lists List_<Name>.
	static const TCHAR* const TabNames[TabNum];

	TObjectPtr<UListView> TabLists[TabNum];

	// The records a tab lists, in list order (empty without the controllers).
	static TArray<UObject*> TabRecords(int32 Tab, FString& OutTitle);

protected:
	std::span<const TCHAR* const> GetTabNames() const override { return TabNames; }
	void DeclareTabContent(FWidgetBindings& Bindings, int32 Tab, const std::string& Name) override;
	// Hands the tab's list the controller's records afresh.
	void ShowTab(int32 Tab) override;
};
