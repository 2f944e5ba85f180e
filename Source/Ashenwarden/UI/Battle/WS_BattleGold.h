// UWS_BattleGold: the gold dungeon's page of the dungeon tab: the best score and best step, the
// gold reward, and two cost buttons of one gold ticket: sweep (the sweep popup; hidden, keeping its
// place, until the dungeon has been cleared once) and enter (the boss set-up popup on stage
// 400000). While the dungeon is locked the page shows its unlock condition (decided once) and taps
// open nothing. Game thread only.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Battle/WS_RewardBox.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/Panels.h"
#include "Engine/UMG/UserWidget.h"

class UWS_BattleGold : public UUserWidget
{
	AW_CLASS(UWS_BattleGold, UUserWidget)

public:
	static constexpr int32 GoldStageID = 400000;
	static constexpr int32 GoldItemID = 6002;
	static constexpr int32 SweepButton = 0;

	TObjectPtr<UTextBlock> txt_Score;
	TObjectPtr<UTextBlock> txt_BestStep;
	TObjectPtr<UWS_RewardBox> ws_RewardBox_0;
	TObjectPtr<UWS_RewardBox> ws_RewardBox_1;
	TObjectPtr<UWS_RewardBox> ws_RewardBox_2;
	TObjectPtr<UWidget> Overlay_Lock;
	TObjectPtr<UWS_BtnTypeB> ws_BtnTypeB_0;
	TObjectPtr<UWS_BtnTypeB> ws_BtnTypeB_1;
	TArray<TObjectPtr<UWS_RewardBox>> RewardList_;
	TObjectPtr<USizeBox> SizeBox_OpenLevel;
	TObjectPtr<UTextBlock> txt_OpenLevel;
	TWeakObjectPtr<UBaseUIWidget> pParentWidget;

	void UpdateData();
	void ButtonClicked(int32 Index);
	void GotoBossStage() {}

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	FString DescribeForDump() const override;
};
