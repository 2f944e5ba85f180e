#include "Ashenwarden/UI/Event/EventButtons.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"

void UWS_BtnEvent::Button_Clicked()
{
	UClientDataManager* ClientData = UClientDataManager::_Instance.Get();
	const TArray<int32> Events = ClientData ? ClientData->GetEventIDs_ActivityEvents() : TArray<int32>();
	if (Events.Num() > 0)
	{
		LastOpenedEventID = Events[0];
		UE_LOG(LogAshenwarden, Log, "event button: event %d has no screen yet", LastOpenedEventID);
		return;
	}
	const UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
	UUICommonDef::SetMainUI_ViewKind(Stages ? Stages->GetStageType() : EBattleKind::None);
}

void UWS_BtnRoulette::Button_Clicked()
{
	if (UWS_MainMenuC* Menu = UUICommonDef::GetMainMenuC())
	{
		Menu->Open_Roulette();
	}
}
