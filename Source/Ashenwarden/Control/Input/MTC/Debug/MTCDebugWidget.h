// Developer overlays that draw what the touch components see: the touch area, the fingers, the
// pinch midpoint, the joystick and the taps. The tap and pinch components add them to the viewport
// while fingers are held (only with EnableDebugDrawing_ and a debug widget class); the joystick
// overlay is filled by whoever shows it. Each paints into a paint context (recorded headless):
// its own marks first, then the touch-area outline, then the widget's own content.
//
// Positions kept in viewport pixels are divided by the viewport scale s before drawing (a scale of
// magnitude 1e-8 or less counts as 1); lines have no antialiasing and thickness 1.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/UMG/PaintContext.h"
#include "Engine/UMG/UserWidget.h"

enum class EMTCJoystickAxes : uint8
{
	None,
	XAxis,
	YAxis,
};

class UMTCDebugWidget : public UUserWidget
{
	AW_CLASS(UMTCDebugWidget, UUserWidget)

public:
	FVector2D BoundsSize_ = FVector2D::ZeroVector;
	FVector2D BoundsOrigin_ = FVector2D::ZeroVector;

	static const FLinearColor Red;
	static const FLinearColor Green;
	static const FLinearColor Yellow;

	// The outline of an area: one closed red polyline of five points.
	void DrawBoundingBox(FPaintContext& Context, const FVector2D& Location, const FVector2D& Size) const;
	// A regular polygon of at least 3 segments as a circle; centre and radius are used as given.
	void DrawRadialShape(FPaintContext& Context, FVector2D Center, float Radius, int32 Segments, const FLinearColor& Color) const;
	// Paints the widget; returns the layer.
	virtual int32 NativePaint(FPaintContext& Context, int32 LayerId = 0) const;

protected:
	float GetPaintScale() const;
};

class UMTCPinchDebugWidget : public UMTCDebugWidget
{
	AW_CLASS(UMTCPinchDebugWidget, UMTCDebugWidget)

public:
	TArray<FVector> FingerLocations_;
	FVector PanLocation_ = FVector::ZeroVector;
	float Radius_ = 70.0f;

	int32 NativePaint(FPaintContext& Context, int32 LayerId = 0) const override;
};

class UMTCJoystickDebugWidget : public UMTCDebugWidget
{
	AW_CLASS(UMTCJoystickDebugWidget, UMTCDebugWidget)

public:
	FVector2D JoystickLocation_ = FVector2D::ZeroVector;
	FVector2D PickerLocation_ = FVector2D::ZeroVector;
	float Radius_ = 0.0f;
	EMTCJoystickAxes LockedAxis_ = EMTCJoystickAxes::None;

	int32 NativePaint(FPaintContext& Context, int32 LayerId = 0) const override;
};

class UMTCTapDebugWidget : public UMTCDebugWidget
{
	AW_CLASS(UMTCTapDebugWidget, UMTCDebugWidget)

public:
	UFont* Font_ = nullptr;
	FVector2D TapLocation_ = FVector2D::ZeroVector;
	TArray<FVector2D> TapLocations_;
	bool DoubleTap_ = false;

	int32 NativePaint(FPaintContext& Context, int32 LayerId = 0) const override;
};
