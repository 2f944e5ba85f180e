// UWS_ChattingA: the HUD's one-line chat preview. The main screen shows it while chat is open; a tap
// opens the chat window through the main menu bar.
#pragma once

#include "Engine/UMG/UserWidget.h"

class UWS_ChattingA : public UUserWidget
{
	AW_CLASS(UWS_ChattingA, UUserWidget)

public:
	void Button_Clicked();
};
