// FPaintLog: what a paint pass drew, widget by widget in paint order, for the screen check: each
// widget's box on the picture, the clip it was drawn in, whether it covers what lies under it, and
// each text's drawn extent, colour and missing glyphs.
#pragma once

#include "Engine/Core/CoreMinimal.h"

#include <algorithm>

class UWidget;

struct FPaintRect
{
	double X0 = 0.0;
	double Y0 = 0.0;
	double X1 = 0.0;
	double Y1 = 0.0;

	double Width() const { return std::max(0.0, X1 - X0); }
	double Height() const { return std::max(0.0, Y1 - Y0); }
	double Area() const { return Width() * Height(); }
	bool IsEmpty() const { return X1 <= X0 || Y1 <= Y0; }
	FPaintRect Intersect(const FPaintRect& O) const
	{
		return FPaintRect{std::max(X0, O.X0), std::max(Y0, O.Y0), std::min(X1, O.X1), std::min(Y1, O.Y1)};
	}
	// Inside O, allowing Slack pixels on every side.
	bool IsInside(const FPaintRect& O, double Slack = 1.0) const
	{
		return X0 >= O.X0 - Slack && Y0 >= O.Y0 - Slack && X1 <= O.X1 + Slack && Y1 <= O.Y1 + Slack;
	}
};

struct FPaintLog
{
	struct FWidgetEntry
	{
		const UWidget* Widget = nullptr;
		// The viewport tree it belongs to (index of the painted roots).
		int32 Root = 0;
		FPaintRect Box;
		// The scroll boxes' clip it was drawn in (the picture when none).
		FPaintRect Clip;
		bool bClipped = false;
		// Covers what lies under its box (a fill of nearly full opacity).
		bool bOpaque = false;
		// A picture whose asset is missing (drawn as a crossed box).
		bool bPlaceholder = false;
		// An image with no picture at all (none set, or one that failed to load) and no tint: the
		// plain white square the engine draws for it.
		bool bBlank = false;
		FString Missing;
		// The strongest opacity of what it fills its own box with (0: nothing of its own, as a panel,
		// a text or a clear button draws).
		float Alpha = 0.f;
		// An image that drew a picture (a sprite or a texture).
		bool bPicture = false;
		// An image drawn from a texture: headless, a texture holds no pixels and paints as one flat
		// colour (Missing names it).
		bool bFlat = false;
		// A dark veil: a fill of black (or nearly) that lets what lies under it show, dimmed.
		bool bDim = false;
		// The label a sprite shows on its picture (empty: none).
		FString Label;
		// The innermost scroll box or list view whose clip it was drawn in (null when none).
		const UWidget* Clipper = nullptr;
	};
	struct FTextEntry
	{
		// Index into Widgets.
		int32 Entry = 0;
		FString Text;
		// The laid-out text's logical box and its glyphs' ink on the picture.
		FPaintRect Logical;
		FPaintRect Ink;
		int32 Lines = 0;
		int32 MissingGlyphs = 0;
		// The colour the most of its characters are drawn in (linear), with the opacity it was drawn at.
		FLinearColor Color = FLinearColor::White;
		float Opacity = 1.f;
	};

	TArray<FWidgetEntry> Widgets;
	TArray<FTextEntry> Texts;
};
