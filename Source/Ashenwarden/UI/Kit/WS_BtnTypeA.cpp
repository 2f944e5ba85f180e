/*
 * Turns presses of three button widgets into indexed reports to their owner, with an optional
 * repeat while the button is held. A press sets BtnState_ and starts a looping timer; each firing
 * looks at the state and either reports a click or ends the repeat. A release mostly just changes
 * the state, and the timer clears itself at its next firing. Leaving the screen clears the timers
 * and the state, so that a later hold starts afresh. The handlers for holding are bound once, at
 * initialisation, so usePressButton must be set before then.
 */
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"

#include "Ashenwarden/Manager/Ctrl_StringData.h"
#include "Ashenwarden/UI/UICommonDef.h"

namespace
{
	FString NumberText(int64 Value, ENumberViewType View)
	{
		const UCtrl_StringData* Strings = UCtrl_StringData::FindClientStringData();
		// Without the string data the number falls back to the English form, and View has no
		// effect.
		return Strings ? Strings->GetNumber(Value, View) : UCtrl_StringData::GetNumberEng(Value);
	}
}

// ---- UWS_Def_Btn --------------------------------------------------------------------------------

void UWS_Def_Btn::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Back, "img_Back", false);
	B.Bind(txt_Name, "txt_Name");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_Def_Btn::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// Drops bindings made before initialisation, so owners bind afterwards.
	OnClickDelegate.Unbind();
	OnDisabledClickDelegate.Unbind();
	btn_Button->OnClicked.AddUObject(this, &UWS_Def_Btn::Button_Clicked);
	if (usePressButton)
	{
		btn_Button->OnPressed.AddUObject(this, &UWS_Def_Btn::Button_Pressed);
		btn_Button->OnReleased.AddUObject(this, &UWS_Def_Btn::Button_Released);
	}
	txt_Name->SetText(ButtonName);
}

void UWS_Def_Btn::NativeDestruct()
{
	Super::NativeDestruct();
	// Also here: a button taken off the screen mid-hold, never released, repeated its action unseen.
	AwKit::ClearAllTimers(this);
	TimerHandle.Invalidate();
	BtnState_ = EButtonState::None;
}

void UWS_Def_Btn::Button_Clicked()
{
	if (bEnabled)
	{
		OnClickDelegate.ExecuteIfBound(ButtonIndex);
	}
	else
	{
		OnDisabledClickDelegate.ExecuteIfBound(ButtonIndex);
	}
}

void UWS_Def_Btn::Button_Pressed()
{
	if (!bEnabled)
	{
		return;
	}
	BtnState_ = EButtonState::Pressed;
	if (FTimerManager* Timers = AwKit::TimerManagerOf(this))
	{
		// Nothing is reported at the press itself: the first repeat comes after RepeatFirstDelay,
		// then one every RepeatRate. A shorter tap is reported by Button_Clicked alone.
		Timers->SetTimer(TimerHandle, this, &UWS_Def_Btn::RunAction_PressButton, RepeatRate, true, RepeatFirstDelay);
	}
}

void UWS_Def_Btn::Button_Released()
{
	if (bEnabled)
	{
		// The timer is left running; RunAction_PressButton sees this state at its next firing and
		// stops without a report.
		BtnState_ = EButtonState::Released;
	}
}

void UWS_Def_Btn::RunAction_PressButton()
{
	// Also ends the repeat when the button is disabled mid-hold, since Button_Released ignores a
	// disabled button and would leave the state at Pressed.
	if (!bEnabled || BtnState_ == EButtonState::Released)
	{
		BtnState_ = EButtonState::None;
		AwKit::ClearTimer(this, TimerHandle);
		return;
	}
	OnClickDelegate.ExecuteIfBound(ButtonIndex);
}

FString UWS_Def_Btn::DescribeForDump() const
{
	return FString::Printf("%s #%d%s", AwKit::StateName(BtnState_), ButtonIndex, bEnabled ? "" : " disabled");
}

// ---- UWS_BtnTypeA -------------------------------------------------------------------------------

void UWS_BtnTypeA::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Back, "img_Back");
	B.Bind(txt_Name, "txt_Name");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_BtnTypeA::SetIsEnabled(bool bInIsEnabled)
{
	Super::SetIsEnabled(bInIsEnabled);
	if (!bInIsEnabled)
	{
		AwKit::ClearTimer(this, TimerHandle);
	}
}

void UWS_BtnTypeA::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// Taken before any press can shrink the button; every later scale is worked out from it.
	InitScale = RenderTransform.Scale;
	OnClickDelegate.Unbind();
	OnDisabledClickDelegate.Unbind();
	btn_Button->OnClicked.AddUObject(this, &UWS_BtnTypeA::Button_OnClicked);
	// Both press handlers are bound for a repeating button, but Button_OnPressed and the end of
	// Button_OnClicked act only when usePressButton is off, so one path alone drives the state.
	btn_Button->OnPressed.AddUObject(this, &UWS_BtnTypeA::Button_OnPressed);
	btn_Button->OnReleased.AddUObject(this, &UWS_BtnTypeA::Button_Sound_Released);
	if (usePressButton)
	{
		btn_Button->OnPressed.AddUObject(this, &UWS_BtnTypeA::Button_Pressed);
		btn_Button->OnReleased.AddUObject(this, &UWS_BtnTypeA::Button_Released);
		btn_Button->OnUnhovered.AddUObject(this, &UWS_BtnTypeA::Button_Unhovered);
	}
	txt_Name->SetText(ButtonName);
	img_Back->SetColorAndOpacity(UUICommonDef::GetMenuColor(SelectColor));
}

void UWS_BtnTypeA::NativeDestruct()
{
	Super::NativeDestruct();
	AwKit::ClearAllTimers(this);
	TimerHandle.Invalidate();
	// A button taken off the screen mid-hold starts its next hold afresh: left Pressed, its next
	// press found it Pressed already and never repeated again.
	BtnState_ = EButtonState::None;
	SetRenderScale(InitScale);
}

void UWS_BtnTypeA::SetButtonEnable(bool bEnable)
{
	// This flag is separate from the widget's SetIsEnabled: the button can still be pressed while
	// it is false, and the click then goes to OnDisabledClickDelegate.
	bEnabled = bEnable;
	SetDefaultColor(bEnable);
}

void UWS_BtnTypeA::SetDefaultColor(bool bSelect)
{
	img_Back->SetColorAndOpacity(UUICommonDef::GetMenuColor(bSelect ? SelectColor : EMenuColor::Gray));
}

void UWS_BtnTypeA::SetName(const FText& Name) { txt_Name->SetText(Name); }

void UWS_BtnTypeA::SetButtonState(EButtonState State)
{
	BtnState_ = State;
	// Scales from InitScale and not from the current scale, so repeated presses do not add up: a
	// start of 1 gives 0.95 each time, never 0.9025.
	SetRenderScale(State == EButtonState::Pressed ? InitScale * double(AwKit::PressScale) : InitScale);
}

void UWS_BtnTypeA::ResetPressButton()
{
	if (BtnState_ == EButtonState::Pressed)
	{
		AwKit::ClearTimer(this, TimerHandle);
	}
	SetButtonState(EButtonState::None);
}

void UWS_BtnTypeA::SetVisible(bool bVisible)
{
	if (bVisible)
	{
		SetVisibility(ESlateVisibility::Visible);
		SetDefaultColor(true);
		return;
	}
	// Ends a hold before hiding, so a collapsed button does not go on repeating.
	ResetPressButton();
	SetVisibility(ESlateVisibility::Collapsed);
}

void UWS_BtnTypeA::Button_OnClicked()
{
	if (bEnabled)
	{
		// On a repeating button the press has already reported once through RunAction_PressButton.
		// A click arriving after Button_Released finds Released and is not reported a second time.
		if (BtnState_ != EButtonState::Released)
		{
			OnClickDelegate.ExecuteIfBound(ButtonIndex);
		}
	}
	else
	{
		OnDisabledClickDelegate.ExecuteIfBound(ButtonIndex);
	}
	if (!usePressButton)
	{
		// Comes after the report, which needs a state other than Released; it also restores the
		// full scale.
		SetButtonState(EButtonState::Released);
	}
}

void UWS_BtnTypeA::Button_OnPressed()
{
	if (!usePressButton)
	{
		SetButtonState(EButtonState::Pressed);
	}
}

void UWS_BtnTypeA::Button_Pressed()
{
	if (!bEnabled)
	{
		return;
	}
	// Sent once per press and ahead of the first click report, which SetAction_PressButton makes.
	OnPressDelegate.ExecuteIfBound(ButtonIndex);
	SetAction_PressButton();
}

void UWS_BtnTypeA::Button_Released()
{
	if (!bEnabled)
	{
		return;
	}
	SetButtonState(EButtonState::Released);
	OnReleaseDelegate.ExecuteIfBound(ButtonIndex);
}

void UWS_BtnTypeA::Button_Sound_Released() { AwKit::PlayClickSound(); }

void UWS_BtnTypeA::Button_Unhovered()
{
	if (!bEnabled)
	{
		return;
	}
	SetButtonState(EButtonState::None);
	// Moving off the button stops the repeat at once instead of waiting for the next firing.
	AwKit::ClearTimer(this, TimerHandle);
}

void UWS_BtnTypeA::SetAction_PressButton()
{
	if (BtnState_ == EButtonState::Pressed)
	{
		return;
	}
	// Must precede the first run: with Released left over from the last hold,
	// RunAction_PressButton would stop the repeat instead of reporting.
	SetButtonState(EButtonState::Pressed);
	RunAction_PressButton();
	// The report may have removed or hidden the button.
	if (BtnState_ != EButtonState::Pressed || !IsValid(this))
	{
		return;
	}
	if (FTimerManager* Timers = AwKit::TimerManagerOf(this))
	{
		// The first report was made above, so InFirstDelay is the wait before the second, and
		// InRate the gap between later ones.
		Timers->SetTimer(TimerHandle, this, &UWS_BtnTypeA::RunAction_PressButton, InRate, true, InFirstDelay);
	}
}

void UWS_BtnTypeA::RunAction_PressButton()
{
	if (!bEnabled || BtnState_ == EButtonState::Released)
	{
		StopRepeat();
		return;
	}
	// After a reset to None a firing reports nothing.
	if (BtnState_ == EButtonState::Pressed)
	{
		OnClickDelegate.ExecuteIfBound(ButtonIndex);
	}
}

void UWS_BtnTypeA::StopRepeat()
{
	SetButtonState(EButtonState::None);
	AwKit::ClearTimer(this, TimerHandle);
}

FString UWS_BtnTypeA::DescribeForDump() const
{
	return FString::Printf("%s #%d%s", AwKit::StateName(BtnState_), ButtonIndex, bEnabled ? "" : " disabled");
}

// ---- UWS_BtnTypeC -------------------------------------------------------------------------------

void UWS_BtnTypeC::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Back, "img_Back");
	B.Bind(txt_tName, "txt_tName");
	B.Bind(txt_vCount, "txt_vCount");
	B.Bind(txt_vNeedCount, "txt_vNeedCount");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_BtnTypeC::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	OnClickDelegate.Unbind();
	btn_Button->OnClicked.AddUObject(this, &UWS_BtnTypeC::Button_Clicked);
	if (usePressButton)
	{
		btn_Button->OnPressed.AddUObject(this, &UWS_BtnTypeC::Button_Pressed);
	}
	// The click sound is bound whether or not the button repeats.
	btn_Button->OnReleased.AddUObject(this, &UWS_BtnTypeC::Button_Sound_Released);
	if (usePressButton)
	{
		btn_Button->OnReleased.AddUObject(this, &UWS_BtnTypeC::Button_Released);
	}
	txt_tName->SetText(ButtonName);
	img_Back->SetColorAndOpacity(UUICommonDef::GetMenuColor(SelectColor));
}

void UWS_BtnTypeC::NativeDestruct()
{
	Super::NativeDestruct();
	AwKit::ClearAllTimers(this);
	TimerHandle.Invalidate();
	BtnState_ = EButtonState::None;
}

void UWS_BtnTypeC::SetDefaultColor(bool bSelect)
{
	img_Back->SetColorAndOpacity(UUICommonDef::GetMenuColor(bSelect ? SelectColor : EMenuColor::Gray));
}

void UWS_BtnTypeC::ResetPressButton()
{
	// Cleared in any state, unlike the reset of UWS_BtnTypeA, which clears only while Pressed.
	AwKit::ClearTimer(this, TimerHandle);
	BtnState_ = EButtonState::None;
}

void UWS_BtnTypeC::SetCount(int64 Needed, int64 Held)
{
	// The raw amounts are kept for the dump; the texts carry the shortened form. The needed amount
	// comes first in the call but second on screen.
	NeedCount = Needed;
	HaveCount = Held;
	txt_vCount->SetText(FText::FromString(NumberText(Held, ENumberViewType::Unit)));
	txt_vNeedCount->SetText(FText::FromString("/" + NumberText(Needed, ENumberViewType::Unit)));
	txt_vCount->SetColorAndOpacity(Needed > 0 ? FLinearColor(1.f, 1.f, 1.f, 1.f) : FLinearColor(1.f, 0.f, 0.f, 1.f));
}

void UWS_BtnTypeC::Button_Clicked() { OnClickDelegate.ExecuteIfBound(ButtonIndex); }

void UWS_BtnTypeC::Button_Pressed()
{
	if (!bEnabled)
	{
		return;
	}
	BtnState_ = EButtonState::Pressed;
	if (FTimerManager* Timers = AwKit::TimerManagerOf(this))
	{
		// Shares the timing of UWS_Def_Btn, so changing those constants changes both buttons.
		Timers->SetTimer(TimerHandle, this, &UWS_BtnTypeC::RunAction_PressButton, UWS_Def_Btn::RepeatRate, true, UWS_Def_Btn::RepeatFirstDelay);
	}
}

void UWS_BtnTypeC::Button_Released()
{
	if (bEnabled)
	{
		BtnState_ = EButtonState::Released;
	}
}

void UWS_BtnTypeC::Button_Sound_Released() { AwKit::PlayClickSound(); }

void UWS_BtnTypeC::RunAction_PressButton()
{
	// Any state but Pressed ends the repeat, so None stops it as well as Released.
	if (!bEnabled || BtnState_ != EButtonState::Pressed)
	{
		ResetPressButton();
		return;
	}
	OnClickDelegate.ExecuteIfBound(ButtonIndex);
}

FString UWS_BtnTypeC::DescribeForDump() const
{
	// Held comes before needed: SetCount(10, 5) on an idle button with index 2 gives "None #2
	// 5/10".
	return FString::Printf("%s #%d %lld/%lld", AwKit::StateName(BtnState_), ButtonIndex, static_cast<long long>(HaveCount), static_cast<long long>(NeedCount));
}
