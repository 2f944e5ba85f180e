// The roulette button of the main screen. The main screen shows and hides it; a tap is its own.
#pragma once

#include "Engine/UMG/UserWidget.h"

class UWS_BtnRoulette : public UUserWidget
{
	AW_CLASS(UWS_BtnRoulette, UUserWidget)

public:
	// Opens the roulette through the main menu bar.
	void Button_Clicked();
};
