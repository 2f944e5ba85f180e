// The dungeon tab of the battle content menu: a dungeon map (UWS_WorldMapDungeon, over the draggable
// map base) with one button per dungeon (UWS_DungeonBtn), and the page of the selected dungeon in a
// switcher: gold 0, defence 1, world boss 2, player versus player 3, treasure 4, awaken 5 (every
// other kind shows gold). The selection is the dungeon controller's SelectBattleType_, which other
// screens also write before they open the menu; the title bar shows its ticket and help page.
// The map centres its picture once; the treasure button and its marks show only while the treasure
// content is open (decided once per map). Game thread only.
#pragma once

#include "Ashenwarden/UI/Battle/WS_BattleAwaken.h"
#include "Ashenwarden/UI/Battle/WS_BattleDefence.h"
#include "Ashenwarden/UI/Battle/WS_BattleGold.h"
#include "Ashenwarden/UI/Battle/WS_BattlePVP.h"
#include "Ashenwarden/UI/Battle/WS_BattleTitle.h"
#include "Ashenwarden/UI/Battle/WS_BattleTreasure.h"
#include "Ashenwarden/UI/Battle/WS_BattleWorld.h"
#include "Ashenwarden/UI/Battle/WS_WorldMapBase.h"
#include "Ashenwarden/UI/Controller/Ctrl_Dungeon.h"
#include "Ashenwarden/UI/Kit/WS_IconIndicate.h"
#include "Engine/Object/Delegate.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UWS_DungeonBtn : public UUserWidget
{
	AW_CLASS(UWS_DungeonBtn, UUserWidget)

public:
	TObjectPtr<UButton> btn_Button;
	TObjectPtr<UOverlay> Overlay_Select;
	TObjectPtr<UTextBlock> txt_Name;
	EBattleKind BattleType_ = EBattleKind::None;
	AW_REFLECT_DERIVED(UUserWidget, BattleType_)

	FSimpleDelegate OnDungeonBtnClicked;

	void Button_Clicked();
	void Button_Sound_Released();
	void UpdateData();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	FString DescribeForDump() const override;
};

class UWS_WorldMapDungeon : public UWS_WorldMapBase
{
	AW_CLASS(UWS_WorldMapDungeon, UWS_WorldMapBase)

public:
	TObjectPtr<UCanvasPanel> wg_DungeonGroup;
	TObjectPtr<UWS_DungeonBtn> WS_DungeonBtn_Treasure;
	TObjectPtr<UWS_DungeonBtn> WS_DungeonBtn_Awaken;
	TObjectPtr<UImage> img_treasure;
	TObjectPtr<UImage> img_wings;
	TObjectPtr<UWS_IconIndicate> ws_IconIndicate_Treasure;
	TObjectPtr<UWS_IconIndicate> ws_IconIndicate_Awaken;

	FSimpleDelegate OnDungeonSelected;
	TArray<TObjectPtr<UWS_DungeonBtn>> DungeonBtnList_;

	void DungeonBtn_Clicked(UWS_DungeonBtn* Button);
	void UpdateData() override;
	void AutoMove_SelectCursor() override;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
};

class UWS_BattleDungeon : public UUserWidget
{
	AW_CLASS(UWS_BattleDungeon, UUserWidget)

public:
	TObjectPtr<UWS_WorldMapDungeon> ws_WorldMap;
	TObjectPtr<UWS_BattleTitle> ws_BattleTitle;
	TObjectPtr<UWidgetSwitcher> WidgetSwitcher_0;
	TObjectPtr<UWS_BattleGold> ws_BattleGold;
	TObjectPtr<UWS_BattleDefence> ws_BattleDefence;
	TObjectPtr<UWS_BattleWorld> ws_BattleWorld;
	TObjectPtr<UWS_BattlePVP> ws_BattlePvp;
	// Placed by the layout as pages 4 and 5; the tab itself selects them by index only.
	TObjectPtr<UWS_BattleTreasure> ws_BattleTreasure;
	TObjectPtr<UWS_BattleAwaken> ws_BattleAwaken;

	TObjectPtr<UCtrl_Dungeon> Ctrl_Dungeon_;

	// The switcher page of a dungeon kind (gold for the kinds that are no dungeon page).
	static int32 GetPageIndex(EBattleKind Kind);

	void UpdateData();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
};
