// UWS_BattleAwaken: the awaken dungeon's page of the dungeon tab: its ladder of stages (the stage
// rows of the awaken kind, in table order) one at a time with previous and next, the stage's boss
// picture and rewards (the gold first when it gives gold, then its clear items, four boxes at most),
// the cover over a stage not yet reachable (the previous stage not cleared, the story stage it waits
// for), and three buttons behind one entry test (the content open, an awaken ticket held, the stage
// reached, its story stage occupied): sweep (a cleared stage, the sweep popup), enter (the boss
// set-up popup; the press also switches the automatic awaken run on, which a cancelled set-up
// leaves on) and the store (tab 1, sub-tab 3). Sweep and enter both use the stage row's own
// id. Game thread only.
#pragma once

#include "Ashenwarden/UI/Battle/WS_BattleDungeonPage.h"

class UWS_BattleAwaken : public UWS_BattleStageLadder
{
	AW_CLASS(UWS_BattleAwaken, UWS_BattleStageLadder)

public:
	static constexpr int32 FirstStageID = 800001;
	static constexpr int32 SweepButton = 0;
	static constexpr int32 EnterButton = 1;
	static constexpr int32 ShopButton = 3;
	static constexpr int32 StoreTab = 1;
	static constexpr int32 StoreSubTab = 3;

	TObjectPtr<UWS_RewardBox> ws_RewardBox_0;
	TObjectPtr<UWS_RewardBox> ws_RewardBox_1;
	TObjectPtr<UWS_RewardBox> ws_RewardBox_2;
	TObjectPtr<UWS_RewardBox> ws_RewardBox_3;
	TObjectPtr<UImage> img_Monster;
	TObjectPtr<UTextBlock> txt_RequireStageBlock;
	TObjectPtr<UTextBlock> txt_PreStageBlock;
	TObjectPtr<UWS_BtnTypeB> ws_BtnTypeB_Sweep;
	TObjectPtr<UWS_BtnTypeB> ws_BtnTypeB_Enter;
	TObjectPtr<UWS_BtnTypeA> ws_BtnShop;

	void UpdateData() override;
	void ButtonClicked(int32 Index) override;
	int32 ClearGrade() const override;
	bool CanStageEnter() const;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	FString DescribeForDump() const override;

protected:
	int32* RememberedIndex() const override;

};
