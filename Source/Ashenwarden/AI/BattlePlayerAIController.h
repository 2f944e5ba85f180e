// ABattlePlayerAIController: the auto-play AI controller of the player's hero. It runs the player
// tree on the player blackboard (both loaded by path when the controller is made; a tree or
// blackboard that does not load, or loads with errors, is left out and the hero gets no automatic
// behaviour), adds the hero's longest skill range to the blackboard ("SkillRange"), and holds the
// two switches the tree's gates read: auto-play (from the saved option and the HUD's auto button,
// through the battle player controller) and the joystick. IsAutoPlay() is true only while auto-play
// is on and the joystick is not held.
#pragma once

#include "Ashenwarden/Character/QVAIController.h"
#include "Engine/Core/CoreMinimal.h"

class ABattlePlayerController;
class AQVPlayerCharacter;

class ABattlePlayerAIController : public AQVAIController
{
	AW_CLASS(ABattlePlayerAIController, AQVAIController)

public:
	ABattlePlayerAIController();

	static const FName SkillRange;
	// Declared on the player blackboard for the tree; no code reads or writes it.
	static const FName RunPlayerNearPoint;
	static constexpr const TCHAR* PlayerTreePath = TEXT("/game/tavik/characters/player/ai/bt_player.bt_player");
	static constexpr const TCHAR* PlayerBlackboardPath = TEXT("/game/tavik/characters/player/ai/bb_player.bb_player");

	// Takes the pawn to drive (possessing it unless it already does).
	void SetPawn(APawn* InPawn);
	// The hero links its battle player controller; nothing is kept.
	void SetBattlePlayerController(ABattlePlayerController* Controller) {}

	bool IsAutoPlay() const { return IsAutoPlay_ && !IsMoveStick_; }
	bool IsMoveStick() const { return IsMoveStick_; }
	// Switching off stops the current path at once; switching on waits for the tree's next move.
	void SetIsAutoPlay(bool bAutoPlay);
	// Held: the hero enters its move state; released: the current path stops.
	void SetIsMoveStick(bool bMoveStick);
	AQVPlayerCharacter* GetPlayerCharacter() const { return PlayerCharacter_; }

	void Update_BlackBoardValue() override;

protected:
	void OnPossess(APawn* InPawn) override;
	// Unpossessing keeps the hero, its tree and the ticking as they are.
	void OnUnPossess() override {}

private:
	bool IsAutoPlay_ = false;
	bool IsMoveStick_ = false;
	AQVPlayerCharacter* PlayerCharacter_ = nullptr;
};
