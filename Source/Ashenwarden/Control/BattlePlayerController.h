// ABattlePlayerController: the player controller of the battle levels, in the least form the HUD's
// auto-play switch needs: it keeps the auto-play flag and counts how often it was set. The touch
// controls and the auto-play AI controller come with the player control.
#pragma once

#include "Engine/Framework/GameFramework.h"

class ABattlePlayerController : public APlayerController
{
	AW_CLASS(ABattlePlayerController, APlayerController)

public:
	void SetIsAutoPlay(bool bAutoPlay);
	bool GetIsAutoPlay() const { return bIsAutoPlay_; }
	// Calls of SetIsAutoPlay so far, and the values given, oldest first.
	const TArray<bool>& GetAutoPlayCalls() const { return AutoPlayCalls_; }

private:
	bool bIsAutoPlay_ = false;
	TArray<bool> AutoPlayCalls_;
};
