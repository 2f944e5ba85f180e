/*
 * Sorts presses into one-finger and two-finger taps by the finger count read after the base class
 * has handled the press. Either path measures the time since a stored stamp, reports a single or a
 * double tap through a delegate, and only then updates the debug widget. The one-finger path also
 * leaves LastTapTime_ behind, against which the second finger is measured.
 */
#include "Ashenwarden/Control/Input/MTC/MTCTapComponent.h"

#include "Ashenwarden/Control/Input/MTC/Debug/MTCDebugWidget.h"
#include "Engine/Framework/World.h"

float UMTCTapComponent::ElapsedMs(const FDateTime& Since)
{
	// Ticks are 100 ns long, so 2,500,000 of them give 250 ms. The subtraction is done on integers
	// and the division in double, because narrowing the large tick values to float first would
	// lose short intervals.
	return float(double(FDateTime::Now().GetTicks() - Since.GetTicks()) / 10000.0);
}

void UMTCTapComponent::BeginPlay()
{
	Super::BeginPlay();
	MaxFingersCount_ = 2;
}

// Returns true even when no widget could be made, so callers test DebugWidget_ again. It clears
// the double-tap mark, so a caller must set that mark after this call.
bool UMTCTapComponent::InitializeDebugWidget()
{
	if (!EnableDebugDrawing_)
	{
		return false;
	}
	UWorld* World = GetWorld();
	if (!DebugWidget_ && DebugWidgetClass_ && DebugWidgetClass_->IsChildOf(UMTCTapDebugWidget::StaticClass()) && World)
	{
		if (UMTCTapDebugWidget* Widget = CreateWidget<UMTCTapDebugWidget>(World, DebugWidgetClass_))
		{
			DebugWidget_ = Widget;
			Widget->AddToViewport(0);
		}
	}
	if (DebugWidget_)
	{
		DebugWidget_->BoundsOrigin_ = BoundsOrigin_;
		DebugWidget_->BoundsSize_ = BoundsSize_;
		DebugWidget_->DoubleTap_ = false;
	}
	return EnableDebugDrawing_;
}

void UMTCTapComponent::OnEventTouchPressed(const FVector& Location, ETouchIndex::Type FingerIndex)
{
	Super::OnEventTouchPressed(Location, FingerIndex);
	const int32 Count = GetFingersLength();
	if (Count != MaxFingersCount_)
	{
		// Stamped on a double tap too, since this time starts the two-finger interval, not the
		// double-tap one.
		LastTapTime_ = FDateTime::Now();
		const float Elapsed = ElapsedMs(OneFingerTapTime_);
		if (Elapsed >= float(DoubleTapInterval_))
		{
			OneFingerTapTime_ = FDateTime::Now();
			Tapped_.ExecuteIfBound(Location, FingerIndex);
			if (!InitializeDebugWidget())
			{
				return;
			}
			if (DebugWidget_)
			{
				DebugWidget_->TapLocations_.Add(FVector2D(Location.X, Location.Y));
			}
		}
		else
		{
			// The reset stops a third quick press from pairing with the second: with an interval
			// of 300, presses at 0, 200 and 400 ms report tap, double tap, tap.
			OneFingerTapTime_ = Epoch();
			DoubleTapped_.ExecuteIfBound(Location, FingerIndex, Elapsed);
			if (!InitializeDebugWidget())
			{
				return;
			}
			if (DebugWidget_)
			{
				DebugWidget_->DoubleTap_ = true;
				DebugWidget_->TapLocations_.Add(FVector2D(Location.X, Location.Y));
			}
		}
	}
	else
	{
		const float Elapsed = ElapsedMs(LastTapTime_);
		if (Elapsed >= float(TwoFingersTapInterval_))
		{
			TapIntervalError_.ExecuteIfBound(Elapsed, FText::FromString(TEXT("Time interval between two touches is too big.")));
		}
		else
		{
			FVector First, Second;
			ETouchIndex::Type FirstFinger = ETouchIndex::Touch1, SecondFinger = ETouchIndex::Touch2;
			GetFingerIndexAndLocationByindex(0, First, FirstFinger);
			GetFingerIndexAndLocationByindex(1, Second, SecondFinger);
			const float Since = ElapsedMs(TwoFingersTapTime_);
			const bool bDouble = !(Since >= float(DoubleTapInterval_));
			if (!bDouble)
			{
				TwoFingersTapTime_ = FDateTime::Now();
				TwoFingersTapped_.ExecuteIfBound(First, FirstFinger, Second, SecondFinger);
			}
			else
			{
				TwoFingersTapTime_ = Epoch();
				TwoFingersDoubleTapped_.ExecuteIfBound(First, FirstFinger, Second, SecondFinger, Since);
			}
			if (!InitializeDebugWidget())
			{
				return;
			}
			if (DebugWidget_)
			{
				DebugWidget_->DoubleTap_ = bDouble;
				DebugWidget_->TapLocations_ = TArray<FVector2D>({FVector2D(First.X, First.Y), FVector2D(Second.X, Second.Y)});
			}
		}
	}
	if (DebugWidget_)
	{
		DebugWidget_->BoundsSize_ = BoundsSize_;
		DebugWidget_->BoundsOrigin_ = BoundsOrigin_;
	}
}

void UMTCTapComponent::OnEventTouchMoved(const FVector& Location, ETouchIndex::Type FingerIndex)
{
	Super::OnEventTouchMoved(Location, FingerIndex);
	TapMoved_.ExecuteIfBound(Location, FingerIndex);
	if (EnableDebugDrawing_ && DebugWidget_)
	{
		DebugWidget_->BoundsSize_ = BoundsSize_;
		DebugWidget_->BoundsOrigin_ = BoundsOrigin_;
	}
}

void UMTCTapComponent::OnEventTouchReleased(const FVector& Location, ETouchIndex::Type FingerIndex)
{
	Super::OnEventTouchReleased(Location, FingerIndex);
	TapReleased_.ExecuteIfBound(Location, FingerIndex);
	if (EnableDebugDrawing_ && DebugWidget_)
	{
		// The locations gathered so far go with the widget; a later recognised tap creates a new
		// one.
		DebugWidget_->RemoveFromParent();
		DebugWidget_ = nullptr;
	}
}
