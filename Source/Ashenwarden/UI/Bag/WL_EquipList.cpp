/*
 * Fills a tile view with the weapon controller's records when the panel is constructed, after the
 * button and tile handlers were attached at initialization.
 */
#include "Ashenwarden/UI/Bag/WL_EquipList.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Weapon.h"

void UWL_EquipList::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Title, "txt_Title");
	B.Bind(txt_AllAttack, "txt_AllAttack");
	B.Bind(txt_AllMagic, "txt_AllMagic");
	B.Bind(txt_AllCount, "txt_AllCount");
	B.Bind(btn_Back, "btn_Back");
	B.Bind(btn_Chaos, "btn_Chaos");
	B.Bind(TileView_Equip, "TileView_Equip");
}

void UWL_EquipList::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Back->OnClicked.AddUObject(this, &UWL_EquipList::ButtonBack_Clicked);
	btn_Chaos->OnClicked.AddUObject(this, &UWL_EquipList::ButtonChaos_Clicked);
	TileView_Equip->OnItemClicked().AddUObject(this, &UWL_EquipList::ListClickedCallback);
}

void UWL_EquipList::NativeConstruct()
{
	Super::NativeConstruct();
	TileView_Equip->SetScrollbarVisibility(ESlateVisibility::Hidden);
	// Both the manager and its controller may be absent. In that case the tile view is left
	// untouched, and DescribeForDump reports whatever number of items it holds.
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	const UCtrl_Weapon* Weapons = Client ? Client->CtrlWeapon.Get() : nullptr;
	if (Weapons)
	{
		// Set on construct and not at initialization, so adding the panel again reads the records
		// afresh.
		TileView_Equip->SetListItems(Weapons->GetRecords());
	}
}

FString UWL_EquipList::DescribeForDump() const
{
	return FString::Printf(TEXT("equipment list: %d weapons"), TileView_Equip->GetNumItems());
}
