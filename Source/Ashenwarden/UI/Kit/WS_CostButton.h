// UWS_CostButton: the kit's price button: a label, a currency icon and a price in plain digits, set
// by SetData. It reports each click and, with usePressButton, repeats while held exactly as
// UWS_Button does (0.2 s, then every 0.1 s, stopped by the first tick after the release); it plays
// no sound of its own. OnClickedDelegate is unbound at initialisation: owners bind after it.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/UI/Kit/KitButtonTypes.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UWS_IconCoin;

class UWS_CostButton : public UUserWidget
{
	AW_CLASS(UWS_CostButton, UUserWidget)

public:
	TObjectPtr<UTextBlock> txt_Exp;
	TObjectPtr<UTextBlock> txt_NeedCoin;
	TObjectPtr<UWS_IconCoin> ws_IconCoin;
	TObjectPtr<UButton> btn_Button;
	bool usePressButton = false;
	FText btnName;
	AW_REFLECT_DERIVED(UUserWidget, usePressButton, btnName)

	FTimerHandle TimerHandle;
	int32 ButtonIndex = 0;
	EButtonState BtnState_ = EButtonState::None;
	FOnKitButtonEvent OnClickedDelegate;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeDestruct() override;

	// The index, the currency's icon, the label (replacing btnName's) and the price in plain digits.
	// Never reports and never changes the press state.
	void SetData(int32 Index, FText Label, int32 Price, EMoneyKind Kind);

	void Button_Clicked();
	void Button_Pressed();
	void Button_Released();
	void SetAction_PressButton();
	void RunAction_PressButton();
	FString DescribeForDump() const override;
};
