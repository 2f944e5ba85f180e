/*
 * Shows the class page, with one tile list shared by two sub-tabs and a summon overlay on the
 * second. The chosen sub-tab lives in SubTab_ and in the menu's tab cursor; both are written
 * together, so the page opens again where the player left it.
 */
#include "Ashenwarden/UI/Reinforce/WS_Class.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Class.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Ashenwarden/UI/UICommonDef.h"

void UWS_Class::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_BtnTabB_0, "ws_BtnTabB_0");
	B.Bind(ws_BtnTabB_1, "ws_BtnTabB_1");
	B.Bind(TileView_Armor, "TileView_Armor");
	B.Bind(Overlay_Summon, "Overlay_Summon");
}

void UWS_Class::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	ws_BtnTabB_0->btn_Button->OnClicked.AddUObject(this, &UWS_Class::ButtonTab0_Clicked);
	ws_BtnTabB_1->btn_Button->OnClicked.AddUObject(this, &UWS_Class::ButtonTab1_Clicked);
}

void UWS_Class::NativeConstruct()
{
	Super::NativeConstruct();
	TileView_Armor->SetScrollbarVisibility(ESlateVisibility::Collapsed);
	const EMainMenuName Page = EMainMenuName::Class;
	// The cursor is read before the tabs are drawn. A value other than 0 or 1 would leave both
	// tabs unselected and the overlay hidden.
	SubTab_ = UUICommonDef::GetTapCursor(Page);
	UUICommonDef::SetTapCursor(Page, SubTab_);
	ws_BtnTabB_0->SetSelect(SubTab_ == 0);
	ws_BtnTabB_1->SetSelect(SubTab_ == 1);
	UpdateData();
}

void UWS_Class::ButtonTab0_Clicked() { SelectSubTab(0); }

void UWS_Class::ButtonTab1_Clicked() { SelectSubTab(1); }

void UWS_Class::SelectSubTab(int32 Tab)
{
	// A tap on the tab already open would only rebuild the same tiles.
	if (SubTab_ == Tab)
	{
		return;
	}
	UUICommonDef::SetTapCursor(EMainMenuName::Class, Tab);
	SubTab_ = Tab;
	ws_BtnTabB_0->SetSelect(Tab == 0);
	ws_BtnTabB_1->SetSelect(Tab == 1);
	UpdateData();
}

void UWS_Class::FillClassTiles(UTileView* Tiles)
{
	if (!Tiles)
	{
		return;
	}
	TArray<UObject*> Items;
	if (const UClientDataManager* Client = UClientDataManager::_Instance.Get(); Client && Client->CtrlClass)
	{
		for (const TObjectPtr<UData_EquipClass>& Record : Client->CtrlClass->GetDataArmor())
		{
			Items.Add(Record.Get());
		}
	}
	// Emptied first, so without a controller or any records the view ends up blank and shows no
	// old tiles.
	Tiles->ClearListItems();
	Tiles->RegenerateAllEntries();
	if (!Items.IsEmpty())
	{
		Tiles->SetListItems(Items);
	}
}

void UWS_Class::UpdateData()
{
	FillClassTiles(TileView_Armor.Get());
	// The tiles are the same on both sub-tabs; only the overlay differs.
	Overlay_Summon->SetVisibility(SubTab_ == 1 ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
}

FString UWS_Class::DescribeForDump() const
{
	return FString::Printf(TEXT("sub-tab %d, %d classes"), SubTab_, TileView_Armor ? TileView_Armor->GetNumItems() : 0);
}
