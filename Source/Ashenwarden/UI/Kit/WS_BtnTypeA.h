// The hold-to-repeat buttons screens place and drive from code. Each wraps one engine button and
// passes its touches on through native delegates carrying the button's index, so that one handler
// can serve several buttons.
//   - UWS_Def_Btn: plain; with usePressButton it repeats 0.2 s after the press, then every 0.1 s.
//   - UWS_BtnTypeA: the state button most screens use: it fires at the press, again after
//     InFirstDelay (0.5 s) and every InRate (0.05 s) while held; it shrinks to 0.95 of its scale
//     while pressed and has enabled and disabled looks (SelectColor or Gray).
//   - UWS_BtnTypeC: a button showing a held count against a needed count; repeats like UWS_Def_Btn.
// All but UWS_Def_Btn play "UI_BtnClick" on every release. A button that leaves the screen mid-hold
// stops repeating: its engine button reports the lost press as a release, and every one of them
// clears its timers when it is destructed.
#pragma once

#include "Ashenwarden/UI/Kit/KitButtonTypes.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UWS_Def_Btn : public UUserWidget
{
	AW_CLASS(UWS_Def_Btn, UUserWidget)

public:
	static constexpr float RepeatFirstDelay = 0.2f;
	static constexpr float RepeatRate = 0.1f;

	TObjectPtr<UImage> img_Back;
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UButton> btn_Button;
	FText ButtonName;
	bool usePressButton = false;
	EMenuColor SelectColor = EMenuColor::White;
	AW_REFLECT_DERIVED(UUserWidget, ButtonName, usePressButton, SelectColor)

	FTimerHandle TimerHandle;
	EButtonState BtnState_ = EButtonState::None;
	int32 ButtonIndex = 0;
	bool bEnabled = true;
	FOnKitButtonEvent OnClickDelegate;
	FOnKitButtonEvent OnDisabledClickDelegate;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeDestruct() override;

	void Button_Clicked();
	void Button_Pressed();
	void Button_Released();
	void RunAction_PressButton();
	FString DescribeForDump() const override;
};

class UWS_BtnTypeA : public UUserWidget
{
	AW_CLASS(UWS_BtnTypeA, UUserWidget)

public:
	TObjectPtr<UImage> img_Back;
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UButton> btn_Button;
	float InFirstDelay = 0.5f;
	float InRate = 0.05f;
	FText ButtonName;
	bool usePressButton = false;
	EMenuColor SelectColor = EMenuColor::White;
	bool bUnhovered = false;
	AW_REFLECT_DERIVED(UUserWidget, InFirstDelay, InRate, ButtonName, usePressButton, SelectColor, bUnhovered)

	FTimerHandle TimerHandle;
	FVector2D InitScale = FVector2D(1.0, 1.0);
	EButtonState BtnState_ = EButtonState::None;
	int32 ButtonIndex = 0;
	// The button's own enabled flag (SetButtonEnable), apart from the widget's enabled state.
	bool bEnabled = true;
	FOnKitButtonEvent OnClickDelegate;
	FOnKitButtonEvent OnReleaseDelegate;
	FOnKitButtonEvent OnPressDelegate;
	FOnKitButtonEvent OnDisabledClickDelegate;
	// The names some screens use for the same three reports.
	FOnKitButtonEvent& OnClickedDelegate = OnClickDelegate;
	FOnKitButtonEvent& OnPressedDelegate = OnPressDelegate;
	FOnKitButtonEvent& OnReleasedDelegate = OnReleaseDelegate;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void SetIsEnabled(bool bInIsEnabled) override;
	void NativeOnInitialized() override;
	void NativeDestruct() override;

	void SetButtonEnable(bool bEnable);
	void SetDefaultColor(bool bSelect);
	void SetDefaultColor_CompareButtonIndex(int32 Index) { SetDefaultColor(Index == ButtonIndex); }
	void SetName(const FText& Name);
	void SetButtonState(EButtonState State);
	bool IsButtonState(EButtonState State) const { return BtnState_ == State; }
	void SetScale(const FVector2D& Scale) { SetRenderScale(Scale); }
	void ResetPressButton();
	void SetVisible(bool bVisible);

	void Button_OnClicked();
	void Button_OnPressed();
	void Button_Pressed();
	void Button_Released();
	void Button_Sound_Released();
	void Button_Unhovered();
	void SetAction_PressButton();
	void RunAction_PressButton();
	FString DescribeForDump() const override;

private:
	void StopRepeat();
};

class UWS_BtnTypeC : public UUserWidget
{
	AW_CLASS(UWS_BtnTypeC, UUserWidget)

public:
	TObjectPtr<UImage> img_Back;
	TObjectPtr<UTextBlock> txt_tName;
	TObjectPtr<UTextBlock> txt_vCount;
	TObjectPtr<UTextBlock> txt_vNeedCount;
	TObjectPtr<UButton> btn_Button;
	FText ButtonName;
	bool usePressButton = false;
	EMenuColor SelectColor = EMenuColor::White;
	AW_REFLECT_DERIVED(UUserWidget, ButtonName, usePressButton, SelectColor)

	FTimerHandle TimerHandle;
	EButtonState BtnState_ = EButtonState::None;
	int32 ButtonIndex = 0;
	int64 NeedCount = 0;
	int64 HaveCount = 0;
	bool bEnabled = true;
	FOnKitButtonEvent OnClickDelegate;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeDestruct() override;

	void SetDefaultColor(bool bSelect);
	// Stops a hold without a report (a list row given back to its pool).
	void ResetPressButton();
	// The held count, and "/" with the needed one, in unit form; the held count white while the
	// needed count is above zero, red otherwise.
	void SetCount(int64 Needed, int64 Held);

	void Button_Clicked();
	void Button_Pressed();
	void Button_Released();
	void Button_Sound_Released();
	void RunAction_PressButton();
	FString DescribeForDump() const override;
};
