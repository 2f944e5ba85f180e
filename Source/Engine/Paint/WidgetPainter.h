// FWidgetPainter: the paint pass. It draws what the viewport shows into a PNG file with cairo and
// pango, so that a person can look at a screen of the headless game.
//
// The viewport's trees are drawn bottom first (by z-order, then insertion), each depth first with
// parents under their children, at the geometry of a layout pass run just before. Collapsed and
// Hidden widgets (and a switcher's other pages) are not drawn; render opacity multiplies down the
// tree and a render transform turns, scales and moves a widget about its centre. Scroll boxes clip
// their children to their own bounds.
//   - a border fills its box with its brush colour; an image with its brush, tinted: a sprite as
//     its tile (its colour, rounded, with its label), another resource as a colour of its own, a
//     path whose asset the content lacks as a crossed placeholder box with the asset's name, no
//     resource as its tint (a brush path to an asset that is there draws that asset);
//   - a button shows its state: normal, hovered (lighter), pressed (darker), disabled (greyed);
//   - a text block lays its text out with pango (wrapped at its width, in the font size, colour
//     and opacity), so Korean shows as glyphs with the CJK font; rich texts draw their shown runs;
//   - progress bars are filled to their percent, check boxes show their state, sliders their value.
//
// The console command "ui.snapshot <file.png> [screen]" writes the current viewport and prints the
// screen check of that picture (FWidgetCheck); the screen it names (a widget path, e.g. WL_Bag)
// must be open and on top at its centre, else an error line.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class UWidget;
struct FPaintLog;

class FWidgetPainter
{
public:
	struct FResult
	{
		bool bWritten = false;
		// Why nothing was written.
		FString Error;
		int32 Width = 0;
		int32 Height = 0;
		// What was drawn: widgets, texts laid out, placeholders of missing images.
		int32 Widgets = 0;
		int32 Texts = 0;
		int32 Placeholders = 0;
		// Characters the fonts had no glyph for (drawn as boxes).
		int32 MissingGlyphs = 0;
	};

	// Runs a layout pass and paints the whole viewport at its size.
	static FResult PaintViewport(const FString& PngPath);
	// Paints one tree into an image of the given size (its geometry as the last layout pass left it).
	static FResult PaintTree(const UWidget* Root, int32 Width, int32 Height, const FString& PngPath);
	// The same into pixels, row by row from the top: 0xAARRGGBB (alpha premultiplied). bWritten
	// says the pixels are there.
	static FResult PaintTreePixels(const UWidget* Root, int32 Width, int32 Height, TArray<uint32>& OutPixels);

	// Paints the trees twice for the screen check: the picture with what each widget drew logged,
	// and the picture under the texts (everything but the texts' glyphs).
	static FResult PaintForCheck(const TArray<const UWidget*>& Roots, int32 Width, int32 Height, FPaintLog& OutLog,
		TArray<uint32>& OutPixels, TArray<uint32>& OutUnderTexts);

	// Installs the fonts' text measure for the layout pass and registers "ui.snapshot" and
	// "ui.check" at every engine start (the program calls this once).
	static void RegisterConsoleCommands();
};
