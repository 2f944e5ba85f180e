// The event buttons of the main screen: the button to the first running event and the roulette
// button. The main screen shows and hides them; a tap is theirs.
#pragma once

#include "Engine/UMG/UserWidget.h"

class UWS_BtnEvent : public UUserWidget
{
	AW_CLASS(UWS_BtnEvent, UUserWidget)

public:
	// With a running event, its screen opens (the event screens come with the events: until then
	// the event id is noted and logged). Without one, the main screen lays itself out again for the
	// stage being played, which hides this button.
	void Button_Clicked();
	int32 LastOpenedEventID = 0;
};

class UWS_BtnRoulette : public UUserWidget
{
	AW_CLASS(UWS_BtnRoulette, UUserWidget)

public:
	// Opens the roulette through the main menu bar.
	void Button_Clicked();
};
