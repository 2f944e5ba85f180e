// UWL_KitGallery: a development screen that holds one of each of the kit's buttons, tabs, switches,
// counters, attribute lines and the stepper, bound to the live player, so that a headless run (the
// ui.* commands, ui.dump, snapshots) can act on them as a player would:
//   - a counter of each money kind, following the player's money;
//   - a cost button priced at the next level of the attack stat whose reports train it (hold it:
//     it trains while the gold covers the next level, its price following each level);
//   - a state button that counts its reports into a visible text (hold it: at the press, 0.5 s,
//     then every 0.05 s);
//   - a tab row and a run-time tab row that follow the owner's selection rule;
//   - a stepper, two check bars and attribute lines of the trained attack stat;
//   - Slot_Icons: an empty overlay where the icon panel of the kit is placed.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/UMG/Components.h"

class UWS_AttrLine;
class UWS_AttrLine_TypeA;
class UWS_BtnTab;
class UWS_BtnTabC;
class UWS_BtnTypeA;
class UWS_BtnTypeB;
class UWS_CoinCount;
class UWS_BtnUpDown;
class UWS_CheckBar;
class UWS_CheckBar_TypeB;

class UWL_KitGallery : public UBaseUIWidget
{
	AW_CLASS(UWL_KitGallery, UBaseUIWidget)

public:
	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/Dev/WL_KitGallery.WL_KitGallery_C'"); }
	static constexpr int32 TabCount = 3;
	static constexpr int32 RunTimeTabCount = 3;
	static constexpr int32 CoinsPerRow = 12;

	TObjectPtr<UVerticalBox> Box_Coins;
	TObjectPtr<UWS_BtnTypeB> ws_BtnTypeB;
	TObjectPtr<UTextBlock> txt_StatLevel;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA;
	TObjectPtr<UTextBlock> txt_ClickCount;
	TObjectPtr<UWS_BtnTab> ws_Tab0;
	TObjectPtr<UWS_BtnTab> ws_Tab1;
	TObjectPtr<UWS_BtnTab> ws_Tab2;
	TObjectPtr<UHorizontalBox> Box_TabsC;
	TObjectPtr<UTextBlock> txt_Tab;
	TObjectPtr<UWS_BtnUpDown> ws_BtnUpDown;
	TObjectPtr<UTextBlock> txt_StepCount;
	TObjectPtr<UWS_CheckBar> ws_CheckBar;
	TObjectPtr<UWS_CheckBar_TypeB> ws_CheckBarB;
	TObjectPtr<UTextBlock> txt_Checks;
	TObjectPtr<UWS_AttrLine> ws_AttrLine;
	TObjectPtr<UWS_AttrLine_TypeA> ws_AttrLineA;
	TObjectPtr<UOverlay> Slot_Icons;

	int32 ClickCount = 0;
	int32 SelectedTab = 0;
	TArray<TObjectPtr<UWS_BtnTabC>> TabsC;
	TArray<TObjectPtr<UWS_CoinCount>> Coins;
	// Levels the cost button trained.
	int32 TrainedLevels = 0;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;

	// Refills what follows the player (attribute lines, prices).
	void UpdateData() override;

	void OnTypeAClicked(int32 Index);
	void OnTrainClicked(int32 Index);
	void SelectTab(int32 Index);
	void SelectTabC(int32 Index);
	void OnStepCount(int32 Count);
	void OnChecked(int32 State);

private:
	UWS_BtnTab* Tab(int32 Index) const;
	void ShowChecks();
	void PriceNextLevel();
};
