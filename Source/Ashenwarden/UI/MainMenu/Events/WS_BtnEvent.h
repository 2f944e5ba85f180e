// UWS_BtnEvent: the main screen's event button. A tap opens the screen of the first running event:
// the event shop for a shop event, the first or the second bingo screen (UIType 2) for a bingo
// event. With no running event the main screen lays itself out again for the stage being played,
// which hides the button. The main screen shows and hides it; the button never does.
#pragma once

#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UWS_BtnEvent : public UUserWidget
{
	AW_CLASS(UWS_BtnEvent, UUserWidget)

public:
	TObjectPtr<UButton> btn_Button;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	// The button's events are bound once per widget (a second construction must not run a tap twice).
	void NativeOnInitialized() override;
	void Button_Clicked();
	void Button_Sound_Released();

	// The blueprint path of an event's screen ("" for an event no screen shows).
	static FString GetEventScreenPath(int32 EventID);
};
