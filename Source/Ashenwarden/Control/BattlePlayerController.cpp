#include "Ashenwarden/Control/BattlePlayerController.h"

void ABattlePlayerController::SetIsAutoPlay(bool bAutoPlay)
{
	bIsAutoPlay_ = bAutoPlay;
	AutoPlayCalls_.Add(bAutoPlay);
}
