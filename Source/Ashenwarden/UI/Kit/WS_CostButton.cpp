#include "Ashenwarden/UI/Kit/WS_CostButton.h"

#include "Ashenwarden/UI/Kit/WS_Button.h"
#include "Ashenwarden/UI/Kit/WS_IconCoin.h"

void UWS_CostButton::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Exp, "txt_Exp");
	B.Bind(txt_NeedCoin, "txt_NeedCoin");
	B.Bind(ws_IconCoin, "ws_IconCoin");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_CostButton::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	OnClickedDelegate.Unbind();
	btn_Button->OnClicked.AddUObject(this, &UWS_CostButton::Button_Clicked);
	if (usePressButton)
	{
		btn_Button->OnPressed.AddUObject(this, &UWS_CostButton::Button_Pressed);
		btn_Button->OnReleased.AddUObject(this, &UWS_CostButton::Button_Released);
	}
	txt_Exp->SetText(btnName);
}

void UWS_CostButton::NativeDestruct()
{
	Super::NativeDestruct();
	AwKit::ClearTimer(this, TimerHandle);
	BtnState_ = EButtonState::None;
}

void UWS_CostButton::SetData(int32 Index, FText Label, int32 Price, EMoneyKind Kind)
{
	ButtonIndex = Index;
	ws_IconCoin->SetCoinKind(Kind, 0);
	txt_Exp->SetText(MoveTemp(Label));
	txt_NeedCoin->SetText(FText::FromString(FString::Printf("%d", Price)));
}

void UWS_CostButton::Button_Clicked() { OnClickedDelegate.ExecuteIfBound(ButtonIndex); }

void UWS_CostButton::Button_Pressed() { SetAction_PressButton(); }

void UWS_CostButton::Button_Released() { BtnState_ = EButtonState::Released; }

void UWS_CostButton::SetAction_PressButton()
{
	BtnState_ = EButtonState::Pressed;
	if (FTimerManager* Timers = AwKit::TimerManagerOf(this))
	{
		Timers->SetTimer(TimerHandle, this, &UWS_CostButton::RunAction_PressButton, UWS_Button::RepeatRate, true, UWS_Button::RepeatFirstDelay);
	}
}

void UWS_CostButton::RunAction_PressButton()
{
	if (BtnState_ == EButtonState::Released)
	{
		BtnState_ = EButtonState::None;
		AwKit::ClearTimer(this, TimerHandle);
		return;
	}
	OnClickedDelegate.ExecuteIfBound(ButtonIndex);
}

FString UWS_CostButton::DescribeForDump() const
{
	return FString::Printf("%s #%d", AwKit::StateName(BtnState_), ButtonIndex);
}
