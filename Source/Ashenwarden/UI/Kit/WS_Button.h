// UWS_Button: the kit's plain button. It plays "UI_BtnClick" on every release of its engine button,
// reports each click with its index and, with usePressButton, keeps reporting while held: the first
// repeat 0.2 s after the press, then every 0.1 s, until the first tick after the release (which
// reports nothing). A second press restarts the first delay.
//
// It reports through OnClickedDelegate, which initialisation unbinds: owners bind after it. A button
// that leaves the screen mid-hold stops repeating (its engine button reports the lost press as a
// release; the widget also clears its timer when it is destructed).
#pragma once

#include "Ashenwarden/UI/Kit/KitButtonTypes.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UWS_Button : public UUserWidget
{
	AW_CLASS(UWS_Button, UUserWidget)

public:
	static constexpr float RepeatFirstDelay = 0.2f;
	static constexpr float RepeatRate = 0.1f;

	// The look's images are the layout's; the code does not touch them.
	TObjectPtr<UImage> img_Frame;
	TObjectPtr<UImage> img_Back;
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UButton> btn_Button;
	FText ButtonName;
	bool usePressButton = false;
	AW_REFLECT_DERIVED(UUserWidget, ButtonName, usePressButton)

	FTimerHandle TimerHandle;
	EButtonState BtnState_ = EButtonState::None;
	int32 ButtonIndex = 0;
	FOnKitButtonEvent OnClickedDelegate;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeDestruct() override;

	void Button_Clicked();
	void Button_Pressed();
	void Button_Released();
	void Button_Sound_Released();
	void SetAction_PressButton();
	void RunAction_PressButton();
	FString DescribeForDump() const override;
};
