// UWS_BattleDungeon: the dungeon tab of the battle content menu. It shows the content page of the
// dungeon kind the dungeon controller has selected, and sets its title bar to that kind.
// Game thread only.
#pragma once

#include "Ashenwarden/UI/Battle/WS_BattleTitle.h"
#include "Ashenwarden/UI/Controller/Ctrl_Dungeon.h"
#include "Engine/UMG/UserWidget.h"

class UWS_BattleDungeon : public UUserWidget
{
	AW_CLASS(UWS_BattleDungeon, UUserWidget)

public:
	TObjectPtr<UWS_BattleTitle> ws_BattleTitle;

	TObjectPtr<UCtrl_Dungeon> Ctrl_Dungeon_;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
};
