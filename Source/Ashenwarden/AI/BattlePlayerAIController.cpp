#include "Ashenwarden/AI/BattlePlayerAIController.h"

#include "Ashenwarden/Character/QVPlayerCharacter.h"

void ABattlePlayerAIController::SetPawn(APawn* InPawn)
{
	if (InPawn && GetPawn() != InPawn)
	{
		Possess(InPawn);
	}
}

void ABattlePlayerAIController::OnPossess(APawn* InPawn)
{
	Super::OnPossess(InPawn);
	if (AQVPlayerCharacter* Hero = Cast<AQVPlayerCharacter>(InPawn))
	{
		Hero->SetBattlePlayerAIController(this);
	}
}
