/*
 * Turns two held fingers into a pinch, described by the distance between them, their angle and the
 * point halfway. The press that fills the second slot records the starting values, moves refresh
 * the current ones, and the comparison goes out through the two-finger events. When no pair is
 * down, the tick can ease the current values back to the starting ones and reports every step as a
 * move. Locations come only from the base class's finger arrays, into which a debug second finger
 * can be placed.
 */
#include "Ashenwarden/Control/Input/MTC/MTCPinchComponent.h"

#include <cmath>

#include "Ashenwarden/Control/Input/MTC/Debug/MTCDebugWidget.h"
#include "Engine/Framework/World.h"

void UMTCPinchComponent::BeginPlay()
{
	Super::BeginPlay();
	MaxFingersCount_ = 2;
}

void UMTCPinchComponent::GetLengthandAngle(float& Length, float& Angle, FVector& HalfwayVector) const
{
	if (Locations_.Num() < 2)
	{
		Length = 0.0f;
		Angle = 0.0f;
		// With one finger the halfway point is that finger; with none it is zero.
		HalfwayVector = Locations_.Num() == 1 ? Locations_[0] : FVector::ZeroVector;
		return;
	}
	const FVector& P0 = Locations_[0];
	const FVector& P1 = Locations_[1];
	Length = float((P1 - P0).Size());
	// The direction runs from the second finger to the first, so their order in the array matters.
	// Fingers at (300, 200) and (100, 200) give length 200, direction (1, 0), halfway point (200,
	// 200) and an angle of atan2(1, 0), a quarter turn clockwise from up, in radians.
	const FVector D = (P0 - P1) / double(Length);
	HalfwayVector = P0 - D * double(Length * 0.5f);
	const float Right = float(D | ScreenRightVector_);
	const float Up = float(D | ScreenUpVector_);
	Angle = std::atan2(Right, Up);
}

void UMTCPinchComponent::Report(const FMTCTwoFingersEvent& Event) const
{
	// The last argument is the whole shift since the pinch began, not since the previous report.
	Event.ExecuteIfBound(GetZoom(), GetRotationAngle(), InitialPanLocation_, CurrentPanLocation_, CurrentPanLocation_ - InitialPanLocation_);
}

void UMTCPinchComponent::CallTwoFingersMove()
{
	Report(TwoFingersMoved_);
}

void UMTCPinchComponent::OnEventTouchPressed(const FVector& Location, ETouchIndex::Type FingerIndex)
{
	Super::OnEventTouchPressed(Location, FingerIndex);
	// Must come before the count below, so that the debug finger can complete the pair.
	CheckDebugTouchLocation();
	if (GetFingersLength() == MaxFingersCount_)
	{
		// The starting values are taken once per pinch; another press while the pair is down must
		// not reset them.
		if (!IsTwoFingersOnScreen_)
		{
			IsTwoFingersOnScreen_ = true;
			GetLengthandAngle(InitialLength_, InitialAngle_, InitialPanLocation_);
			CurrentLength_ = InitialLength_;
			CurrentAngle_ = InitialAngle_;
			CurrentPanLocation_ = InitialPanLocation_;
			TwoFingersPressed_.ExecuteIfBound(CurrentPanLocation_);
			// Current and starting values are equal here, so this first report carries no shift.
			Report(TwoFingersMoved_);
		}
	}
	else
	{
		IsTwoFingersOnScreen_ = false;
	}
	InitializeDebugWidget();
}

void UMTCPinchComponent::OnEventTouchMoved(const FVector& Location, ETouchIndex::Type FingerIndex)
{
	Super::OnEventTouchMoved(Location, FingerIndex);
	if (IsTwoFingersOnScreen_)
	{
		GetLengthandAngle(CurrentLength_, CurrentAngle_, CurrentPanLocation_);
		Report(TwoFingersMoved_);
	}
	UpdateDebugWidget();
}

void UMTCPinchComponent::OnEventTouchReleased(const FVector& Location, ETouchIndex::Type FingerIndex)
{
	Super::OnEventTouchReleased(Location, FingerIndex);
	IsTwoFingersOnScreen_ = false;
	// Only the step from two fingers to one is reported; lifting the last finger sends nothing.
	if (GetFingersLength() == 1)
	{
		Report(TwoFingersReleased_);
	}
	UninitializeDebugWidget();
}

void UMTCPinchComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (IsTwoFingersOnScreen_ || !ClampAfterRelease_)
	{
		return;
	}
	// The starting values outlive the release as the target of the easing, which stops once all
	// three match exactly.
	if (CurrentLength_ == InitialLength_ && CurrentAngle_ == InitialAngle_ && CurrentPanLocation_ == InitialPanLocation_)
	{
		return;
	}
	CurrentAngle_ = FMath::FInterpTo(CurrentAngle_, InitialAngle_, DeltaTime, ClampingSpeed_);
	CurrentLength_ = FMath::FInterpTo(CurrentLength_, InitialLength_, DeltaTime, ClampingSpeed_);
	CurrentPanLocation_ = FMath::VInterpTo(CurrentPanLocation_, InitialPanLocation_, DeltaTime, ClampingSpeed_);
	Report(TwoFingersMoved_);
}

void UMTCPinchComponent::CheckDebugTouchLocation()
{
	// AddFingerLocation accepts a finger already held, so this check prevents a duplicate Touch2.
	// If the add fails, the debug finger is switched off.
	if (UseDebugTouchLocation_ && !IsFingerLocationExists(ETouchIndex::Touch2))
	{
		UseDebugTouchLocation_ = AddFingerLocation(ETouchIndex::Touch2, DebugTouchLocation_);
	}
}

void UMTCPinchComponent::AddDebugTouchLocation(const FVector& Location)
{
	UseDebugTouchLocation_ = AddFingerLocation(ETouchIndex::Touch2, Location);
	// Remembered so that later presses can add the finger again after it has been removed.
	DebugTouchLocation_ = Location;
}

void UMTCPinchComponent::RemoveDebugTouchLocation(const FVector& Location)
{
	RemoveFingerLocation(ETouchIndex::Touch2);
	UseDebugTouchLocation_ = false;
}

void UMTCPinchComponent::InitializeDebugWidget()
{
	if (!EnableDebugDrawing_)
	{
		return;
	}
	UWorld* World = GetWorld();
	// An existing widget is reused, and the class is checked because CreateWidget is asked for
	// this exact base type.
	if (!DebugWidget_ && DebugWidgetClass_ && DebugWidgetClass_->IsChildOf(UMTCPinchDebugWidget::StaticClass()) && World)
	{
		if (UMTCPinchDebugWidget* Widget = CreateWidget<UMTCPinchDebugWidget>(World, DebugWidgetClass_))
		{
			DebugWidget_ = Widget;
			Widget->AddToViewport(0);
		}
	}
	UpdateDebugWidget();
}

void UMTCPinchComponent::UpdateDebugWidget()
{
	if (EnableDebugDrawing_ && DebugWidget_)
	{
		DebugWidget_->BoundsOrigin_ = BoundsOrigin_;
		DebugWidget_->BoundsSize_ = BoundsSize_;
		DebugWidget_->FingerLocations_ = Locations_;
		DebugWidget_->PanLocation_ = CurrentPanLocation_;
	}
}

void UMTCPinchComponent::UninitializeDebugWidget()
{
	if (!DebugWidget_ || !EnableDebugDrawing_)
	{
		return;
	}
	// The widget stays until the last finger is gone; before that it only gets fresh data.
	if (GetFingersLength() == 0)
	{
		DebugWidget_->RemoveFromParent();
		DebugWidget_ = nullptr;
	}
	else
	{
		UpdateDebugWidget();
	}
}
