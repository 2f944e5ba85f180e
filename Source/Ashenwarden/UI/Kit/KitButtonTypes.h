// The vocabulary of the kit's buttons: the press state of the hold-to-repeat buttons, the report
// delegates owners bind (one int32, the button's index or new state; or none), and the few helpers
// the kit's widgets share (their timer manager, the click sound, the press-state names of the dump).
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Object/Enum.h"

class FTimerHandle;
class FTimerManager;
class UObject;

AW_ENUM(EButtonState, uint8, None = 0, Pressed = 1, Released = 2)

// Single-cast reports: run only when bound and the bound object is alive (ExecuteIfBound).
DECLARE_DELEGATE_OneParam(FOnKitButtonEvent, int32);
DECLARE_DELEGATE(FOnKitButtonSimpleEvent);

namespace AwKit
{
	// The press scale of the buttons that shrink while held (single precision, as the look wants).
	constexpr float PressScale = 0.95f;

	// The timer manager of the widget's world, else the game instance's; null without either.
	FTimerManager* TimerManagerOf(const UObject* Widget);
	// Clears the handle's timer when there is one and invalidates the handle.
	void ClearTimer(const UObject* Widget, FTimerHandle& Handle);
	// Clears every timer bound to the widget (a widget leaving the screen mid-hold).
	void ClearAllTimers(const UObject* Widget);
	// "UI_BtnClick" through the table manager.
	void PlayClickSound();
	// "None", "Pressed", "Released".
	const TCHAR* StateName(EButtonState State);
}
