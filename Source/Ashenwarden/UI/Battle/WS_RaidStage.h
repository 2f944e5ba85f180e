// UWS_RaidStage: the stage panel of the raid tab. It shows one raid stage of the selected chapter at
// the selected difficulty: the boss's name and picture, the stage title and background, up to four
// clear rewards, the lock with the story stage that opens it, the difficulty tabs (normal, hard)
// and two cost buttons of one raid ticket each: enter (the boss set-up popup, whose OK enters the
// stage) and sweep (the sweep popup; shown once the stage has been won). Next and previous step
// through the chapter's stages and wrap around. The panel caches the controller: it rebuilds its
// stage list when the chapter cursor or the difficulty changed, and spends no ticket itself.
// Game thread only.
#pragma once

#include "Ashenwarden/UI/Battle/WS_RewardBox.h"
#include "Ashenwarden/UI/Controller/Ctrl_RaidPortal.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/NiagaraSystemWidget.h"
#include "Engine/UMG/Panels.h"
#include "Engine/UMG/UserWidget.h"

class UWS_RaidStage : public UUserWidget
{
	AW_CLASS(UWS_RaidStage, UUserWidget)

public:
	static constexpr int32 NumRewards = 4;
	static constexpr int32 SweepButton = 0;
	static constexpr int32 EnterButton = 1;

	TObjectPtr<UImage> img_BarBack;
	TObjectPtr<UImage> img_Monster;
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UTextBlock> txt_NeedPower;
	TObjectPtr<UTextBlock> txt_StageName;
	TObjectPtr<UTextBlock> TextBlock_AfterLevel;
	TObjectPtr<UWS_RewardBox> ws_RewardBox_0;
	TObjectPtr<UWS_RewardBox> ws_RewardBox_1;
	TObjectPtr<UWS_RewardBox> ws_RewardBox_2;
	TObjectPtr<UWS_RewardBox> ws_RewardBox_3;
	TObjectPtr<USizeBox> SizeBox_ButtonSweep;
	TObjectPtr<UWS_BtnTypeB> ws_BtnEnter;
	TObjectPtr<UWS_BtnTypeB> ws_BtnSweep;
	TObjectPtr<UButton> btn_Next;
	TObjectPtr<UButton> btn_Prev;
	TObjectPtr<UWidget> SizeBox_Difficult;
	TObjectPtr<UWS_BtnTab> ws_BtnTabB_Difficult_0;
	TObjectPtr<UWS_BtnTab> ws_BtnTabB_Difficult_1;
	TObjectPtr<UNiagaraSystemWidget> Fx_Hard;
	TObjectPtr<UWidget> Overlay_Lock;
	TObjectPtr<UHorizontalBox> HorizontalBox_Lock;
	TArray<TObjectPtr<UWS_RewardBox>> RewardList_;
	TObjectPtr<USizeBox> SizeBox_OpenLevel;
	TObjectPtr<UTextBlock> txt_OpenLevel;

	TObjectPtr<UData_RaidPortal> RaidChapterData_;
	TArray<TObjectPtr<UData_RaidPortal>> RaidStageDataList_;
	TObjectPtr<UData_RaidPortal> SelectStageData_;
	int32 SelectDifficult_ = 0;

	void UpdateData();
	void EnterBtn_Click(int32 Index);
	void NextBtn_Click();
	void PrevBtn_Click();
	void Button_Difficult_0_Click();
	void Button_Difficult_1_Click();
	void Button_Sound_Released();
	void GotoBossSubjugation();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	FString DescribeForDump() const override;

private:
	UCtrl_RaidPortal* Controller() const;
	void SelectDifficult(int32 Difficult);
	void Step(int32 Direction);
};
