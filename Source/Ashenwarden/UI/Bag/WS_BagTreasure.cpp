/*
 * Lists the enabled treasures of the open sub-tab and, in inventory mode, lays the equipped ones
 * into the five slots. SetCursor stores the tab, has UpdateData rebuild the list and then scrolls
 * it; NativeConstruct, InitMode and tab taps all go through it. UpdateData depends on both the tab
 * and the mode, so both must be set before it runs. Slot buttons lead to SetUnequip, which changes
 * the treasure, hands on the equipped list and redraws. Icons, buttons and slot records are three
 * parallel arrays filled in NativeOnInitialized, which must therefore run first.
 */
#include "Ashenwarden/UI/Bag/WS_BagTreasure.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Bag/WS_TreasureObjectBox.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Ashenwarden/UI/Kit/WS_IconIndicate.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"

namespace
{
	// Null while the client data or the controller does not exist; callers test for it and then
	// leave the lists empty.
	UCtrl_Treasure* Treasures()
	{
		UClientDataManager* Client = UClientDataManager::_Instance.Get();
		return Client ? Client->Ctrl_Treasure.Get() : nullptr;
	}

	struct FKindOf
	{
		// Points at the controller's own array, not at a copy, so use it at once and do not keep
		// it. Null for the All tab or without the controller.
		const TArray<TObjectPtr<UData_Treasure>>* Records = nullptr;
		EEquipType Type = EEquipType::None;
		int32 FirstID = 0;
	};

	// Without the controller a kind still gets its type and first id, just no records; All gets
	// the defaults.
	FKindOf KindOf(EBagTreasureTab Tab)
	{
		UCtrl_Treasure* Ctrl = Treasures();
		switch (Tab)
		{
		case EBagTreasureTab::Ring: return {Ctrl ? &Ctrl->TreasureRings_ : nullptr, EEquipType::TreasureRing, 50101};
		case EBagTreasureTab::Necklace: return {Ctrl ? &Ctrl->TreasureNecklaces_ : nullptr, EEquipType::TreasureNecklace, 50201};
		case EBagTreasureTab::Earring: return {Ctrl ? &Ctrl->TreasureEarrings_ : nullptr, EEquipType::TreasureEarring, 50301};
		default: return {};
		}
	}
}

void UWS_BagTreasure::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_BtnTabB_All, "ws_BtnTabB_All");
	B.Bind(ws_BtnTabB_Ring, "ws_BtnTabB_Ring");
	B.Bind(ws_BtnTabB_Necklace, "ws_BtnTabB_Necklace");
	B.Bind(ws_BtnTabB_Earring, "ws_BtnTabB_Earring");
	B.Bind(TileView_All, "TileView_All");
	B.Bind(TileView_Ring, "TileView_Ring");
	B.Bind(TileView_Necklace, "TileView_Necklace");
	B.Bind(TileView_Earring, "TileView_Earring");
	B.Bind(WidgetSwitcher_Treasure, "WidgetSwitcher_Treasure");
	B.Bind(WS_Equip01, "WS_Equip01");
	B.Bind(WS_Equip02, "WS_Equip02");
	B.Bind(WS_Equip03, "WS_Equip03");
	B.Bind(WS_Equip04, "WS_Equip04");
	B.Bind(WS_Equip05, "WS_Equip05");
	B.Bind(ButtonEquip01, "ButtonEquip01");
	B.Bind(ButtonEquip02, "ButtonEquip02");
	B.Bind(ButtonEquip03, "ButtonEquip03");
	B.Bind(ButtonEquip04, "ButtonEquip04");
	B.Bind(ButtonEquip05, "ButtonEquip05");
	B.Bind(Overlay_All, "Overlay_All");
	B.Bind(Overlay_Equip, "Overlay_Equip");
	B.Bind(ws_IconIndicate_Ring, "ws_IconIndicate_Ring");
	B.Bind(ws_IconIndicate_Necklace, "ws_IconIndicate_Necklace");
	B.Bind(ws_IconIndicate_Earring, "ws_IconIndicate_Earring");
}

void UWS_BagTreasure::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	ws_BtnTabB_All->btn_Button->OnClicked.AddUObject(this, &UWS_BagTreasure::ButtonTabAll_Clicked);
	ws_BtnTabB_Ring->btn_Button->OnClicked.AddUObject(this, &UWS_BagTreasure::ButtonTabRing_Clicked);
	ws_BtnTabB_Necklace->btn_Button->OnClicked.AddUObject(this, &UWS_BagTreasure::ButtonTabNecklace_Clicked);
	ws_BtnTabB_Earring->btn_Button->OnClicked.AddUObject(this, &UWS_BagTreasure::ButtonTabEarring_Clicked);
	ButtonEquip01->OnClicked.AddUObject(this, &UWS_BagTreasure::ButtonEquip01_Clicked);
	ButtonEquip02->OnClicked.AddUObject(this, &UWS_BagTreasure::ButtonEquip02_Clicked);
	ButtonEquip03->OnClicked.AddUObject(this, &UWS_BagTreasure::ButtonEquip03_Clicked);
	ButtonEquip04->OnClicked.AddUObject(this, &UWS_BagTreasure::ButtonEquip04_Clicked);
	ButtonEquip05->OnClicked.AddUObject(this, &UWS_BagTreasure::ButtonEquip05_Clicked);
	// Index i in these arrays and in Data_Treasures means the same slot, and the click handlers
	// pass that index: ButtonEquip03 passes 2. Keep the orders equal, or a tap would take off
	// another treasure than the one shown.
	EquipTreasures = {WS_Equip01, WS_Equip02, WS_Equip03, WS_Equip04, WS_Equip05};
	EquipButtons = {ButtonEquip01, ButtonEquip02, ButtonEquip03, ButtonEquip04, ButtonEquip05};
	// Sized up front because SetEquipSlot and SetUnequip write by index and never add elements.
	Data_Treasures.Init(nullptr, NumSlots);
	for (UButton* Button : EquipButtons)
	{
		Button->SetVisibility(ESlateVisibility::Collapsed);
	}
}

void UWS_BagTreasure::NativeConstruct()
{
	Super::NativeConstruct();
	for (UTileView* View : {TileView_All.Get(), TileView_Ring.Get(), TileView_Necklace.Get(), TileView_Earring.Get()})
	{
		View->SetScrollbarVisibility(ESlateVisibility::Collapsed);
	}
	// The remembered number is clamped to the four tabs before the cast. The list is drawn in
	// whatever mode is set at this moment; InitMode draws it again for its own mode and tab.
	SetCursor(EBagTreasureTab(uint8(FMath::Clamp(UUICommonDef::GetTapCursor(EMainMenuName::Treasure), 0, 3))));
}

void UWS_BagTreasure::InitMode(EBagTreasureMode Mode)
{
	// Stored before SetCursor, whose UpdateData reads it to decide on marks, slots and the All
	// list.
	BagTreasureMode_ = Mode;
	const bool bInventory = Mode == EBagTreasureMode::Inventory;
	// Replaces the remembered tab: the inventory starts on rings, the merge popup on All.
	SetCursor(bInventory ? EBagTreasureTab::Ring : EBagTreasureTab::All);
	Overlay_Equip->SetVisibility(bInventory ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
	// The All button is hidden in the inventory because UpdateData fills that list in merge mode
	// alone.
	Overlay_All->SetVisibility(bInventory ? ESlateVisibility::Collapsed : ESlateVisibility::SelfHitTestInvisible);
	for (UWS_IconIndicate* Dot : {ws_IconIndicate_Ring.Get(), ws_IconIndicate_Necklace.Get(), ws_IconIndicate_Earring.Get()})
	{
		Dot->SetVisibility(bInventory ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
	}
	UpdateData();
}

void UWS_BagTreasure::ClickTab(EBagTreasureTab Tab)
{
	// The controller learns of every tap, even on the open tab. SetCursor does not write this
	// field, so tabs opened by NativeConstruct or InitMode leave it as it was.
	if (UCtrl_Treasure* Ctrl = Treasures())
	{
		Ctrl->BagTreasureTabSelect_ = Tab;
	}
	if (Tab != BagTreasureTabSelect_)
	{
		SetCursor(Tab);
	}
}

UTileView* UWS_BagTreasure::GetTileView(EBagTreasureTab Tab) const
{
	switch (Tab)
	{
	case EBagTreasureTab::Ring: return TileView_Ring.Get();
	case EBagTreasureTab::Necklace: return TileView_Necklace.Get();
	case EBagTreasureTab::Earring: return TileView_Earring.Get();
	default: return TileView_All.Get();
	}
}

void UWS_BagTreasure::SetCursor(EBagTreasureTab Tab)
{
	BagTreasureTabSelect_ = Tab;
	UUICommonDef::SetTapCursor(EMainMenuName::Treasure, int32(Tab));
	ws_BtnTabB_All->SetSelect(Tab == EBagTreasureTab::All);
	ws_BtnTabB_Ring->SetSelect(Tab == EBagTreasureTab::Ring);
	ws_BtnTabB_Necklace->SetSelect(Tab == EBagTreasureTab::Necklace);
	ws_BtnTabB_Earring->SetSelect(Tab == EBagTreasureTab::Earring);
	UpdateData();
	// All mixes three kinds with separate id ranges, so no single first id could give an index; it
	// starts at the top.
	if (Tab == EBagTreasureTab::All)
	{
		TileView_All->ScrollIndexIntoView(0);
		return;
	}
	const FKindOf Kind = KindOf(Tab);
	const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	if (Kind.Records && Data)
	{
		// The highest owned id becomes a distance from the kind's first id, capped at the last
		// record: ring 50105 gives 50105 - 50101 = 4.
		const int32 Index = FMath::Min(Kind.Records->Num() - 1, Data->Common_GetMaxGrade(Kind.Type) - Kind.FirstID);
		GetTileView(Tab)->ScrollIndexIntoView(Index);
	}
}

void UWS_BagTreasure::UpdateData()
{
	// All slots are hidden first and SetEquipSlot shows the used ones again, so a slot that lost
	// its treasure, or a switch to All, leaves no old icon.
	for (int32 i = 0; i < NumSlots; ++i)
	{
		EquipTreasures[i]->SetVisibility(ESlateVisibility::Collapsed);
		EquipButtons[i]->SetVisibility(ESlateVisibility::Collapsed);
	}
	UCtrl_Treasure* Ctrl = Treasures();
	if (BagTreasureTabSelect_ == EBagTreasureTab::All)
	{
		if (BagTreasureMode_ == EBagTreasureMode::Merge && Ctrl)
		{
			TArray<UData_Treasure*> List;
			// Grade is the outer loop, which yields the order without a sort: rings of grades 1
			// and 2 and a necklace of grade 1 come out as ring 1, necklace 1, ring 2. A grade
			// outside 1 to 7 would not be listed.
			for (int32 Grade = 1; Grade <= 7; ++Grade)
			{
				const struct
				{
					const TArray<TObjectPtr<UData_Treasure>>* Records;
					EEquipType Type;
				} Kinds[] = {{&Ctrl->TreasureRings_, EEquipType::TreasureRing}, {&Ctrl->TreasureNecklaces_, EEquipType::TreasureNecklace},
					{&Ctrl->TreasureEarrings_, EEquipType::TreasureEarring}};
				for (const auto& Kind : Kinds)
				{
					for (UData_Treasure* Record : *Kind.Records)
					{
						if (Record && Record->GetGrade() == Grade && Record->IsEnable(Kind.Type))
						{
							Record->SetMode(BagTreasureMode_);
							List.Add(Record);
						}
					}
				}
			}
			TileView_All->ClearListItems();
			TileView_All->RegenerateAllEntries();
			TileView_All->SetListItems(List);
		}
	}
	else
	{
		const FKindOf Kind = KindOf(BagTreasureTabSelect_);
		UTileView* View = GetTileView(BagTreasureTabSelect_);
		View->ClearListItems();
		View->RegenerateAllEntries();
		if (Kind.Records && !Kind.Records->IsEmpty())
		{
			// The last choice can only mean earrings, since All was handled above.
			const UData_Treasure* Selected = BagTreasureTabSelect_ == EBagTreasureTab::Ring ? SelectDataRing_.Get()
				: BagTreasureTabSelect_ == EBagTreasureTab::Necklace						  ? SelectDataNecklace_.Get()
																							  : SelectDataEarring_.Get();
			TArray<UData_Treasure*> List;
			int32 Slot = 0;
			for (UData_Treasure* Record : *Kind.Records)
			{
				if (!Record || !Record->IsEnable(Kind.Type))
				{
					continue;
				}
				List.Add(Record);
				// The records are the controller's and shared by every treasure page, so each
				// refill writes its own mode again; the page filled last decides.
				Record->SetMode(BagTreasureMode_);
				if (BagTreasureMode_ == EBagTreasureMode::Inventory)
				{
					Record->SetEquipSelect(Record == Selected);
					// Slots are filled in record order and have no fixed owner: with three
					// equipped, taking off the first moves the other two up to slots 0 and 1 and
					// leaves slot 2 hidden. Equipped records beyond the fifth stay in the list but
					// get no slot.
					if (Record->IsEquipping() && Slot < NumSlots)
					{
						SetEquipSlot(Slot++, Record);
					}
				}
			}
			View->SetListItems(List);
		}
	}
	WidgetSwitcher_Treasure->SetActiveWidgetIndex(int32(BagTreasureTabSelect_));
}

void UWS_BagTreasure::SetEquipSlot(int32 Index, UData_Treasure* Data)
{
	if (!Data || Index < 0 || Index >= NumSlots)
	{
		return;
	}
	Data_Treasures[Index] = Data;
	EquipButtons[Index]->SetVisibility(ESlateVisibility::Visible);
	UWS_TreasureObjectBox* Icon = EquipTreasures[Index].Get();
	// The icon itself takes no taps; the slot's button does.
	Icon->SetVisibility(ESlateVisibility::HitTestInvisible);
	Icon->SetObjectSprite(Data->GetObjectSprite());
	Icon->SetGrade(Data->GetGrade());
	Icon->SetLevel(Data->GetLevel());
	Icon->SetEquip(Data->IsEquipping());
	Icon->SetLockView(false);
}

void UWS_BagTreasure::SetUnequip(int32 Index)
{
	if (Index < 0 || Index >= NumSlots)
	{
		return;
	}
	UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	if (Data)
	{
		// Must stay ahead of SetUnequipping and SetCharacterStats, while the treasure still counts
		// as equipped.
		Data->Save_CombatPowerCach();
	}
	EquipButtons[Index]->SetVisibility(ESlateVisibility::Collapsed);
	EquipTreasures[Index]->SetVisibility(ESlateVisibility::Collapsed);
	if (UData_Treasure* Treasure = Data_Treasures[Index].Get())
	{
		// The equipped list goes to the idle sync after every unequip, so that taking off the last
		// treasure reaches the server too.
		if (Treasure->SetUnequipping() && Data)
		{
			Data->SendEquipTreasures();
		}
		Data_Treasures[Index] = nullptr;
	}
	// Comes after the unequip because it lays out the slots anew from the records that still
	// report themselves equipped; it also brings back a treasure whose unequip was refused.
	UpdateData();
	if (Data)
	{
		// Stats are recounted after the change and before the battle power message opens.
		Data->SetCharacterStats();
	}
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->OpenPopupMessage(ESimpleMessageBoxType::BattlePower, FText(), 0, QVUnitInt());
	}
}

// At most one of the three kinds holds a selection. The marks on the records change at the next
// UpdateData.
void UWS_BagTreasure::SelectRing(UData_Treasure* Data)
{
	SelectDataRing_ = Data;
	SelectDataNecklace_ = nullptr;
	SelectDataEarring_ = nullptr;
}

void UWS_BagTreasure::SelectNecklace(UData_Treasure* Data)
{
	SelectDataRing_ = nullptr;
	SelectDataNecklace_ = Data;
	SelectDataEarring_ = nullptr;
}

void UWS_BagTreasure::SelectEarring(UData_Treasure* Data)
{
	SelectDataRing_ = nullptr;
	SelectDataNecklace_ = nullptr;
	SelectDataEarring_ = Data;
}
