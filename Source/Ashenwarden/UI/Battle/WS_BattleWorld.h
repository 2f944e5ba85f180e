// UWS_BattleWorld: the world boss page of the dungeon tab: the best score, the player's place in the
// world boss ranking, the rewards of the world boss stage, and four buttons: sweep and start (one
// world boss ticket each; sweep hidden, keeping its place, until the boss has been cleared once),
// the ranking rewards and the store (tab 1, sub-tab 2). While the world boss is locked the page
// shows its unlock condition (decided once) and no button acts. Game thread only.
#pragma once

#include "Ashenwarden/UI/Battle/WS_BattleDungeonPage.h"

class UWS_BattleWorld : public UWS_BattleDungeonPage
{
	AW_CLASS(UWS_BattleWorld, UWS_BattleDungeonPage)

public:
	static constexpr int32 WorldBossStageID = 200000;
	static constexpr int32 StoreTab = 1;
	static constexpr int32 StoreSubTab = 2;

	TObjectPtr<UTextBlock> txt_Score;
	TObjectPtr<UTextBlock> txt_Rank;
	TObjectPtr<UWS_RewardBox> ws_RewardBox_0;
	TObjectPtr<UWS_RewardBox> ws_RewardBox_1;
	TObjectPtr<UWS_RewardBox> ws_RewardBox_2;
	TObjectPtr<UWS_BtnTypeB> ws_BtnSweep;
	TObjectPtr<UWS_BtnTypeB> ws_BtnStart;
	TObjectPtr<UWS_BtnTypeA> ws_BtnRankInfo;
	TObjectPtr<UWS_BtnTypeA> ws_BtnShop;

	void UpdateData() override;
	void ButtonClicked(int32 Index) override;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
};
