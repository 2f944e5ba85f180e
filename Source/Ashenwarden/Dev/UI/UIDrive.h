// The console commands that drive the screens as a player would, by widget path (see
// Engine/UMG/WidgetPath.h) or by point of the viewport (pixels, as ui.snapshot paints them):
//   ui.press <path>            presses a button at its centre, through the hit test (a covered
//                              button is refused, naming what covers it)
//   ui.release <path>          releases it there (a click when nothing moved over it)
//   ui.click <path>            press and release: a button, a check box (toggles) or an image with
//                              a mouse-down binding
//   ui.hold <path> <seconds>   presses now, releases when the seconds have passed on the game clock
//   ui.tap <x> <y>             press and release at a point: whatever the hit test finds there
//   ui.scroll <path> <offset>  a scroll box to the offset (clamped to its content)
//   ui.type <path> <text>      types into an editable text and commits it with the enter key
//   ui.open <class or path>    makes a screen or popup (a widget class name, a layout's name or a
//                              /Game/UI/... path) and adds it to the viewport
// Each runs a layout pass first and prints the widget, its geometry and what reacted. A press the
// screens refuse (a covered, hidden, disabled or missing widget, a release away from it, a tap that
// nothing takes), an unknown path or a widget of the wrong kind is an error line: the game goes on
// as after a finger that missed, and a scripted run fails on it.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class UWorld;

namespace AwUIDrive
{
	using FPrint = TFunction<void(const FString& Line)>;

	// The commands' names and their help lines, in the order above.
	struct FCommandInfo
	{
		const TCHAR* Name;
		const TCHAR* Help;
	};
	const TArray<FCommandInfo>& GetCommands();

	// Runs one command; false (with the reason through PrintError) when it did nothing.
	bool Run(const FString& Command, const TArray<FString>& Args, UWorld* World, const FPrint& Print, const FPrint& PrintError);

	// Registers the commands (once).
	void Register();
}
