// UWL_EventBase: the base of every event screen (both bingo screens, the event shop). It holds the
// event shown and the money its prices are paid in; SetEventInfo is the one way a screen is pointed
// at an event. The event button opens a derived screen by its blueprint path and calls it.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/Runtime/TimerManager.h"

struct FEventInfo;

class UWL_EventBase : public UBaseUIWidget
{
	AW_CLASS(UWL_EventBase, UBaseUIWidget)

public:
	int32 CurEventID = 0;
	EMoneyKind Payment_MoneyKind = EMoneyKind::None;
	AW_REFLECT_DERIVED(UBaseUIWidget, CurEventID, Payment_MoneyKind)

	// Keeps the id; without the event's schedule or table row nothing more happens. Else the money
	// kind follows the event's money item and the screen is filled. An event whose money item has
	// no row is paid in no money (None): a reused screen does not keep the previous event's kind,
	// whose prices would then be checked and spent in the wrong money.
	virtual void SetEventInfo(int32 EventID);
	// Fills the screen from CurEventID and Payment_MoneyKind (nothing in the base).
	virtual void Update_EventData() {}

	// The one-second countdown of the event's time left.
	FTimerHandle EventTimeHandler;
	// The event's schedule on the client (null when it has none).
	const FEventInfo* GetSchedule() const;
	// Starts the countdown (Update_Timer once a second) unless it runs.
	void StartCountdown();
	// Ends the countdown (an ended event, or a shop screen filled again).
	void StopCountdown();
	virtual void Update_Timer() {}
};
