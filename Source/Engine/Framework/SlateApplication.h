// FSlateApplication: the application's input routing, headless. There is no window: pointer events
// come from the platform layer or from a test (ProcessMouseButtonDownEvent / ProcessMouseButtonUpEvent)
// and go first to the input pre-processors, in their list order; the first one that handles an
// event stops it there. Widgets get no pointer events headless.
//
// Registering and unregistering a pre-processor write one "Slate.InputPreProcessor" entry to the
// engine event log ("Register" / "Unregister", its debug name, the list position and length) and
// one log line, so that tests and the program's log show what the game asked for.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Core/Set.h"
#include "Engine/Framework/InputKeys.h"

class FSlateApplication;

// A press, release or move of a finger or mouse button, in screen pixels. The event carries the
// buttons held down at it: a press and a move with the button down hold it, a release no longer
// does. A finger touching the screen counts as the left mouse button.
class FPointerEvent
{
public:
	FPointerEvent() = default;
	FPointerEvent(uint32 InPointerIndex, const FVector2D& InScreenSpacePosition, bool bInIsTouchEvent)
		: ScreenSpacePosition(InScreenSpacePosition), PointerIndex(InPointerIndex), bIsTouchEvent(bInIsTouchEvent)
	{
	}
	// A move: the position now and how far it went since the last event of the pointer.
	FPointerEvent(uint32 InPointerIndex, const FVector2D& InScreenSpacePosition, const FVector2D& InCursorDelta, bool bInIsTouchEvent)
		: ScreenSpacePosition(InScreenSpacePosition), CursorDelta(InCursorDelta), PointerIndex(InPointerIndex), bIsTouchEvent(bInIsTouchEvent)
	{
	}
	// The same with the buttons held down at the event.
	FPointerEvent(uint32 InPointerIndex, const FVector2D& InScreenSpacePosition, const FVector2D& InCursorDelta, const TSet<FKey>& InPressedButtons, bool bInIsTouchEvent)
		: ScreenSpacePosition(InScreenSpacePosition), CursorDelta(InCursorDelta), PressedButtons(InPressedButtons), PointerIndex(InPointerIndex), bIsTouchEvent(bInIsTouchEvent)
	{
	}

	const FVector2D& GetScreenSpacePosition() const { return ScreenSpacePosition; }
	const FVector2D& GetCursorDelta() const { return CursorDelta; }
	uint32 GetPointerIndex() const { return PointerIndex; }
	bool IsTouchEvent() const { return bIsTouchEvent; }
	const TSet<FKey>& GetPressedButtons() const { return PressedButtons; }
	bool IsMouseButtonDown(const FKey& MouseButton) const { return PressedButtons.Contains(MouseButton); }

private:
	FVector2D ScreenSpacePosition = FVector2D::ZeroVector;
	FVector2D CursorDelta = FVector2D::ZeroVector;
	TSet<FKey> PressedButtons;
	uint32 PointerIndex = 0;
	bool bIsTouchEvent = false;
};

// Sees input before any widget. Each handler returns true when it consumed the event.
class IInputProcessor
{
public:
	virtual ~IInputProcessor() = default;

	virtual void Tick(const float DeltaTime, FSlateApplication& SlateApp) = 0;
	virtual bool HandleMouseMoveEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent) { return false; }
	virtual bool HandleMouseButtonDownEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent) { return false; }
	virtual bool HandleMouseButtonUpEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent) { return false; }
	virtual const TCHAR* GetDebugName() const { return TEXT("InputProcessor"); }
};

class FSlateApplication
{
public:
	static FSlateApplication& Get();
	// Headless the application is always there.
	static bool IsInitialized() { return true; }

	// Puts the pre-processor at Index of the list; -1 (or any index outside the list) puts it at the
	// end, behind every one already registered. False for null or for one already in the list.
	bool RegisterInputPreProcessor(TSharedPtr<IInputProcessor> InputProcessor, const int32 Index = -1);
	// Takes it out of the list (nothing when it is not there).
	void UnregisterInputPreProcessor(TSharedPtr<IInputProcessor> InputProcessor);
	// Its position in the list, or -1.
	int32 FindInputPreProcessor(const TSharedPtr<IInputProcessor>& InputProcessor) const;
	int32 GetNumInputPreProcessors() const { return PreProcessors.Num(); }

	// Offers the event to each pre-processor in list order; true when one handled it.
	bool ProcessMouseButtonDownEvent(const FPointerEvent& MouseEvent);
	bool ProcessMouseButtonUpEvent(const FPointerEvent& MouseEvent);
	bool ProcessMouseMoveEvent(const FPointerEvent& MouseEvent);

	// Empties the list (for tests).
	void ResetForTests() { PreProcessors.Empty(); }

private:
	template <typename FHandler>
	bool OfferToPreProcessors(FHandler&& Handler);

	TArray<TSharedPtr<IInputProcessor>> PreProcessors;
};
