// UWS_BattleRaid: the raid tab of the battle content menu (placed under the name ws_BattleGrow),
// reading the raid-portal controller the client data manager holds as CtrlBattleGrow. Its title
// bar shows the raid chapter content. Game thread only.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Battle/WS_BattleTitle.h"
#include "Ashenwarden/UI/Controller/Ctrl_RaidPortal.h"
#include "Engine/UMG/UserWidget.h"

class UWS_BattleRaid : public UUserWidget
{
	AW_CLASS(UWS_BattleRaid, UUserWidget)

public:
	TObjectPtr<UWS_BattleTitle> ws_BattleTitle;

	TObjectPtr<UCtrl_RaidPortal> Ctrl_RaidPortal_;
	TWeakObjectPtr<UBaseUIWidget> pParentWidget;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
};
