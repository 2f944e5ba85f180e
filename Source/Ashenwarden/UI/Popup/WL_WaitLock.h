// UWL_WaitLock: the full-screen overlay of a long wait, with a time-out and a retry question. It is
// apart from the request lock of the UI manager (OpenWaitLock / CloseWaitLock, UWaitLockWidget),
// which has neither.
//
// WaitRepeat starts a wait (or repeats a running one, whose time keeps counting): the overlay shows
// with four marks of which one is lit, moving on at the first frame after more than 0.5 s. When the
// wait has lasted more than 5.0 s (strictly) the overlay takes itself away and the common message
// box asks "Waiting Repeat Count = N": OK waits again, cancel ends the wait. A wait goes through
// five WaitRepeat calls (the start and four repeats); the sixth gives up.
//
// How a wait ends, as the end callback's code: WaitEnd(code) as given (0 the caller's success),
// WaitCancelled for WaitStop and the question's cancel, WaitGaveUp when the repeats are used up.
// The full-screen button drops the lock silently (no callback runs, none is unbound). The lock
// and the repeat count belong to each overlay; a new wait (not a retry) starts its count afresh.
// The callbacks are the caller's, through SetEvents.
#pragma once

#include "Engine/Object/Delegate.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

DECLARE_DELEGATE_OneParam(FOnWaitLockEnd, int32);

class UWL_WaitLock : public UUserWidget
{
	AW_CLASS(UWL_WaitLock, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/Common/WL_WaitLock.WL_WaitLock_C'");
	static constexpr int32 MarkCount = 4;
	static constexpr int32 MaxRepeats = 5;
	static constexpr float MarkStep = 0.5f;
	static constexpr int32 WaitCancelled = -1;
	static constexpr int32 WaitGaveUp = -2;

	TObjectPtr<UTextBlock> txt_WaitMark_0;
	TObjectPtr<UTextBlock> txt_WaitMark_1;
	TObjectPtr<UTextBlock> txt_WaitMark_2;
	TObjectPtr<UTextBlock> txt_WaitMark_3;
	TObjectPtr<UImage> img_Icon;
	TObjectPtr<UButton> btn_Button;

	TArray<TObjectPtr<UTextBlock>> WaitMarks;
	int32 RepeatCount = 0;
	float WaitTime = 0.f;
	int32 MarkIndex = 0;
	float MarkTime = 0.f;
	FSimpleDelegate RepeatEvent;
	FOnWaitLockEnd EndEvent;

	// Whether this overlay's wait is running.
	bool IsLocked() const { return Gb_LockState; }
	// Whether the retry question is waiting for the player.
	bool IsAsking() const { return bAsking_; }

	// The caller's callbacks: Repeat at each start or repeat that goes through, End once at the end.
	void SetEvents(const FSimpleDelegate& Repeat, const FOnWaitLockEnd& End);
	void WaitRepeat();
	void WaitStop() { WaitEnd(WaitCancelled); }
	void WaitEnd(int32 RetCode);
	void Button_Clicked();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;
	FString DescribeForDump() const override;

private:
	// One wait step: through the repeat cap, the repeat callback.
	void RepeatStep(bool bNewWait);
	// The retry question's OK: the next wait of the same count.
	void RetryWait() { bAsking_ = false; RepeatStep(false); }
	void CancelFromQuestion() { bAsking_ = false; WaitStop(); }
	void LightMark();
	bool Gb_LockState = false;
	bool bAsking_ = false;
};
