/*
 * Switches the bag's equipment page between families and fills the tile view of the shown one.
 * Construction and tab taps both end in SetCursor, which stores the tab, has UpdateData refill the
 * list and then scrolls it. FamilyOf turns a tab into the controller's records, the first id and
 * the kept selection, so the refill and the scroll work from one lookup. The selection methods
 * change just the kept pointers; the marks on the records follow at the next UpdateData.
 */
#include "Ashenwarden/UI/Bag/WS_BagEquip.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/AllUpgrade/WL_EquipAllUpgrade.h"
#include "Ashenwarden/UI/Controller/Ctrl_Accessory.h"
#include "Ashenwarden/UI/Controller/Ctrl_Belt.h"
#include "Ashenwarden/UI/Controller/Ctrl_Glove.h"
#include "Ashenwarden/UI/Controller/Ctrl_Weapon.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/HUD/HUDWidgets.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"

namespace
{
	struct FFamily
	{
		EEquipType Type = EEquipType::None;
		// Id of the family's first record; subtracting it from an item id gives that item's list
		// index.
		int32 FirstID = 0;
		TArray<UData_EquipBase*> Records;
		// Null when nothing is selected or the selection belongs to another family.
		UData_EquipBase* Selected = nullptr;
	};

	// The records, equip type and first id of a family tab; no records without its controller.
	FFamily FamilyOf(const UWS_BagEquip& Page, EBagEquipTab Tab)
	{
		FFamily Out;
		UClientDataManager* Client = UClientDataManager::_Instance.Get();
		switch (Tab)
		{
		case EBagEquipTab::Weapon:
			Out.Type = EEquipType::Weapon;
			Out.FirstID = 1001;
			Out.Selected = Page.SelectDataWeapon_.Get();
			if (Client && Client->CtrlWeapon)
			{
				Out.Records = Client->CtrlWeapon->GetDataEquips();
			}
			break;
		case EBagEquipTab::Accessory:
			Out.Type = EEquipType::Accessory;
			Out.FirstID = 11001;
			Out.Selected = Page.SelectDataAccessory_.Get();
			if (Client && Client->CtrlAccessory)
			{
				Out.Records = Client->CtrlAccessory->GetDataEquips();
			}
			break;
		case EBagEquipTab::Glove:
			Out.Type = EEquipType::Glove;
			Out.FirstID = 12001;
			Out.Selected = Page.SelectDataGlove_.Get();
			if (Client && Client->CtrlGlove)
			{
				Out.Records = Client->CtrlGlove->GetDataEquips();
			}
			break;
		case EBagEquipTab::Belt:
			Out.Type = EEquipType::Belt;
			Out.FirstID = 13001;
			Out.Selected = Page.SelectDataBelt_.Get();
			if (Client && Client->CtrlBelt)
			{
				Out.Records = Client->CtrlBelt->GetDataEquips();
			}
			break;
		// Wings lands here and keeps the defaults: type None, first id 0 and no records.
		default:
			break;
		}
		return Out;
	}

	// Missing player data counts as closed, so the glove and belt tabs stay hidden until the data
	// can confirm them.
	bool IsEquipOpen(const TCHAR* Family)
	{
		const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
		return Data && Data->IsOpenContents(EOpenContent::EquipEnable, FString(Family));
	}
}

void UWS_BagEquip::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_BtnTabB_Weapon, "ws_BtnTabB_Weapon");
	B.Bind(ws_BtnTabB_Accessory, "ws_BtnTabB_Accessory");
	B.Bind(ws_BtnTabB_Glove, "ws_BtnTabB_Glove");
	B.Bind(ws_BtnTabB_Belt, "ws_BtnTabB_Belt");
	B.Bind(ws_BtnTabB_Wings, "ws_BtnTabB_Wings");
	B.Bind(Overlay_Glove, "Overlay_Glove");
	B.Bind(Overlay_Belt, "Overlay_Belt");
	B.Bind(Overlay_Wings, "Overlay_Wings");
	B.Bind(TileView_Weapon, "TileView_Weapon");
	B.Bind(TileView_Accessory, "TileView_Accessory");
	B.Bind(TileView_Glove, "TileView_Glove");
	B.Bind(TileView_Belt, "TileView_Belt");
	B.Bind(TileView_Wings, "TileView_Wings");
	B.Bind(WidgetSwitcher_Equip, "WidgetSwitcher_Equip");
	B.Bind(Overlay_Weapon, "Overlay_Weapon", false);
	B.Bind(Overlay_Accessory, "Overlay_Accessory", false);
	B.Bind(WS_QuestGuideDepth_Weapon, "WS_QuestGuideDepth_Weapon", false);
	B.Bind(WS_QuestGuideDepth_Accessory, "WS_QuestGuideDepth_Accessory", false);
}

void UWS_BagEquip::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	ws_BtnTabB_Weapon->btn_Button->OnClicked.AddUObject(this, &UWS_BagEquip::ButtonTabWeapon_Clicked);
	ws_BtnTabB_Accessory->btn_Button->OnClicked.AddUObject(this, &UWS_BagEquip::ButtonTabAccessory_Clicked);
	ws_BtnTabB_Glove->btn_Button->OnClicked.AddUObject(this, &UWS_BagEquip::ButtonTabGlove_Clicked);
	ws_BtnTabB_Belt->btn_Button->OnClicked.AddUObject(this, &UWS_BagEquip::ButtonTabBelt_Clicked);
	ws_BtnTabB_Wings->btn_Button->OnClicked.AddUObject(this, &UWS_BagEquip::ButtonTabWings_Clicked);
}

void UWS_BagEquip::NativeConstruct()
{
	Super::NativeConstruct();
	for (UTileView* View : {TileView_Weapon.Get(), TileView_Accessory.Get(), TileView_Glove.Get(), TileView_Belt.Get(), TileView_Wings.Get()})
	{
		View->SetScrollbarVisibility(ESlateVisibility::Collapsed);
	}
	// The remembered number is clamped before the cast so that it names a real tab: a stored 7
	// becomes 4, Wings, which the checks below turn into the weapon tab.
	EBagEquipTab Tab = EBagEquipTab(uint8(FMath::Clamp(UUICommonDef::GetTapCursor(EMainMenuName::Equip), 0, 4)));
	const bool bGlove = IsEquipOpen(TEXT("Glove"));
	Overlay_Glove->SetVisibility(bGlove ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
	// A hidden tab must not stay selected, or the page would show a list whose button the player
	// cannot see.
	if (!bGlove && Tab == EBagEquipTab::Glove)
	{
		Tab = EBagEquipTab::Weapon;
	}
	const bool bBelt = IsEquipOpen(TEXT("Belt"));
	Overlay_Belt->SetVisibility(bBelt ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
	if (!bBelt && Tab == EBagEquipTab::Belt)
	{
		Tab = EBagEquipTab::Weapon;
	}
	Overlay_Wings->SetVisibility(ESlateVisibility::Collapsed);
	if (Tab == EBagEquipTab::Wings)
	{
		Tab = EBagEquipTab::Weapon;
	}
	// Goes to SetCursor directly, because ClickTab ignores the tab already stored: with the
	// default Weapon it would leave the first list unfilled.
	SetCursor(Tab);
}

// A tap on the shown tab does nothing, which keeps the player's scroll position.
void UWS_BagEquip::ClickTab(EBagEquipTab Tab)
{
	if (BagEquipTabSelect_ != Tab)
	{
		SetCursor(Tab);
	}
}

// The order matters: UpdateData reads BagEquipTabSelect_, so the tab is stored first, and the
// scroll needs the refilled list, so it comes last.
void UWS_BagEquip::SetCursor(EBagEquipTab Tab)
{
	BagEquipTabSelect_ = Tab;
	UUICommonDef::SetTapCursor(EMainMenuName::Equip, int32(Tab));
	ws_BtnTabB_Weapon->SetSelect(Tab == EBagEquipTab::Weapon);
	ws_BtnTabB_Accessory->SetSelect(Tab == EBagEquipTab::Accessory);
	ws_BtnTabB_Glove->SetSelect(Tab == EBagEquipTab::Glove);
	ws_BtnTabB_Belt->SetSelect(Tab == EBagEquipTab::Belt);
	UpdateData();
	// Wings has no records and no first id to scroll by.
	if (Tab != EBagEquipTab::Wings)
	{
		ScrollToHighestOwned(Tab);
	}
}

UTileView* UWS_BagEquip::GetTileView(EBagEquipTab Tab) const
{
	switch (Tab)
	{
	case EBagEquipTab::Weapon: return TileView_Weapon.Get();
	case EBagEquipTab::Accessory: return TileView_Accessory.Get();
	case EBagEquipTab::Glove: return TileView_Glove.Get();
	case EBagEquipTab::Belt: return TileView_Belt.Get();
	default: return TileView_Wings.Get();
	}
}

void UWS_BagEquip::UpdateData()
{
	if (UQVPlayerDataManager* Data = UQVPlayerDataManager::Get())
	{
		// Guide groups count from 1 while tabs count from 0: Weapon gives 1, Belt gives 4.
		Data->GuideQuest_SetGroup(int32(BagEquipTabSelect_) + 1, 0);
	}
	if (BagEquipTabSelect_ != EBagEquipTab::Wings)
	{
		const FFamily Family = FamilyOf(*this, BagEquipTabSelect_);
		UTileView* View = GetTileView(BagEquipTabSelect_);
		// Cleared before the records are looked at, so a family without its controller shows an
		// empty list and not old entries.
		View->ClearListItems();
		View->RegenerateAllEntries();
		if (!Family.Records.IsEmpty())
		{
			for (UData_EquipBase* Record : Family.Records)
			{
				if (Record)
				{
					// Written to every record, so the mark of an earlier selection goes away; a
					// null selection unmarks them all. It must precede SetListItems, since an
					// equipment box reads the mark when it receives its record.
					Record->SetEquipSelect(Record == Family.Selected);
				}
			}
			View->SetListItems(Family.Records);
		}
	}
	WidgetSwitcher_Equip->SetActiveWidgetIndex(int32(BagEquipTabSelect_));
}

// With 20 weapons from id 1001 and 1005 as the highest owned, min(19, 4) gives index 4. With none
// owned, 0 - 1001 gives -1001. The result fits the list as long as the records stand in id order
// without gaps.
int32 UWS_BagEquip::ScrollIndexFor(int32 NumRecords, int32 HighestOwnedID, int32 FirstID)
{
	return FMath::Min(NumRecords - 1, HighestOwnedID - FirstID);
}

void UWS_BagEquip::ScrollToHighestOwned(EBagEquipTab Tab)
{
	const FFamily Family = FamilyOf(*this, Tab);
	const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	// Despite its name the call's result is used as an item id, comparable with FirstID, not as a
	// grade.
	const int32 Highest = Data ? Data->Common_GetMaxGrade(Family.Type) : 0;
	GetTileView(Tab)->ScrollIndexIntoView(ScrollIndexFor(Family.Records.Num(), Highest, Family.FirstID));
}

// Clearing the other families keeps at most one selection on the page, so a switch to another tab
// shows no mark there. Call UpdateData afterwards to move the marks on the records.
void UWS_BagEquip::SelectWeapon(UData_EquipWeapon* Weapon)
{
	SelectDataWeapon_ = Weapon;
	SelectDataAccessory_ = nullptr;
	SelectDataGlove_ = nullptr;
	SelectDataBelt_ = nullptr;
	SelectDataWing_ = nullptr;
}

void UWS_BagEquip::SelectAccessory(UData_EquipAccessory* Accessory)
{
	SelectDataWeapon_ = nullptr;
	SelectDataAccessory_ = Accessory;
	SelectDataGlove_ = nullptr;
	SelectDataBelt_ = nullptr;
	SelectDataWing_ = nullptr;
}

void UWS_BagEquip::SelectGlove(UData_Glove* Glove)
{
	SelectDataWeapon_ = nullptr;
	SelectDataAccessory_ = nullptr;
	SelectDataGlove_ = Glove;
	SelectDataBelt_ = nullptr;
	SelectDataWing_ = nullptr;
}

void UWS_BagEquip::SelectBelt(UData_Belt* Belt)
{
	SelectDataWeapon_ = nullptr;
	SelectDataAccessory_ = nullptr;
	SelectDataGlove_ = nullptr;
	SelectDataBelt_ = Belt;
	SelectDataWing_ = nullptr;
}

void UWS_BagEquip::OpenEquipAllUpgrade()
{
	UUIManager* UI = UUIManager::_Instance.Get();
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	if (!UI)
	{
		return;
	}
	// Without a popup history the popup is made with a null opener.
	UBaseUIWidget* Opener = UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetWidget(-1) : nullptr;
	if (UWL_EquipAllUpgrade* Popup = Cast<UWL_EquipAllUpgrade>(UI->MakeDefaultWidget(EquipAllUpgradePath, Opener, 0)))
	{
		// The popup receives the weapon controller, or null when the client data or that
		// controller does not exist.
		Popup->SetCtrlEquipData(Client ? Client->CtrlWeapon.Get() : nullptr);
	}
}
