// UWL_BossResult: the result of a boss run: the step reached, the run's rewards as rows of five item
// icons and OK. It reads the step and the rewards from the reward controller while it is built (its
// opener fills the controller first), and closes by itself 10 s after it is made; OK, a tap on the
// background and the base's exit close it sooner. Each close shrinks the window, redraws the opener
// and closes once.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/Panels.h"
#include "Engine/UMG/ScrollBox.h"

class UWL_BossResult : public UBasePopupWidget
{
	AW_CLASS(UWL_BossResult, UBasePopupWidget)

public:
	static constexpr const TCHAR* ResourcePath =
		TEXT("WidgetBlueprint'/Game/UI/MainMenu/Common/Message/WL_BossResult.WL_BossResult_C'");
	static constexpr const TCHAR* ShortRowPath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Store/WS_RSlot5x1.WS_RSlot5x1_C'");
	static constexpr const TCHAR* LongRowPath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Store/WS_RSlot5x1L.WS_RSlot5x1L_C'");
	static constexpr const TCHAR* ItemBoxPath = TEXT("WidgetBlueprint'/Game/UI/Kit/WS_IconItemBox.WS_IconItemBox_C'");
	static constexpr float AutoCloseSeconds = 10.0f;
	static constexpr int32 IconsPerRow = 5;

	TObjectPtr<UTextBlock> txt_Rank;
	TObjectPtr<UTextBlock> txt_Title;
	TObjectPtr<UTextBlock> txt_Reward;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Ok;
	TObjectPtr<UButton> btn_Background;
	TObjectPtr<UScrollBox> ScrollBox_Main;
	TObjectPtr<USizeBox> sbox_UpTab;
	TObjectPtr<UVerticalBox> vbox_SlotContainer;
	FTimerHandle AutoCloseTimer_;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	// The step text and the reward rows, from the reward controller.
	void MakeReward();
	void SetStep(int32 Step);
	void UpdateData() override {}
	void ButtonOk_Clicked(int32 Flag) { CloseNow(); }
	void ButtonBack_Clicked() { CloseNow(); }
	void Exit() override;

private:
	void CloseNow();
	void ClearAutoClose();
	void AutoClose() { Tween_Disappear(); }
};
