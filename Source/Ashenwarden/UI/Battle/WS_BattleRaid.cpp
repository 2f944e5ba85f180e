#include "Ashenwarden/UI/Battle/WS_BattleRaid.h"

#include "Ashenwarden/Manager/ClientDataManager.h"

void UWS_BattleRaid::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_BattleTitle, "ws_BattleTitle");
}

void UWS_BattleRaid::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	if (const UClientDataManager* ClientData = UClientDataManager::_Instance.Get())
	{
		Ctrl_RaidPortal_ = ClientData->CtrlBattleGrow;
	}
	ws_BattleTitle->BattleType_ = EBattleKind::RaidChapter;
}
