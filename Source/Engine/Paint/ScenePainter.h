// FSceneDrawing: a world seen from above, painted into a PNG with cairo and pango (the library of
// the widget paint pass). The caller lists shapes in world units on the ground plane (x to the
// right, y up the picture); the drawing fits a view rectangle into the image, keeping the aspect,
// and adds a scale bar and a legend. Shapes are drawn in the order they were added, bars and
// labels on top.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class FSceneDrawing
{
public:
	struct FStyle
	{
		// Transparent fill or line: not drawn.
		FLinearColor Fill = FLinearColor(0.f, 0.f, 0.f, 0.f);
		FLinearColor Line = FLinearColor(0.f, 0.f, 0.f, 1.f);
		// In pixels.
		float LineWidth = 1.5f;
		bool bDashed = false;
		// A circle is at least this many pixels across its radius, so that a small thing far away shows.
		float MinRadiusPixels = 3.f;
	};

	struct FResult
	{
		bool bWritten = false;
		FString Error;
		int32 Width = 0;
		int32 Height = 0;
		// World units a pixel spans, and the scale bar's length in world units.
		double UnitsPerPixel = 0.0;
		double ScaleBarUnits = 0.0;
	};

	// A box turned by Yaw degrees about its centre.
	void AddBox(const FVector2D& Centre, const FVector2D& HalfExtent, float YawDegrees, const FStyle& Style);
	void AddCircle(const FVector2D& Centre, double Radius, const FStyle& Style);
	void AddPolygon(const TArray<FVector2D>& Points, const FStyle& Style);
	void AddLine(const FVector2D& From, const FVector2D& To, const FStyle& Style);
	// A bar of Ratio (0 to 1) filled in Color, WidthPixels wide, centred a few pixels above At.
	void AddBar(const FVector2D& At, float Ratio, const FLinearColor& Color, float WidthPixels = 36.f);
	// A small text beside a point, in pixels from it.
	void AddLabel(const FVector2D& At, const FString& Text, const FLinearColor& Color);
	// One line of the legend: a swatch of the colour and its meaning.
	void AddLegend(const FString& Text, const FLinearColor& Color);

	// The world rectangle the image shows (grown to the image's aspect); by default the bounds of
	// every shape with a margin.
	void SetView(const FVector2D& Min, const FVector2D& Max);
	bool IsEmpty() const { return Shapes.IsEmpty(); }

	// Paints at the size; pixels row by row from the top, 0xAARRGGBB.
	FResult PaintPixels(int32 Width, int32 Height, TArray<uint32>& OutPixels) const;
	FResult WritePng(const FString& PngPath, int32 Width, int32 Height) const;
	// Where a world point lands in an image of the size (after the same fitting).
	FVector2D WorldToPixel(const FVector2D& World, int32 Width, int32 Height) const;

	struct FShape
	{
		enum class EKind : uint8 { Polygon, Circle, Line, Bar, Label };
		EKind Kind = EKind::Polygon;
		TArray<FVector2D> Points;
		double Radius = 0.0;
		float Ratio = 0.f;
		float WidthPixels = 0.f;
		FString Text;
		FStyle Style;
	};

private:
	struct FFit
	{
		FVector2D Min;
		double UnitsPerPixel = 1.0;
		int32 Height = 0;
	};
	FFit Fit(int32 Width, int32 Height) const;

	TArray<FShape> Shapes;
	TArray<TPair<FString, FLinearColor>> Legend;
	bool bHasView = false;
	FVector2D ViewMin;
	FVector2D ViewMax;
};
