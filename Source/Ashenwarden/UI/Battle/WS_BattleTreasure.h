// UWS_BattleTreasure: the treasure boss page of the dungeon tab: the rewards of the treasure stage
// and the start button (one treasure ticket; the boss set-up popup on stage 700000). The treasure
// content has no sweep and keeps no score of its own: the sweep button stays collapsed and the
// score line empty, never another content's values. While the content is locked the page shows its
// unlock condition (decided once) and the buttons do nothing. Game thread only.
#pragma once

#include "Ashenwarden/UI/Battle/WS_BattleDungeonPage.h"

class UWS_BattleTreasure : public UWS_BattleDungeonPage
{
	AW_CLASS(UWS_BattleTreasure, UWS_BattleDungeonPage)

public:
	static constexpr int32 TreasureStageID = 700000;

	TObjectPtr<UTextBlock> txt_Score;
	TObjectPtr<UWS_RewardBox> ws_RewardBox_0;
	TObjectPtr<UWS_RewardBox> ws_RewardBox_1;
	TObjectPtr<UWS_RewardBox> ws_RewardBox_2;
	TObjectPtr<UWS_BtnTypeB> ws_BtnSweep;
	TObjectPtr<UWS_BtnTypeB> ws_BtnStart;

	void UpdateData() override;
	void ButtonClicked(int32 Index) override;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
};
