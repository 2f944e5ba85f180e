// ABattlePlayerController: the player controller of every battle level. It owns the battle
// screen's touch components (a joystick, a tap component and a pinch component) and is the only
// place where raw touches enter the touch layer. From them it makes the hero's movement vector,
// camera turns from one-finger drags in the upper part of the screen, and camera zoom (the hero's
// spring-arm length) from pinching and the two zoom actions, eased every frame; it sets the
// move-stick state of the hero's auto-play AI controller while the player steers, forwards the back
// key to the UI and keeps the auto-play switch for the AI controller.
//
// Routing (InputTouch): only Began, Moved and Ended reach the components, in list order. A Began of
// a finger other than 0, or of finger 0 while the pinch still holds finger 1, enters two-finger
// routing, in which moves go to the pinch alone and the first finger is taken from the joystick and
// the tap; any Ended returns to one-finger routing. While a popup is open presses and moves are
// ignored; releases still reach the components, and every joystick release clears the move-stick
// flag, so that a popup opened mid-steer does not leave the hero out of auto-play.
//
// Zoom easing: arm += min(dt x 3, 1) x (target - arm) every tick: a long frame reaches the target
// instead of overshooting it (and diverging beyond 2/3 s).
#pragma once

#include "Ashenwarden/AI/BattlePlayerAIController.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/CameraComponents.h"
#include "Engine/Framework/GameFramework.h"

class AQVPlayerCharacter;
class UMTCComponent;
class UMTCJoyStickComponent;
class UMTCPinchComponent;
class UMTCTapComponent;
class UMaterialInstanceDynamic;

class ABattlePlayerController : public APlayerController
{
	AW_CLASS(ABattlePlayerController, APlayerController)

public:
	ABattlePlayerController();
	void PostInitProperties() override;

	UMTCJoyStickComponent* JoystickComponent = nullptr;
	UMTCPinchComponent* PinchComponent = nullptr;
	UMTCTapComponent* TapComponent = nullptr;
	UMTCTapComponent* UITapComponent = nullptr;
	UPostProcessComponent* PostProcessComponent_ = nullptr;
	ABattlePlayerAIController* BattlePlayerAIController_ = nullptr;
	AQVPlayerCharacter* PlayerCharacter_ = nullptr;
	TArray<UMTCComponent*> ActiveMTCComponent_;
	TArray<UMTCComponent*> OneMTCComponent_;
	TArray<UMTCComponent*> UIOneMTCComponent_;
	UMaterialInstanceDynamic* DynamicHitMaterial_ = nullptr;
	float BaseTurnRate = 5.0f;
	float BaseLookUpRate = 5.0f;
	FVector2D StartMousePosition_ = FVector2D::ZeroVector;
	FVector2D OldMoveCameraMousePosition_ = FVector2D::ZeroVector;
	float CameraZoom_ = 2800.0f;
	float MinZoomLevel_ = 2000.0f;
	float MaxZoomLevel_ = 3437.0f;
	float InitZoom_ArmLenght_ = 1.0f;
	int32 ActiveFingerIndex_ = 0;
	FVector DirectToMove_ = FVector::ZeroVector;
	FVector AIDirectToMove_ = FVector::ZeroVector;
	bool PreIsAutoSkill_ = false;

	// ---- Engine ----
	bool InputTouch(uint32 Handle, ETouchType::Type Type, const FVector2D& TouchLocation, float Force, FDateTime DeviceTimestamp,
		uint32 TouchpadIndex) override;

	// ---- Steering and auto play ----
	void MoveRight(float Value);
	void MoveForward(float Value);
	const FVector& GetDirectToMove() const;
	bool IsMoveStick() const;
	void SetIsAutoPlay(bool bAutoPlay);
	bool IsAutoPlay() const;
	void SetBattlePlayerAIController(ABattlePlayerAIController* Controller);
	ABattlePlayerAIController* GetBattlePlayerAIController() const { return BattlePlayerAIController_; }
	// Every SetIsAutoPlay call, in order.
	TArray<bool> AutoPlayCalls;

	// ---- Camera ----
	void CameraZoomIn();
	void CameraZoomOut();
	void SetZoomLevel(float NewLevel);
	void OnTap(FVector Location, ETouchIndex::Type FingerIndex);
	void OnTapMove(FVector Location, ETouchIndex::Type FingerIndex);
	void OnTapRelease(FVector Location, ETouchIndex::Type FingerIndex) {}
	void OnTwoFingersPressed(const FVector& PanLocation);
	void OnTwoFingersMove(float Zoom, float RotationAngle, const FVector& InitPanLocation, const FVector& CurrentPanLocation, const FVector& PanOffset);
	void OnTwoFingersReleased(float Zoom, float RotationAngle, const FVector& InitialPanLocation_, const FVector& CurrentPanLocation_,
		const FVector& PanOffset) {}
	void OnAndroidBackPressed();
	// The hero's spring-arm length now; 0 without a hero.
	float GetArmLength() const;

	// A test hook standing in for the touch layer: the movement vector and the stick state. The
	// state goes to the linked auto-play AI controller; without one it is kept here and answers
	// IsMoveStick.
	void SetJoystick(const FVector& Direction, bool bHeld);

	// The settings section of the headless auto-play switch ("bHeadlessAutoPlay": when true, a battle
	// level starts with auto-play on: the client record's auto-skill flag is set before it is read).
	static constexpr const TCHAR* SettingsSection = TEXT("/Script/Ashenwarden.BattlePlayerController");

	// The routing state, fingers per component, the stick, the axes, the move vector, auto play, the
	// arm length and target, yaw and pitch: one line each, for control.dump.
	TArray<FString> DescribeControls() const;

protected:
	void BeginPlay() override;
	void SetupInputComponent() override;
	void ProcessPlayerInput(const float DeltaTime, const bool bGamePaused) override;
	void PlayerTick(float DeltaTime) override;
	void OnPossess(APawn* InPawn) override;
	void OnUnPossess() override;

private:
	void StopAIPathFollowing() const;
	bool bTestMoveStick = false;
};
