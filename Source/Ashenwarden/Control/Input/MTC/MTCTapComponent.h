// UMTCTapComponent: recognises taps (single, double, two-finger and two-finger double) and reports
// every move and release of a held finger. The battle player controller uses the tap, move and
// release reports to turn the camera by dragging in the upper part of the screen.
//
// Times are measured on the local clock (FDateTime::Now, which the frame loop advances), in
// milliseconds narrowed to float; an elapsed time equal to an interval is not within it. With both
// intervals at their default 0 every one-finger press is a single tap and every second finger
// reports the interval error.
#pragma once

#include "Ashenwarden/Control/Input/MTC/MTCComponent.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Core/DateTime.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Text/Text.h"

class UMTCTapDebugWidget;

DECLARE_DELEGATE_TwoParams(FMTCTapIntervalError, float /*IntervalMs*/, FText /*Message*/);
DECLARE_DELEGATE_FiveParams(FMTCTwoFingersDoubleTapped, FVector, ETouchIndex::Type, FVector, ETouchIndex::Type, float /*IntervalMs*/);
DECLARE_DELEGATE_FourParams(FMTCTwoFingersTapped, FVector, ETouchIndex::Type, FVector, ETouchIndex::Type);
DECLARE_DELEGATE_ThreeParams(FMTCDoubleTapped, FVector, ETouchIndex::Type, float /*IntervalMs*/);
DECLARE_DELEGATE_TwoParams(FMTCTapEvent, FVector, ETouchIndex::Type);

class UMTCTapComponent : public UMTCComponent
{
	AW_CLASS(UMTCTapComponent, UMTCComponent)

public:
	UClass* DebugWidgetClass_ = nullptr;
	int32 DoubleTapInterval_ = 0;
	int32 TwoFingersTapInterval_ = 0;
	bool Released_ = false;
	ETouchIndex::Type CurrentFingerIndex_ = ETouchIndex::Touch1;
	UMTCTapDebugWidget* DebugWidget_ = nullptr;
	FDateTime OneFingerTapTime_ = FDateTime(0);
	bool TwoFingersTap_ = false;
	FDateTime TwoFingersTapTime_ = FDateTime(0);
	FDateTime LastTapTime_ = FDateTime(0);

	FMTCTapIntervalError TapIntervalError_;
	FMTCTwoFingersDoubleTapped TwoFingersDoubleTapped_;
	FMTCTwoFingersTapped TwoFingersTapped_;
	FMTCDoubleTapped DoubleTapped_;
	FMTCTapEvent Tapped_;
	FMTCTapEvent TapMoved_;
	FMTCTapEvent TapReleased_;

	void BeginPlay() override;
	void OnEventTouchPressed(const FVector& Location, ETouchIndex::Type FingerIndex) override;
	void OnEventTouchMoved(const FVector& Location, ETouchIndex::Type FingerIndex) override;
	void OnEventTouchReleased(const FVector& Location, ETouchIndex::Type FingerIndex) override;
	bool InitializeDebugWidget();

	// Milliseconds from Since to now on the local clock, narrowed to float.
	static float ElapsedMs(const FDateTime& Since);
	static FDateTime Epoch() { return FDateTime(1970, 1, 1); }
};
