// UWS_LimitedTimeProductList: the main screen's list of the player's open limited-time offers, one
// UWS_BtnLimitedTimeProduct per offer in the player data's order, on the pooled list view
// "ListViewButtons" of its layout. Once initialised it binds itself to the player data, whose
// enabling passes that open offers refresh it (held weakly, so a list that is gone hears nothing),
// and fills itself; the main screen registers
// it with the UI manager, through which the buttons and the offer popup refresh it after a
// countdown runs out or a purchase (AwLimitedTime::UpdateRegisteredList).
//
// UpdateData first drops every offer whose end has passed, then lists the open ones; a refresh
// asked for while another of the same list runs (an expiry that opens a waiting offer asks again
// from inside it) is folded into the running one, so the offers are never changed while walked.
// Game thread only.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

namespace AwLimitedTime
{
	// One countdown step, in ticks (one second).
	constexpr int64 StepTicks = 10000000;
	// "%d %H:%M:%S" of the span read as a date-time: the day of the month (01 with less than a
	// whole day left, 02 from one day on), then two-digit hours, minutes and seconds; a span below
	// zero reads as zero.
	FString FormatTimeLeft(const FTimespan& Left);
	// The list the UI manager has registered (the main screen's) refreshes; nothing without one.
	void UpdateRegisteredList();
}

class UWS_LimitedTimeProductList : public UUserWidget
{
	AW_CLASS(UWS_LimitedTimeProductList, UUserWidget)

public:
	TObjectPtr<UListView> ListViewButtons;

	// Drops the offers whose end has passed, then lists the open ones. Safe at any time, also
	// without an open offer (the list empties).
	void UpdateData();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

private:
	bool bUpdating_ = false;
	bool bUpdateAgain_ = false;
};
