/*
 * Checks that an event has a schedule and a table row before the derived screen fills itself, and
 * keeps the handle of the repeating timer that calls the derived Update_Timer.
 */
#include "Ashenwarden/UI/MainMenu/Events/WL_EventBase.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Table/EventInfoTable.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/UITypes.h"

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
	// Set before Update_EventData, because the fill reads it.
	Payment_MoneyKind = Money ? Money->MoneyKind : EMoneyKind::None;
	Update_EventData();
}

const FEventInfo* UWL_EventBase::GetSchedule() const
{
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	return Client ? Client->GetEventInfoPtr(CurEventID) : nullptr;
}

void UWL_EventBase::StartCountdown()
{
	FTimerManager* Timers = AwUI::GetTimerManager();
	// A valid handle means the countdown already runs, so a repeated call does not start a second
	// timer.
	if (!EventTimeHandler.IsValid() && Timers)
	{
		Timers->SetTimer(EventTimeHandler, this, &UWL_EventBase::Update_Timer, 1.0f, true);
	}
}

void UWL_EventBase::StopCountdown()
{
	if (FTimerManager* Timers = AwUI::GetTimerManager())
	{
		Timers->ClearTimer(EventTimeHandler);
	}
	// Done even without a timer manager: StartCountdown would otherwise take the old handle for a
	// running timer.
	EventTimeHandler.Invalidate();
}
