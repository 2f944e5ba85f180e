// UWS_BattlePVP: the player-versus-player page of the dungeon tab: the player's season and weekly
// ranks, combat power, the victory rewards (the gold first, not tappable, then the clear items with
// their tooltips) and the defeat rewards of the PvP stage, and three buttons: start (one PvP ticket;
// the boss set-up popup on stage 300000, whose OK also switches the continuous PvP on, so a cancelled
// set-up leaves it as it was), the ranking rewards and the store (tab 1, sub-tab 1). PvP has no
// sweep. While PvP is locked the page shows its unlock condition (decided once) and start does
// nothing; the other two buttons work in any case.
//
// UWS_ContinuousPvp: the small panel a layout places for the continuous PvP: its text shows whether
// the continuous PvP is on (read when the panel is shown), and its cancel button only plays the
// click sound.
// Game thread only.
#pragma once

#include "Ashenwarden/UI/Battle/WS_BattleDungeonPage.h"

class UWS_BattlePVP : public UWS_BattleDungeonPage
{
	AW_CLASS(UWS_BattlePVP, UWS_BattleDungeonPage)

public:
	static constexpr int32 PvpStageID = 300000;
	static constexpr int32 StartButton = 0;
	static constexpr int32 RankInfoButton = 2;
	static constexpr int32 ShopButton = 3;
	static constexpr int32 StoreTab = 1;
	static constexpr int32 StoreSubTab = 1;

	TObjectPtr<UWS_RewardBox> ws_RewardBox_0;
	TObjectPtr<UWS_RewardBox> ws_RewardBox_1;
	TObjectPtr<UWS_RewardBox> ws_RewardBox_2;
	TObjectPtr<UWS_RewardBox> ws_RewardBoxD_0;
	TObjectPtr<UWS_RewardBox> ws_RewardBoxD_1;
	TObjectPtr<UWS_RewardBox> ws_RewardBoxD_2;
	TObjectPtr<UWS_BtnTypeB> ws_BtnStart;
	TObjectPtr<UWS_BtnTypeA> ws_BtnRankInfo;
	TObjectPtr<UWS_BtnTypeA> ws_BtnShop;
	TObjectPtr<UTextBlock> txt_NeedPower;
	TObjectPtr<UTextBlock> txt_SeasonRank;
	TObjectPtr<UTextBlock> txt_WeekRank;
	TArray<TObjectPtr<UWS_RewardBox>> DefeatRewardList_;

	void UpdateData() override;
	void ButtonClicked(int32 Index) override;
	bool CanStageEnter() const;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	FString DescribeForDump() const override;
};

class UWS_ContinuousPvp : public UUserWidget
{
	AW_CLASS(UWS_ContinuousPvp, UUserWidget)

public:
	TObjectPtr<UTextBlock> Text_Remainder;
	TObjectPtr<UButton> ButtonCancel;

	void Button_Sound_Released();
	void ButtonCancel_Clicked() {}

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	// The text follows the switch while the panel is shown (a start turns it on under the set-up).
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

private:
	void ShowSwitch();
	int32 Shown_ = -1;
};
