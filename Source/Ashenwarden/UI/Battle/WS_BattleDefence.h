// UWS_BattleDefence: the defence dungeon's page of the dungeon tab: its ladder of stages (the stage
// rows of the defence kind, in table order) one at a time with previous and next, the stage's
// rewards (the gold first when it gives gold, then its clear items, four boxes at most), the cover
// and the story stage that opens a stage not yet reachable, and two cost buttons of one defence
// ticket: sweep (the sweep popup, for a cleared stage whose story requirement is met) and enter (the
// boss set-up popup). Sweep and enter both use the stage row's own id. The stage chosen is kept by
// the UI manager for the run; the first opening shows the first stage not yet cleared.
// Game thread only.
#pragma once

#include "Ashenwarden/UI/Battle/WS_BattleDungeonPage.h"

class UWS_BattleDefence : public UWS_BattleStageLadder
{
	AW_CLASS(UWS_BattleDefence, UWS_BattleStageLadder)

public:
	static constexpr int32 FirstStageID = 500001;
	static constexpr int32 SweepButton = 0;

	TObjectPtr<UWS_RewardBox> ws_RewardBox_0;
	TObjectPtr<UWS_RewardBox> ws_RewardBox_1;
	TObjectPtr<UWS_RewardBox> ws_RewardBox_2;
	TObjectPtr<UWS_RewardBox> ws_RewardBox_3;
	TObjectPtr<UTextBlock> TextBlock_AfterLevel;
	TObjectPtr<UWS_BtnTypeB> ws_BtnTypeB_0;
	TObjectPtr<UWS_BtnTypeB> ws_BtnTypeB_1;
	TObjectPtr<UHorizontalBox> HorizontalBox_NeedPower;
	TObjectPtr<UTextBlock> txt_NeedPower;
	TObjectPtr<UHorizontalBox> HorizontalBox_Rank;

	void UpdateData() override;
	void ButtonClicked(int32 Index) override;
	int32 ClearGrade() const override;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	FString DescribeForDump() const override;

protected:
	int32* RememberedIndex() const override;
};
