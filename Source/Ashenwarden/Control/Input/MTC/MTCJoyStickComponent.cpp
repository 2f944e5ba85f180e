/*
 * Turns the touches of one finger into two axis values and moves a stick widget to match. A press
 * chooses the base and the finger to follow, and each move recomputes magnitude, direction and
 * angle before the floating and axis-lock steps correct base and picker. The tick converts the
 * result into axes while the stick is held and eases axes and picker back to rest afterwards, with
 * Released_ choosing between the two. The touch code reaches the widget only through delegates
 * that SetupWidget binds to the forwarders, so the stick gives axes without a widget too.
 */
#include "Ashenwarden/Control/Input/MTC/MTCJoyStickComponent.h"

#include <cmath>

#include "Ashenwarden/Control/Input/MTC/JoystickWidget.h"
#include "Engine/Framework/World.h"
#include "Engine/UMG/UserWidget.h"

UMTCJoyStickComponent::UMTCJoyStickComponent()
{
	// Axes are broadcast and eased back only from the tick, so the stick gives no output without
	// it.
	PrimaryComponentTick.bCanEverTick = true;
	EnableDebugDrawing_ = false;
}

void UMTCJoyStickComponent::BeginPlay()
{
	Super::BeginPlay();
	MaxFingersCount_ = 1;
}

// ---- Widget ---------------------------------------------------------------------------------------

void UMTCJoyStickComponent::SetupWidget(UClass* WidgetClass, bool bUseWidgetSize, bool bHideOnUnpossession)
{
	// The old widget must go first, together with its bindings: the axis delegates are multicast,
	// so the AddUObject calls below would otherwise leave each forwarder attached twice.
	DestroyWidget();
	if (!InnerSetupWidget(WidgetClass, bUseWidgetSize, bHideOnUnpossession))
	{
		return;
	}
	JoystickLocationChanged_.BindUObject(this, &UMTCJoyStickComponent::OnJoystickLoacationChangedEvent);
	PickerLocationChanged_.BindUObject(this, &UMTCJoyStickComponent::OnPickerLocationChangedEvent);
	JoystickPressed_.BindUObject(this, &UMTCJoyStickComponent::OnJoystickPressedEvent);
	JoystickReleased_.BindUObject(this, &UMTCJoyStickComponent::OnJoystickReleasedEvent);
	JoystickClamped_.BindUObject(this, &UMTCJoyStickComponent::OnJoystickClampedEvent);
	ViewportSizeChanged_.BindUObject(this, &UMTCJoyStickComponent::OnViewportSizeChangedEvent);
	// Other listeners may share the axis delegates, so the handles are kept to let DestroyWidget
	// remove just these three.
	XAxisHandle_ = XAxisChanged_.AddUObject(this, &UMTCJoyStickComponent::OnXAxisChangedEvent);
	YAxisHandle_ = YAxisChanged_.AddUObject(this, &UMTCJoyStickComponent::OnYAxisChangedEvent);
	AxesHandle_ = AxesChanged_.AddUObject(this, &UMTCJoyStickComponent::OnAxesChangedEvent);
}

bool UMTCJoyStickComponent::InnerSetupWidget(UClass* WidgetClass, bool bUseWidgetSize, bool bHideOnUnpossession)
{
	// Both options are stored even when no widget can be made; later viewport and possession
	// events read them.
	UseWidgetSize_ = bUseWidgetSize;
	HideOnUnpossession_ = bHideOnUnpossession;
	UWorld* World = GetWorld();
	if (!WidgetClass || !WidgetClass->IsChildOf(UUserWidget::StaticClass()) || !World)
	{
		return false;
	}
	if (!WidgetClass->IsChildOf(UJoystickWidget::StaticClass()))
	{
		JoystickWidget_ = nullptr;
		return false;
	}
	UJoystickWidget* Widget = CreateWidget<UJoystickWidget>(World, WidgetClass);
	if (!Widget)
	{
		JoystickWidget_ = nullptr;
		return false;
	}
	JoystickWidget_ = Widget;
	Widget->AddToViewport(0);
	// Widget sizes are in DPI-scaled units and MaxMagnitude_ is in viewport pixels. With a scale
	// of 0.5, a widget 180 wide gives a radius of 180 * 0.5 * 0.5 = 45, and in the other branch a
	// radius of 90 sets a widget size of 90 / 0.5 * 2 = 360.
	const float Scale = GetSafeViewportScale();
	if (UseWidgetSize_)
	{
		const float Size = Widget->GetMaxSize();
		// The negated test refuses a NaN size as well as zero and negative ones.
		if (!(Size > 0.0f))
		{
			DestroyWidget();
			return false;
		}
		MaxMagnitude_ = Size * Scale * 0.5f;
	}
	else
	{
		Widget->SetMaxSize(MaxMagnitude_ / Scale * 2.0f);
	}
	// The radius and the widget's size are settled by now, so the widget can be put at its resting
	// place before its visibility is decided.
	SnapWidgettoBounds();
	bool bPossessed = true, bLocal = true;
	GetIsPawnPossessedByPC(bPossessed, bLocal);
	// Lack of local control hides the widget whatever the option says; lack of possession hides it
	// only when the option is on and the owner is a pawn or controller.
	if (!bLocal || (HideOnUnpossession_ && OwnerIsPawnOrController_ && !bPossessed))
	{
		Widget->SetVisibility(ESlateVisibility::Collapsed);
	}
	Widget->SetDelayFadeAnimation(3.0f);
	return true;
}

// Does nothing without a widget, so it can be called repeatedly. The single delegates are cleared
// whoever bound them, while the multicast ones lose only the listeners behind the stored handles.
void UMTCJoyStickComponent::DestroyWidget()
{
	if (!JoystickWidget_)
	{
		return;
	}
	JoystickWidget_->RemoveFromParent();
	JoystickWidget_ = nullptr;
	JoystickLocationChanged_.Unbind();
	PickerLocationChanged_.Unbind();
	JoystickPressed_.Unbind();
	JoystickReleased_.Unbind();
	JoystickClamped_.Unbind();
	ViewportSizeChanged_.Unbind();
	XAxisChanged_.Remove(XAxisHandle_);
	YAxisChanged_.Remove(YAxisHandle_);
	AxesChanged_.Remove(AxesHandle_);
	XAxisHandle_.Reset();
	YAxisHandle_.Reset();
	AxesHandle_.Reset();
}

void UMTCJoyStickComponent::SetupFixedLocation(bool bUseFixedLocation, FVector2D Location, bool bInPercentage, bool bRecalculateImmediately, bool bAdjustBounds)
{
	UseFixedLocation_ = bUseFixedLocation;
	RecalculateImmediately_ = bRecalculateImmediately;
	AdjustBoundstoFixedLocation_ = bAdjustBounds;
	if (bInPercentage)
	{
		FixedLocationPercent_ = Location;
		UseFixedLocationInPercentage_ = true;
		if (UseWidgetSize_)
		{
			// Fractions become pixels: (0.25, 0.75) on a 1920 by 1080 viewport gives (480, 810).
			// OnViewportSizeIsChanged repeats this from the stored fractions, so nothing is lost
			// to repeated scaling.
			FixedLocation_ = Location * FVector2D(ActualViewportSizeX_, ActualViewportSizeY_);
		}
	}
	else
	{
		FixedLocation_ = Location;
	}
	if (UseFixedLocation_ && AdjustBoundstoFixedLocation_)
	{
		// The touch area becomes the square around the stick's circle: a place of (200, 500) with
		// radius 90 gives origin (110, 410) and size (180, 180). The corners lie outside the
		// circle, so a press still has to pass the distance test.
		const double M = double(MaxMagnitude_);
		SetupBounds(true, FixedLocation_ - FVector2D(M, M), FVector2D(2.0 * M, 2.0 * M), false, false);
	}
}

// The order matters: the bounds need the new radius and the new fixed place, and the snap reads
// whatever bounds or place result.
void UMTCJoyStickComponent::OnViewportSizeIsChanged()
{
	if (JoystickWidget_ && UseWidgetSize_)
	{
		const float Size = JoystickWidget_->GetMaxSize();
		if (Size > 0.0f)
		{
			MaxMagnitude_ = Size * GetSafeViewportScale() * 0.5f;
		}
	}
	if (UseWidgetSize_ && UseFixedLocationInPercentage_)
	{
		FixedLocation_ = FixedLocationPercent_ * FVector2D(ActualViewportSizeX_, ActualViewportSizeY_);
	}
	if (UseFixedLocation_ && AdjustBoundstoFixedLocation_)
	{
		const double M = double(MaxMagnitude_);
		SetupBounds(true, FixedLocation_ - FVector2D(M, M), FVector2D(2.0 * M, 2.0 * M), false, false);
	}
	SnapWidgettoBounds();
}

void UMTCJoyStickComponent::SnapWidgettoBounds()
{
	if (!JoystickWidget_)
	{
		return;
	}
	// At rest a stick without a fixed place sits in the middle of its bounds: origin (0, 540) and
	// size (960, 540) give (480, 810). Otherwise FixedLocation_ is used. Only the widget moves;
	// PressLocation_ and DragLocation_ stay as they are.
	const FVector2D Rest = !UseFixedLocation_ && UseBounds_ ? BoundsOrigin_ + BoundsSize_ * 0.5 : FixedLocation_;
	const FVector Place(Rest.X, Rest.Y, 0.0);
	JoystickWidget_->OnJoystickLocationChanged(Place);
	JoystickWidget_->OnPickerLocationChanged(Place);
}

// ---- Touches --------------------------------------------------------------------------------------

void UMTCJoyStickComponent::UpdateMagnitudeDirectionAngle()
{
	// Everything here follows from DragLocation_ and PressLocation_, so both must be set first.
	// Base (100, 100) and picker (130, 60) give an offset of (30, -40), magnitude 50, direction
	// (0.6, -0.8) and, against the up vector (0, -1), an angle of acos(0.8), about 0.64 radians.
	PreviousMagnitude_ = Magnitude_;
	const FVector Delta = DragLocation_ - PressLocation_;
	Magnitude_ = float(Delta.Size());
	const double SquaredLength = Delta.SizeSquared();
	if (SquaredLength == 1.0)
	{
		Direction_ = Delta;
	}
	else if (SquaredLength < double(SMALL_NUMBER) || !std::isfinite(SquaredLength))
	{
		// A tiny offset would be divided by almost nothing, and an infinite or NaN one would
		// spread into the axes, so both give no direction.
		Direction_ = FVector::ZeroVector;
	}
	else
	{
		Direction_ = Delta / std::sqrt(SquaredLength);
	}
	// Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN.
	// The angle runs from 0 to pi and does not tell left from right; the tick takes the side from
	// Direction_.
	const double Dot = FMath::Clamp(Direction_ | ScreenUpVector_, -1.0, 1.0);
	Angle_ = float(std::acos(Dot));
}

void UMTCJoyStickComponent::OnEventTouchPressed(const FVector& Location, ETouchIndex::Type FingerIndex)
{
	Super::OnEventTouchPressed(Location, FingerIndex);
	// The base class has had its chance to add the finger; one it does not hold cannot drive the
	// stick.
	if (!IsFingerLocationExists(FingerIndex))
	{
		return;
	}
	// A second press of the driving finger without a release in between ends the old hold first,
	// so its magnitude and angle do not leak into the new one.
	if (FingerIndex == FingerIndex_ && !Released_)
	{
		ReleaseStick();
	}
	FVector Base = Location;
	if (UseFixedLocation_)
	{
		const FVector Fixed(FixedLocation_.X, FixedLocation_.Y, 0.0);
		// A distance equal to the radius counts as outside, and the negated form also rejects NaN.
		if (!(FVector::Dist(Location, Fixed) < double(MaxMagnitude_)))
		{
			// Outside the stick's circle: the press is ignored (the stick stays released).
			return;
		}
		Base = Fixed;
	}
	FingerIndex_ = FingerIndex;
	PressLocation_ = Base;
	DragLocation_ = Location;
	if (UseFixedLocation_)
	{
		// The picker takes the locked coordinate from the base and so slides along the other axis
		// only. This comes before the recalculation below, so that the direction has no part along
		// the locked axis.
		if (LockAxis_ == EUTCJoystickAxes::YAxis)
		{
			DragLocation_.Y = PressLocation_.Y;
		}
		else if (LockAxis_ == EUTCJoystickAxes::XAxis)
		{
			DragLocation_.X = PressLocation_.X;
		}
		if (LockAxis_ != EUTCJoystickAxes::None)
		{
			DragLocation_.Z = 0.0;
		}
		Released_ = false;
		// Without this option, magnitude and angle wait for the first move, although the picker is
		// already sent to the finger's place.
		if (RecalculateImmediately_)
		{
			UpdateMagnitudeDirectionAngle();
		}
	}
	else
	{
		Released_ = false;
	}
	JoystickPressed_.ExecuteIfBound(DragLocation_);
	JoystickLocationChanged_.ExecuteIfBound(PressLocation_);
	PickerLocationChanged_.ExecuteIfBound(DragLocation_);
}

void UMTCJoyStickComponent::OnEventTouchMoved(const FVector& Location, ETouchIndex::Type FingerIndex)
{
	Super::OnEventTouchMoved(Location, FingerIndex);
	if (FingerIndex != FingerIndex_ || Released_)
	{
		return;
	}
	DragLocation_ = Location;
	// Measured from the raw finger, before UpdateFloating pulls the picker in, so Magnitude_ can
	// stay above MaxMagnitude_ while the picker sits on the circle.
	UpdateMagnitudeDirectionAngle();
	FVector Base, Picker;
	UpdateFloating(Base, Picker);
	UpdateLockAxes();
	JoystickLocationChanged_.ExecuteIfBound(Base);
	PickerLocationChanged_.ExecuteIfBound(DragLocation_);
}

void UMTCJoyStickComponent::OnEventTouchReleased(const FVector& Location, ETouchIndex::Type FingerIndex)
{
	Super::OnEventTouchReleased(Location, FingerIndex);
	if (FingerIndex == FingerIndex_ && !Released_)
	{
		ReleaseStick();
	}
}

// Locations and Direction_ are kept on purpose: the tick eases the picker back from where it was
// and still passes the last direction to listeners.
void UMTCJoyStickComponent::ReleaseStick()
{
	Released_ = true;
	Magnitude_ = 0.0f;
	Angle_ = 0.0f;
}

void UMTCJoyStickComponent::UpdateFloating(FVector& OutBaseLocation, FVector& OutPickerLocation)
{
	const float Threshold = MaxMagnitude_ * JoystickOffset_;
	const bool bInside = Magnitude_ <= Threshold;
	const FVector Reach = Direction_ * double(MaxMagnitude_);
	if (!EnableFloating_ || UseFixedLocation_)
	{
		if (!bInside)
		{
			// The base stays put and the picker stops at the radius: with radius 90 and offset
			// factor 1, a finger 150 to the right leaves the picker 90 to the right.
			DragLocation_ = PressLocation_ + Reach;
		}
	}
	else
	{
		// K is the share of the offset by which the base follows the finger. With radius 90,
		// offset factor 1 and a finger 150 away it is (150 - 90) / 150 = 0.4, so the base moves 60
		// and the picker, 90 further on, is back under the finger. The floor of 0.01 avoids
		// dividing by a zero magnitude.
		const double K = double((Magnitude_ - Threshold) / FMath::Max(Magnitude_, 0.01f));
		bool bIn = false, bWithout = false, bInX = false, bInY = false;
		CheckBounds(DragLocation_, bIn, bWithout, bInX, bInY);
		if (UseBounds_)
		{
			if (!(bInside && bIn))
			{
				// Computed once before the base changes, then applied to each axis separately, so
				// a finger beyond the bounds on one axis can still pull the base along the other.
				const FVector Pull = (DragLocation_ - PressLocation_) * K;
				if (bInX)
				{
					PressLocation_.X += Pull.X;
				}
				if (bInY)
				{
					PressLocation_.Y += Pull.Y;
				}
				PressLocation_.Z = 0.0;
				DragLocation_ = PressLocation_ + Reach;
			}
		}
		else if (!bInside)
		{
			PressLocation_ += (DragLocation_ - PressLocation_) * K;
			DragLocation_ = PressLocation_ + Reach;
		}
	}
	OutBaseLocation = PressLocation_;
	OutPickerLocation = DragLocation_;
}

void UMTCJoyStickComponent::UpdateLockAxes()
{
	// A fixed base must not move, so here the picker gives way and takes the base's coordinate on
	// the locked axis.
	if (UseFixedLocation_ && LockAxis_ != EUTCJoystickAxes::None)
	{
		if (LockAxis_ == EUTCJoystickAxes::YAxis)
		{
			DragLocation_.Y = PressLocation_.Y;
		}
		else
		{
			DragLocation_.X = PressLocation_.X;
		}
		DragLocation_.Z = 0.0;
		return;
	}
	if (!IsInBounds_ || LockAxis_ == EUTCJoystickAxes::None)
	{
		return;
	}
	const UWorld* World = GetWorld();
	const float Step = FMath::Clamp(12.0f * (World ? World->GetDeltaSeconds() : 0.0f), 0.0f, 1.0f);
	// A reference, because the result has to land in PressLocation_ itself: without a fixed place
	// the lock adjusts the base and not the picker.
	double& BaseC = LockAxis_ == EUTCJoystickAxes::XAxis ? PressLocation_.X : PressLocation_.Y;
	const double PickerC = LockAxis_ == EUTCJoystickAxes::XAxis ? DragLocation_.X : DragLocation_.Y;
	const double D = BaseC - PickerC;
	if (D * D >= double(SMALL_NUMBER))
	{
		BaseC = PickerC + D * double(Step);
	}
}

// ---- Frame ----------------------------------------------------------------------------------------

void UMTCJoyStickComponent::BroadcastAxes()
{
	// Listeners get X, then Y, then both with the direction. While the stick eases back, the
	// direction is still that of the last hold.
	XAxisChanged_.Broadcast(float(Axes_.X));
	YAxisChanged_.Broadcast(float(Axes_.Y));
	AxesChanged_.Broadcast(float(Axes_.X), float(Axes_.Y), Direction_);
}

void UMTCJoyStickComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (!Released_)
	{
		WasHeld_ = true;
		// Never below 1, so a short drag is not weakened, while a drag past the radius enlarges
		// both axes until they are capped at 1. With direction (0.6, -0.8) and offset factor 1, a
		// magnitude of 50 on radius 90 gives (0.6, 0.8), and a magnitude of 180 gives (1, 1).
		const float S = FMath::Max(Magnitude_ / MaxMagnitude_, 1.0f);
		float X = FMath::Min(std::fabs(std::sin(Angle_) * S * JoystickOffset_), 1.0f);
		// Sine and cosine supply sizes only; the signs come from Direction_. Screen Y grows
		// downwards, so Y is negated to make up positive.
		X = Direction_.X > 0.0 ? X : -X;
		float Y = FMath::Min(std::fabs(std::cos(Angle_) * S * JoystickOffset_), 1.0f);
		Y = Direction_.Y > 0.0 ? -Y : Y;
		// Mends axes that are no number: a radius of 0 made the scale infinite and the hero's move vector NaN.
		if (!std::isfinite(X) || !std::isfinite(Y))
		{
			X = Y = 0.0f;
		}
		// The named axis is the one silenced: XAxis leaves only Y, YAxis only X.
		if (LockAxis_ == EUTCJoystickAxes::XAxis)
		{
			X = 0.0f;
		}
		else if (LockAxis_ == EUTCJoystickAxes::YAxis)
		{
			Y = 0.0f;
		}
		Axes_ = FVector2D(X, Y);
		BroadcastAxes();
		return;
	}
	// Taken before this frame's easing, so the step that reaches (0, 0) is still broadcast and
	// listeners see the final zero.
	const bool bZero = Axes_.X == 0.0 && Axes_.Y == 0.0;
	const bool bPickerAtBase = std::fabs(DragLocation_.X - PressLocation_.X) <= 1e-4 && std::fabs(DragLocation_.Y - PressLocation_.Y) <= 1e-4;
	const float FrameTime = DeltaTime;
	if (!bZero)
	{
		// At speed 12 and 60 frames a second each step covers a fifth of the way: 1, 0.8, 0.64.
		// The easing must end on exactly zero, because bZero compares without tolerance.
		Axes_ = FMath::Vector2DInterpTo(Axes_, FVector2D::ZeroVector, FrameTime, ClampingSpeed_);
		BroadcastAxes();
	}
	// The picker eases independently of the axes and may still be moving when JoystickClamped_
	// fires.
	if (!bPickerAtBase)
	{
		DragLocation_ = FMath::VInterpTo(DragLocation_, PressLocation_, FrameTime, ClampingSpeed_);
		PickerLocationChanged_.ExecuteIfBound(DragLocation_);
	}
	// WasHeld_ limits the event to once per hold and keeps it from firing before the first press.
	if (bZero && WasHeld_)
	{
		WasHeld_ = false;
		JoystickClamped_.ExecuteIfBound();
	}
}

// ---- Possession -----------------------------------------------------------------------------------

void UMTCJoyStickComponent::OnPawnPossesed(AController* pNewController)
{
	Super::OnPawnPossesed(pNewController);
	if (JoystickWidget_)
	{
		// Shown whatever HideOnUnpossession_ says, since InnerSetupWidget may also have collapsed
		// the widget for lack of local control.
		JoystickWidget_->SetVisibility(ESlateVisibility::Visible);
		SnapWidgettoBounds();
	}
}

void UMTCJoyStickComponent::OnPawnUnpossesed(AController* pOldController)
{
	Super::OnPawnUnpossesed(pOldController);
	if (JoystickWidget_ && HideOnUnpossession_)
	{
		JoystickWidget_->SetVisibility(ESlateVisibility::Collapsed);
	}
}

// ---- Forwarders -----------------------------------------------------------------------------------

void UMTCJoyStickComponent::OnJoystickLoacationChangedEvent(FVector Location)
{
	if (JoystickWidget_)
	{
		JoystickWidget_->OnJoystickLocationChanged(Location);
	}
}

void UMTCJoyStickComponent::OnPickerLocationChangedEvent(FVector Location)
{
	if (JoystickWidget_)
	{
		JoystickWidget_->OnPickerLocationChanged(Location);
	}
}

void UMTCJoyStickComponent::OnJoystickPressedEvent(FVector Location)
{
	if (JoystickWidget_)
	{
		JoystickWidget_->OnJoystickPressed(Location);
	}
}

void UMTCJoyStickComponent::OnJoystickReleasedEvent(FVector Location)
{
	if (JoystickWidget_)
	{
		JoystickWidget_->OnJoystickReleased(Location);
	}
}

void UMTCJoyStickComponent::OnJoystickClampedEvent()
{
	if (JoystickWidget_)
	{
		JoystickWidget_->OnJoystickClamped();
	}
}

void UMTCJoyStickComponent::OnViewportSizeChangedEvent(FVector2D OldSize, FVector2D NewSize)
{
	if (JoystickWidget_)
	{
		JoystickWidget_->OnViewportSizeChanged(OldSize, NewSize);
	}
}

// Each axis value restarts the widget's backwards fade (the value itself is not passed on), so the
// fade holds its starting pose for as long as the stick is held or easing back.
void UMTCJoyStickComponent::OnXAxisChangedEvent(float Value)
{
	if (JoystickWidget_)
	{
		JoystickWidget_->OnJoystickClamped();
	}
}

void UMTCJoyStickComponent::OnYAxisChangedEvent(float Value)
{
	if (JoystickWidget_)
	{
		JoystickWidget_->OnJoystickClamped();
	}
}

void UMTCJoyStickComponent::OnAxesChangedEvent(float X, float Y, FVector Direction)
{
	if (JoystickWidget_)
	{
		// Unlike the two single-axis forwarders, this one passes its values on to the widget.
		JoystickWidget_->OnAxesChanged(X, Y, Direction);
	}
}

FString UMTCJoyStickComponent::Describe() const
{
	return FString::Printf(TEXT("%s, base (%.1f,%.1f), picker (%.1f,%.1f), axes (%.3f,%.3f), magnitude %.1f"), Released_ ? "released" : "held",
		PressLocation_.X, PressLocation_.Y, DragLocation_.X, DragLocation_.Y, Axes_.X, Axes_.Y, double(Magnitude_));
}
