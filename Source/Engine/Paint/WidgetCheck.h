// FWidgetCheck: the screen check behind "ui.check [path]". It lays out and paints the viewport
// and judges the painted picture, widget by widget (one tree when a widget path is given; the
// other trees are still painted, as they cover it):
//   clipped            a text's glyphs run outside its box
//   wrapped            a text broke into lines where its box holds one
//   text-over-text     a text drawn over another text that shows under it
//   covered            a text hidden by an opaque widget painted above it (of its own tree, or of
//                      a tree above it that is no modal layer: one without a full-screen backdrop)
//   picture-over-text  a picture larger than its slot painted over a text
//   contrast           a text's colour against the pixels painted under it below 3:1
//   no-area            a pressable widget (button, check box, image taking a press) of no area
//   unreachable        a pressable widget whose centre the hit test gives to another widget
//   outside            a widget partly outside the viewport (outside any scroll box)
//   backdrop           a screen-sized backdrop that leaves part of the viewport uncovered
//   missing-picture    a picture whose asset the content lacks
//   missing-string     a text that reads "<MISSING STRING TABLE ENTRY>"
//   missing-glyph      characters no font has a glyph for
//   load-failed        a texture, sprite or other asset that failed to load while the screen
//                      opened (from its creation until the next screen opened over it)
//   over-tree          a widget of one tree over a pressable of a tree below it (or its caption),
//                      even where the pressable's centre stays free
//   see-through        a text partly under a widget drawn above it that lets it show (a dark veil
//                      over the whole text is a row shown locked)
//   off-centre         a caption its button centres, drawn away from the button's centre
//   flush              a text against its window's edge where everything else on it keeps a margin
//   outside-window     a pressable or a text drawn past the panel it lies on
//   misplaced          a popup's window left in the screen's top-left corner, at its layout's origin
//   cut                a pressable cut by its list's clip where no scroll shows the rest
//   small              a pressable under 44 x 44 px of the 1080 px wide screen
//   blank-close        a close button with neither a glyph nor a label
//   empty-value        an empty text on the row of a caption that shows
//   bare-count         a count whose row's money icon shows no picture
//   uncaptioned        numbers side by side with no caption, picture, gauge or press to say what
//   empty-popup        a popup with no text or picture, or a list on a window with no entry and no
//                      line to say it is empty
//   identifier         a word shaped like a name in the code ("ForestWolf", "EVENT_PAY_2")
//   count-noun         a count whose noun does not agree with it ("1 lines")
//   flat-picture       an image naming a texture: headless, a flat square of one colour
//   untranslated       under a culture other than English, a text that reads as an English source
//                      string: one the culture's table has no entry for, or one whose entry the
//                      culture has (the English words written where the entry was due). Only a
//                      whole screen written so waives it (a development view, on its root); a
//                      waiver of it on a widget inside a screen is itself a finding
//   english            under a culture other than English, a text in English letters alone that no
//                      entry holds, with a word of an English entry that no entry of the culture
//                      shows ("Short Sword" where the tables hold "Rusty Sword"): a literal or a
//                      content row's own English (a widget showing what the server wrote waives it)
//   waiver             a waiver of an unknown kind or without a reason
// With no path, the trees under the topmost modal layer (a tree with a backdrop over the whole
// viewport) are judged in their own pictures, not here; and a widget wholly under the opaque panels
// or dark veils of trees painted after it is not seen, so not judged.
// A layout waives a finding that is by design on the widget (it covers what lies inside it too):
//   "CheckWaivers": [{"Kind": "clipped", "Reason": "the name scrolls as a marquee"}]
#pragma once

#include "Engine/Core/CoreMinimal.h"

class FWidgetCheck
{
public:
	struct FFinding
	{
		FString Kind;
		FString Path;
		FString What;
		// The reason of the layout's waiver that accepts it (empty: a finding).
		FString Waived;

		FString ToString() const;
	};
	struct FReport
	{
		// Why nothing was checked (an unknown path, no viewport).
		FString Error;
		TArray<FFinding> Findings;
		int32 Waived = 0;
		int32 Widgets = 0;
		int32 Texts = 0;

		int32 Count() const { return Findings.Num() - Waived; }
		// One line a finding, then "ui.check: N findings" (with the waived count when there are some).
		TArray<FString> Lines() const;
	};

	// Checks the viewport, or the tree at Path (a widget path, see AwWidgetPath).
	static FReport Run(const FString& Path = FString());

	// Registers "ui.check" at every engine start and starts noting the log's failed loads.
	static void RegisterConsoleCommands();
};
