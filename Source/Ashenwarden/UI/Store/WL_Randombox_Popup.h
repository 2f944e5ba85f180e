// UWL_Randombox_Popup: opens the treasure chests the player holds. The bag's chest tile makes it by
// its path and calls SetData with the chest and the count held. The player chooses how many to open
// in one request (at most OpenLimit_) with minus, plus or the slider; the open button sends 2320
// and the server's answer grants the contents (the server layer shows them and takes the boxes),
// after which the popup lowers its own copy of the held count and redraws. With auto checked the
// count is the largest allowed and, after each successful answer, the next request follows
// AutoDelay_ seconds later on the game instance's timers, until no box is left or auto is switched
// off. It closes by itself when no box is left.
//
// The auto timer is cleared when the popup closes (no box opens after close). Its handle stays set
// after it fires and is reset only when auto is switched off; while it is set the open button does
// nothing, so after a refused automatic request the player switches auto off to open by hand.
// Game thread only.
#pragma once

#include "Ashenwarden/Core/TableDefs.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/Components.h"

class FJsonObject;

class UWL_Randombox_Popup : public UBaseUIWidget
{
	AW_CLASS(UWL_Randombox_Popup, UBaseUIWidget)

public:
	static const TCHAR* GetResourcePath()
	{
		return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Popup/WL_Randombox_Popup.WL_Randombox_Popup_C'");
	}

	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UTextBlock> txt_StepCount;
	TObjectPtr<UWS_RewardItem> WS_RewardItem;
	TObjectPtr<UTextBlock> txt_Exp;
	TObjectPtr<USlider> Slider_0;
	TObjectPtr<UWidget> img_progFront;
	TObjectPtr<UButton> btn_Sub;
	TObjectPtr<UButton> btn_Add;
	TObjectPtr<UCheckBox> CheckBox_Auto;
	TObjectPtr<UWS_BtnTypeA> UWS_BtnType_Ok;
	TObjectPtr<UButton> btn_Close;

	// The box and the popup's own copy of the count held.
	FItemCount ItemInfo_;
	// Set from the first automatic re-open until auto is switched off.
	FTimerHandle AutoHandler_;
	int32 SelectCount_ = 1;
	int32 MaxCount_ = 1;
	int64 OpenLimit_ = 50;
	float AutoDelay_ = 2.0f;

	virtual void SetData(const FItemCount& Item);
	void UpdateData() override;
	void Update_StaticData();

	void AddBtn_Click();
	void SubBtn_Click();
	void AutoBtn_StateChange(bool bIsChecked);
	void Btn_Release();
	void CloseBtn_Clicked();
	void SliderValueChange(float Value);
	void OkBtn_Clicked(int32 Index);
	// Sends one opening of SelectCount_ boxes (none when the count is 0 or the popup is closed; the
	// server layer refuses one while another opening waits for its answer).
	void send_GetRandomBox();
	void resp_GetRandomBox(int32 Result, const TSharedPtr<FJsonObject>& Answer, int32 OpenCount);

	bool IsAutoPending() const;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void OnClose() override;
	FString DescribeForDump() const override;

private:
	void AutoTimer_Fired();
	void ClearAutoTimer();
	// Set while the popup moves its own slider, whose change event must not feed back.
	bool bSettingSlider_ = false;
};
