// UWS_BattleTreasure: the treasure boss page of the dungeon tab: the rewards of the treasure stage
// and the start button (one treasure ticket; the boss set-up popup on stage 700000). The treasure
// content has no sweep and keeps no score of its own: the sweep button stays collapsed and the
// score line empty, never another content's values. While the content is locked the page shows its
// unlock condition (decided once) and the buttons do nothing. Game thread only.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Battle/WS_RewardBox.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/Panels.h"
#include "Engine/UMG/UserWidget.h"

class UWS_BattleTreasure : public UUserWidget
{
	AW_CLASS(UWS_BattleTreasure, UUserWidget)

public:
	static constexpr int32 TreasureStageID = 700000;
	static constexpr int32 GoldItemID = 6002;

	TObjectPtr<UTextBlock> txt_Score;
	TObjectPtr<UWS_RewardBox> ws_RewardBox_0;
	TObjectPtr<UWS_RewardBox> ws_RewardBox_1;
	TObjectPtr<UWS_RewardBox> ws_RewardBox_2;
	TObjectPtr<UWidget> Overlay_Lock;
	TObjectPtr<UWS_BtnTypeB> ws_BtnSweep;
	TObjectPtr<UWS_BtnTypeB> ws_BtnStart;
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
};
