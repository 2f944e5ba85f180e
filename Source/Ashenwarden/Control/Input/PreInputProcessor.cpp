/*
 * Turns pointer presses and releases into a flag that is cleared by reading it and a report to the
 * player data. The constructor publishes the newest processor through GLiveProcessor, which Get()
 * returns.
 */
#include "Ashenwarden/Control/Input/PreInputProcessor.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

namespace
{
	FPreInputProcessor* GLiveProcessor = nullptr;

	// Every touch, down or up, restarts the idle time that leads into power-saving mode.
	void TellPlayerData(bool bDown)
	{
		if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
		{
			PlayerData->SetTouchEventOn(bDown);
		}
	}
}

FPreInputProcessor::FPreInputProcessor()
{
	GLiveProcessor = this;
}

FPreInputProcessor::~FPreInputProcessor()
{
	// A newer processor may have taken the pointer over; destroying an older one must not clear
	// it.
	if (GLiveProcessor == this)
	{
		GLiveProcessor = nullptr;
	}
}

FPreInputProcessor* FPreInputProcessor::Get()
{
	return GLiveProcessor;
}

bool FPreInputProcessor::HandleMouseButtonDownEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent)
{
	bTouchDown = true;
	TellPlayerData(true);
	// False leaves the event unhandled, so it still reaches the widgets.
	return false;
}

bool FPreInputProcessor::HandleMouseButtonUpEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent)
{
	bTouchDown = false;
	TellPlayerData(false);
	return false;
}

bool FPreInputProcessor::isTouchDown()
{
	const bool bWasDown = bTouchDown;
	bTouchDown = false;
	return bWasDown;
}
