#include "Ashenwarden/UI/Controller/Ctrl_Expendable.h"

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
