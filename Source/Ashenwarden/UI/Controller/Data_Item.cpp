#include "Ashenwarden/UI/Controller/Data_Item.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	const FItemRow* FindItemRow(int32 ItemID)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		return Tables ? Tables->ItemTable_Find(ItemID) : nullptr;
	}
}

void UData_Item::ResetData()
{
	ItemID_ = 0;
	Count_ = 0;
	Level_ = 0;
	AwakenLevel_ = 0;
	Category_ = EItemCategory::All;
	Grade_ = 0;
	Kind_ = 0;
}

bool UData_Item::SetItemData(const FCommonInfo* Info)
{
	ResetData();
	const FItemRow* Row = Info ? FindItemRow(Info->ID) : nullptr;
	if (!Row)
	{
		return false;
	}
	ItemID_ = Info->ID;
	Count_ = int64(Info->Count);
	Level_ = Info->Level;
	AwakenLevel_ = Info->AwakenLevel;
	Category_ = Row->Category;
	Grade_ = Row->Grade;
	return true;
}

bool UData_Item::SetItemData(const FSoulInfo* Info)
{
	if (!SetItemData(static_cast<const FCommonInfo*>(Info)))
	{
		return false;
	}
	if (Category_ == EItemCategory::SOUL)
	{
		Grade_ = Info->Grade;
		Kind_ = Info->Kind;
	}
	return true;
}

bool UData_Item::SetItemData(int32 ItemID, int64 Count, int32 Level, int32 AwakenLevel)
{
	ResetData();
	const FItemRow* Row = FindItemRow(ItemID);
	if (!Row)
	{
		return false;
	}
	ItemID_ = ItemID;
	Count_ = Count;
	Level_ = Level;
	AwakenLevel_ = AwakenLevel;
	Category_ = Row->Category;
	Grade_ = Row->Grade;
	return true;
}
