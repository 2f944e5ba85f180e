// UWL_MissionPass: the mission pass screen, a popup with four tabs (daily, battle, level and
// occupation pass), each one page of WidgetSwitcherPass in tab order. The tab shown is remembered
// in the mission pass page's tab cursor (memory only); each tab change fits the page it shows
// afresh. It grows in and shrinks away on itself (0.2 s). The player data refreshes the open screen
// at a new day, after the mission-pass controller rebuilt its tracks.
// Layout: /Game/UI/MainMenu/MissionPass/WL_MissionPass. Game thread only.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Engine/UMG/Components.h"

class UWL_MissionPass : public UBasePopupWidget
{
	AW_CLASS(UWL_MissionPass, UBasePopupWidget)

public:
	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/MainMenu/MissionPass/WL_MissionPass.WL_MissionPass_C'"); }
	static constexpr const TCHAR* PopupName = TEXT("WL_MissionPass");
	static constexpr int32 NumTabs = 4;

	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_Daily;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_Battle;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_Level;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_Occupation;
	TObjectPtr<UWidgetSwitcher> WidgetSwitcherPass;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	FString DescribeForDump() const override;

	void SetTab(int32 Tab) override;
	void UpdateData() override;
	// Both tweens run on the screen itself.
	UWidget* GetTweenWindow() const override { return const_cast<UWL_MissionPass*>(this); }
	// The base exit closes at once.
	void Exit() override { UBaseUIWidget::Exit(); }
	// The end of the shrink only closes.
	void Tween_DisappearOnComplete(UWidget* Tweened) override { Close(true); }

	void ButtonTabDaily_Clicked() { ClickTab(0); }
	void ButtonTabBattle_Clicked() { ClickTab(1); }
	void ButtonTabLevel_Clicked() { ClickTab(2); }
	void ButtonTabOccupation_Clicked() { ClickTab(3); }
	void ButtonBack_Clicked() { Tween_Disappear(); }
	void Button_Sound_Released();
	virtual void ListClickedCallback(UObject*) {}

private:
	void ClickTab(int32 Tab);
};
