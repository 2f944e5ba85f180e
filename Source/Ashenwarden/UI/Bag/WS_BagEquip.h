// UWS_BagEquip: the bag's equipment page: one tab per family (weapons, accessories, gloves, belts
// and the never-shown wings), each a tile view of every record of its family, owned or not, drawn
// by equipment boxes. The glove and belt tabs show only while their content is open; the shown tab
// is remembered (tab cursor of EMainMenuName::Equip) and a remembered tab that is hidden opens the
// weapon tab. Each switch refills the tab's list with the selection marks and scrolls it to the
// player's highest owned item. The page owns no record: the lists are the controllers'.
// Game thread only.
#pragma once

#include "Ashenwarden/UI/Controller/Data_Belt.h"
#include "Ashenwarden/UI/Controller/Data_EquipAccessory.h"
#include "Ashenwarden/UI/Controller/Data_EquipWeapon.h"
#include "Ashenwarden/UI/Controller/Data_EquipWing.h"
#include "Ashenwarden/UI/Controller/Data_Glove.h"
#include "Engine/Object/Enum.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UWS_BtnTab;
class UWS_QuestGuideDepth;

AW_ENUM(EBagEquipTab, uint8,
	Weapon = 0,
	Accessory = 1,
	Glove = 2,
	Belt = 3,
	Wings = 4)

class UWS_BagEquip : public UUserWidget
{
	AW_CLASS(UWS_BagEquip, UUserWidget)

public:
	static constexpr const TCHAR* EquipAllUpgradePath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Common/AllUpgrade/WL_EquipAllUpgrade.WL_EquipAllUpgrade_C'");

	TObjectPtr<UWS_BtnTab> ws_BtnTabB_Weapon;
	TObjectPtr<UWS_BtnTab> ws_BtnTabB_Accessory;
	TObjectPtr<UWS_BtnTab> ws_BtnTabB_Glove;
	TObjectPtr<UWS_BtnTab> ws_BtnTabB_Belt;
	TObjectPtr<UWS_BtnTab> ws_BtnTabB_Wings;
	TObjectPtr<UOverlay> Overlay_Glove;
	TObjectPtr<UOverlay> Overlay_Belt;
	TObjectPtr<UOverlay> Overlay_Wings;
	TObjectPtr<UTileView> TileView_Weapon;
	TObjectPtr<UTileView> TileView_Accessory;
	TObjectPtr<UTileView> TileView_Glove;
	TObjectPtr<UTileView> TileView_Belt;
	TObjectPtr<UTileView> TileView_Wings;
	TObjectPtr<UWidgetSwitcher> WidgetSwitcher_Equip;
	TObjectPtr<UOverlay> Overlay_Weapon;
	TObjectPtr<UOverlay> Overlay_Accessory;
	TObjectPtr<UWS_QuestGuideDepth> WS_QuestGuideDepth_Weapon;
	TObjectPtr<UWS_QuestGuideDepth> WS_QuestGuideDepth_Accessory;
	TObjectPtr<UData_EquipWeapon> SelectDataWeapon_;
	TObjectPtr<UData_EquipAccessory> SelectDataAccessory_;
	TObjectPtr<UData_Glove> SelectDataGlove_;
	TObjectPtr<UData_Belt> SelectDataBelt_;
	TObjectPtr<UData_EquipWing> SelectDataWing_;
	EBagEquipTab BagEquipTabSelect_ = EBagEquipTab::Weapon;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;

	void ButtonTabWeapon_Clicked() { ClickTab(EBagEquipTab::Weapon); }
	void ButtonTabAccessory_Clicked() { ClickTab(EBagEquipTab::Accessory); }
	void ButtonTabGlove_Clicked() { ClickTab(EBagEquipTab::Glove); }
	void ButtonTabBelt_Clicked() { ClickTab(EBagEquipTab::Belt); }
	void ButtonTabWings_Clicked() { ClickTab(EBagEquipTab::Wings); }
	// Stores and remembers the tab, marks its button, refills its list and scrolls it.
	void SetCursor(EBagEquipTab Tab);
	// Refills the shown tab's list with the selection marks and shows its page.
	void UpdateData();
	// Each keeps its own family's selection and clears the others; nothing is redrawn.
	void SelectWeapon(UData_EquipWeapon* Weapon);
	void SelectAccessory(UData_EquipAccessory* Accessory);
	void SelectGlove(UData_Glove* Glove);
	void SelectBelt(UData_Belt* Belt);
	// Opens the all-upgrade popup over the weapons, whichever tab is shown.
	void OpenEquipAllUpgrade();
	void ListClickedCallback(UObject* Item) {}

	// The list index the tab scrolls to: min(N - 1, M - F) for N records, the highest owned id M
	// (0 for none) and the family's first id F; outside the list for none owned or an empty list.
	static int32 ScrollIndexFor(int32 NumRecords, int32 HighestOwnedID, int32 FirstID);
	UTileView* GetTileView(EBagEquipTab Tab) const;

private:
	void ClickTab(EBagEquipTab Tab);
	void ScrollToHighestOwned(EBagEquipTab Tab);
};
