#include "Ashenwarden/UI/MainMenu/Events/WL_EventBase.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Table/EventInfoTable.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/TableManager.h"

void UWL_EventBase::SetEventInfo(int32 EventID)
{
	CurEventID = EventID;
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FEventInfoRow* Row = Tables ? Tables->EventInfo_Find(CurEventID) : nullptr;
	if (!Client || !Client->GetEventInfoPtr(CurEventID) || !Row)
	{
		return;
	}
	const FItemRow* Money = Tables->ItemTable_Find(Row->Money_ItemID);
	Payment_MoneyKind = Money ? Money->MoneyKind : EMoneyKind::None;
	Update_EventData();
}
