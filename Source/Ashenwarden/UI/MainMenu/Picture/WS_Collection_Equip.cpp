/*
 * Fills the equipment collection page and its set rows from the collection controller, the tables
 * and the player data. A tab click changes the current tab, stores it as the tab cursor, marks the
 * buttons and refills the page; the current tab picks the list, the switcher index and the
 * category. The page hands set records to the list, which passes them to row entries, and a row
 * builds its piece tiles, bonus lines and awaken label from the record's table row. Construction
 * must fetch the controller before the first fill, which does nothing without it. The stat popup
 * takes the category stored by the last fill.
 */
#include "Ashenwarden/UI/MainMenu/Picture/WS_Collection_Equip.h"

#include "Ashenwarden/Core/QVConvertUtil.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/Collection_EquipTable.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Collection.h"
#include "Ashenwarden/UI/Controller/Data_Collection_Equip.h"
#include "Ashenwarden/UI/Kit/WS_AttrLine.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"
#include "Ashenwarden/UI/MainMenu/Picture/WL_Collection_Equip_DetailStatPopup.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"

namespace AwCollectionEquip
{
	const TCHAR* CategoryNameKey(ECollection_EquipMainCategory Category)
	{
		switch (Category)
		{
		case ECollection_EquipMainCategory::EquipSet: return TEXT("Collection_Equip_EquipCategory");
		case ECollection_EquipMainCategory::ClassSet: return TEXT("Collection_Equip_ClassCategory");
		case ECollection_EquipMainCategory::SoulSet: return TEXT("Collection_Equip_SoulCategory");
		// Empty rather than null, because CategoryName reads the first character without a null
		// check.
		default: return TEXT("");
		}
	}

	ECollection_EquipMainCategory CategoryOfTab(int32 Tab)
	{
		switch (Tab)
		{
		case 0: return ECollection_EquipMainCategory::EquipSet;
		case 1: return ECollection_EquipMainCategory::ClassSet;
		case 2: return ECollection_EquipMainCategory::SoulSet;
		default: return ECollection_EquipMainCategory::None;
		}
	}

	FText StatName(ECollectionEquip_Stat Stat)
	{
		switch (Stat)
		{
		case ECollectionEquip_Stat::AttackPower_P: return UStringMgr::GetStringStat(TEXT("AttackPower"));
		case ECollectionEquip_Stat::MagicPower_P: return UStringMgr::GetStringStat(TEXT("MagicPower"));
		case ECollectionEquip_Stat::HP_P: return UStringMgr::GetStringStat(TEXT("HP"));
		default: return FText::GetEmpty();
		}
	}
}

namespace
{
	// An empty key gives an empty text, so the string table is not asked for a category that has
	// no name.
	FText CategoryName(ECollection_EquipMainCategory Category)
	{
		const TCHAR* Key = AwCollectionEquip::CategoryNameKey(Category);
		return *Key ? UStringMgr::GetStringMenu(Key) : FText::GetEmpty();
	}

	// The bonus of one stat summed up by the player data for the category; 0 while there is no
	// player data manager.
	float CategoryTotal(ECollection_EquipMainCategory Category, ECollectionEquip_Stat Stat)
	{
		const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
		return Data ? Data->Collection_Equip_GetStat(Category, Stat) : 0.f;
	}

	// The value is taken as a percentage already: 12 goes into the format as 12, with no scaling
	// by 100.
	FText PercentText(float Value)
	{
		return FText::Format(UStringMgr::GetStringFormats(TEXT("{0}%")), FText::AsNumber(Value, &UStringMgr::c_NumberFormat_NoDigit));
	}
}

// ---- The page ------------------------------------------------------------------------------------

void UWS_Collection_Equip::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ListView_Equip, "ListView_Equip");
	B.Bind(ListView_Class, "ListView_Class");
	B.Bind(ListView_Soul, "ListView_Soul");
	B.Bind(WidgetSwitcher_Equip, "WidgetSwitcher_Equip");
	B.Bind(ws_BtnTabB_Equip, "ws_BtnTabB_Equip");
	B.Bind(ws_BtnTabB_Class, "ws_BtnTabB_Class");
	B.Bind(ws_BtnTabB_Soul, "ws_BtnTabB_Soul");
	B.Bind(txt_Title, "txt_Title");
	B.Bind(txt_AllAttackValue, "txt_AllAttackValue");
	B.Bind(txt_AllMagicValue, "txt_AllMagicValue");
	B.Bind(txt_AllHPValue, "txt_AllHPValue");
	B.Bind(WS_BtnTypeA_DetailStat, "WS_BtnTypeA_DetailStat");
}

void UWS_Collection_Equip::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// The stored cursor is read here, once per widget; after that CurrentTab is the source and is
	// written back to the cursor at construction and on a tab change.
	CurrentTab = UUICommonDef::GetTapCursor(EMainMenuName::Collection_Equip);
	ws_BtnTabB_Equip->btn_Button->OnClicked.AddUObject(this, &UWS_Collection_Equip::ButtonTab_Equip_Click);
	ws_BtnTabB_Class->btn_Button->OnClicked.AddUObject(this, &UWS_Collection_Equip::ButtonTab_Class_Click);
	ws_BtnTabB_Soul->btn_Button->OnClicked.AddUObject(this, &UWS_Collection_Equip::ButtonTab_Soul_Click);
	WS_BtnTypeA_DetailStat->OnClickDelegate.BindUObject(this, &UWS_Collection_Equip::ButtonDetailStat_Click);
}

void UWS_Collection_Equip::NativeConstruct()
{
	Super::NativeConstruct();
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	// Fetched again at each construction and left null without a client data manager. In that case
	// the tabs are still marked, but Update_Data returns at once.
	Ctrl_Collection = Client ? Client->CtrlCollection.Get() : nullptr;
	UUICommonDef::SetTapCursor(EMainMenuName::Collection_Equip, CurrentTab);
	MarkTabs();
	Update_Data();
}

// Shared by the three tab buttons. A tap on the open tab is dropped before the sound, so it
// neither clicks nor refills.
void UWS_Collection_Equip::SelectTab(int32 Tab)
{
	if (Tab == CurrentTab)
	{
		return;
	}
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->PlaySound_BtnClick();
	}
	// Must be set before the two calls below, since both MarkTabs and Update_Data read CurrentTab
	// instead of taking the tab as an argument.
	CurrentTab = Tab;
	UUICommonDef::SetTapCursor(EMainMenuName::Collection_Equip, Tab);
	MarkTabs();
	Update_Data();
}

void UWS_Collection_Equip::MarkTabs()
{
	ws_BtnTabB_Equip->SetSelect(CurrentTab == 0);
	ws_BtnTabB_Class->SetSelect(CurrentTab == 1);
	ws_BtnTabB_Soul->SetSelect(CurrentTab == 2);
}

// Null for a tab outside 0 to 2; callers have to check, as Update_Data and DescribeForDump do.
UListView* UWS_Collection_Equip::ListOfTab(int32 Tab) const
{
	switch (Tab)
	{
	case 0: return ListView_Equip.Get();
	case 1: return ListView_Class.Get();
	case 2: return ListView_Soul.Get();
	default: return nullptr;
	}
}

void UWS_Collection_Equip::ButtonDetailStat_Click(int32)
{
	UUIManager* UI = UUIManager::_Instance.Get();
	UWL_Collection_Equip_DetailStatPopup* Popup =
		UI ? Cast<UWL_Collection_Equip_DetailStatPopup>(UI->MakeDefaultWidget(UWL_Collection_Equip_DetailStatPopup::GetResourcePath(), nullptr, 0)) : nullptr;
	if (Popup)
	{
		// CurrentCategory follows the tab only through Update_Data, so it is still None if no fill
		// has got past the controller check.
		Popup->SetData(CurrentCategory);
	}
}

void UWS_Collection_Equip::Update_Data()
{
	if (!Ctrl_Collection)
	{
		return;
	}
	// The switcher's pages have to stand in tab order, equipment, class, soul, because the tab
	// number is used directly as the page index.
	WidgetSwitcher_Equip->SetActiveWidgetIndex(CurrentTab);
	UListView* List = ListOfTab(CurrentTab);
	CurrentCategory = AwCollectionEquip::CategoryOfTab(CurrentTab);
	const FText Name = CategoryName(CurrentCategory);
	// Every set's state is brought up to date before anything shows it.
	const TArray<TObjectPtr<UData_Collection_Equip>> Sets = Ctrl_Collection->GetDataCollection_EquipList(CurrentCategory);
	for (UData_Collection_Equip* Set : Sets)
	{
		if (Set)
		{
			Set->IsCollectionActivate();
		}
	}
	if (List)
	{
		// A list that already has items keeps its records, and only the rows on display are
		// redrawn; a row that scrolls in later is filled through NativeOnListItemObjectSet. The
		// records are handed over only while the list is empty, so a category that gave no sets is
		// tried again at the next call.
		if (List->GetNumItems() > 0)
		{
			for (UUserWidget* Entry : List->GetDisplayedEntryWidgets())
			{
				if (UWS_Collection_Equip_ListBar* Row = Cast<UWS_Collection_Equip_ListBar>(Entry))
				{
					Row->UpdateData();
				}
			}
		}
		else
		{
			List->SetListItems(Sets);
		}
	}
	txt_Title->SetText(FText::Format(UStringMgr::GetStringMenu(TEXT("Collection_Equip_Title")), Name));
	txt_AllAttackValue->SetText(PercentText(CategoryTotal(CurrentCategory, ECollectionEquip_Stat::AttackPower_P)));
	txt_AllMagicValue->SetText(PercentText(CategoryTotal(CurrentCategory, ECollectionEquip_Stat::MagicPower_P)));
	txt_AllHPValue->SetText(PercentText(CategoryTotal(CurrentCategory, ECollectionEquip_Stat::HP_P)));
}

// The totals are the texts on display, not fresh values, so the line reports what the player sees.
// The set count is that of the current tab's list alone.
FString UWS_Collection_Equip::DescribeForDump() const
{
	const UListView* List = ListOfTab(CurrentTab);
	return FString::Printf(TEXT("equipment collection tab %d \"%s\": %d sets, attack %s magic %s HP %s"), CurrentTab, *txt_Title->GetText().ToString(),
		List ? List->GetNumItems() : 0, *txt_AllAttackValue->GetText().ToString(), *txt_AllMagicValue->GetText().ToString(),
		*txt_AllHPValue->GetText().ToString());
}

// ---- A set row -----------------------------------------------------------------------------------

void UWS_Collection_Equip_ListBar::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(TileView_SetItems, "TileView_SetItems");
	B.Bind(wg_AttributeGroup, "wg_AttributeGroup");
	B.Bind(txt_Awaken, "txt_Awaken");
	B.Bind(WS_AttrLine_1, "WS_AttrLine_1");
	B.Bind(WS_AttrLine_2, "WS_AttrLine_2");
	B.Bind(WS_AttrLine_3, "WS_AttrLine_3");
	B.Bind(WS_AttrLine_4, "WS_AttrLine_4");
}

void UWS_Collection_Equip_ListBar::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	CollectionItems.Empty();
	// The order matters: the line at index 0 shows the first stat of the set's StatTypeList, index
	// 1 the second, and so on.
	AttrLineWidget_List = {WS_AttrLine_1, WS_AttrLine_2, WS_AttrLine_3, WS_AttrLine_4};
	for (UWS_AttrLine* Line : AttrLineWidget_List)
	{
		// A line shows the stat's name and one value.
		Line->SetUse(1, false);
		Line->SetUse(3, false);
	}
}

void UWS_Collection_Equip_ListBar::NativeOnListItemObjectSet(UObject* Item)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(Item);
	// An item of another type casts to null, and UpdateData then collapses the row instead of
	// leaving the former set on it.
	pData_Item = Cast<UData_Collection_Equip>(Item);
	UpdateData();
}

// Redraws the whole row from the held record. It runs when the list assigns a record and again
// when the page refreshes its displayed rows, so every part must be set both ways: what one set
// hid, the next has to show.
void UWS_Collection_Equip_ListBar::UpdateData()
{
	UData_Collection_Equip* Set = pData_Item.Get();
	const FCollection_EquipInfoRow* Row = Set ? Set->EquipRow_ : nullptr;
	if (!Row)
	{
		SetVisibility(ESlateVisibility::Collapsed);
		return;
	}
	// Without this an entry collapsed once for a set without a row stays hidden when the list
	// reuses it for a set that has one.
	SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	const bool bActive = Set->IsCollectionActivate();
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	// The tiles are rebuilt with new records at each call, because the greyed state may have
	// changed since the last one.
	CollectionItems.Empty();
	for (const int32 ItemID : Row->CollectionList)
	{
		UData_RewardItem* Piece = NewObject<UData_RewardItem>(this);
		Piece->ItemID = ItemID;
		Piece->Count = FBigInteger(0);
		Piece->DisableFlag = false;
		// An active set greys nothing: the player's present pieces and their awaken levels are not
		// looked at.
		if (!bActive)
		{
			const FItemRow* Item = Tables ? Tables->ItemTable_Find(ItemID) : nullptr;
			// The player data is asked by equipment type and ID together, and the type comes from
			// the item's table category; an item without a table row has type None.
			const EEquipType Type = Item ? UQVConvertUtil::Convert_EItemCategoryToEEquipType(Item->Category, EMoneyKind::None) : EEquipType::None;
			// The tests run left to right, so the missing item and missing player data are settled
			// before Data is used. With a needed awaken level of 2, an owned piece at level 1 is
			// greyed and one at level 2 is not; with a needed level of 0, owning the piece is
			// enough as long as levels start at 0.
			Piece->DisableFlag = !Item || !Data || !Data->Common_IsEnable(Type, ItemID) || Data->Common_GetAwakenLevel(Type, ItemID) < Row->AwakenLevel;
		}
		CollectionItems.Add(Piece);
	}
	TileView_SetItems->SetListItems(CollectionItems);
	wg_AttributeGroup->SetIsEnabled(bActive);
	for (int32 Index = 0; Index < AttrLineWidget_List.Num(); ++Index)
	{
		UWS_AttrLine* Line = AttrLineWidget_List[Index].Get();
		const bool bShown = Index < Row->StatTypeList.Num() && Row->StatTypeList[Index] != ECollectionEquip_Stat::None;
		if (!bShown)
		{
			Line->SetVisibility(ESlateVisibility::Collapsed);
			continue;
		}
		// A value list shorter than the stat list gives the missing bonuses as 0.
		const float Value = Index < Row->StatValueList.Num() ? float(Row->StatValueList[Index]) : 0.f;
		Line->SetTextDefault(AwCollectionEquip::StatName(Row->StatTypeList[Index]), -1.f, Value);
		Line->SetVisibility(ESlateVisibility::Visible);
	}
	// A needed level of 0 is no requirement, so the label is hidden instead of printing 0.
	if (Row->AwakenLevel == 0)
	{
		txt_Awaken->SetVisibility(ESlateVisibility::Collapsed);
	}
	else
	{
		// Brings the label back when the entry last showed a set without an awaken requirement.
		txt_Awaken->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		txt_Awaken->SetText(FText::Format(UStringMgr::GetStringShort(TEXT("{0}_Awaken")), FText::AsNumber(Row->AwakenLevel)));
	}
}

FString UWS_Collection_Equip_ListBar::DescribeForDump() const
{
	const UData_Collection_Equip* Set = pData_Item.Get();
	if (!Set || !Set->EquipRow_)
	{
		return TEXT("set row (none)");
	}
	int32 Greyed = 0;
	for (const UData_RewardItem* Piece : CollectionItems)
	{
		// Counts greyed tiles, so "missing" in the dump also covers pieces the player owns below
		// the needed awaken level. For a set drawn as active the count is 0.
		Greyed += Piece && Piece->DisableFlag ? 1 : 0;
	}
	return FString::Printf(TEXT("set %d: %d pieces (%d missing), %s"), Set->EquipRow_->ID, CollectionItems.Num(), Greyed,
		Set->CollectionActivate ? TEXT("active") : TEXT("inactive"));
}
