/*
 * Runs the bag screen: six tabs over a page switcher, and a panel with the details and buttons of
 * the selected item. Tab clicks and selections change the stored state first and then call
 * UpdateData, which refreshes the current page, the header and the awaken flag. The selection
 * lives in seven pointers, one per item kind; SelectEquip and SelectTreasure keep at most one of
 * them set, and the panel buttons act on that one. Select_ItemInfo fills the panel and has to run
 * whenever the selection changes, since UpdateData does not redraw it.
 */
#include "Ashenwarden/UI/Bag/WL_Bag.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Aide/WS_AttrLineViewC.h"
#include "Ashenwarden/UI/Artifact/WS_ArtifactList.h"
#include "Ashenwarden/UI/Making/WS_Making.h"
#include "Ashenwarden/UI/Bag/WL_EquipDetail.h"
#include "Ashenwarden/UI/Bag/WL_TreasureMerge.h"
#include "Ashenwarden/UI/Bag/WS_Rune.h"
#include "Ashenwarden/UI/Bag/WS_BagEquip.h"
#include "Ashenwarden/UI/Bag/WS_BagTreasure.h"
#include "Ashenwarden/UI/Bag/WS_EquipBox.h"
#include "Ashenwarden/UI/Bag/WS_TreasureBox.h"
#include "Ashenwarden/UI/Controller/Ctrl_Treasure.h"
#include "Ashenwarden/UI/Controller/Ctrl_Class.h"
#include "Ashenwarden/UI/Controller/Ctrl_Expendable.h"
#include "Ashenwarden/UI/Controller/Ctrl_Weapon.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/HUD/HUDWidgets.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_CoinCount.h"
#include "Ashenwarden/UI/MenuSlideTween.h"
#include "Ashenwarden/UI/Popup/WL_Explanation.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/UMG/BUITween.h"
#include "Engine/UMG/WidgetLayoutLibrary.h"

namespace
{
	constexpr ESlateVisibility Gone = ESlateVisibility::Collapsed;

	UQVPlayerDataManager* PlayerData() { return UQVPlayerDataManager::Get(); }

	// Missing player data counts as closed, so a tab or an awakening is not offered before the
	// data exists.
	bool IsOpen(EOpenContent Content, const TCHAR* Param)
	{
		const UQVPlayerDataManager* Data = PlayerData();
		return Data && Data->IsOpenContents(Content, FString(Param));
	}

	// The detail page whose remembered tab the equipment detail opens on.
	EMainMenuName DetailPageOf(EEquipType Type)
	{
		// Types without a detail page, such as Class, give None.
		switch (Type)
		{
		case EEquipType::Weapon: return EMainMenuName::WeaponDetail;
		case EEquipType::Accessory: return EMainMenuName::AccessoryDetail;
		case EEquipType::Glove: return EMainMenuName::GloveDetail;
		case EEquipType::Belt: return EMainMenuName::BeltDetail;
		case EEquipType::TreasureRing: return EMainMenuName::TreasureRingDetail;
		case EEquipType::TreasureNecklace: return EMainMenuName::TreasureNecklaceDetail;
		case EEquipType::TreasureEarring: return EMainMenuName::TreasureEarringDetail;
		default: return EMainMenuName::None;
		}
	}

	// The family word of the awaken content of an equip type; empty for other types.
	const TCHAR* AwakenFamilyOf(EEquipType Type)
	{
		// These words go to IsOpenContents as its parameter. The treasure kinds use short words,
		// so TreasureRing asks for "Ring".
		switch (Type)
		{
		case EEquipType::Weapon: return TEXT("Weapon");
		case EEquipType::Accessory: return TEXT("Accessory");
		case EEquipType::Glove: return TEXT("Glove");
		case EEquipType::Belt: return TEXT("Belt");
		case EEquipType::TreasureRing: return TEXT("Ring");
		case EEquipType::TreasureNecklace: return TEXT("Necklace");
		case EEquipType::TreasureEarring: return TEXT("Earring");
		default: return TEXT("");
		}
	}

	// Callers save the combat power before they change anything and call this after the change.
	// The order matters, because a power saved afterwards would already contain the change.
	void ShowToast()
	{
		if (UUIManager* UI = UUIManager::_Instance.Get())
		{
			UI->OpenPopupMessage(ESimpleMessageBoxType::BattlePower, FText(), 0, QVUnitInt());
		}
	}
}

UWL_Bag::UWL_Bag()
{
	TweenAnimHeightRatio_ = 0.5f;
	layerZOrder = 3;
}

void UWL_Bag::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(btn_Back, "btn_Back");
	B.Bind(ws_CoinCount_0, "ws_CoinCount_0");
	B.Bind(ws_CoinCount_1, "ws_CoinCount_1");
	B.Bind(HorizontalBox_Coin, "HorizontalBox_Coin");
	B.Bind(WS_BtnExplanation, "WS_BtnExplanation");
	B.Bind(ws_BtnTypeA_All, "ws_BtnTypeA_All");
	B.Bind(ws_BtnTabA_Equip, "ws_BtnTabA_Equip");
	B.Bind(ws_BtnTabA_Rune, "ws_BtnTabA_Rune");
	B.Bind(ws_BtnTabA_Craft, "ws_BtnTabA_Craft");
	B.Bind(ws_BtnTabA_Explanation, "ws_BtnTabA_Explanation");
	B.Bind(ws_BtnTabA_Artifact, "ws_BtnTabA_Artifact");
	B.Bind(ws_BtnTabA_Treasure, "ws_BtnTabA_Treasure");
	B.Bind(WS_BagEquip, "WS_BagEquip");
	B.Bind(WS_BagTreasure, "WS_BagTreasure");
	B.Bind(TileView_Expendable, "TileView_Expendable");
	B.Bind(ws_ArtifactList, "ws_ArtifactList");
	B.Bind(WS_Rune, "WS_Rune");
	B.Bind(WS_Making, "WS_Making");
	B.Bind(WidgetSwitcher_0, "WidgetSwitcher_0");
	B.Bind(VerticalBox_0, "VerticalBox_0");
	B.Bind(CanvasPanel_Up, "CanvasPanel_Up", false);
	B.Bind(Overlay_Contents, "Overlay_Contents", false);
	B.Bind(HorizontalBox_Category, "HorizontalBox_Category", false);
	B.Bind(img_tabLineRune, "img_tabLineRune");
	B.Bind(img_tabLineCraft, "img_tabLineCraft");
	B.Bind(img_tabLineExpendables, "img_tabLineExpendables");
	B.Bind(img_tabLineArtifact, "img_tabLineArtifact");
	B.Bind(img_tabLineTreasure, "img_tabLineTreasure");
	B.Bind(SizeBox_Rune, "SizeBox_Rune");
	B.Bind(SizeBox_Craft, "SizeBox_Craft");
	B.Bind(SizeBox_Expendables, "SizeBox_Expendables");
	B.Bind(SizeBox_Artifact, "SizeBox_Artifact");
	B.Bind(SizeBox_Treasure, "SizeBox_Treasure");
	B.Bind(Overlay_EquipInfo, "Overlay_EquipInfo");
	B.Bind(WidgetSwitcher_SelectEquip, "WidgetSwitcher_SelectEquip");
	B.Bind(WS_WeaponBox_Select, "WS_WeaponBox_Select");
	B.Bind(WS_AccessoryBox_Select, "WS_AccessoryBox_Select");
	B.Bind(WS_GloveBox_Select, "WS_GloveBox_Select");
	B.Bind(WS_BeltBox_Select, "WS_BeltBox_Select");
	B.Bind(WS_TreasureRingBox_Select, "WS_TreasureRingBox_Select");
	B.Bind(WS_TreasureNecklaceBox_Select, "WS_TreasureNecklaceBox_Select");
	B.Bind(WS_TreasureEarringBox_Select, "WS_TreasureEarringBox_Select");
	B.Bind(WS_AttrLineViewC_0, "WS_AttrLineViewC_0");
	B.Bind(WS_AttrLineViewC_1, "WS_AttrLineViewC_1");
	B.Bind(WS_AttrLineViewC_2, "WS_AttrLineViewC_2");
	B.Bind(WS_AttrLineViewC_3, "WS_AttrLineViewC_3");
	B.Bind(WS_AttrLineViewC_4, "WS_AttrLineViewC_4");
	B.Bind(WS_AttrLineViewC_5, "WS_AttrLineViewC_5");
	B.Bind(WS_AttrLineViewC_6, "WS_AttrLineViewC_6");
	B.Bind(WS_AttrLineViewC_7, "WS_AttrLineViewC_7");
	B.Bind(SizeBox_UpgradeAll, "SizeBox_UpgradeAll");
	B.Bind(btn_ButtonUpgradeAll, "btn_ButtonUpgradeAll");
	B.Bind(btn_ButtonUpgrade, "btn_ButtonUpgrade");
	B.Bind(btn_ButtonEnhance, "btn_ButtonEnhance");
	B.Bind(btn_ButtonEquip, "btn_ButtonEquip");
	B.Bind(txt_ButtonUpgradeAll, "txt_ButtonUpgradeAll");
	B.Bind(txt_ButtonUpgrade, "txt_ButtonUpgrade");
	B.Bind(txt_ButtonEnhance, "txt_ButtonEnhance");
	B.Bind(WS_QuestGuideDepth_Equip, "WS_QuestGuideDepth_Equip");
	B.Bind(WS_QuestGuideDepth_Enhace, "WS_QuestGuideDepth_Enhace");
	B.Bind(WS_QuestGuideDepth_Upgrade, "WS_QuestGuideDepth_Upgrade");
	B.Bind(WS_QuestGuideDepth_UpgradeAll, "WS_QuestGuideDepth_UpgradeAll");
}

// Runs once for the widget, unlike NativeConstruct, which runs again each time the widget is put
// back on screen. The handlers are added here because adding them there would make one click fire
// several times.
void UWL_Bag::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Back->OnClicked.AddUObject(this, &UWL_Bag::ButtonBack_Clicked);
	ws_BtnTabA_Equip->btn_Button->OnClicked.AddUObject(this, &UWL_Bag::ButtonTabEquip_Clicked);
	ws_BtnTabA_Rune->btn_Button->OnClicked.AddUObject(this, &UWL_Bag::ButtonTabRune_Clicked);
	ws_BtnTabA_Craft->btn_Button->OnClicked.AddUObject(this, &UWL_Bag::ButtonTabCraft_Clicked);
	ws_BtnTabA_Explanation->btn_Button->OnClicked.AddUObject(this, &UWL_Bag::ButtonTabExplanation_Clicked);
	ws_BtnTabA_Artifact->btn_Button->OnClicked.AddUObject(this, &UWL_Bag::ButtonTabArtifact_Clicked);
	ws_BtnTabA_Treasure->btn_Button->OnClicked.AddUObject(this, &UWL_Bag::ButtonTabTreasure_Clicked);
	ws_BtnTypeA_All->OnClickDelegate.BindUObject(this, &UWL_Bag::ButtonAll_Clicked);
	btn_ButtonUpgradeAll->OnClicked.AddUObject(this, &UWL_Bag::ButtonUpgradeAll_Clicked);
	btn_ButtonUpgrade->OnClicked.AddUObject(this, &UWL_Bag::ButtonUpgrade_Clicked);
	btn_ButtonEnhance->OnClicked.AddUObject(this, &UWL_Bag::ButtonEnhance_Clicked);
	btn_ButtonEquip->OnClicked.AddUObject(this, &UWL_Bag::ButtonEquip_Clicked);
	// The sound hangs on the release and the action on the click, so a press whose handler finds
	// nothing to do is still heard. The tab buttons are not in this list.
	for (UButton* Button : {btn_Back.Get(), btn_ButtonUpgradeAll.Get(), btn_ButtonUpgrade.Get(), btn_ButtonEnhance.Get(), btn_ButtonEquip.Get()})
	{
		Button->OnReleased.AddUObject(this, &UWL_Bag::Button_Sound_Released);
	}
	ws_BtnTypeA_All->SetDefaultColor(true);

	if (UClientDataManager* Client = UClientDataManager::_Instance.Get())
	{
		if (Client->CtrlWeapon)
		{
			Client->CtrlWeapon->InitSetData();
		}
		if (Client->CtrlClass)
		{
			Client->CtrlClass->InitSetData();
		}
	}

	Overlay_EquipInfo->SetVisibility(Gone);
	// The order is the line index that ShowLine takes. The first section holds the values of the
	// equipped item, and the second, from LinesPerSection on, those that count while it is owned.
	AttrLineViews = {WS_AttrLineViewC_0, WS_AttrLineViewC_1, WS_AttrLineViewC_2, WS_AttrLineViewC_3, WS_AttrLineViewC_4,
		WS_AttrLineViewC_5, WS_AttrLineViewC_6, WS_AttrLineViewC_7};
	for (UWS_EquipBox* Box : {WS_WeaponBox_Select.Get(), WS_AccessoryBox_Select.Get(), WS_GloveBox_Select.Get(), WS_BeltBox_Select.Get()})
	{
		// The boxes in the panel only display the selection; a click on them must not start
		// another one.
		Box->SetNoClick(true);
	}
	for (UWS_TreasureBox* Box : {WS_TreasureRingBox_Select.Get(), WS_TreasureNecklaceBox_Select.Get(), WS_TreasureEarringBox_Select.Get()})
	{
		Box->SetNoClick(true);
	}
	for (UWS_QuestGuideDepth* Guide : {WS_QuestGuideDepth_Equip.Get(), WS_QuestGuideDepth_Enhace.Get(), WS_QuestGuideDepth_Upgrade.Get(),
			 WS_QuestGuideDepth_UpgradeAll.Get()})
	{
		// Takes the guides off any item until Select_ItemInfo gives them the identifier of a
		// selected one.
		Guide->SetWeaponID(-1);
		Guide->SetAccessoryID(-1);
	}
	WS_BagTreasure->InitMode(EBagTreasureMode::Inventory);
	if (UClientDataManager* Client = UClientDataManager::_Instance.Get())
	{
		if (Client->Ctrl_Treasure)
		{
			// The treasure filter is kept in the controller, which outlives this widget, so a new
			// bag has to set it back to All itself.
			Client->Ctrl_Treasure->BagTreasureTabSelect_ = EBagTreasureTab::All;
		}
	}
}

void UWL_Bag::NativeConstruct()
{
	Super::NativeConstruct();
	const struct
	{
		EOpenContent Content;
		UWidget* Box;
		UWidget* Line;
	} Locks[] = {
		{EOpenContent::Making, SizeBox_Craft.Get(), img_tabLineCraft.Get()},
		{EOpenContent::Rune, SizeBox_Rune.Get(), img_tabLineRune.Get()},
		{EOpenContent::Artifact, SizeBox_Artifact.Get(), img_tabLineArtifact.Get()},
		{EOpenContent::Treasure, SizeBox_Treasure.Get(), img_tabLineTreasure.Get()},
	};
	// Runs before the remembered tab is read, because the check below takes a collapsed tab box as
	// the sign of closed content. The Equip and Expendables tabs have no entry and are not hidden
	// here.
	for (const auto& Lock : Locks)
	{
		if (!IsOpen(Lock.Content, TEXT("")))
		{
			Lock.Box->SetVisibility(Gone);
			Lock.Line->SetVisibility(Gone);
		}
	}
	TileView_Expendable->SetScrollbarVisibility(Gone);
	Tween_Appear();

	int32 Tab = UUICommonDef::GetTapCursor(EMainMenuName::Inventory);
	// A remembered tab outside the six, or one whose content is now closed, opens the first tab.
	const UWidget* TabBoxes[] = {nullptr, SizeBox_Rune.Get(), SizeBox_Craft.Get(), nullptr, SizeBox_Artifact.Get(), SizeBox_Treasure.Get()};
	// The range tests come first, so TabBoxes is not read outside its six entries. A null entry
	// marks a tab that needs no check. With a remembered 4 and the artifact content closed, box 4
	// is collapsed and the bag opens on tab 0.
	if (Tab < 0 || Tab > int32(EBagTab::Treasure) || (TabBoxes[Tab] && !TabBoxes[Tab]->IsVisible()))
	{
		Tab = int32(EBagTab::Equip);
	}
	// Written back so that the cursor does not keep a tab that was just rejected.
	UUICommonDef::SetTapCursor(EMainMenuName::Inventory, Tab);
	BagTabSelect_ = EBagTab(uint8(Tab));

	Overlay_EquipInfo->SetVisibility(Gone);
	// Has to come before UpdateData, whose CheckAwaken would otherwise still judge the item
	// selected the last time.
	ForgetSelectedEquip();
	MarkTabs();
	UpdateData();
}

void UWL_Bag::ClickTab(EBagTab Tab)
{
	// A click on the open tab changes nothing, so the selected item and its panel stay.
	if (BagTabSelect_ == Tab)
	{
		return;
	}
	UUICommonDef::SetTapCursor(EMainMenuName::Inventory, int32(Tab));
	BagTabSelect_ = Tab;
	Overlay_EquipInfo->SetVisibility(Gone);
	ForgetSelectedEquip();
	MarkTabs();
	UpdateData();
}

void UWL_Bag::MarkTabs()
{
	// The array follows the order of EBagTab, since the loop compares its index with the tab's
	// number.
	UWS_BtnTab* Tabs[] = {ws_BtnTabA_Equip.Get(), ws_BtnTabA_Rune.Get(), ws_BtnTabA_Craft.Get(), ws_BtnTabA_Explanation.Get(),
		ws_BtnTabA_Artifact.Get(), ws_BtnTabA_Treasure.Get()};
	for (int32 i = 0; i < 6; ++i)
	{
		Tabs[i]->SetSelect(i == int32(BagTabSelect_));
	}
}

// Clears only the four equipment pointers. A selected treasure survives a change of tab with its
// panel hidden, until SelectTreasure or SelectEquip replaces it, so code that reads the treasure
// pointers has to look at the tab, the panel or the item type as well.
void UWL_Bag::ForgetSelectedEquip()
{
	SelectDataWeapon_ = nullptr;
	SelectDataAccessory_ = nullptr;
	SelectDataGlove_ = nullptr;
	SelectDataBelt_ = nullptr;
}

void UWL_Bag::UpdateData()
{
	if (UQVPlayerDataManager* Data = PlayerData())
	{
		// Guide groups count from 1 and tabs from 0: Equip is group 1 and Treasure group 6.
		Data->GuideQuest_SetGroup(int32(BagTabSelect_) + 1, 0);
	}
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	switch (BagTabSelect_)
	{
	case EBagTab::Equip:
		WS_BtnExplanation->SetExplanationKind(EExplanationKind::Bag_Equip);
		WS_BagEquip->UpdateData();
		// Worked out on each refresh, since an upgrade or a level gained elsewhere can change
		// whether the selected item may awaken.
		CheckAwaken();
		break;
	case EBagTab::Rune:
		WS_BtnExplanation->SetExplanationKind(EExplanationKind::Bag_Rune);
		break;
	case EBagTab::Craft:
		WS_BtnExplanation->SetExplanationKind(EExplanationKind::Bag_Craft);
		break;
	case EBagTab::Expendables:
	{
		WS_BtnExplanation->SetExplanationKind(EExplanationKind::Bag_Expendables);
		ws_BtnTypeA_All->SetName(UStringMgr::GetStringMenu(TEXT("UpgradeAll")));
		// Unlike the artifact page, this list is cleared before the held items are known, so when
		// the last consumable is used up the page becomes empty instead of keeping old entries.
		TileView_Expendable->ClearListItems();
		TileView_Expendable->RegenerateAllEntries();
		const TArray<UData_Expendable*> Held =
			Client && Client->CtrlExpendable ? Client->CtrlExpendable->GetHaveExpendables() : TArray<UData_Expendable*>();
		if (!Held.IsEmpty())
		{
			TileView_Expendable->SetListItems(Held);
		}
		break;
	}
	case EBagTab::Artifact:
		WS_BtnExplanation->SetExplanationKind(EExplanationKind::Bag_Artifact);
		ws_BtnTypeA_All->SetName(UStringMgr::GetStringMenu(TEXT("LevelUpAll")));
		ws_ArtifactList->UpdateData();
		break;
	case EBagTab::Treasure:
		WS_BtnExplanation->SetExplanationKind(EExplanationKind::Bag_Treasure);
		WS_BagTreasure->UpdateData();
		CheckAwaken();
		break;
	default:
		break;
	}
	ViewTabData(BagTabSelect_);
	// The tab's number is used directly as the page index, so a new tab needs its page at the same
	// place in the switcher.
	WidgetSwitcher_0->SetActiveWidgetIndex(int32(BagTabSelect_));
}

// Each case sets both the coin box and the common button, because either may still be in the state
// the previous tab left. The button is shown on the artifact tab alone.
void UWL_Bag::ViewTabData(EBagTab Tab)
{
	switch (Tab)
	{
	case EBagTab::Equip:
	case EBagTab::Rune:
		HorizontalBox_Coin->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		ws_CoinCount_1->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		ws_CoinCount_0->SetMoneyKind(EMoneyKind::ABRASIVE, 0);
		ws_CoinCount_1->SetMoneyKind(EMoneyKind::SHINING_STONE, 0);
		ws_BtnTypeA_All->SetVisibility(Gone);
		break;
	case EBagTab::Artifact:
		HorizontalBox_Coin->SetVisibility(Gone);
		ws_BtnTypeA_All->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		break;
	default:
		HorizontalBox_Coin->SetVisibility(Gone);
		ws_BtnTypeA_All->SetVisibility(Gone);
		break;
	}
}

void UWL_Bag::ButtonAll_Clicked(int32 Index)
{
	if (BagTabSelect_ == EBagTab::Equip)
	{
		WS_BagEquip->OpenEquipAllUpgrade();
	}
	else if (BagTabSelect_ == EBagTab::Artifact)
	{
		const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
		UServerMgr* Server = UServerMgr::_Instance.Get();
		// The request goes out only while the player data indicates something to do for the
		// artifacts, which spares a call to the server when nothing can level.
		if (Data && Server && Data->Artifact_CheckIndicate())
		{
			Server->send_LevelUpAllArtifact(FServerResponseDelegate::CreateUObject(this, &UWL_Bag::resp_LevelUpAll));
		}
	}
}

void UWL_Bag::ButtonBack_Clicked()
{
	// A locked widget ignores the button, so it cannot be sent away while the lock is set.
	if (!isLock)
	{
		Tween_Disappear();
	}
}

void UWL_Bag::Button_Sound_Released()
{
	PlayClick();
}

void UWL_Bag::PlayClick()
{
	if (UTableManager* Tables = UTableManager::_Instance.Get())
	{
		Tables->PlaySound2D(FName(TEXT("UI_BtnClick")));
	}
}

void UWL_Bag::OnClose()
{
	Super::OnClose();
	UUICommonDef::MainMenuC_ResetTabCursor();
}

void UWL_Bag::Tween_Appear()
{
	AwMenuSlide::Appear(this, VerticalBox_0.Get(), TweenAnimHeightRatio_);
}

void UWL_Bag::Tween_Disappear()
{
	AwMenuSlide::Disappear(this, VerticalBox_0.Get(), TweenAnimHeightRatio_);
}

// ---- The selected-item panel -----------------------------------------------------------------------

UData_EquipBase* UWL_Bag::GetSelectedEquip() const
{
	// At most one of the pointers is set, so the order of the tests does not matter. The result is
	// null when nothing or a treasure is selected.
	if (SelectDataWeapon_)
	{
		return SelectDataWeapon_.Get();
	}
	if (SelectDataAccessory_)
	{
		return SelectDataAccessory_.Get();
	}
	if (SelectDataGlove_)
	{
		return SelectDataGlove_.Get();
	}
	return SelectDataBelt_.Get();
}

UData_Treasure* UWL_Bag::GetSelectedTreasure() const
{
	// May return a treasure selected earlier while another tab is open. Select_ItemInfo therefore
	// asks for it only after all four equipment pointers were found null.
	if (SelectDataRing_)
	{
		return SelectDataRing_.Get();
	}
	if (SelectDataNecklace_)
	{
		return SelectDataNecklace_.Get();
	}
	return SelectDataEarring_.Get();
}

void UWL_Bag::SelectTreasure(UData_Treasure* Data)
{
	if (!Data)
	{
		return;
	}
	const EEquipType Type = Data->GetEquipType();
	// Other types are turned away before anything is cleared, so a wrong call keeps the present
	// selection.
	if (Type != EEquipType::TreasureRing && Type != EEquipType::TreasureNecklace && Type != EEquipType::TreasureEarring)
	{
		return;
	}
	// Select_ItemInfo looks at equipment before treasures, so a weapon left selected here would be
	// shown instead of the treasure.
	ForgetSelectedEquip();
	SelectDataRing_ = Type == EEquipType::TreasureRing ? Data : nullptr;
	SelectDataNecklace_ = Type == EEquipType::TreasureNecklace ? Data : nullptr;
	SelectDataEarring_ = Type == EEquipType::TreasureEarring ? Data : nullptr;
	Select_ItemInfo();
	UpdateData();
}

void UWL_Bag::Select_TreasureAttrLineViews(UData_Treasure* Data)
{
	if (!Data)
	{
		return;
	}
	// The first pass writes the equipped values and the second the owned ones. The second starts
	// at LinesPerSection however few lines the first one used.
	for (bool bEquip : {true, false})
	{
		const int32 First = bEquip ? 0 : LinesPerSection;
		int32 Line = First;
		// Walks the whole range of rune stats, so the lines appear in the order of that enum. The
		// loop stops when its section is full, which keeps the equipped values out of the owned
		// section.
		for (int32 Stat = int32(ERuneStat::AttackPower); Stat <= int32(ERuneStat::MagicResistAdd_P) && Line < First + LinesPerSection; ++Stat)
		{
			const ERuneStat Each = ERuneStat(uint8(Stat));
			if (!(bEquip ? Data->Equip_Contains(Each) : Data->Possess_Contains(Each)))
			{
				continue;
			}
			const double Value = Data->GetValueTreasureAttr(bEquip, Each);
			// The line number moves on only when a line is written, so values of zero leave no
			// gap.
			if (Value > 0.0)
			{
				ShowLine(Line++, Data->GetAttrTreasureExp_Text(Each), Value);
			}
		}
	}
	// An item of level 0 cannot be equipped from the panel. Hidden, unlike Collapsed, keeps the
	// button's space, so the buttons beside it do not move.
	btn_ButtonEquip->SetVisibility(Data->GetLevel() == 0 ? ESlateVisibility::Hidden : ESlateVisibility::Visible);
}

void UWL_Bag::SelectEquip(UData_EquipBase* Data)
{
	if (!Data)
	{
		return;
	}
	const EEquipType Type = Data->GetEquipType();
	// Only the four kinds with a pointer here pass. A Class record is refused, although it is
	// equipment too.
	if (Type != EEquipType::Weapon && Type != EEquipType::Accessory && Type != EEquipType::Glove && Type != EEquipType::Belt)
	{
		return;
	}
	ForgetSelectedEquip();
	// The treasure pointers have to go as well, or GetSelectedTreasure would still return the
	// former treasure next to the new equipment.
	SelectDataRing_ = nullptr;
	SelectDataNecklace_ = nullptr;
	SelectDataEarring_ = nullptr;
	switch (Type)
	{
	case EEquipType::Weapon: SelectDataWeapon_ = Cast<UData_EquipWeapon>(Data); break;
	case EEquipType::Accessory: SelectDataAccessory_ = Cast<UData_EquipAccessory>(Data); break;
	case EEquipType::Glove: SelectDataGlove_ = Cast<UData_Glove>(Data); break;
	// The test above leaves only the belt for the default. A further type let through there needs
	// its own case here, or it would be cast to a belt.
	default: SelectDataBelt_ = Cast<UData_Belt>(Data); break;
	}
	Select_ItemInfo();
	UpdateData();
}

// An index outside the views is ignored, so an item with more values than lines loses the extra
// ones instead of reading past the array.
void UWL_Bag::ShowLine(int32 Index, const FText& Label, double Value)
{
	if (Index < 0 || Index >= AttrLineViews.Num())
	{
		return;
	}
	UWS_AttrLineViewC* Line = AttrLineViews[Index].Get();
	Line->SetVisibility(ESlateVisibility::HitTestInvisible);
	Line->SetTextDefault(Label, float(Value));
}

// Fills the panel from whichever pointer is set. Each branch records the item's tab, turns the
// switcher to the box of that kind, marks the item on its page and writes the value lines.
void UWL_Bag::Select_ItemInfo()
{
	// All lines are cleared and collapsed first, because the branches only write lines that have a
	// value; the rest would still show the former item.
	for (UWS_AttrLineViewC* Line : AttrLineViews)
	{
		Line->SetTextInit();
		Line->SetVisibility(Gone);
	}
	UWS_QuestGuideDepth* Guides[] = {WS_QuestGuideDepth_Equip.Get(), WS_QuestGuideDepth_Enhace.Get(), WS_QuestGuideDepth_Upgrade.Get(),
		WS_QuestGuideDepth_UpgradeAll.Get()};
	// Set by the equipment branches only. It stays null for a treasure, whose equip button is set
	// in Select_TreasureAttrLineViews.
	UData_EquipBase* Shown = nullptr;
	if (UData_EquipWeapon* Weapon = SelectDataWeapon_.Get())
	{
		SelectItemType_ = EBagTab::Equip;
		for (UWS_QuestGuideDepth* Guide : Guides)
		{
			Guide->SetWeaponID(Weapon->GetID());
		}
		WidgetSwitcher_SelectEquip->SetActiveWidgetIndex(0);
		Overlay_EquipInfo->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		WS_WeaponBox_Select->SetEquipData(Weapon);
		WS_BagEquip->SelectWeapon(Weapon);
		// Weapon lines keep their places: an attribute without a value leaves a gap.
		for (int32 i = 0; i < NumAttrLines; ++i)
		{
			const double Value = Weapon->GetValueWeaponAttr(i, false);
			if (Value > 0.0)
			{
				ShowLine(i, Weapon->GetAttrWeaponExp_Text(i), Value);
			}
		}
		Shown = Weapon;
	}
	else if (UData_EquipAccessory* Accessory = SelectDataAccessory_.Get())
	{
		SelectItemType_ = EBagTab::Equip;
		WS_BagEquip->SelectAccessory(Accessory);
		WidgetSwitcher_SelectEquip->SetActiveWidgetIndex(1);
		Overlay_EquipInfo->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		WS_AccessoryBox_Select->SetEquipData(Accessory);
		for (UWS_QuestGuideDepth* Guide : Guides)
		{
			Guide->SetAccessoryID(Accessory->GetID());
		}
		int32 Line = 0;
		for (EAccessoryStat Stat : {EAccessoryStat::HP, EAccessoryStat::HPRegen, EAccessoryStat::MP, EAccessoryStat::MPRegen})
		{
			const double Value = Accessory->GetValueAccessoryAttr(true, Stat, false);
			if (Value > 0.0)
			{
				ShowLine(Line++, Accessory->GetAttrAccessoryExp_Text(Stat), Value);
			}
		}
		const double Speed = Accessory->GetValueAccessoryAttr(true, EAccessoryStat::AttackSpeed, false);
		// Attack speed is the fifth value of the section, so it is written only if one of the four
		// before it was left out; otherwise it would land on the first line of the owned section.
		// The value is scaled by 100 for display, so 0.15 is shown as 15.
		if (Line < LinesPerSection && Speed > 0.0)
		{
			ShowLine(Line++, Accessory->GetAttrAccessoryExp_Text(EAccessoryStat::AttackSpeed), Speed * 100.0);
		}
		int32 Possess = 0;
		for (EAccessoryStat Stat : {EAccessoryStat::HP, EAccessoryStat::HPRegen, EAccessoryStat::MP})
		{
			const double Value = Accessory->GetValueAccessoryAttr(false, Stat, false);
			if (Value > 0.0)
			{
				ShowLine(LinesPerSection + Possess++, Accessory->GetAttrAccessoryExp_Text(Stat), Value);
			}
		}
		const double Regen = Accessory->GetValueAccessoryAttr(false, EAccessoryStat::MPRegen, false);
		// The owned section of an accessory holds at most three lines. With HP and MP present,
		// Possess is 2 and the MP regeneration goes to line LinesPerSection + 2; with all three
		// present it is not shown.
		if (Possess < 3 && Regen > 0.0)
		{
			ShowLine(LinesPerSection + Possess++, Accessory->GetAttrAccessoryExp_Text(EAccessoryStat::MPRegen), Regen);
		}
		Shown = Accessory;
	}
	else if (UData_Glove* Glove = SelectDataGlove_.Get())
	{
		SelectItemType_ = EBagTab::Equip;
		WS_BagEquip->SelectGlove(Glove);
		WidgetSwitcher_SelectEquip->SetActiveWidgetIndex(2);
		Overlay_EquipInfo->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		WS_GloveBox_Select->SetEquipData(Glove);
		for (UWS_QuestGuideDepth* Guide : Guides)
		{
			// Gloves and belts are announced to the guides through the accessory identifier; only
			// weapons use the weapon one.
			Guide->SetAccessoryID(Glove->GetID());
		}
		for (bool bEquip : {true, false})
		{
			int32 Line = bEquip ? 0 : LinesPerSection;
			for (EGloveStat Stat : {EGloveStat::AttackPower, EGloveStat::MagicPower, EGloveStat::PenetrationArmor, EGloveStat::PenetrationMagicResist})
			{
				const double Value = Glove->GetValueGloveAttr(bEquip, Stat, false);
				if (Value > 0.0)
				{
					ShowLine(Line++, Glove->GetAttrGloveExp_Text(Stat), Value);
				}
			}
		}
		Shown = Glove;
	}
	else if (UData_Belt* Belt = SelectDataBelt_.Get())
	{
		SelectItemType_ = EBagTab::Equip;
		WS_BagEquip->SelectBelt(Belt);
		WidgetSwitcher_SelectEquip->SetActiveWidgetIndex(3);
		Overlay_EquipInfo->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		WS_BeltBox_Select->SetEquipData(Belt);
		for (UWS_QuestGuideDepth* Guide : Guides)
		{
			Guide->SetAccessoryID(Belt->GetID());
		}
		for (bool bEquip : {true, false})
		{
			int32 Line = bEquip ? 0 : LinesPerSection;
			// The order of this list is the order on screen, and the same stats are asked for in
			// both passes.
			for (EBeltStat Stat : {EBeltStat::HP, EBeltStat::HPRegen, EBeltStat::Armor, EBeltStat::MagicResist})
			{
				const double Value = Belt->GetValueBeltAttr(bEquip, Stat, false);
				if (Value > 0.0)
				{
					ShowLine(Line++, Belt->GetAttrBeltExp_Text(Stat), Value);
				}
			}
		}
		Shown = Belt;
	}
	else if (UData_Treasure* Treasure = GetSelectedTreasure())
	{
		SelectItemType_ = EBagTab::Treasure;
		// Tests the pointers in the same order as GetSelectedTreasure, so the call made fits the
		// treasure returned.
		if (SelectDataRing_)
		{
			WS_BagTreasure->SelectRing(Treasure);
		}
		else if (SelectDataNecklace_)
		{
			WS_BagTreasure->SelectNecklace(Treasure);
		}
		else
		{
			WS_BagTreasure->SelectEarring(Treasure);
		}
		WidgetSwitcher_SelectEquip->SetActiveWidgetIndex(4);
		Overlay_EquipInfo->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		// The three treasure kinds share page 4 of the switcher, so this one box receives the
		// record whatever its kind.
		WS_TreasureRingBox_Select->SetDataTreasure(Treasure);
		Select_TreasureAttrLineViews(Treasure);
	}
	if (Shown)
	{
		btn_ButtonEquip->SetVisibility(Shown->GetLevel() == 0 ? ESlateVisibility::Hidden : ESlateVisibility::Visible);
	}
	// The buttons below follow the item type and not the open tab. With nothing selected,
	// SelectItemType_ keeps its last value.
	const bool bEquip = SelectItemType_ == EBagTab::Equip;
	SizeBox_UpgradeAll->SetVisibility(bEquip ? ESlateVisibility::SelfHitTestInvisible : Gone);
	txt_ButtonUpgradeAll->SetText(UStringMgr::GetStringMenu(bEquip ? TEXT("UpgradeAll") : TEXT("MergeAll")));
	txt_ButtonUpgrade->SetText(UStringMgr::GetStringMenu(bEquip ? TEXT("Upgrade") : TEXT("Merge")));
}

void UWL_Bag::CheckAwaken()
{
	// Cleared first, so every case that fails below ends with the "Reinforce" label and the button
	// opening the level tab.
	bAwakeButton_ = false;
	// Chooses by the open tab, since a treasure pointer may be left over from an earlier visit to
	// the treasure tab. Tabs other than these two have no item to awaken.
	const UData_EquipBase* Item = BagTabSelect_ == EBagTab::Equip ? GetSelectedEquip()
		: BagTabSelect_ == EBagTab::Treasure					 ? static_cast<UData_EquipBase*>(GetSelectedTreasure())
																 : nullptr;
	const UQVPlayerDataManager* Data = PlayerData();
	if (Item && Data)
	{
		const EEquipType Type = Item->GetEquipType();
		const bool bTreasure = Type == EEquipType::TreasureRing || Type == EEquipType::TreasureNecklace || Type == EEquipType::TreasureEarring;
		// Treasures are opened by the Treasure content and equipment by EquipAwake, each asked
		// with the family word of the type.
		if (IsOpen(bTreasure ? EOpenContent::Treasure : EOpenContent::EquipAwake, AwakenFamilyOf(Type)))
		{
			const int32 Max = Data->Common_GetMaxLevel(Type, Item->GetID());
			const int32 Level = Data->Common_GetLevel(Type, Item->GetID());
			// Both numbers have to be non-zero, because 0 >= 0 would otherwise let an item without
			// levels awaken. With a maximum of 100, level 100 awakens and level 99 does not.
			bAwakeButton_ = Max != 0 && Level != 0 && Level >= Max;
		}
	}
	txt_ButtonEnhance->SetText(UStringMgr::GetStringMenu(bAwakeButton_ ? TEXT("Awaken") : TEXT("Reinforce")));
}

void UWL_Bag::ButtonUpgradeAll_Clicked()
{
	UQVPlayerDataManager* Data = PlayerData();
	if (!Data)
	{
		return;
	}
	// Has to come before the upgrade, so that the saved power is the one from before it.
	Data->Save_CombatPowerCach();
	// The whole family is upgraded through a method of its own, which is given the identifier of
	// the selected record. Treasures have no branch, and their panel collapses this button.
	if (SelectDataWeapon_)
	{
		Data->Weapon_UpgradeAll(SelectDataWeapon_->GetID());
	}
	else if (SelectDataAccessory_)
	{
		Data->Accessory_UpgradeAll(SelectDataAccessory_->GetID());
	}
	else if (SelectDataGlove_)
	{
		Data->Glove_UpgradeAll(SelectDataGlove_->GetID());
	}
	else if (SelectDataBelt_)
	{
		Data->Belt_UpgradeAll(SelectDataBelt_->GetID());
	}
	UpdateData();
	ShowToast();
}

void UWL_Bag::OpenEquipDetail(UData_EquipBase* Item, EMainMenuName DetailPage, int32 Tab)
{
	UUIManager* UI = UUIManager::_Instance.Get();
	if (!Item || !UI)
	{
		return;
	}
	// The detail popup opens on the tab its page remembers, so the cursor has to be set before the
	// widget is made.
	UUICommonDef::SetTapCursor(DetailPage, Tab);
	UBaseUIWidget* Opener = UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetWidget(-1) : nullptr;
	// The record is handed over only if the widget was made and is of the expected class.
	if (UWL_EquipDetail* Detail = Cast<UWL_EquipDetail>(UI->MakeDefaultWidget(EquipDetailPath, Opener, 0)))
	{
		Detail->SetEquipData(Item);
	}
}

void UWL_Bag::ButtonUpgrade_Clicked()
{
	// Treasures are merged in a popup of their own, which is opened without the selected record;
	// equipment goes to tab 1 of its detail page.
	if (SelectItemType_ == EBagTab::Treasure)
	{
		if (UUIManager* UI = UUIManager::_Instance.Get())
		{
			UI->MakeDefaultWidget(TreasureMergePath, UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetWidget(-1) : nullptr, 0);
		}
		return;
	}
	if (UData_EquipBase* Item = GetSelectedEquip())
	{
		OpenEquipDetail(Item, DetailPageOf(Item->GetEquipType()), 1);
	}
}

void UWL_Bag::ButtonEnhance_Clicked()
{
	UData_EquipBase* Item = SelectItemType_ == EBagTab::Treasure ? static_cast<UData_EquipBase*>(GetSelectedTreasure()) : GetSelectedEquip();
	if (Item)
	{
		// The same flag sets the button's label, so "Awaken" leads to tab 2 and "Reinforce" to tab
		// 0.
		OpenEquipDetail(Item, DetailPageOf(Item->GetEquipType()), bAwakeButton_ ? 2 : 0);
	}
}

void UWL_Bag::ButtonEquip_Clicked()
{
	UQVPlayerDataManager* Data = PlayerData();
	if (!Data)
	{
		return;
	}
	// Saved before SetEquipping, since a change of equipment can change the power the toast is
	// about.
	Data->Save_CombatPowerCach();
	UData_EquipBase* Item = GetSelectedEquip();
	// Equipment already equipped is equipped again: its guide step counts and its id is sent again.
	if (Item)
	{
		// Nothing is sent when the record refuses to be equipped, but the redraw and the toast at
		// the end still follow.
		if (Item->SetEquipping())
		{
			// The send methods take no identifier, so SetEquipping has to come first and record
			// the choice. Each equipment family has its own request.
			switch (Item->GetEquipType())
			{
			case EEquipType::Weapon: Data->SendEquipWeapon(); break;
			case EEquipType::Accessory: Data->SendEquipAccessory(); break;
			case EEquipType::Glove: Data->SendEquipGlove(); break;
			case EEquipType::Belt: Data->SendEquipBelt(); break;
			default: break;
			}
		}
	}
	else if (UData_Treasure* Treasure = GetSelectedTreasure())
	{
		if (Treasure->SetEquipping())
		{
			// One request serves all three treasure kinds, so the kind need not be told apart
			// here.
			Data->SendEquipTreasures();
		}
	}
	UpdateData();
	ShowToast();
}

FString UWL_Bag::DescribeForDump() const
{
	FString Out = FString::Printf(TEXT("bag tab %s"), *EnumToString(BagTabSelect_));
	if (const UData_EquipBase* Item = GetSelectedEquip())
	{
		Out += FString::Printf(TEXT(", selected %d"), Item->GetID());
	}
	else if (const UData_Treasure* Treasure = GetSelectedTreasure(); Treasure && Overlay_EquipInfo->IsVisible())
	{
		Out += FString::Printf(TEXT(", selected treasure %d"), Treasure->GetID());
	}
	Out += FString::Printf(TEXT(", enhance %s"), bAwakeButton_ ? TEXT("awakens") : TEXT("levels up"));
	return Out;
}
