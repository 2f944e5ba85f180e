// ABattlePlayerController: the player controller of the battle levels. Here only its auto-play
// switch, which the battle HUD's auto toggle sets; the touch controls come with the controls.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/GameFramework.h"

class ABattlePlayerController : public APlayerController
{
	AW_CLASS(ABattlePlayerController, APlayerController)

public:
	// Stores the switch. (The hero's auto-play AI controller, which also takes it, comes with the
	// AI.) Every call is kept in AutoPlayCalls.
	void SetIsAutoPlay(bool bAutoPlay)
	{
		bIsAutoPlay = bAutoPlay;
		AutoPlayCalls.Add(bAutoPlay);
	}
	bool IsAutoPlay() const { return bIsAutoPlay; }

	TArray<bool> AutoPlayCalls;

private:
	bool bIsAutoPlay = false;
};
