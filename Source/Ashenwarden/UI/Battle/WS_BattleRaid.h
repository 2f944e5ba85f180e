// The raid tab of the battle content menu (placed under the name ws_BattleGrow): its title bar, the
// raid world map with one button per raid chapter (UWS_WorldMap over the draggable map base, with
// UWS_RaidChapter buttons) and the stage panel of the selected chapter (UWS_RaidStage). All three
// read the raid-portal controller the client data manager holds as CtrlBattleGrow; the chapter and
// stage cursors and the difficulty live there and survive closing the menu.
//
// Selecting a chapter on the map moves the chapter cursor and the marks; the tab then refills the
// stage panel, but only when the chapter cursor changed since the panel was last filled.
// Game thread only.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Battle/WS_BattleTitle.h"
#include "Ashenwarden/UI/Battle/WS_RaidStage.h"
#include "Ashenwarden/UI/Battle/WS_WorldMapBase.h"
#include "Ashenwarden/UI/Controller/Ctrl_RaidPortal.h"
#include "Engine/Object/Delegate.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UCanvasPanel;

class UWS_RaidChapter : public UUserWidget
{
	AW_CLASS(UWS_RaidChapter, UUserWidget)

public:
	TObjectPtr<UButton> btn_Button;
	TObjectPtr<UOverlay> Overlay_Select;
	TObjectPtr<UOverlay> Overlay_Playing;
	TObjectPtr<UTextBlock> txt_Name;

	TObjectPtr<UData_RaidPortal> pChapterData;
	FSimpleDelegate OnChapterClicked;

	void Button_Clicked();
	void Button_Sound_Released();
	void SetChapterData(UData_RaidPortal* Record);
	void UpdateData();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	FString DescribeForDump() const override;
};

class UWS_WorldMap : public UWS_WorldMapBase
{
	AW_CLASS(UWS_WorldMap, UWS_WorldMapBase)

public:
	// The page of WidgetSwitcher_0 the raid map shows.
	static constexpr int32 RaidPage = 2;

	TObjectPtr<UWidgetSwitcher> WidgetSwitcher_0;
	TObjectPtr<UCanvasPanel> wg_RaidGroup;

	FSimpleDelegate OnChapterSelected;
	TObjectPtr<UCtrl_RaidPortal> pCtrl_BattleRaid;
	TArray<TObjectPtr<UWS_RaidChapter>> RaidChapterList_;

	void RaidChapter_Clicked(UWS_RaidChapter* Button);
	void UpdateData() override;
	void AutoMove_SelectCursor() override;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
};

class UWS_BattleRaid : public UUserWidget
{
	AW_CLASS(UWS_BattleRaid, UUserWidget)

public:
	TObjectPtr<UWS_WorldMap> ws_WorldMap;
	TObjectPtr<UWS_RaidStage> ws_RaidStage;
	TObjectPtr<UWS_BattleTitle> ws_BattleTitle;

	TObjectPtr<UCtrl_RaidPortal> pCtrl_BattleRaid;
	TObjectPtr<UData_RaidPortal> pData_Stage;
	TWeakObjectPtr<UBaseUIWidget> pParentWidget;

	void UpdateData();
	void ChapterClicked(int32 ChapterID);
	virtual void ListClickedCallback(UObject* Item);
	void StageClicked(int32 StageID);

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
};
