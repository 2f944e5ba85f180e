/*
 * Steps a count between 0 and a maximum with a minus and a plus button, by one per click and by
 * growing steps during a hold. Both buttons share the count, the step and one timer. StartHold
 * arms the timer, and each run of RunAction_PressButton moves the count, draws it, reports it and
 * then enlarges the step. A release merely sets BtnState_, which the next run reads to stop.
 */
#include "Ashenwarden/UI/Kit/WS_BtnUpDown.h"

#include <algorithm>
#include <limits>

#include "Ashenwarden/UI/UICommonDef.h"

void UWS_BtnUpDown::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(Img_CountProg, "Img_CountProg");
	B.Bind(Img_CountFrame, "Img_CountFrame", false);
	B.Bind(img_MinusBack, "img_MinusBack");
	B.Bind(img_PlusBack, "img_PlusBack");
	B.Bind(txt_vCount, "txt_vCount");
	B.Bind(btn_Plus, "btn_Plus");
	B.Bind(btn_Minus, "btn_Minus");
}

void UWS_BtnUpDown::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	OnCountChangedDelegate.Unbind();
	btn_Minus->OnClicked.AddUObject(this, &UWS_BtnUpDown::ButtonMinus_Clicked);
	btn_Minus->OnReleased.AddUObject(this, &UWS_BtnUpDown::ButtonMinus_Released);
	btn_Minus->OnPressed.AddUObject(this, &UWS_BtnUpDown::ButtonMinus_Pressed);
	btn_Plus->OnClicked.AddUObject(this, &UWS_BtnUpDown::ButtonPlus_Clicked);
	btn_Plus->OnReleased.AddUObject(this, &UWS_BtnUpDown::ButtonPlus_Released);
	btn_Plus->OnPressed.AddUObject(this, &UWS_BtnUpDown::ButtonPlus_Pressed);
	btn_Minus->OnReleased.AddUObject(this, &UWS_BtnUpDown::Button_Sound_Released);
	btn_Plus->OnReleased.AddUObject(this, &UWS_BtnUpDown::Button_Sound_Released);
}

void UWS_BtnUpDown::NativeDestruct()
{
	Super::NativeDestruct();
	StopHold();
}

// Takes both values as given, without clamping them and without a report to
// OnCountChangedDelegate.
void UWS_BtnUpDown::SetData(int32 Max, int32 Count)
{
	MaxCount = Max;
	CurCount = Count;
	CheckUpDown();
	SetTextCount();
}

// Works out which buttons may act and colours them to match. With a maximum of 10, count 0 allows
// plus, 5 both, 10 minus, and 12 or a negative count neither.
int32 UWS_BtnUpDown::CheckUpDown()
{
	const int32 C = CurCount;
	const int32 M = MaxCount;
	int32 Mask = 0;
	if (C == 0)
	{
		Mask = M > 0 ? PlusBit : 0;
	}
	else if (C >= 1)
	{
		Mask = (C <= M ? MinusBit : 0) | (C < M ? PlusBit : 0);
	}
	img_MinusBack->SetColorAndOpacity(UUICommonDef::GetMenuColor((Mask & MinusBit) ? CanColor : EMenuColor::Gray));
	img_PlusBack->SetColorAndOpacity(UUICommonDef::GetMenuColor((Mask & PlusBit) ? CanColor : EMenuColor::Gray));
	return Mask;
}

void UWS_BtnUpDown::SetTextCount()
{
	txt_vCount->SetText(FText::FromString(FString::Printf("%d", CurCount)));
	// A maximum below 1 leaves the bar empty and avoids a division by zero; 3 of 10 gives 0.3.
	const float Ratio = MaxCount < 1 ? 0.f : std::clamp(float(CurCount) / float(MaxCount), 0.f, 1.f);
	Img_CountProg->SetRenderScale(FVector2D(Ratio, 1.0));
}

void UWS_BtnUpDown::Step(int32 Direction)
{
	const int32 Mask = CheckUpDown();
	if (!(Mask & (Direction < 0 ? MinusBit : PlusBit)))
	{
		return;
	}
	StepCount = Direction;
	// Widened: a count at the edge of int32 cannot overflow.
	const int64 Next = std::min<int64>(int64(CurCount) + Direction, MaxCount);
	CurCount = int32(std::max<int64>(0, Next));
	SetTextCount();
	OnCountChangedDelegate.ExecuteIfBound(CurCount);
	CheckUpDown();
}

void UWS_BtnUpDown::ButtonMinus_Clicked() { Step(-1); }
void UWS_BtnUpDown::ButtonPlus_Clicked() { Step(+1); }
void UWS_BtnUpDown::ButtonMinus_Released() { BtnState_ = EButtonState::Released; }
void UWS_BtnUpDown::ButtonPlus_Released() { BtnState_ = EButtonState::Released; }
void UWS_BtnUpDown::ButtonMinus_Pressed() { StartHold(-1); }
void UWS_BtnUpDown::ButtonPlus_Pressed() { StartHold(+1); }
void UWS_BtnUpDown::Button_Sound_Released() { AwKit::PlayClickSound(); }

void UWS_BtnUpDown::StartHold(int32 Direction)
{
	// Written before the early return, so pressing the other button during a hold turns the
	// running timer round; a new hold starts again from a step of one.
	StepCount = Direction;
	if (BtnState_ == EButtonState::Pressed)
	{
		return;
	}
	BtnState_ = EButtonState::Pressed;
	if (FTimerManager* Timers = AwKit::TimerManagerOf(this))
	{
		Timers->SetTimer(TimerHandle, this, &UWS_BtnUpDown::RunAction_PressButton, RepeatRate, true, RepeatFirstDelay);
	}
}

// From 0 with a maximum of 100, the steps 1, 2, 4, 8, 16, 33 and 69 give 1, 3, 7, 15, 31, 64 and
// 100: the last one overshoots, is cut to the maximum and ends the hold.
void UWS_BtnUpDown::RunAction_PressButton()
{
	// A tap shorter than the first delay ends here without a step, leaving its single step to the
	// click handler.
	if (BtnState_ == EButtonState::Released)
	{
		StopHold();
		return;
	}
	const int64 N = int64(CurCount) + StepCount;
	const int64 V = std::min<int64>(N, MaxCount);
	CurCount = V >= 1 ? int32(V) : 0;
	SetTextCount();
	OnCountChangedDelegate.ExecuteIfBound(CurCount);
	CheckUpDown();
	if (V >= 1 && N < MaxCount)
	{
		// Truncating toward zero, so that the steps of both signs mirror each other; widened and held
		// within int32 for a very large maximum.
		const int64 Grown = int64(StepCount) / 10 + 2 * int64(StepCount);
		StepCount = int32(std::clamp<int64>(Grown, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
		return;
	}
	StopHold();
}

void UWS_BtnUpDown::StopHold()
{
	BtnState_ = EButtonState::None;
	AwKit::ClearTimer(this, TimerHandle);
}

FString UWS_BtnUpDown::DescribeForDump() const
{
	return FString::Printf("%s %d/%d step %d", AwKit::StateName(BtnState_), CurCount, MaxCount, StepCount);
}
