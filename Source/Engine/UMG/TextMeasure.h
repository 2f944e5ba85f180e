// ITextMeasure: how the layout pass learns the extent of a text. The widget module knows no font;
// the paint module installs the measure of the fonts that draw the texts (pango), so that layout
// and paint agree. Until one is installed (a test of the widget module alone) the neutral answer
// estimates: half the size a character, lines a quarter taller than their size.
//
// A text is measured as runs of one size and typeface each (a text block is one run, a rich text
// one run per shown stretch), on one line or wrapped at a width. A wrapped text breaks at word
// boundaries only (a Korean text between its syllables), never inside a number: a space next to a
// digit holds its neighbours together, so "75 / 0" and "GOLD 0" stay on one line.
//
// Game thread only.
#pragma once

#include "Engine/Core/CoreMinimal.h"

struct FTextMeasureRun
{
	FString Text;
	int32 Size = 0;
	// "Bold", "Italic" (or both) as a run's typeface names them; none: the regular face.
	FName Typeface;
};

struct FTextExtent
{
	FVector2D Size = FVector2D(0.0, 0.0);
	int32 Lines = 0;
	// Characters no font of the stack has a glyph for.
	int32 MissingGlyphs = 0;
};

class ITextMeasure
{
public:
	virtual ~ITextMeasure() = default;
	// The extent of the runs, wrapped at WrapWidth when it is above 0 (layout units).
	virtual FTextExtent Measure(const TArray<FTextMeasureRun>& Runs, double WrapWidth);

	// The measure in use: the installed one, or the neutral estimate (never null).
	static ITextMeasure& Get();
	static ITextMeasure* GetInstalled() { return Installed; }
	// Installs a measure; null goes back to the estimate.
	static void Install(ITextMeasure* Measure) { Installed = Measure; }
	// Takes Measure away when it is the one installed.
	static void Uninstall(const ITextMeasure* Measure);

	// The text as a wrapped layout breaks it: every space next to a digit becomes a no-break space.
	static FString HoldNumbersTogether(const FString& Text);

private:
	static inline ITextMeasure* Installed = nullptr;
};

// Installs a measure for the lifetime of the scope and restores the previous one.
class FScopedTextMeasure
{
public:
	explicit FScopedTextMeasure(ITextMeasure& Measure) : Previous(ITextMeasure::GetInstalled()) { ITextMeasure::Install(&Measure); }
	~FScopedTextMeasure() { ITextMeasure::Install(Previous); }
	FScopedTextMeasure(const FScopedTextMeasure&) = delete;
	FScopedTextMeasure& operator=(const FScopedTextMeasure&) = delete;

private:
	ITextMeasure* Previous = nullptr;
};
