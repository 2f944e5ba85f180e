// The count-down of player-versus-player and advancement matches.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Core/QVPlayerDataViews.h"

namespace
{
	// A widget that is gone or is no count-down view is passed over, so the count runs on without
	// one.
	void Show(const TWeakObjectPtr<UObject>& Widget, float Seconds)
	{
		if (IQVCountDownView* View = Cast<IQVCountDownView>(Widget.Get()))
		{
			View->SetCount(Seconds);
		}
	}
}

void UQVPlayerDataManager::PvpCountDown_SetViewCountDown(UObject* View)
{
	WS_ViewCountDown_ = View;
	// Shown at once, so a view set in mid-count does not wait for the next tick.
	Show(WS_ViewCountDown_, PVPCountDown_);
}

void UQVPlayerDataManager::PvpCountDown_Init()
{
	PVPCountDown_ = PvpCountDownSeconds;
	Show(WS_ViewCountDown_, PVPCountDown_);
}

void UQVPlayerDataManager::PvpCountDown_Tick(float DeltaTime)
{
	// Held at 0: 0.3 seconds less a 0.5 second frame shows 0.
	PVPCountDown_ = FMath::Max(PVPCountDown_ - DeltaTime, 0.0f);
	Show(WS_ViewCountDown_, PVPCountDown_);
}
