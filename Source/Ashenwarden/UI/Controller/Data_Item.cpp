/*
 * Fills an item record from the item table; category and grade are copied once, so a new id needs
 * another SetItemData call.
 */
#include "Ashenwarden/UI/Controller/Data_Item.h"

#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/TableManager.h"

void UData_Item::SetItemData(int32 InItemID, int32 InLevel)
{
	ItemID = InItemID;
	Level = InLevel;
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FItemRow* Row = Tables ? Tables->ItemTable_Find(InItemID) : nullptr;
	Category = Row ? Row->Category : EItemCategory::None;
	Grade = Row ? Row->Grade : 0;
}
