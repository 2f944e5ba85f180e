#include "Ashenwarden/UI/Battle/WS_BattleDungeon.h"

#include "Ashenwarden/Manager/ClientDataManager.h"

void UWS_BattleDungeon::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_BattleTitle, "ws_BattleTitle");
}

void UWS_BattleDungeon::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	if (const UClientDataManager* ClientData = UClientDataManager::_Instance.Get())
	{
		Ctrl_Dungeon_ = ClientData->CtrlDungeon;
	}
}

void UWS_BattleDungeon::NativeConstruct()
{
	Super::NativeConstruct();
	ws_BattleTitle->BattleType_ = Ctrl_Dungeon_ ? Ctrl_Dungeon_->SelectBattleType_ : EBattleKind::GoldStage;
	ws_BattleTitle->UpdateData();
}
