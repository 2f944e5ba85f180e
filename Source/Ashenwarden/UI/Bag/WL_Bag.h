// UWL_Bag: the bag, a main-menu screen (layer 3) opened by the menu bar with no opener and kept in
// the popup history as "WL_Bag". Six tabs (EBagTab) over one page switcher: equipment, runes,
// crafting, expendables, artifacts and treasures; the money strip and the all-button follow the
// tab; the content tabs show only while their content is open (checked at each opening). The tab
// is remembered (tab cursor of EMainMenuName::Inventory).
//
// Beside the equipment and treasure pages stands the panel of the selected item: its tile, up to
// eight attribute lines (equip effect 0-3, possess effect 4-7) and four buttons: upgrade-all,
// upgrade (merge for treasures), enhance (awaken at the level cap) and equip. Tiles of the pages
// find the open bag by its name and call SelectEquip / SelectTreasure. A tab change or an opening
// forgets the selected equipment (a selected treasure stays) and hides the panel.
//
// Equipping an item that is already equipped changes nothing and sends nothing (the guide quest's
// equip step is not counted twice). Game thread only.
#pragma once

#include "Engine/Json/JsonObject.h"

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Bag/BagTab.h"
#include "Ashenwarden/UI/Controller/Data_Belt.h"
#include "Ashenwarden/UI/Controller/Data_EquipAccessory.h"
#include "Ashenwarden/UI/Controller/Data_EquipWeapon.h"
#include "Ashenwarden/UI/Controller/Data_Glove.h"
#include "Ashenwarden/UI/Controller/Data_Treasure.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/Panels.h"

class UWS_ArtifactList;
class UWS_AttrLineViewC;
class UWS_BagEquip;
class UWS_BagTreasure;
class UWS_BtnExplanation;
class UWS_BtnTab;
class UWS_BtnTypeA;
class UWS_CoinCount;
class UWS_EquipBox;
class UWS_QuestGuideDepth;
class UWS_Rune;
class UWS_Making;
class UWS_TreasureBox;

class UWL_Bag : public UBaseUIWidget
{
	AW_CLASS(UWL_Bag, UBaseUIWidget)

public:
	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Bag/WL_Bag.WL_Bag_C'"); }
	static constexpr const TCHAR* EquipDetailPath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Bag/WL_EquipDetail.WL_EquipDetail_C'");
	static constexpr const TCHAR* TreasureMergePath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Bag/WL_TreasureMerge.WL_TreasureMerge_C'");
	static constexpr int32 NumAttrLines = 8;
	static constexpr int32 LinesPerSection = 4;

	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UWS_CoinCount> ws_CoinCount_0;
	TObjectPtr<UWS_CoinCount> ws_CoinCount_1;
	TObjectPtr<UHorizontalBox> HorizontalBox_Coin;
	TObjectPtr<UWS_BtnExplanation> WS_BtnExplanation;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_All;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_Equip;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_Rune;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_Craft;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_Explanation;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_Artifact;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_Treasure;
	TObjectPtr<UWS_BagEquip> WS_BagEquip;
	TObjectPtr<UWS_BagTreasure> WS_BagTreasure;
	TObjectPtr<UTileView> TileView_Expendable;
	TObjectPtr<UWS_ArtifactList> ws_ArtifactList;
	TObjectPtr<UWS_Rune> WS_Rune;
	TObjectPtr<UWS_Making> WS_Making;
	TObjectPtr<UWidgetSwitcher> WidgetSwitcher_0;
	TObjectPtr<UWidget> VerticalBox_0;
	TObjectPtr<UWidget> CanvasPanel_Up;
	TObjectPtr<UWidget> Overlay_Contents;
	float TweenAnimHeightRatio_ = 0.5f;
	TObjectPtr<UHorizontalBox> HorizontalBox_Category;
	TObjectPtr<UImage> img_tabLineRune;
	TObjectPtr<UImage> img_tabLineCraft;
	TObjectPtr<UImage> img_tabLineExpendables;
	TObjectPtr<UImage> img_tabLineArtifact;
	TObjectPtr<UImage> img_tabLineTreasure;
	TObjectPtr<UWidget> SizeBox_Rune;
	TObjectPtr<UWidget> SizeBox_Craft;
	TObjectPtr<UWidget> SizeBox_Expendables;
	TObjectPtr<UWidget> SizeBox_Artifact;
	TObjectPtr<UWidget> SizeBox_Treasure;

	// ---- The selected-item panel -----------------------------------------------------------------
	TObjectPtr<UOverlay> Overlay_EquipInfo;
	TObjectPtr<UWidgetSwitcher> WidgetSwitcher_SelectEquip;
	TObjectPtr<UWS_EquipBox> WS_WeaponBox_Select;
	TObjectPtr<UWS_EquipBox> WS_AccessoryBox_Select;
	TObjectPtr<UWS_EquipBox> WS_GloveBox_Select;
	TObjectPtr<UWS_EquipBox> WS_BeltBox_Select;
	TObjectPtr<UWS_TreasureBox> WS_TreasureRingBox_Select;
	TObjectPtr<UWS_TreasureBox> WS_TreasureNecklaceBox_Select;
	TObjectPtr<UWS_TreasureBox> WS_TreasureEarringBox_Select;
	TObjectPtr<UWS_AttrLineViewC> WS_AttrLineViewC_0;
	TObjectPtr<UWS_AttrLineViewC> WS_AttrLineViewC_1;
	TObjectPtr<UWS_AttrLineViewC> WS_AttrLineViewC_2;
	TObjectPtr<UWS_AttrLineViewC> WS_AttrLineViewC_3;
	TObjectPtr<UWS_AttrLineViewC> WS_AttrLineViewC_4;
	TObjectPtr<UWS_AttrLineViewC> WS_AttrLineViewC_5;
	TObjectPtr<UWS_AttrLineViewC> WS_AttrLineViewC_6;
	TObjectPtr<UWS_AttrLineViewC> WS_AttrLineViewC_7;
	TObjectPtr<USizeBox> SizeBox_UpgradeAll;
	TObjectPtr<UButton> btn_ButtonUpgradeAll;
	TObjectPtr<UButton> btn_ButtonUpgrade;
	TObjectPtr<UButton> btn_ButtonEnhance;
	TObjectPtr<UButton> btn_ButtonEquip;
	TObjectPtr<UTextBlock> txt_ButtonUpgradeAll;
	TObjectPtr<UTextBlock> txt_ButtonUpgrade;
	TObjectPtr<UTextBlock> txt_ButtonEnhance;
	TObjectPtr<UWS_QuestGuideDepth> WS_QuestGuideDepth_Equip;
	TObjectPtr<UWS_QuestGuideDepth> WS_QuestGuideDepth_Enhace;
	TObjectPtr<UWS_QuestGuideDepth> WS_QuestGuideDepth_Upgrade;
	TObjectPtr<UWS_QuestGuideDepth> WS_QuestGuideDepth_UpgradeAll;
	TArray<TObjectPtr<UWS_AttrLineViewC>> AttrLineViews;
	TObjectPtr<UData_EquipWeapon> SelectDataWeapon_;
	TObjectPtr<UData_EquipAccessory> SelectDataAccessory_;
	TObjectPtr<UData_Glove> SelectDataGlove_;
	TObjectPtr<UData_Belt> SelectDataBelt_;
	TObjectPtr<UData_Treasure> SelectDataRing_;
	TObjectPtr<UData_Treasure> SelectDataNecklace_;
	TObjectPtr<UData_Treasure> SelectDataEarring_;
	EBagTab SelectItemType_ = EBagTab::Equip;
	bool bAwakeButton_ = false;

	EBagTab BagTabSelect_ = EBagTab::Equip;

	UWL_Bag();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void UpdateData() override;
	void OnClose() override;
	void Tween_Appear() override;
	void Tween_Disappear() override;

	// Shows the money strip and the all-button that fit the tab.
	void ViewTabData(EBagTab Tab);
	void Button_Sound_Released();
	void ButtonAll_Clicked(int32 Index);
	// The artifacts' level-up-all answer: the page redrawn whatever the result.
	void resp_LevelUpAll(int32 Result, const TSharedPtr<FJsonObject>& Answer) { UpdateData(); }
	void ButtonBack_Clicked();
	void ButtonTabEquip_Clicked() { ClickTab(EBagTab::Equip); }
	void ButtonTabRune_Clicked() { ClickTab(EBagTab::Rune); }
	void ButtonTabCraft_Clicked() { ClickTab(EBagTab::Craft); }
	void ButtonTabExplanation_Clicked() { ClickTab(EBagTab::Expendables); }
	void ButtonTabArtifact_Clicked() { ClickTab(EBagTab::Artifact); }
	void ButtonTabTreasure_Clicked() { ClickTab(EBagTab::Treasure); }

	// ---- The panel -------------------------------------------------------------------------------
	// A weapon, accessory, glove or belt; null and other kinds change nothing.
	void SelectEquip(UData_EquipBase* Data);
	// A ring, necklace or earring; null and other kinds change nothing.
	void SelectTreasure(UData_Treasure* Data);
	// Redraws the panel from the selection.
	void Select_ItemInfo();
	// The treasure's lines: equipped stats packed from line 0, owned stats from line 4, at most
	// four each.
	void Select_TreasureAttrLineViews(UData_Treasure* Data);
	void ButtonUpgradeAll_Clicked();
	void ButtonUpgrade_Clicked();
	void ButtonEnhance_Clicked();
	void ButtonEquip_Clicked();
	// The selected equipment record (weapon, accessory, glove or belt), or null.
	UData_EquipBase* GetSelectedEquip() const;
	// The selected treasure, or null.
	UData_Treasure* GetSelectedTreasure() const;

	FString DescribeForDump() const override;

private:
	void ClickTab(EBagTab Tab);
	void MarkTabs();
	void ForgetSelectedEquip();
	// Sets bAwakeButton_ and the enhance label for the selected item of the shown tab.
	void CheckAwaken();
	// Shows line Index with the label and value (nothing past the last line).
	void ShowLine(int32 Index, const FText& Label, double Value);
	void OpenEquipDetail(UData_EquipBase* Item, EMainMenuName DetailPage, int32 Tab);
	static void PlayClick();
};
