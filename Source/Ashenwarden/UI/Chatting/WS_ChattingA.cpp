#include "Ashenwarden/UI/Chatting/WS_ChattingA.h"

#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"

void UWS_ChattingA::Button_Clicked()
{
	if (UWS_MainMenuC* Menu = UUICommonDef::GetMainMenuC())
	{
		Menu->Open_Chatting();
	}
}
