// ABattlePlayerController: the player controller of the battle levels. Here only its auto-play
// switch, which the battle HUD's auto toggle sets, the joystick state the hero's movement reads and
// the link to the hero's auto-play AI controller; the touch controls come with the controls.
#pragma once

#include "Ashenwarden/AI/BattlePlayerAIController.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/GameFramework.h"

class ABattlePlayerController : public APlayerController
{
	AW_CLASS(ABattlePlayerController, APlayerController)

public:
	// Stores the switch and passes it to the linked auto-play AI controller. Every call is kept in
	// AutoPlayCalls.
	void SetIsAutoPlay(bool bAutoPlay)
	{
		bIsAutoPlay = bAutoPlay;
		AutoPlayCalls.Add(bAutoPlay);
		if (ABattlePlayerAIController* AI = BattlePlayerAIController_.Get())
		{
			AI->SetIsAutoPlay(bAutoPlay);
		}
	}
	bool IsAutoPlay() const { return bIsAutoPlay; }

	TArray<bool> AutoPlayCalls;

	// The joystick: its direction (X right, Y forward) and whether it is held. Set by the touch
	// controls (and by tests).
	FVector GetDirectToMove() const { return DirectToMove; }
	bool IsMoveStick() const { return bMoveStick; }
	void SetJoystick(const FVector& Direction, bool bHeld)
	{
		DirectToMove = Direction;
		bMoveStick = bHeld;
	}
	// The view's rotation; the joystick moves along its yaw.
	FRotator GetControlRotation() const { return ControlRotation; }
	void SetControlRotation(const FRotator& Rotation) { ControlRotation = Rotation; }

	// Links the hero's auto-play controller and hands it the stored switch.
	void SetBattlePlayerAIController(ABattlePlayerAIController* Controller)
	{
		BattlePlayerAIController_ = Controller;
		if (Controller)
		{
			Controller->SetIsAutoPlay(bIsAutoPlay);
		}
	}
	ABattlePlayerAIController* GetBattlePlayerAIController() const { return BattlePlayerAIController_.Get(); }

	// The settings section of the headless auto-play switch ("bHeadlessAutoPlay": when true, a battle
	// level starts with auto-play on: the client record's auto-skill flag is set before it is read).
	static constexpr const TCHAR* SettingsSection = TEXT("/Script/Ashenwarden.BattlePlayerController");

protected:
	// Reads the auto-play flag stored in the client record and takes it as the switch.
	void BeginPlay() override;
	// The possessed hero links itself with this controller.
	void OnPossess(APawn* InPawn) override;

private:
	bool bIsAutoPlay = false;
	FVector DirectToMove = FVector::ZeroVector;
	bool bMoveStick = false;
	FRotator ControlRotation = FRotator::ZeroRotator;
	TWeakObjectPtr<ABattlePlayerAIController> BattlePlayerAIController_;
};
