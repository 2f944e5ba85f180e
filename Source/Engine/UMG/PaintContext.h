// FPaintContext: what a widget's paint draws, recorded. Headless nothing is rasterised: the
// drawing operations append lines and texts in the order they are made, so that tests and dumps
// read what a frame would show. Positions are in the widget's layout units.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

// A font asset: headless only its name matters.
class UFont : public UObject
{
	AW_CLASS(UFont, UObject)
};

struct FPaintContext
{
	struct FLine
	{
		TArray<FVector2D> Points;
		FLinearColor Tint = FLinearColor::White;
		bool bAntiAlias = true;
		float Thickness = 1.0f;
	};
	struct FTextDraw
	{
		FString Text;
		FVector2D Position = FVector2D::ZeroVector;
		const UFont* Font = nullptr;
		int32 Size = 0;
		FName Typeface;
		FLinearColor Tint = FLinearColor::White;
	};

	TArray<FLine> Lines;
	TArray<FTextDraw> Texts;
	int32 MaxLayer = 0;

	void Reset()
	{
		Lines.Reset();
		Texts.Reset();
		MaxLayer = 0;
	}
};

class UWidgetBlueprintLibrary
{
public:
	// One polyline through the points (a multi-line draw).
	static void DrawLines(FPaintContext& Context, const TArray<FVector2D>& Points, FLinearColor Tint, bool bAntiAlias = true, float Thickness = 1.0f)
	{
		FPaintContext::FLine& Line = Context.Lines.AddDefaulted_GetRef();
		Line.Points = Points;
		Line.Tint = Tint;
		Line.bAntiAlias = bAntiAlias;
		Line.Thickness = Thickness;
	}
	static void DrawLine(FPaintContext& Context, FVector2D PositionA, FVector2D PositionB, FLinearColor Tint, bool bAntiAlias = true,
		float Thickness = 1.0f)
	{
		DrawLines(Context, TArray<FVector2D>({PositionA, PositionB}), Tint, bAntiAlias, Thickness);
	}
	static void DrawText(FPaintContext& Context, const FString& Text, FVector2D Position, const UFont* Font, int32 Size, FName Typeface,
		FLinearColor Tint)
	{
		FPaintContext::FTextDraw& Draw = Context.Texts.AddDefaulted_GetRef();
		Draw.Text = Text;
		Draw.Position = Position;
		Draw.Font = Font;
		Draw.Size = Size;
		Draw.Typeface = Typeface;
		Draw.Tint = Tint;
	}
};
