/*
 * Keeps a flag that a press sets and a release or a read clears; both handlers return false,
 * leaving the event unhandled.
 */
#include "Ashenwarden/Control/PreInputProcessor.h"

bool FPreInputProcessor::HandleMouseButtonDownEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent)
{
	bTouchDown = true;
	return false;
}

bool FPreInputProcessor::HandleMouseButtonUpEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent)
{
	bTouchDown = false;
	return false;
}

bool FPreInputProcessor::isTouchDown()
{
	const bool bWasDown = bTouchDown;
	bTouchDown = false;
	return bWasDown;
}
