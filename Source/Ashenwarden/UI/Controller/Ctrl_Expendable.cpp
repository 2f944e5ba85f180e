#include "Ashenwarden/UI/Controller/Ctrl_Expendable.h"

#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/ItemsTable.h"

UData_Expendable* UData_Expendable::SetData(const FItemRow* InRow)
{
	Row_ = InRow;
	ItemID = InRow ? InRow->ID : 0;
	Explanation_ = InRow ? UStringMgr::Get_ItemTable_Desc(InRow->Desc_StringID) : FText();
	return this;
}

void UCtrl_Expendable::AddExpendable(UData_Expendable* Data)
{
	if (Data)
	{
		DataList_.Add(Data);
	}
}

UData_Expendable* UCtrl_Expendable::AddData(int32 ItemID, const FText& Explanation)
{
	UData_Expendable* Data = NewObject<UData_Expendable>(this);
	Data->SetData(ItemID, Explanation);
	DataList_.Add(Data);
	return Data;
}

UData_Expendable* UCtrl_Expendable::GetDataExpendable_ByItemID(int32 ItemID) const
{
	for (const TObjectPtr<UData_Expendable>& Data : DataList_)
	{
		if (Data && Data->ItemID == ItemID)
		{
			return Data.Get();
		}
	}
	return nullptr;
}
