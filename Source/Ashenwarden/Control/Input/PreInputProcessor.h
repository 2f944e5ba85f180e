// FPreInputProcessor: the game's input pre-processor. The game instance registers it with the Slate
// application at start, behind every pre-processor already there, and keeps it for its whole life.
// It sees every pointer press and release before any widget, never consumes one, and keeps a
// read-once flag that the small fading message popups poll to close on the next touch, and tells
// the client's player data of every press and release (SetTouchEventOn, which restarts the idle
// time that leads into power-saving mode).
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/SlateApplication.h"

class FPreInputProcessor : public IInputProcessor
{
public:
	FPreInputProcessor();
	~FPreInputProcessor() override;
	// The game's pre-processor (the one made last that is still alive), for the widgets that poll
	// it; null when there is none.
	static FPreInputProcessor* Get();

	void Tick(const float DeltaTime, FSlateApplication& SlateApp) override {}
	// Sets the flag; not handled.
	bool HandleMouseButtonDownEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent) override;
	// Clears the flag; not handled.
	bool HandleMouseButtonUpEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent) override;
	const TCHAR* GetDebugName() const override { return TEXT("PreInputProcessor"); }

	// Whether a touch or mouse press went down since the last call; clears the flag, so one press
	// reaches one caller only.
	bool isTouchDown();

private:
	bool bTouchDown = false;
};
