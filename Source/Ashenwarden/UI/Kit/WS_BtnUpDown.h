// UWS_BtnUpDown: a minus/plus stepper for a count between 0 and a maximum, with a progress bar.
// A tap steps by one; a hold repeats after 0.3 s, then every 0.1 s, each step larger than the one
// before (s / 10 + 2 s: 1, 2, 4, 8, 16, 33, 69, ...), and stops by itself at 0 or at the maximum.
// The buttons' backs are tinted CanColor while a step is possible, Gray otherwise. Every step tells
// OnCountChangedDelegate the new count. A stepper that leaves the screen mid-hold stops.
#pragma once

#include "Ashenwarden/UI/Kit/KitButtonTypes.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UWS_BtnUpDown : public UUserWidget
{
	AW_CLASS(UWS_BtnUpDown, UUserWidget)

public:
	static constexpr float RepeatFirstDelay = 0.3f;
	static constexpr float RepeatRate = 0.1f;
	// Bits of CheckUpDown's answer.
	static constexpr int32 MinusBit = 1;
	static constexpr int32 PlusBit = 2;

	TObjectPtr<UImage> Img_CountProg;
	TObjectPtr<UImage> Img_CountFrame;
	TObjectPtr<UImage> img_MinusBack;
	TObjectPtr<UImage> img_PlusBack;
	TObjectPtr<UTextBlock> txt_vCount;
	TObjectPtr<UButton> btn_Plus;
	TObjectPtr<UButton> btn_Minus;
	EMenuColor CanColor = EMenuColor::White;
	AW_REFLECT_DERIVED(UUserWidget, CanColor)

	FTimerHandle TimerHandle;
	EButtonState BtnState_ = EButtonState::None;
	int32 MaxCount = 999;
	int32 CurCount = 0;
	int32 StepCount = 0;
	FOnKitButtonEvent OnCountChangedDelegate;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeDestruct() override;

	// Stored as given (not clamped), then tinted and shown.
	void SetData(int32 Max, int32 Count);
	// Bit 0: minus possible; bit 1: plus possible. Tints both backs.
	int32 CheckUpDown();
	void SetTextCount();

	void ButtonMinus_Clicked();
	void ButtonMinus_Released();
	void ButtonMinus_Pressed();
	void ButtonPlus_Clicked();
	void ButtonPlus_Released();
	void ButtonPlus_Pressed();
	void Button_Sound_Released();
	void RunAction_PressButton();
	FString DescribeForDump() const override;

private:
	void Step(int32 Direction);
	void StartHold(int32 Direction);
	void StopHold();
};
