// UWS_BattleGold: the gold dungeon's page of the dungeon tab: the best score and best step, the
// gold reward, and two cost buttons of one gold ticket: sweep (the sweep popup; hidden, keeping its
// place, until the dungeon has been cleared once) and enter (the boss set-up popup on stage
// 400000). While the dungeon is locked the page shows its unlock condition (decided once) and taps
// open nothing. Game thread only.
#pragma once

#include "Ashenwarden/UI/Battle/WS_BattleDungeonPage.h"

class UWS_BattleGold : public UWS_BattleDungeonPage
{
	AW_CLASS(UWS_BattleGold, UWS_BattleDungeonPage)

public:
	static constexpr int32 GoldStageID = 400000;
	static constexpr int32 SweepButton = 0;

	TObjectPtr<UTextBlock> txt_Score;
	TObjectPtr<UTextBlock> txt_BestStep;
	TObjectPtr<UWS_RewardBox> ws_RewardBox_0;
	TObjectPtr<UWS_RewardBox> ws_RewardBox_1;
	TObjectPtr<UWS_RewardBox> ws_RewardBox_2;
	TObjectPtr<UWS_BtnTypeB> ws_BtnTypeB_0;
	TObjectPtr<UWS_BtnTypeB> ws_BtnTypeB_1;

	void UpdateData() override;
	void ButtonClicked(int32 Index) override;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	FString DescribeForDump() const override;
};
