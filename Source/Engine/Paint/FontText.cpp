/*
 * Turns runs of styled text into a pango layout and reads back its size. LayOutText joins the runs
 * into one string with attributes per byte range, and ExtentOf takes the logical box from the
 * result. FFontTextMeasure calls the two in that order at scale 1 and keeps the extents in a map.
 * Its one layout is reused from call to call, so LayOutText sets the font, text, attributes and
 * width anew each time.
 */
#include "Engine/Paint/FontText.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

namespace
{
	constexpr const char* FontFamilies = "Noto Sans CJK KR, DejaVu Sans, Loma";
	// A cache past this many texts starts over (a screen holds a few hundred).
	constexpr size_t MaxCachedTexts = 8192;

	double ToDisplay(float Linear)
	{
		// Follows the sRGB transfer curve: a linear 0.5 comes out at about 0.735.
		const double C = std::clamp(double(Linear), 0.0, 1.0);
		return C <= 0.0031308 ? 12.92 * C : 1.055 * std::pow(C, 1.0 / 2.4) - 0.055;
	}
}

void AwPaint::LayOutText(PangoLayout* Layout, const TArray<FTextMeasureRun>& Runs, double WrapWidth, double Scale,
	const TArray<FLinearColor>* Colors, float Opacity)
{
	std::string Text;
	PangoAttrList* Attributes = pango_attr_list_new();
	int32 Largest = 0;
	for (int32 Index = 0; Index < Runs.Num(); ++Index)
	{
		const FTextMeasureRun& Run = Runs[Index];
		if (Run.Text.IsEmpty() || Run.Size <= 0)
		{
			continue;
		}
		// Pango counts attribute ranges in bytes, so both ends are taken from the joined string,
		// after HoldNumbersTogether, and not from the length of Run.Text.
		const guint Begin = guint(Text.size());
		Text += ITextMeasure::HoldNumbersTogether(Run.Text).GetStd();
		const guint End = guint(Text.size());
		auto Add = [&](PangoAttribute* Attribute) {
			Attribute->start_index = Begin;
			Attribute->end_index = End;
			// The list takes ownership of the attribute, so it is not freed here.
			pango_attr_list_insert(Attributes, Attribute);
		};
		// An absolute size is in device pixels and ignores the font resolution: size 12 at scale
		// 1.5 is 18 pixels, passed as 18 * PANGO_SCALE.
		Add(pango_attr_size_new_absolute(int(std::lround(double(Run.Size) * Scale * PANGO_SCALE))));
		// Colors is matched by the index in Runs, skipped runs included. A run past its end keeps
		// the cairo source colour.
		if (Colors && Index < Colors->Num())
		{
			const FLinearColor& Tint = (*Colors)[Index];
			auto Channel = [](float Linear) { return guint16(std::lround(ToDisplay(Linear) * 65535.0)); };
			Add(pango_attr_foreground_new(Channel(Tint.R), Channel(Tint.G), Channel(Tint.B)));
			Add(pango_attr_foreground_alpha_new(guint16(std::lround(std::clamp(double(Tint.A) * Opacity, 0.0, 1.0) * 65535.0))));
		}
		const FString Typeface = Run.Typeface.ToString();
		if (Typeface.Contains(TEXT("Bold")))
		{
			Add(pango_attr_weight_new(PANGO_WEIGHT_BOLD));
		}
		if (Typeface.Contains(TEXT("Italic")))
		{
			Add(pango_attr_style_new(PANGO_STYLE_ITALIC));
		}
		Largest = std::max(Largest, Run.Size);
	}
	PangoFontDescription* Font = pango_font_description_from_string(FontFamilies);
	// Each run kept above carries its own size, so this is only the layout's default. The floor of
	// 1 keeps it above zero when no run was kept.
	pango_font_description_set_absolute_size(Font, double(std::max(Largest, 1)) * Scale * PANGO_SCALE);
	pango_layout_set_font_description(Layout, Font);
	pango_font_description_free(Font);
	pango_layout_set_text(Layout, Text.c_str(), int(Text.size()));
	pango_layout_set_attributes(Layout, Attributes);
	pango_attr_list_unref(Attributes);
	// Clears a wrap width left by an earlier text, so that the extents below give the natural
	// width.
	pango_layout_set_width(Layout, -1);
	// Wrapped only when the line does not fit: a text whose box was measured for it stays whole.
	const double Width = WrapWidth * Scale;
	if (WrapWidth > 0.0 && Largest > 0)
	{
		PangoRectangle Logical;
		pango_layout_get_extents(Layout, nullptr, &Logical);
		// Half a pixel of slack absorbs rounding: for a width of 100, a text of 100.4 stays whole
		// and one of 100.6 wraps.
		if (double(Logical.width) / PANGO_SCALE > Width + 0.5)
		{
			pango_layout_set_width(Layout, int(Width * PANGO_SCALE));
			pango_layout_set_wrap(Layout, PANGO_WRAP_WORD);
		}
	}
}

FTextExtent AwPaint::ExtentOf(PangoLayout* Layout)
{
	FTextExtent Extent;
	// Pango gives even an empty text the height of a line, so it is answered here with a default
	// extent.
	if (!pango_layout_get_text(Layout) || !*pango_layout_get_text(Layout))
	{
		return Extent;
	}
	PangoRectangle Logical;
	pango_layout_get_extents(Layout, nullptr, &Logical);
	Extent.Size = FVector2D(std::ceil(double(Logical.width) / PANGO_SCALE), std::ceil(double(Logical.height) / PANGO_SCALE));
	Extent.Lines = pango_layout_get_line_count(Layout);
	Extent.MissingGlyphs = pango_layout_get_unknown_glyphs_count(Layout);
	return Extent;
}

struct AwPaint::FFontTextMeasure::FState
{
	cairo_surface_t* Surface = nullptr;
	cairo_t* Cr = nullptr;
	PangoLayout* Layout = nullptr;
	std::unordered_map<std::string, FTextExtent> Cache;
};

AwPaint::FFontTextMeasure::FFontTextMeasure() : State(std::make_unique<FState>())
{
	// Laid out as the paint lays out: on a cairo image context at scale 1.
	State->Surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
	State->Cr = cairo_create(State->Surface);
	State->Layout = pango_cairo_create_layout(State->Cr);
}

AwPaint::FFontTextMeasure::~FFontTextMeasure()
{
	// The pango and cairo handles are plain pointers that FState does not release, so they are let
	// go here while State is still alive.
	ITextMeasure::Uninstall(this);
	g_object_unref(State->Layout);
	cairo_destroy(State->Cr);
	cairo_surface_destroy(State->Surface);
}

FTextExtent AwPaint::FFontTextMeasure::Measure(const TArray<FTextMeasureRun>& Runs, double WrapWidth)
{
	std::string Key;
	bool bAny = false;
	for (const FTextMeasureRun& Run : Runs)
	{
		bAny |= !Run.Text.IsEmpty() && Run.Size > 0;
		Key += Run.Text.GetStd();
		// The separators keep fields apart: without them, "a1" at size 2 and "a" at size 12 would
		// both begin the key with "a12".
		Key += '\x1f';
		Key += std::to_string(Run.Size);
		Key += '\x1f';
		Key += Run.Typeface.ToString().GetStd();
		Key += '\x1e';
	}
	if (!bAny)
	{
		return FTextExtent();
	}
	// The width is snapped to 1/64 of a unit and the snapped value is both measured and put in the
	// key, so an entry fits its key exactly. Widths of zero or less all share the unwrapped entry.
	const double Wrap = WrapWidth > 0.0 ? std::round(WrapWidth * 64.0) / 64.0 : 0.0;
	Key += std::to_string(std::lround(Wrap * 64.0));
	if (const auto Found = State->Cache.find(Key); Found != State->Cache.end())
	{
		return Found->second;
	}
	LayOutText(State->Layout, Runs, Wrap, 1.0);
	const FTextExtent Extent = ExtentOf(State->Layout);
	// The whole map is dropped before the new entry goes in, so it never holds more than
	// MaxCachedTexts.
	if (State->Cache.size() >= MaxCachedTexts)
	{
		State->Cache.clear();
	}
	State->Cache.emplace(std::move(Key), Extent);
	return Extent;
}

int32 AwPaint::FFontTextMeasure::CachedEntries() const { return int32(State->Cache.size()); }

AwPaint::FFontTextMeasure& AwPaint::FFontTextMeasure::Shared()
{
	static FFontTextMeasure Measure;
	return Measure;
}
