/*
 * Turns a tap into a request to the main menu bar; without that bar the tap does nothing.
 */
#include "Ashenwarden/UI/Event/EventButtons.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"

void UWS_BtnRoulette::Button_Clicked()
{
	if (UWS_MainMenuC* Menu = UUICommonDef::GetMainMenuC())
	{
		Menu->Open_Roulette();
	}
}
