// ABattlePlayerAIController: the auto-play AI controller of the player's hero. Here the least the
// hero links with: the pawn it drives, the tree it runs and its path-following status; the
// behaviour itself comes with the AI.
#pragma once

#include "Ashenwarden/Character/QVAIController.h"
#include "Engine/Core/CoreMinimal.h"

class ABattlePlayerController;

class ABattlePlayerAIController : public AQVAIController
{
	AW_CLASS(ABattlePlayerAIController, AQVAIController)

public:
	// Takes the pawn to drive (possessing it unless it already does).
	void SetPawn(APawn* InPawn);
	void SetBattlePlayerController(ABattlePlayerController* Controller) {}

protected:
	void OnPossess(APawn* InPawn) override;
};
