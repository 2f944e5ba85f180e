/*
 * Fills the popup from an item id in one pass: the table row is looked up first, then icon, name,
 * held count and description are written in turn. Each successful fill overwrites all of these, so
 * a reused tooltip keeps nothing of the item before. An id without a row ends in the same Close
 * call as a press on the background.
 */
#include "Ashenwarden/UI/WL_ItemTooltip.h"

#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Expendable.h"
// The description scrolls in the game's scroll box.
#include "Ashenwarden/UI/CustomWidget/CW_CustomScrollBox.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"
#include "Ashenwarden/UI/UIManager.h"

namespace
{
	// The client data manager's consumable controller, or null.
	const UCtrl_Expendable* ClientExpendables()
	{
		const UClientDataManager* Client = UClientDataManager::_Instance.Get();
		return Client ? Client->CtrlExpendable.Get() : nullptr;
	}
}

void UWL_ItemTooltip::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Back, "img_Back");
	B.Bind(WS_RewardItem, "WS_RewardItem");
	B.Bind(txt_ItemName, "txt_ItemName");
	B.Bind(txt_HaveNum, "txt_HaveNum");
	B.Bind(txt_Desc, "txt_Desc");
}

void UWL_ItemTooltip::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// Before the UI manager reads the layer.
	layerZOrder = TooltipZOrder;
	img_Back->OnMouseButtonDownEvent.BindUObject(this, &UWL_ItemTooltip::OnBackGroundClciked);
}

void UWL_ItemTooltip::SetTooltipData(int32 ItemID)
{
	Update_TooltipData(ItemID);
}

void UWL_ItemTooltip::Update_TooltipData(int32 ItemID)
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FItemRow* Row = Tables ? Tables->ItemTable_Find(ItemID) : nullptr;
	// This must come before the first write: Row is dereferenced further down, and on this path
	// ItemID_ still names the item shown before.
	if (!Row)
	{
		Close(true);
		return;
	}
	ItemID_ = ItemID;
	WS_RewardItem->SetItemID(FItemCount(ItemID, QVUnitCount()), 0);
	txt_ItemName->SetText(UStringMgr::Get_ItemTable_Name(ItemID));

	// With no player data manager, Held stays as constructed and the count line is still written.
	QVUnitCount Held;
	if (const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		PlayerData->Item_GetCount(Held, ItemID);
	}
	FFormatOrderedArguments Arguments;
	Arguments.Add(FText::FromString(QVUnitInt(Held).ToString(ENumberViewType::Unit)));
	txt_HaveNum->SetText(FText::Format(UStringMgr::GetStringShort(TEXT("HaveNum_{0}")), MoveTemp(Arguments)));

	// The description has three sources, tried in order. The name key wins even for an item that
	// has a consumable record; next comes that record's own text; the string table serves the
	// rest, including when there is no client data manager.
	if (Row->Desc_StringID.Equals(NameAsDescKey, ESearchCase::IgnoreCase))
	{
		txt_Desc->SetText(UStringMgr::Get_ItemTable_Name(ItemID));
	}
	else if (const UCtrl_Expendable* Expendables = ClientExpendables();
			 const UData_Expendable* Record = Expendables ? Expendables->GetDataExpendable_ByItemID(Row->ID) : nullptr)
	{
		txt_Desc->SetText(Record->GetFTextExp());
	}
	else
	{
		txt_Desc->SetText(UStringMgr::Get_ItemTable_Desc(Row->Desc_StringID));
	}
}

FEventReply UWL_ItemTooltip::OnBackGroundClciked(FGeometry MyGeometry, const FPointerEvent& MouseEvent)
{
	Close(true);
	// Handled ends the routing of this press here, so it is not passed on to parent widgets.
	return FEventReply::Handled();
}
