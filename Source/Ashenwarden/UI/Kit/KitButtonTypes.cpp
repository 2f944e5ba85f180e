/*
 * Looks up the timer manager for a widget and clears the kit buttons' timers through it, so that
 * starting and clearing a repeat follow one lookup. It also plays the shared click sound and names
 * press states.
 */
#include "Ashenwarden/UI/Kit/KitButtonTypes.h"

#include "Ashenwarden/UI/UITypes.h"
#include "Engine/Framework/World.h"
#include "Engine/Object/Object.h"
#include "Engine/Runtime/TimerManager.h"

namespace AwKit
{
	FTimerManager* TimerManagerOf(const UObject* Widget)
	{
		if (Widget)
		{
			if (UWorld* World = Widget->GetWorld())
			{
				return &World->GetTimerManager();
			}
		}
		return AwUI::GetTimerManager();
	}

	void ClearTimer(const UObject* Widget, FTimerHandle& Handle)
	{
		if (FTimerManager* Timers = TimerManagerOf(Widget))
		{
			Timers->ClearTimer(Handle);
		}
		// Done even without a manager, so the caller is not left holding a stale handle.
		Handle.Invalidate();
	}

	void ClearAllTimers(const UObject* Widget)
	{
		if (FTimerManager* Timers = TimerManagerOf(Widget))
		{
			Timers->ClearAllTimersForObject(Widget);
		}
	}

	void PlayClickSound() { AwUI::PlaySound2D(TEXT("UI_BtnClick")); }

	const TCHAR* StateName(EButtonState State)
	{
		switch (State)
		{
		case EButtonState::Pressed: return TEXT("Pressed");
		case EButtonState::Released: return TEXT("Released");
		default: return TEXT("None");
		}
	}
}
