// The equipment collection: the picture book's second page with three tabs (equipment, class and
// soul sets), one list of set rows per tab, the category's total attack, magic and HP bonus, and a
// button that opens the stat popup of the category. A set row shows its pieces as item tiles (a
// piece the player lacks, or lacks at the awaken level, greyed while the set is not active), the
// awaken level it needs and up to four bonus lines. The page fills itself at every construction
// and tab change; its tab survives closing the picture book. Game thread only.
#pragma once

#include "Ashenwarden/Core/TableDefs.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/Panels.h"
#include "Engine/UMG/UserWidget.h"

class UCtrl_Collection;
class UData_Collection_Equip;
class UData_RewardItem;
class UWS_AttrLine;
class UWS_BtnTab;
class UWS_BtnTypeA;

namespace AwCollectionEquip
{
	// The menu string key of a category's name; empty for any other category.
	const TCHAR* CategoryNameKey(ECollection_EquipMainCategory Category);
	// The category of a tab (0 equipment, 1 class, 2 soul); None for any other.
	ECollection_EquipMainCategory CategoryOfTab(int32 Tab);
	// A stat's name ("AttackPower", "MagicPower", "HP" of the stat strings); empty for the others.
	FText StatName(ECollectionEquip_Stat Stat);
}

class UWS_Collection_Equip : public UUserWidget
{
	AW_CLASS(UWS_Collection_Equip, UUserWidget)

public:
	TObjectPtr<UListView> ListView_Equip;
	TObjectPtr<UListView> ListView_Class;
	TObjectPtr<UListView> ListView_Soul;
	TObjectPtr<UWidgetSwitcher> WidgetSwitcher_Equip;
	TObjectPtr<UWS_BtnTab> ws_BtnTabB_Equip;
	TObjectPtr<UWS_BtnTab> ws_BtnTabB_Class;
	TObjectPtr<UWS_BtnTab> ws_BtnTabB_Soul;
	TObjectPtr<UTextBlock> txt_Title;
	TObjectPtr<UTextBlock> txt_AllAttackValue;
	TObjectPtr<UTextBlock> txt_AllMagicValue;
	TObjectPtr<UTextBlock> txt_AllHPValue;
	TObjectPtr<UWS_BtnTypeA> WS_BtnTypeA_DetailStat;
	int32 CurrentTab = 0;
	ECollection_EquipMainCategory CurrentCategory = ECollection_EquipMainCategory::None;
	TObjectPtr<UCtrl_Collection> Ctrl_Collection;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;

	void ButtonTab_Equip_Click() { SelectTab(0); }
	void ButtonTab_Class_Click() { SelectTab(1); }
	void ButtonTab_Soul_Click() { SelectTab(2); }
	void ButtonDetailStat_Click(int32 Unused);
	void Update_Data();

	FString DescribeForDump() const override;

private:
	void SelectTab(int32 Tab);
	void MarkTabs();
	UListView* ListOfTab(int32 Tab) const;
};

class UWS_Collection_Equip_ListBar : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_Collection_Equip_ListBar, UUserWidget)

public:
	TObjectPtr<UTileView> TileView_SetItems;
	TObjectPtr<UWidget> wg_AttributeGroup;
	TObjectPtr<UTextBlock> txt_Awaken;
	TObjectPtr<UWS_AttrLine> WS_AttrLine_1;
	TObjectPtr<UWS_AttrLine> WS_AttrLine_2;
	TObjectPtr<UWS_AttrLine> WS_AttrLine_3;
	TObjectPtr<UWS_AttrLine> WS_AttrLine_4;
	TObjectPtr<UData_Collection_Equip> pData_Item;
	TArray<TObjectPtr<UData_RewardItem>> CollectionItems;
	TArray<TObjectPtr<UWS_AttrLine>> AttrLineWidget_List;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeOnListItemObjectSet(UObject* Item) override;
	void UpdateData();

	FString DescribeForDump() const override;
};
