// The main screen's list of the player's open limited-time offers: the list widget
// UWS_LimitedTimeProductList (declared with the HUD widgets) holds the pooled list view
// "ListViewButtons" of its layout, one UWS_BtnLimitedTimeProduct per offer in the player data's
// order. The main screen initialises its list (AwLimitedTime::InitList: bound to the player data's
// offers-opened event, weakly, and filled) and registers it with the UI manager, through which the
// buttons and the offer popup refresh it after a countdown runs out or a purchase
// (AwLimitedTime::UpdateList). A refresh first drops every offer whose end has passed; one refresh
// asked for while another of the same list runs is folded into it.
//
// UWS_BtnLimitedTimeProduct: one offer. It counts its offer's time left down once a second from
// the moment it is given the offer (also when the list reuses it for another), asks the list to
// refresh once the time has run out, and opens the offer's popup when clicked.
//
// The time left reads "DD HH:MM:SS" with DD the whole days left (FormatTimeLeft). Game thread only.
#pragma once

#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UData_LimitedTimeProduct;
class UWS_LimitedTimeProductList;

namespace AwLimitedTime
{
	// One countdown step, in ticks (one second).
	constexpr int64 StepTicks = 10000000;
	// "DD HH:MM:SS": whole days, then hours, minutes and seconds, each two digits at least; a span
	// below zero reads as zero.
	FString FormatTimeLeft(const FTimespan& Left);

	// The list's pooled view of buttons; null without one.
	UListView* GetButtons(const UWS_LimitedTimeProductList* List);
	// Binds the list to the player data's offers-opened event (once, weakly) and fills it.
	void InitList(UWS_LimitedTimeProductList* List);
	// Drops the offers whose end has passed, then lists the open ones. Null does nothing.
	void UpdateList(UWS_LimitedTimeProductList* List);
	// The list the UI manager has registered (the main screen's) refreshes; nothing without one.
	void UpdateRegisteredList();
}

class UWS_BtnLimitedTimeProduct : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_BtnLimitedTimeProduct, UUserWidget)

public:
	TObjectPtr<UTextBlock> TextTimeRemaining;
	TObjectPtr<UButton> btn_Button;
	// The offer shown (the player data owns it).
	UData_LimitedTimeProduct* Data_LimitedTimeProduct = nullptr;
	FTimerHandle SecondTimerHandle;

	void Button_Clicked();
	void Button_Sound_Released();
	void SecondTime();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeOnListItemObjectSet(UObject* Item) override;
	void NativeOnEntryReleased() override;
	void NativeDestruct() override;
	FString DescribeForDump() const override;

private:
	void StartCountdown();
	void StopCountdown();
};
