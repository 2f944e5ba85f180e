/*
 * Collects shapes in world units and paints them as a picture with a scale bar and legend. The Add
 * methods only append to Shapes or Legend; drawing waits for PaintPixels, which asks Fit for one
 * scale for both axes, paints in layers and copies the pixels out. WritePng runs PaintPixels and
 * encodes what it returns. World Y grows upwards and picture Y downwards, so the mapping to pixels
 * flips Y.
 */
#include "Engine/Paint/ScenePainter.h"

#include "Engine/Paint/CairoImage.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace
{
	constexpr double MarginPixels = 24.0;
	const FLinearColor Background(0.94f, 0.94f, 0.92f, 1.f);

	// Components are clamped and handed over as they are, with no transfer curve applied.
	void SetColor(cairo_t* Cr, const FLinearColor& C)
	{
		cairo_set_source_rgba(Cr, std::clamp(double(C.R), 0.0, 1.0), std::clamp(double(C.G), 0.0, 1.0), std::clamp(double(C.B), 0.0, 1.0),
			std::clamp(double(C.A), 0.0, 1.0));
	}

	// X and Y are the top left corner of the text and Size is in pixels.
	void Text(cairo_t* Cr, double X, double Y, const FString& Line, const FLinearColor& Color, int32 Size = 11)
	{
		PangoLayout* Layout = pango_cairo_create_layout(Cr);
		PangoFontDescription* Font = pango_font_description_from_string("Noto Sans CJK KR, DejaVu Sans");
		pango_font_description_set_absolute_size(Font, Size * PANGO_SCALE);
		pango_layout_set_font_description(Layout, Font);
		pango_layout_set_text(Layout, *Line, -1);
		SetColor(Cr, Color);
		cairo_move_to(Cr, X, Y);
		pango_cairo_show_layout(Cr, Layout);
		pango_font_description_free(Font);
		g_object_unref(Layout);
	}

	// The largest of 1, 2 and 5 times a power of ten that is at most Limit.
	double RoundLength(double Limit)
	{
		// Written as a negation so that NaN is turned away too.
		if (!(Limit > 0.0))
		{
			return 0.0;
		}
		const double Power = std::pow(10.0, std::floor(std::log10(Limit)));
		// Tried from the largest down: a limit of 340 has a power of 100, 500 is too long, and 200
		// is returned.
		for (double Step : {5.0, 2.0, 1.0})
		{
			if (Step * Power <= Limit)
			{
				return Step * Power;
			}
		}
		// Reached when rounding in log10 or pow leaves Power a little above Limit.
		return Power;
	}

	// 250 units read "2.5 m" and 50 read "50 cm".
	FString LengthText(double Units)
	{
		// A world unit is a centimetre.
		return Units >= 100.0 ? FString::Printf(TEXT("%g m"), Units / 100.0) : FString::Printf(TEXT("%g cm"), Units);
	}
}

void FSceneDrawing::AddBox(const FVector2D& Centre, const FVector2D& HalfExtent, float YawDegrees, const FStyle& Style)
{
	const double A = double(YawDegrees) * std::numbers::pi / 180.0;
	const double C = std::cos(A), S = std::sin(A);
	TArray<FVector2D> Corners;
	// The corners go round the box in order, so the outline does not cross itself. Each is scaled
	// first and then turned from +X towards +Y: with half extents (2, 1) and a yaw of 90 degrees,
	// the corner (1, 1) lands at (-1, 2) from the centre.
	for (const FVector2D& K : {FVector2D(-1.0, -1.0), FVector2D(1.0, -1.0), FVector2D(1.0, 1.0), FVector2D(-1.0, 1.0)})
	{
		const double X = K.X * HalfExtent.X, Y = K.Y * HalfExtent.Y;
		Corners.Add(FVector2D(Centre.X + X * C - Y * S, Centre.Y + X * S + Y * C));
	}
	AddPolygon(Corners, Style);
}

void FSceneDrawing::AddCircle(const FVector2D& Centre, double Radius, const FStyle& Style)
{
	FShape Shape;
	Shape.Kind = FShape::EKind::Circle;
	Shape.Points.Add(Centre);
	Shape.Radius = std::max(Radius, 0.0);
	Shape.Style = Style;
	Shapes.Add(Shape);
}

void FSceneDrawing::AddPolygon(const TArray<FVector2D>& Points, const FStyle& Style)
{
	// PaintPixels reads Points[0] of every shape, so an empty list must not get into Shapes.
	if (Points.Num() < 2)
	{
		return;
	}
	FShape Shape;
	Shape.Points = Points;
	Shape.Style = Style;
	Shapes.Add(Shape);
}

void FSceneDrawing::AddLine(const FVector2D& From, const FVector2D& To, const FStyle& Style)
{
	FShape Shape;
	Shape.Kind = FShape::EKind::Line;
	Shape.Points = {From, To};
	Shape.Style = Style;
	Shapes.Add(Shape);
}

void FSceneDrawing::AddBar(const FVector2D& At, float Ratio, const FLinearColor& Color, float WidthPixels)
{
	FShape Shape;
	Shape.Kind = FShape::EKind::Bar;
	Shape.Points.Add(At);
	// A clamp alone would let NaN through. An infinite ratio also gives an empty bar, not a full
	// one.
	Shape.Ratio = std::isfinite(Ratio) ? std::clamp(Ratio, 0.f, 1.f) : 0.f;
	Shape.WidthPixels = WidthPixels;
	Shape.Style.Fill = Color;
	Shapes.Add(Shape);
}

void FSceneDrawing::AddLabel(const FVector2D& At, const FString& Text, const FLinearColor& Color)
{
	FShape Shape;
	Shape.Kind = FShape::EKind::Label;
	Shape.Points.Add(At);
	Shape.Text = Text;
	// A label keeps its colour in Line and a bar keeps its in Fill; PaintPixels reads them from
	// the same places.
	Shape.Style.Line = Color;
	Shapes.Add(Shape);
}

void FSceneDrawing::AddLegend(const FString& Text, const FLinearColor& Color)
{
	Legend.Add(TPair<FString, FLinearColor>(Text, Color));
}

void FSceneDrawing::SetView(const FVector2D& Min, const FVector2D& Max)
{
	// An empty or inverted range switches the fixed view off, and Fit goes back to the bounds of
	// the shapes.
	bHasView = Max.X > Min.X && Max.Y > Min.Y;
	ViewMin = Min;
	ViewMax = Max;
}

FSceneDrawing::FFit FSceneDrawing::Fit(int32 Width, int32 Height) const
{
	FVector2D Min = ViewMin, Max = ViewMax;
	if (!bHasView)
	{
		bool bAny = false;
		for (const FShape& Shape : Shapes)
		{
			// Bars and labels are sized in pixels and have no world extent, so they do not widen
			// the view.
			if (Shape.Kind == FShape::EKind::Bar || Shape.Kind == FShape::EKind::Label)
			{
				continue;
			}
			for (const FVector2D& P : Shape.Points)
			{
				const double R = Shape.Radius;
				Min = bAny ? FVector2D(std::min(Min.X, P.X - R), std::min(Min.Y, P.Y - R)) : FVector2D(P.X - R, P.Y - R);
				Max = bAny ? FVector2D(std::max(Max.X, P.X + R), std::max(Max.Y, P.Y + R)) : FVector2D(P.X + R, P.Y + R);
				bAny = true;
			}
		}
		// With nothing to bound, or bounds under one unit on either axis, the view becomes a
		// square of 1000 units about the centre. This keeps UnitsPerPixel above zero for the
		// divisions that follow.
		if (!bAny || Max.X - Min.X < 1.0 || Max.Y - Min.Y < 1.0)
		{
			const FVector2D Centre = bAny ? (Min + Max) * 0.5 : FVector2D(0.0, 0.0);
			Min = Centre - FVector2D(500.0, 500.0);
			Max = Centre + FVector2D(500.0, 500.0);
		}
	}
	const double InnerW = std::max(double(Width) - 2.0 * MarginPixels, 1.0);
	const double InnerH = std::max(double(Height) - 2.0 * MarginPixels, 1.0);
	FFit Out;
	// The larger ratio wins, so the range fits on both axes without distortion. A range of 1000 by
	// 500 in a 548 by 548 picture has 500 inner pixels a side, ratios of 2 and 1, and so 2 units a
	// pixel.
	Out.UnitsPerPixel = std::max((Max.X - Min.X) / InnerW, (Max.Y - Min.Y) / InnerH);
	// Centred: the spare room is shared on both sides.
	const FVector2D Centre = (Min + Max) * 0.5;
	Out.Min = FVector2D(Centre.X - Out.UnitsPerPixel * double(Width) * 0.5, Centre.Y - Out.UnitsPerPixel * double(Height) * 0.5);
	Out.Height = Height;
	return Out;
}

FVector2D FSceneDrawing::WorldToPixel(const FVector2D& World, int32 Width, int32 Height) const
{
	const FFit F = Fit(Width, Height);
	// F.Min.Y maps to Height, the bottom edge. Fit runs again on each call, so a result holds only
	// for the shapes and view of that moment.
	return FVector2D((World.X - F.Min.X) / F.UnitsPerPixel, double(Height) - (World.Y - F.Min.Y) / F.UnitsPerPixel);
}

namespace
{

	void FillAndStroke(cairo_t* Cr, const FSceneDrawing::FStyle& Style)
	{
		// The fill comes first so that the outline lies on top, and it preserves the path for the
		// stroke.
		if (Style.Fill.A > 0.f)
		{
			SetColor(Cr, Style.Fill);
			cairo_fill_preserve(Cr);
		}
		if (Style.Line.A > 0.f && Style.LineWidth > 0.f)
		{
			SetColor(Cr, Style.Line);
			cairo_set_line_width(Cr, Style.LineWidth);
			const double Dash[] = {6.0, 4.0};
			// A count of 0 makes the line solid.
			cairo_set_dash(Cr, Dash, Style.bDashed ? 2 : 0, 0.0);
			cairo_stroke_preserve(Cr);
			// The dash is part of the context's state and would otherwise carry over to the scale
			// bar.
			cairo_set_dash(Cr, nullptr, 0, 0.0);
		}
		// Both calls above preserve the path, so it is dropped here or the next shape would be
		// joined to it.
		cairo_new_path(Cr);
	}
}

FSceneDrawing::FResult FSceneDrawing::PaintPixels(int32 Width, int32 Height, TArray<uint32>& OutPixels) const
{
	FResult Result;
	OutPixels.Reset();
	constexpr int32 MaxSide = 8192;
	// The upper limit also keeps Width * Height, at most 67108864, within int32. The lower one
	// leaves room inside the margins.
	if (Width < 64 || Height < 64 || Width > MaxSide || Height > MaxSide)
	{
		Result.Error = FString::Printf(TEXT("an image of %d x %d pixels cannot be painted (64 to %d a side)"), Width, Height, MaxSide);
		return Result;
	}
	AwPaint::FCairoImage Image(Width, Height);
	if (!Image.IsValid())
	{
		Result.Error = TEXT("cairo could not make the image");
		return Result;
	}
	cairo_t* Cr = Image.Cr;
	SetColor(Cr, Background);
	cairo_paint(Cr);
	const FFit F = Fit(Width, Height);
	// The same mapping as WorldToPixel, with Fit done once for the whole picture.
	auto Px = [&](const FVector2D& W) { return FVector2D((W.X - F.Min.X) / F.UnitsPerPixel, double(Height) - (W.Y - F.Min.Y) / F.UnitsPerPixel); };

	for (const FShape& Shape : Shapes)
	{
		switch (Shape.Kind)
		{
		case FShape::EKind::Polygon:
		case FShape::EKind::Line:
		{
			for (int32 I = 0; I < Shape.Points.Num(); ++I)
			{
				const FVector2D P = Px(Shape.Points[I]);
				I == 0 ? cairo_move_to(Cr, P.X, P.Y) : cairo_line_to(Cr, P.X, P.Y);
			}
			if (Shape.Kind == FShape::EKind::Polygon)
			{
				cairo_close_path(Cr);
			}
			// A line takes this way too; its two points enclose no area, so a fill leaves no mark.
			FillAndStroke(Cr, Shape.Style);
			break;
		}
		case FShape::EKind::Circle:
		{
			const FVector2D P = Px(Shape.Points[0]);
			// The floor in pixels keeps a small circle visible when the view is wide.
			cairo_arc(Cr, P.X, P.Y, std::max(Shape.Radius / F.UnitsPerPixel, double(Shape.Style.MinRadiusPixels)), 0.0, 2.0 * std::numbers::pi);
			FillAndStroke(Cr, Shape.Style);
			break;
		}
		default:
			break;
		}
	}
	// A second pass, so that bars and labels lie over every outline whatever order they were added
	// in.
	for (const FShape& Shape : Shapes)
	{
		const FVector2D P = Px(Shape.Points[0]);
		if (Shape.Kind == FShape::EKind::Bar)
		{
			const double W = Shape.WidthPixels, H = 5.0, X = P.X - W / 2, Y = P.Y - 16.0;
			cairo_rectangle(Cr, X, Y, W, H);
			SetColor(Cr, FLinearColor(0.15f, 0.15f, 0.15f, 0.85f));
			cairo_fill(Cr);
			// The coloured part sits one pixel inside the dark frame: a 40 pixel bar at ratio 0.5
			// fills 19 of its 38 inner pixels.
			cairo_rectangle(Cr, X + 1, Y + 1, std::max((W - 2) * Shape.Ratio, 0.0), H - 2);
			SetColor(Cr, Shape.Style.Fill);
			cairo_fill(Cr);
		}
		else if (Shape.Kind == FShape::EKind::Label)
		{
			Text(Cr, P.X + 8.0, P.Y + 4.0, Shape.Text, Shape.Style.Line, 10);
		}
	}

	// The scale bar: a round length of at most a quarter of the width, bottom left.
	Result.UnitsPerPixel = F.UnitsPerPixel;
	// At 2 units a pixel and a width of 548 the limit is 274 units, which gives a bar of 200
	// units, 100 pixels long, marked "2 m".
	Result.ScaleBarUnits = RoundLength(F.UnitsPerPixel * double(Width) * 0.25);
	const double BarPixels = Result.ScaleBarUnits / F.UnitsPerPixel;
	const double BarY = double(Height) - 14.0;
	SetColor(Cr, FLinearColor(0.1f, 0.1f, 0.1f, 1.f));
	cairo_set_line_width(Cr, 3.0);
	cairo_move_to(Cr, 12.0, BarY);
	cairo_line_to(Cr, 12.0 + BarPixels, BarY);
	cairo_stroke(Cr);
	Text(Cr, 16.0 + BarPixels, BarY - 9.0, LengthText(Result.ScaleBarUnits), FLinearColor(0.1f, 0.1f, 0.1f, 1.f));
	// The legend, top left.
	double LegendY = 6.0;
	for (const TPair<FString, FLinearColor>& Line : Legend)
	{
		cairo_rectangle(Cr, 8.0, LegendY + 3.0, 10.0, 10.0);
		SetColor(Cr, Line.Value);
		cairo_fill(Cr);
		Text(Cr, 22.0, LegendY, Line.Key, FLinearColor(0.1f, 0.1f, 0.1f, 1.f));
		LegendY += 16.0;
	}

	// Cairo must finish pending drawing before its memory is read directly.
	cairo_surface_flush(Image.Surface);
	const unsigned char* Data = cairo_image_surface_get_data(Image.Surface);
	const int32 Stride = cairo_image_surface_get_stride(Image.Surface);
	OutPixels.SetNumUninitialized(Width * Height);
	for (int32 Y = 0; Y < Height; ++Y)
	{
		// Copied row by row because cairo's stride may be longer than the row; OutPixels is
		// tightly packed.
		std::memcpy(&OutPixels[Y * Width], Data + size_t(Y) * size_t(Stride), size_t(Width) * 4);
	}
	Result.Width = Width;
	Result.Height = Height;
	// Set only once OutPixels is filled; WritePng goes on only if it is true.
	Result.bWritten = true;
	return Result;
}

FSceneDrawing::FResult FSceneDrawing::WritePng(const FString& PngPath, int32 Width, int32 Height) const
{
	if (PngPath.IsEmpty())
	{
		FResult Result;
		Result.Error = TEXT("no file named");
		return Result;
	}
	TArray<uint32> Pixels;
	FResult Result = PaintPixels(Width, Height, Pixels);
	if (!Result.bWritten)
	{
		return Result;
	}
	// The surface borrows the memory of Pixels without copying it, so Pixels must outlive it and
	// stay unresized until the destroy below.
	cairo_surface_t* Surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(Pixels.GetData()), CAIRO_FORMAT_ARGB32, Width,
		Height, Width * 4);
	const cairo_status_t Status = cairo_surface_write_to_png(Surface, *PngPath);
	cairo_surface_destroy(Surface);
	if (Status != CAIRO_STATUS_SUCCESS)
	{
		// PaintPixels had set this for the pixels; a failed file takes it back, while the sizes
		// and scale stay in the result.
		Result.bWritten = false;
		Result.Error = FString::Printf(TEXT("cannot write %s (%s)"), *PngPath, cairo_status_to_string(Status));
	}
	return Result;
}
