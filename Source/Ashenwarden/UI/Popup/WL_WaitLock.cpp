/*
 * Runs a timed wait as a small state machine: idle, waiting, or asking the player whether to go
 * on. WaitRepeat and the question's OK both lead into RepeatStep, which raises the lock and calls
 * the repeat callback; NativeTick moves the marks and turns a wait that lasts too long into the
 * question. Except for the button, endings pass through WaitEnd, which clears the callbacks, so
 * SetEvents is needed again before a next wait that wants them.
 */
#include "Ashenwarden/UI/Popup/WL_WaitLock.h"

#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Engine/UMG/WidgetLayout.h"

void UWL_WaitLock::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_WaitMark_0, "txt_WaitMark_0");
	B.Bind(txt_WaitMark_1, "txt_WaitMark_1");
	B.Bind(txt_WaitMark_2, "txt_WaitMark_2");
	B.Bind(txt_WaitMark_3, "txt_WaitMark_3");
	B.Bind(img_Icon, "img_Icon");
	B.Bind(btn_Button, "btn_Button");
}

void UWL_WaitLock::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	WaitMarks = {txt_WaitMark_0, txt_WaitMark_1, txt_WaitMark_2, txt_WaitMark_3};
	for (UTextBlock* Mark : WaitMarks)
	{
		Mark->SetVisibility(ESlateVisibility::Hidden);
	}
	btn_Button->OnClicked.AddUnique(this, &UWL_WaitLock::Button_Clicked);
	Gb_LockState = false;
	SetVisibility(ESlateVisibility::Collapsed);
}

void UWL_WaitLock::SetEvents(const FSimpleDelegate& Repeat, const FOnWaitLockEnd& End)
{
	RepeatEvent = Repeat;
	EndEvent = End;
}

void UWL_WaitLock::LightMark()
{
	for (int32 Index = 0; Index < WaitMarks.Num(); ++Index)
	{
		WaitMarks[Index]->SetVisibility(Index == MarkIndex ? ESlateVisibility::Visible : ESlateVisibility::Hidden);
	}
	// MarkIndex names the mark to light next, not the lit one; after index 3 it wraps to 0.
	MarkIndex = MarkIndex + 1 >= WaitMarks.Num() ? 0 : MarkIndex + 1;
}

void UWL_WaitLock::WaitRepeat()
{
	// Called from outside while no wait runs and no question is open: a new wait with a fresh count.
	// Counted over the overlay's life instead, every wait after the fifth gave up at once.
	RepeatStep(!Gb_LockState && !bAsking_);
}

void UWL_WaitLock::RepeatStep(bool bNewWait)
{
	if (bNewWait)
	{
		RepeatCount = 0;
	}
	// A retry from the question arrives with the lock down, so its clock restarts although its
	// count goes on. A repeat during a running wait skips this and gains no extra time.
	if (!Gb_LockState)
	{
		WaitTime = 0.f;
		MarkIndex = 0;
		MarkTime = 0.f;
		LightMark();
	}
	Gb_LockState = true;
	SetVisibility(ESlateVisibility::Visible);
	// Counted before the cap is tested: five calls see 0 to 4 and run the callback, the next sees
	// 5 and ends the wait.
	const int32 Before = RepeatCount++;
	if (Before >= MaxRepeats)
	{
		WaitEnd(WaitGaveUp);
		return;
	}
	RepeatEvent.ExecuteIfBound();
}

void UWL_WaitLock::WaitEnd(int32 RetCode)
{
	// The lock goes down before the end callback runs, so a WaitRepeat made inside it counts as a
	// new wait.
	Gb_LockState = false;
	SetVisibility(ESlateVisibility::Collapsed);
	RepeatEvent.Unbind();
	// Moved out first: the callback may start another wait.
	FOnWaitLockEnd End = MoveTemp(EndEvent);
	EndEvent.Unbind();
	End.ExecuteIfBound(RetCode);
}

void UWL_WaitLock::Button_Clicked()
{
	Gb_LockState = false;
	SetVisibility(ESlateVisibility::Collapsed);
}

void UWL_WaitLock::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	if (!Gb_LockState)
	{
		return;
	}
	MarkTime += InDeltaTime;
	if (MarkTime > MarkStep)
	{
		// Reset to zero instead of reduced by the step, so a long frame moves the light by one
		// mark at most.
		MarkTime = 0.f;
		LightMark();
	}
	WaitTime += InDeltaTime;
	if (WaitTime > UUICommonDef::GetTickCheckTime_NetworkMax())
	{
		// With the lock down, later ticks return early and the question opens once. The asking
		// flag keeps a WaitRepeat made meanwhile from resetting the count.
		Gb_LockState = false;
		bAsking_ = true;
		SetVisibility(ESlateVisibility::Collapsed);
		if (UUIManager* UI = UUIManager::_Instance.Get())
		{
			UI->OpenMessageBox(EMessageBoxType::OkCancelButton,
				FText::FromString(FString::Printf(TEXT("Waiting Repeat Count = %d"), RepeatCount)),
				FSimpleDelegate::CreateUObject(this, &UWL_WaitLock::RetryWait),
				FSimpleDelegate::CreateUObject(this, &UWL_WaitLock::CancelFromQuestion));
		}
	}
}

FString UWL_WaitLock::DescribeForDump() const
{
	return FString::Printf(TEXT("%s, repeat %d, waited %.1f s"), Gb_LockState ? TEXT("waiting") : (bAsking_ ? TEXT("asking") : TEXT("idle")),
		RepeatCount, WaitTime);
}
