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

	// The two switches of the hero's auto-play: the tree plays only while auto-play is on and the
	// joystick is free.
	bool IsAutoPlay() const { return IsAutoPlay_ && !IsMoveStick_; }
	bool IsMoveStick() const { return IsMoveStick_; }
	// Switching auto-play off stops the current path following.
	void SetIsAutoPlay(bool bAutoPlay)
	{
		IsAutoPlay_ = bAutoPlay;
		if (!bAutoPlay)
		{
			StopMovement();
		}
	}
	void SetIsMoveStick(bool bMoveStick) { IsMoveStick_ = bMoveStick; }

protected:
	void OnPossess(APawn* InPawn) override;

private:
	bool IsAutoPlay_ = false;
	bool IsMoveStick_ = false;
};
