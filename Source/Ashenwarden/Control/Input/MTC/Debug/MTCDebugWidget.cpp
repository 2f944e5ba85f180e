/*
 * Turns the state held in each overlay into line and text draws on a paint context. Each
 * subclass's NativePaint divides its pixel positions by GetPaintScale, draws its own marks and
 * then hands over to the base NativePaint, which adds the area outline and settles the layer.
 * Painting is const: it reads the fields filled beforehand and changes nothing but the context.
 */
#include "Ashenwarden/Control/Input/MTC/Debug/MTCDebugWidget.h"

#include <cmath>

#include "Engine/UMG/WidgetLayoutLibrary.h"

const FLinearColor UMTCDebugWidget::Red(1.0f, 0.0f, 0.0f, 1.0f);
const FLinearColor UMTCDebugWidget::Green(0.0f, 1.0f, 0.0f, 1.0f);
const FLinearColor UMTCDebugWidget::Yellow(1.0f, 1.0f, 0.0f, 1.0f);

float UMTCDebugWidget::GetPaintScale() const
{
	const float Scale = UWidgetLayoutLibrary::GetViewportScale(this);
	// The result is used as a divisor by the painters, so NaN and infinity fall back to 1 as well.
	return std::isfinite(Scale) && std::fabs(Scale) > 1e-8f ? Scale : 1.0f;
}

void UMTCDebugWidget::DrawBoundingBox(FPaintContext& Context, const FVector2D& L, const FVector2D& S) const
{
	// The one-pixel inset is taken before scaling: with origin 0, width 100 and scale 2 the right
	// edge lies at (0 + 100 - 1) x 0.5 = 49.5.
	const double Inv = 1.0 / double(GetPaintScale());
	// Along the top, down the right side, back along the bottom and up the left side to the start,
	// each corner inset by one pixel.
	const TArray<FVector2D> Points({
		FVector2D(L.X + 1.0, L.Y) * Inv,
		FVector2D(L.X + S.X - 1.0, L.Y) * Inv,
		FVector2D(L.X + S.X - 1.0, L.Y + S.Y - 1.0) * Inv,
		FVector2D(L.X + 1.0, L.Y + S.Y - 1.0) * Inv,
		FVector2D(L.X + 1.0, L.Y) * Inv,
	});
	UWidgetBlueprintLibrary::DrawLines(Context, Points, Red, false, 1.0f);
}

void UMTCDebugWidget::DrawRadialShape(FPaintContext& Context, FVector2D Center, float Radius, int32 Segments, const FLinearColor& Color) const
{
	// Keeps the division below away from zero and negative counts; 32 segments give a step of
	// about 0.196 radians.
	const int32 N = FMath::Max(Segments, 3);
	const float Step = 6.2831855f / float(N);
	float A = 0.0f;
	for (int32 Index = 0; Index < N; ++Index)
	{
		const FVector2D From = Center + FVector2D(std::cos(A), std::sin(A)) * double(Radius);
		const FVector2D To = Center + FVector2D(std::cos(A + Step), std::sin(A + Step)) * double(Radius);
		UWidgetBlueprintLibrary::DrawLine(Context, From, To, Color, false, 1.0f);
		A += Step;
	}
}

int32 UMTCDebugWidget::NativePaint(FPaintContext& Context, int32 LayerId) const
{
	DrawBoundingBox(Context, BoundsOrigin_, BoundsSize_);
	// Max keeps a higher layer that an earlier paint already reached.
	Context.MaxLayer = FMath::Max(Context.MaxLayer, LayerId);
	return LayerId;
}

int32 UMTCPinchDebugWidget::NativePaint(FPaintContext& Context, int32 LayerId) const
{
	const double S = double(GetPaintScale());
	for (const FVector& Finger : FingerLocations_)
	{
		DrawRadialShape(Context, FVector2D(Finger.X, Finger.Y) / S, float(double(Radius_) / S), 32, Red);
	}
	// The connecting line and the midpoint cross need two fingers; indexes 0 and 1 are read only
	// behind this check.
	if (FingerLocations_.Num() == 2)
	{
		UWidgetBlueprintLibrary::DrawLine(Context, FVector2D(FingerLocations_[0].X, FingerLocations_[0].Y) / S,
			FVector2D(FingerLocations_[1].X, FingerLocations_[1].Y) / S, Green, false, 1.0f);
		const FVector2D P = FVector2D(PanLocation_.X, PanLocation_.Y) / S;
		UWidgetBlueprintLibrary::DrawLine(Context, P + FVector2D(-20.0, -20.0), P + FVector2D(20.0, 20.0), Red, false, 1.0f);
		UWidgetBlueprintLibrary::DrawLine(Context, P + FVector2D(20.0, -20.0), P + FVector2D(-20.0, 20.0), Red, false, 1.0f);
	}
	return Super::NativePaint(Context, LayerId);
}

int32 UMTCJoystickDebugWidget::NativePaint(FPaintContext& Context, int32 LayerId) const
{
	const double S = double(GetPaintScale());
	const double R = double(Radius_) / S;
	const FVector2D J = JoystickLocation_ / S;
	DrawRadialShape(Context, J, float(R), 32, Yellow);
	// The knob ring has a third of the base radius: 150 pixels at scale 2 draw as 75 for the base
	// and 25 for the knob.
	DrawRadialShape(Context, PickerLocation_ / S, float(double(Radius_ / 3.0f) / S), 32, Yellow);
	UWidgetBlueprintLibrary::DrawLine(Context, J - FVector2D(R, 0.0), J + FVector2D(R, 0.0), LockedAxis_ == EMTCJoystickAxes::XAxis ? Red : Green, false, 1.0f);
	UWidgetBlueprintLibrary::DrawLine(Context, J - FVector2D(0.0, R), J + FVector2D(0.0, R), LockedAxis_ == EMTCJoystickAxes::YAxis ? Red : Green, false, 1.0f);
	return Super::NativePaint(Context, LayerId);
}

int32 UMTCTapDebugWidget::NativePaint(FPaintContext& Context, int32 LayerId) const
{
	const float S = GetPaintScale();
	for (const FVector2D& Location : TapLocations_)
	{
		const FVector2D P = Location / double(S);
		const TCHAR* Label = DoubleTap_ ? TEXT("2 X TAP") : TEXT("TAP");
		const FLinearColor Color = DoubleTap_ ? FLinearColor(0.05f, 0.53f, 0.0f, 1.0f) : FLinearColor(0.69f, 0.055706f, 0.0f, 1.0f);
		// A double tap lifts its label higher. At scale 2 a single tap's text starts 21 left of
		// the tap and 12 above it.
		const float Lift = DoubleTap_ ? 51.0f : 24.0f;
		DrawRadialShape(Context, P, 68.0f / S, 32, Color);
		if (Font_)
		{
			// The clamp keeps the conversion to int32 defined: a scale just above 1e-8 would ask
			// for a font size near 3.6e9.
			UWidgetBlueprintLibrary::DrawText(Context, FString(Label), FVector2D(P.X - double(42.0f / S), P.Y - double(Lift / S)), Font_,
				int32(FMath::Clamp(36.0f / S, -2.0e9f, 2.0e9f)), FName(TEXT("Regular")), Color);
		}
	}
	return Super::NativePaint(Context, LayerId);
}
