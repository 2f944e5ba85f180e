#include "Ashenwarden/UI/Kit/WS_Button.h"

void UWS_Button::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Frame, "img_Frame", false);
	B.Bind(img_Back, "img_Back", false);
	B.Bind(txt_Name, "txt_Name");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_Button::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	OnClickedDelegate.Unbind();
	btn_Button->OnClicked.AddUObject(this, &UWS_Button::Button_Clicked);
	btn_Button->OnReleased.AddUObject(this, &UWS_Button::Button_Sound_Released);
	if (usePressButton)
	{
		btn_Button->OnPressed.AddUObject(this, &UWS_Button::Button_Pressed);
		btn_Button->OnReleased.AddUObject(this, &UWS_Button::Button_Released);
	}
	txt_Name->SetText(ButtonName);
}

void UWS_Button::NativeDestruct()
{
	Super::NativeDestruct();
	AwKit::ClearTimer(this, TimerHandle);
	BtnState_ = EButtonState::None;
}

void UWS_Button::Button_Clicked() { OnClickedDelegate.ExecuteIfBound(ButtonIndex); }

void UWS_Button::Button_Pressed() { SetAction_PressButton(); }

void UWS_Button::Button_Released() { BtnState_ = EButtonState::Released; }

void UWS_Button::Button_Sound_Released() { AwKit::PlayClickSound(); }

void UWS_Button::SetAction_PressButton()
{
	BtnState_ = EButtonState::Pressed;
	if (FTimerManager* Timers = AwKit::TimerManagerOf(this))
	{
		Timers->SetTimer(TimerHandle, this, &UWS_Button::RunAction_PressButton, RepeatRate, true, RepeatFirstDelay);
	}
}

void UWS_Button::RunAction_PressButton()
{
	if (BtnState_ == EButtonState::Released)
	{
		BtnState_ = EButtonState::None;
		AwKit::ClearTimer(this, TimerHandle);
		return;
	}
	OnClickedDelegate.ExecuteIfBound(ButtonIndex);
}

FString UWS_Button::DescribeForDump() const
{
	return FString::Printf("%s #%d", AwKit::StateName(BtnState_), ButtonIndex);
}
