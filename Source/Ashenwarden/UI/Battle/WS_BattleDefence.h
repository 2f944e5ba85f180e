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

class UWS_BattleDefence : public UUserWidget
{
	AW_CLASS(UWS_BattleDefence, UUserWidget)

public:
	static constexpr int32 FirstStageID = 500001;
	static constexpr int32 SweepButton = 0;

	TObjectPtr<UWS_RewardBox> ws_RewardBox_0;
	TObjectPtr<UWS_RewardBox> ws_RewardBox_1;
	TObjectPtr<UWS_RewardBox> ws_RewardBox_2;
	TObjectPtr<UWS_RewardBox> ws_RewardBox_3;
	TObjectPtr<UTextBlock> txt_StageName;
	TObjectPtr<UButton> btn_Prev;
	TObjectPtr<UButton> btn_Next;
	TObjectPtr<UWidget> Overlay_Lock;
	TObjectPtr<UTextBlock> TextBlock_AfterLevel;
	TObjectPtr<UWS_BtnTypeB> ws_BtnTypeB_0;
	TObjectPtr<UWS_BtnTypeB> ws_BtnTypeB_1;
	TObjectPtr<UHorizontalBox> HorizontalBox_NeedPower;
	TObjectPtr<UTextBlock> txt_NeedPower;
	TArray<TObjectPtr<UWS_RewardBox>> RewardList_;
	TObjectPtr<USizeBox> SizeBox_OpenLevel;
	TObjectPtr<UTextBlock> txt_OpenLevel;
	TObjectPtr<UHorizontalBox> HorizontalBox_Rank;
	TArray<FStageRow*> StageRowList_;
	int32 CurSelectIndex_ = 0;
	TWeakObjectPtr<UBaseUIWidget> pParentWidget;

	void UpdateData();
	void NextBtn_Click();
	void PrevBtn_Click();
	void ButtonClicked(int32 Index);
	void Button_Sound_Released() { UWS_BattleDungeonPage::PlayClickSound(); }
	void GotoBossStage() {}

	// The row shown (null with no stage listed or an index out of the list).
	const FStageRow* ShownRow() const { return UWS_BattleStageLadder::ShownRow(StageRowList_, CurSelectIndex_); }
	// The number of defence stages cleared, from the record.
	static int32 ClearGrade();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	FString DescribeForDump() const override;

private:
	// The UI manager's remembered defence stage (null without a UI manager).
	static int32* RememberedIndex();
};
