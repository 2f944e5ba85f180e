#include "Ashenwarden/Control/BattlePlayerController.h"

#include "Ashenwarden/Character/QVPlayerCharacter.h"

void ABattlePlayerController::OnPossess(APawn* InPawn)
{
	Super::OnPossess(InPawn);
	if (AQVPlayerCharacter* Hero = Cast<AQVPlayerCharacter>(InPawn))
	{
		Hero->SetBattlePlayerController(this);
	}
}
