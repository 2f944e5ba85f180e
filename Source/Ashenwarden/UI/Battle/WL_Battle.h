// UWL_Battle: the battle content menu, opened by the main menu bar's battle button. A widget
// switcher holds three tab pages: the story tab (ws_BattleStory), the raid tab (ws_BattleGrow) and
// the dungeon tab (ws_BattleDungeon). The body slides up from below on construction and down again
// before the menu closes (0.2 s, OutCubic, one viewport height). The tab shown is remembered in the
// tab cursor of the battle menu's page key (memory only: story after every start) and tells the guide
// quest its group (tab + 1). While the menu exists the UI manager's pBattleUI points to it, so that
// the title bars of its pages close it.
//
// The dungeon tab hides both counters of the menu: the page's own title bar shows its ticket.
// Layout: /Game/UI/MainMenu/Battle/WL_Battle. Game thread only.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Ashenwarden/UI/Kit/WS_CoinCount.h"
#include "Engine/UMG/Components.h"

class UWS_BattleStory;
class UWS_BattleRaid;
class UWS_BattleDungeon;

class UWL_Battle : public UBaseUIWidget
{
	AW_CLASS(UWL_Battle, UBaseUIWidget)

public:
	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Battle/WL_Battle.WL_Battle_C'"); }
	static constexpr int32 StoryTab = 0;
	static constexpr int32 RaidTab = 1;
	static constexpr int32 DungeonTab = 2;
	static constexpr int32 NumTabs = 3;

	UWL_Battle() { layerZOrder = UILayer::MenuScreen; }

	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UWS_CoinCount> ws_CoinCount_0;
	TObjectPtr<UWS_CoinCount> ws_CoinCount_1;
	TObjectPtr<UWidget> VerticalBox_0;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_0;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_1;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_2;
	TObjectPtr<UWS_BattleStory> ws_BattleStory;
	TObjectPtr<UWS_BattleRaid> ws_BattleGrow;
	TObjectPtr<UWS_BattleDungeon> ws_BattleDungeon;
	TObjectPtr<UWidgetSwitcher> WidgetSwitcher_0;

	float TweenAnimHeightRatio_ = 1.0f;
	AW_REFLECT_DERIVED(UBaseUIWidget, TweenAnimHeightRatio_)

	void SetTab(int32 Tab) override;
	void UpdateData() override;
	void UpdateData_Level(EUpdateData_Level Level) override;
	void OnClose() override;
	void Tween_Appear() override;
	void Tween_Disappear() override;
	void Tween_DisappearOnComplete(UWidget* Tweened) override;
	int32 GetTabCursor() const override { return TabSelect_; }

	void ButtonBack_Clicked() { Tween_Disappear(); }
	void ButtonTab0_Clicked() { ClickTab(StoryTab); }
	void ButtonTab1_Clicked() { ClickTab(RaidTab); }
	void ButtonTab2_Clicked() { ClickTab(DungeonTab); }
	void ViewSkillPoint();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void NativeDestruct() override;
	FString DescribeForDump() const override;

private:
	void ClickTab(int32 Tab);
	// How far the body moves out of view: the viewport's height in UI units times the ratio.
	float SlideDistance() const;
};
