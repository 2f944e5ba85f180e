/*
 * Routes raw touches to the joystick, tap and pinch components and turns their reports into the
 * hero's move vector, the camera rotation and the spring arm's length. SetupInputComponent binds
 * the callbacks and fills two lists: one with all three components for presses and releases, one
 * with only stick and tap for one-finger moves. Zoom actions set a target length that PlayerTick
 * eases the arm towards, while a pinch sets both directly. The auto-play switch is kept here and
 * handed to the AI controller when one is attached, so either may come first. An open popup blocks
 * presses and moves but never releases.
 */
#include "Ashenwarden/Control/Input/BattlePlayerController.h"

#include <cmath>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Ashenwarden/Control/Input/MTC/MTCJoyStickComponent.h"
#include "Ashenwarden/Control/Input/MTC/MTCPinchComponent.h"
#include "Ashenwarden/Control/Input/MTC/MTCTapComponent.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Framework/CameraComponents.h"
#include "Engine/Framework/PlayerCameraManager.h"
#include "Engine/Framework/World.h"

namespace
{
	bool IsPopupOpen()
	{
		return GetUIServices().isPopupOpen();
	}

	// The percent values of the touch areas are single-precision literals widened to double.
	FVector2D Percent(float X, float Y)
	{
		// 0.1f widened is slightly more than the double 0.1, so plain double literals would shift
		// the areas by a tiny amount.
		return FVector2D(double(X), double(Y));
	}
}

ABattlePlayerController::ABattlePlayerController()
{
	bShowMouseCursor = true;
	DefaultMouseCursor = EMouseCursor::Crosshairs;
}

void ABattlePlayerController::PostInitProperties()
{
	Super::PostInitProperties();
	// The class template stops here; the components are built only for real instances.
	if (IsTemplate())
	{
		return;
	}
	JoystickComponent = CreateDefaultSubobject<UMTCJoyStickComponent>(TEXT("JoystickComponent"));
	PinchComponent = CreateDefaultSubobject<UMTCPinchComponent>(TEXT("PinchComponent"));
	TapComponent = CreateDefaultSubobject<UMTCTapComponent>(TEXT("TapComponent"));
	UITapComponent = CreateDefaultSubobject<UMTCTapComponent>(TEXT("UITapComponent"));
	PostProcessComponent_ = CreateDefaultSubobject<UPostProcessComponent>(TEXT("PostProcess"));
	if (PostProcessComponent_)
	{
		// Bounded, so the effect applies only inside its volume and not to the whole scene.
		PostProcessComponent_->bUnbound = false;
	}
}

// ---- Setup ----------------------------------------------------------------------------------------

void ABattlePlayerController::SetupInputComponent()
{
	Super::SetupInputComponent();
	// Factors for OnTapMove, which multiplies them by the finger's travel and the frame time.
	BaseTurnRate = 5.0f;
	BaseLookUpRate = 5.0f;
	if (InputComponent)
	{
		InputComponent->BindAction(FName(TEXT("ZoomIn")), IE_Pressed, this, &ABattlePlayerController::CameraZoomIn);
		InputComponent->BindAction(FName(TEXT("ZoomOut")), IE_Pressed, this, &ABattlePlayerController::CameraZoomOut);
		InputComponent->BindAction(FName(TEXT("AndroidBack")), IE_Pressed, this, &ABattlePlayerController::OnAndroidBackPressed);
	}
	if (JoystickComponent)
	{
		JoystickComponent->Activate(false);
		// The order of adding is the order in which InputTouch offers a touch: stick, tap, pinch.
		// Each call of this method appends again, so it must run once per controller.
		ActiveMTCComponent_.Add(JoystickComponent);
		OneMTCComponent_.Add(JoystickComponent);
		JoystickComponent->XAxisChanged_.AddUObject(this, &ABattlePlayerController::MoveRight);
		JoystickComponent->YAxisChanged_.AddUObject(this, &ABattlePlayerController::MoveForward);
		JoystickComponent->SetupBounds(true, Percent(0.1f, 0.5f), Percent(0.5f, 0.45f), true, false);
		JoystickComponent->SetupFixedLocation(false, Percent(0.25f, 0.75f), true, true, true);
		JoystickComponent->SetupWidget(GetGameServices().GetJoyStickWidgetTemplate(), true, true);
	}
	if (TapComponent)
	{
		TapComponent->Activate(false);
		ActiveMTCComponent_.Add(TapComponent);
		OneMTCComponent_.Add(TapComponent);
		TapComponent->Tapped_.BindUObject(this, &ABattlePlayerController::OnTap);
		TapComponent->TapMoved_.BindUObject(this, &ABattlePlayerController::OnTapMove);
		TapComponent->TapReleased_.BindUObject(this, &ABattlePlayerController::OnTapRelease);
		TapComponent->SetupBounds(true, Percent(0.1f, 0.1f), Percent(0.9f, 0.4f), true, false);
	}
	if (PinchComponent)
	{
		PinchComponent->Activate(false);
		// Left out of the one-finger list on purpose of routing: the pinch sees presses and
		// releases like the others, but gets moves only in two-finger routing.
		ActiveMTCComponent_.Add(PinchComponent);
		PinchComponent->TwoFingersMoved_.BindUObject(this, &ABattlePlayerController::OnTwoFingersMove);
		PinchComponent->TwoFingersPressed_.BindUObject(this, &ABattlePlayerController::OnTwoFingersPressed);
		PinchComponent->TwoFingersReleased_.BindUObject(this, &ABattlePlayerController::OnTwoFingersReleased);
	}
}

void ABattlePlayerController::BeginPlay()
{
	Super::BeginPlay();
	FGameData* Record = UClientDataManager::GetGameData();
	bool bHeadlessAutoPlay = false;
	if (GConfig)
	{
		GConfig->GetBool(SettingsSection, TEXT("bHeadlessAutoPlay"), bHeadlessAutoPlay, GGameIni);
	}
	// Acts only when the stored switch is off, so a switch that is already on is neither rewritten
	// nor sent again.
	if (Record && bHeadlessAutoPlay && Record->ContentInfo_.AutoSkillOn == 0)
	{
		// The headless run plays on its own: the switch is stored as the HUD's toggle would.
		Record->ContentInfo_.AutoSkillOn = 1;
		if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
		{
			PlayerData->SendAutoSkillOn(true);
		}
		UE_LOG(LogAshenwarden, Display, TEXT("Auto-play switched on for the headless run"));
	}
	// Read after the headless step so that a switch forced on there counts. Without a record the
	// switch is off.
	PreIsAutoSkill_ = Record && Record->ContentInfo_.AutoSkillOn != 0;
	// The AI controller may not be attached yet; SetBattlePlayerAIController then passes the kept
	// value on.
	if (BattlePlayerAIController_)
	{
		BattlePlayerAIController_->SetIsAutoPlay(PreIsAutoSkill_);
	}
	SetInputMode(FInputModeGameAndUI().SetWidgetToFocus(nullptr).SetLockMouseToViewportBehavior(EMouseLockMode::LockOnCapture).SetHideCursorDuringCapture(false));
}

void ABattlePlayerController::OnPossess(APawn* InPawn)
{
	Super::OnPossess(InPawn);
	AQVPlayerCharacter* Hero = Cast<AQVPlayerCharacter>(InPawn);
	if (!Hero)
	{
		return;
	}
	// This back link is how SetBattlePlayerAIController later recognises the hero as belonging to
	// this controller.
	Hero->SetBattlePlayerController(this);
	PlayerCharacter_ = Hero;
	if (PlayerCameraManager)
	{
		PlayerCameraManager->SetViewTarget(Hero);
	}
	// Relies on the list filled by SetupInputComponent; before that no component is told of the
	// pawn.
	for (UMTCComponent* Component : ActiveMTCComponent_)
	{
		Component->OnPawnPossesed(this);
	}
	if (const USpringArmComponent* Arm = Hero->GetSpringArm())
	{
		const float Length = Arm->TargetArmLength;
		// The limits follow from the arm's length at this moment. A length of 1000 gives 500 to
		// 1200 and a target of 850, so the camera draws in after possession.
		MaxZoomLevel_ = Length * 1.2f;
		MinZoomLevel_ = Length * 0.5f;
		CameraZoom_ = MinZoomLevel_ + (MaxZoomLevel_ - MinZoomLevel_) * 0.5f;
	}
}

// Clearing the hero stops the arm easing and the drag rotation until a hero is set again, here or
// through the AI controller.
void ABattlePlayerController::OnUnPossess()
{
	Super::OnUnPossess();
	PlayerCharacter_ = nullptr;
}

// ---- Frame ----------------------------------------------------------------------------------------

void ABattlePlayerController::ProcessPlayerInput(const float DeltaTime, const bool bGamePaused)
{
	Super::ProcessPlayerInput(DeltaTime, bGamePaused);
}

void ABattlePlayerController::PlayerTick(float DeltaTime)
{
	Super::PlayerTick(DeltaTime);
	if (!IsValid(PlayerCharacter_))
	{
		return;
	}
	// Each frame closes a share of the gap equal to three times the frame time: from 1000 towards
	// 850, a frame of 0.1 s moves the arm by 45, to 955.
	if (USpringArmComponent* Arm = PlayerCharacter_->GetSpringArm())
	{
		// Not clamped: a frame longer than a third of a second overshoots the target.
		Arm->TargetArmLength = Arm->TargetArmLength + (DeltaTime * 3.0f) * (CameraZoom_ - Arm->TargetArmLength);
	}
}

// Returns 0 when there is no valid hero or no arm, which callers cannot tell from an arm of length
// 0.
float ABattlePlayerController::GetArmLength() const
{
	const USpringArmComponent* Arm = IsValid(PlayerCharacter_) ? PlayerCharacter_->GetSpringArm() : nullptr;
	return Arm ? Arm->TargetArmLength : 0.0f;
}

// ---- Touch routing --------------------------------------------------------------------------------

bool ABattlePlayerController::InputTouch(uint32 Handle, ETouchType::Type Type, const FVector2D& TouchLocation, float Force, FDateTime DeviceTimestamp,
	uint32 TouchpadIndex)
{
	// Fingers beyond the engine's range are no fingers of ours.
	if (Handle < uint32(ETouchIndex::MAX_TOUCHES) && (Type == ETouchType::Began || Type == ETouchType::Moved || Type == ETouchType::Ended))
	{
		const FVector Location(TouchLocation.X, TouchLocation.Y, 0.0);
		const ETouchIndex::Type Finger = ETouchIndex::Type(Handle);
		// Releases are handled without asking for a popup; otherwise a finger lifted under one
		// would stay held in its component.
		if (Type == ETouchType::Ended)
		{
			// Walks a copy of the list, so a handler may change the list without upsetting the
			// loop.
			for (UMTCComponent* Component : TArray<UMTCComponent*>(ActiveMTCComponent_))
			{
				if (Component->IsFingerLocationExists(Finger))
				{
					Component->OnEventTouchReleased(Location, Finger);
					// Mends a stuck hero: a stick let go under a popup kept the move-stick flag, so the hero
					// neither attacked nor played on its own until the stick was used again.
					if (Component == JoystickComponent && BattlePlayerAIController_)
					{
						BattlePlayerAIController_->SetIsMoveStick(false);
					}
				}
			}
			// Lifting any finger returns to one-finger routing, even with another still down.
			// After a pinch the first finger has already been taken from stick and tap, so it
			// steers nothing until pressed again.
			ActiveFingerIndex_ = 0;
		}
		else if (Type == ETouchType::Moved && !IsPopupOpen())
		{
			if (ActiveFingerIndex_ == 0)
			{
				for (UMTCComponent* Component : TArray<UMTCComponent*>(OneMTCComponent_))
				{
					// The component that took the press keeps the finger, so a drag may leave the
					// area it began in.
					if (Component->IsFingerLocationExists(Finger))
					{
						Component->OnEventTouchMoved(Location, Finger);
						// The popup is asked again because the move handler just called may have
						// opened one. The flag is raised on a move, not on the press: touching the
						// stick alone is not steering.
						if (Component == JoystickComponent && BattlePlayerAIController_ && !IsPopupOpen())
						{
							BattlePlayerAIController_->SetIsMoveStick(true);
						}
					}
				}
			}
			else if (PinchComponent && PinchComponent->IsFingerLocationExists(Finger))
			{
				PinchComponent->OnEventTouchMoved(Location, Finger);
			}
		}
		else if (Type == ETouchType::Began && !IsPopupOpen())
		{
			// Two-finger routing starts with any finger but the first, or with the first while the
			// pinch holds the second. The first finger alone gives 0; pressed again while the
			// second is still down it gives 1.
			ActiveFingerIndex_ = Finger != ETouchIndex::Touch1 ? 1 : (PinchComponent && PinchComponent->IsFingerLocationExists(ETouchIndex::Touch2) ? 1 : 0);
			for (UMTCComponent* Component : TArray<UMTCComponent*>(ActiveMTCComponent_))
			{
				bool bIn = false, bWithout = false, bInX = false, bInY = false;
				Component->CheckBounds(Location, bIn, bWithout, bInX, bInY);
				// Several components may take the same press if it lies inside their bounds, they
				// do not have the finger yet and a slot is free.
				if (bIn && !Component->IsFingerLocationExists(Finger) && Component->IsFingerSlotsAvailable())
				{
					Component->OnEventTouchPressed(Location, Finger);
				}
			}
			if (ActiveFingerIndex_ == 1)
			{
				// A pinch must not steer or turn the camera, so stick and tap give up the first
				// finger. This has to follow the loop above, which may just have handed them that
				// finger.
				for (UMTCComponent* Component : TArray<UMTCComponent*>(OneMTCComponent_))
				{
					if (Component->IsFingerLocationExists(ETouchIndex::Touch1))
					{
						Component->OnEventTouchReleased(Location, ETouchIndex::Touch1);
						if (Component == JoystickComponent && BattlePlayerAIController_)
						{
							BattlePlayerAIController_->SetIsMoveStick(false);
						}
					}
				}
			}
		}
	}
	// The base class receives every touch, including those not routed here.
	return Super::InputTouch(Handle, Type, TouchLocation, Force, DeviceTimestamp, TouchpadIndex);
}

// ---- Steering -------------------------------------------------------------------------------------

void ABattlePlayerController::StopAIPathFollowing() const
{
	// Steering by hand cancels a path that is being followed; an idle AI controller is left alone.
	if (BattlePlayerAIController_ && BattlePlayerAIController_->GetMoveStatus() == EPathFollowingStatus::Moving)
	{
		BattlePlayerAIController_->StopMovement();
	}
}

// X is right and Y is forward. Any report from the stick, even 0, stops the AI's path.
void ABattlePlayerController::MoveRight(float Value)
{
	DirectToMove_.X = double(Value);
	StopAIPathFollowing();
}

void ABattlePlayerController::MoveForward(float Value)
{
	DirectToMove_.Y = double(Value);
	StopAIPathFollowing();
}

// The stick wins over the AI direction unless all three axes are within 0.001 of zero: (0.0005, 0,
// 0) gives the AI's vector, (0.002, 0, 0) the stick's. The reference points at a member that keeps
// changing, so copy it to compare later.
const FVector& ABattlePlayerController::GetDirectToMove() const
{
	const bool bRest = std::fabs(DirectToMove_.X) <= 0.001 && std::fabs(DirectToMove_.Y) <= 0.001 && std::fabs(DirectToMove_.Z) <= 0.001;
	return bRest ? AIDirectToMove_ : DirectToMove_;
}

// Without an AI controller the answer is the flag set by SetJoystick; real touches do not change
// that one.
bool ABattlePlayerController::IsMoveStick() const
{
	return BattlePlayerAIController_ ? BattlePlayerAIController_->IsMoveStick() : bTestMoveStick;
}

// Sets the move vector without a touch. Both flags are written so that IsMoveStick answers the
// same with or without an AI controller. Unlike the stick's own callbacks, it does not stop a path
// being followed.
void ABattlePlayerController::SetJoystick(const FVector& Direction, bool bHeld)
{
	DirectToMove_ = Direction;
	bTestMoveStick = bHeld;
	if (BattlePlayerAIController_)
	{
		BattlePlayerAIController_->SetIsMoveStick(bHeld);
	}
}

// The value is kept even when no AI controller is attached. Each call is added to AutoPlayCalls,
// repeats included.
void ABattlePlayerController::SetIsAutoPlay(bool bAutoPlay)
{
	PreIsAutoSkill_ = bAutoPlay;
	AutoPlayCalls.Add(bAutoPlay);
	if (BattlePlayerAIController_)
	{
		BattlePlayerAIController_->SetIsAutoPlay(bAutoPlay);
	}
}

// False without an AI controller, whatever the switch says.
bool ABattlePlayerController::IsAutoPlay() const
{
	return BattlePlayerAIController_ && BattlePlayerAIController_->IsAutoPlay();
}

void ABattlePlayerController::SetBattlePlayerAIController(ABattlePlayerAIController* Controller)
{
	BattlePlayerAIController_ = Controller;
	if (Controller)
	{
		// Hands over the switch as it stands now, which covers a controller attached after
		// BeginPlay or after a toggle.
		Controller->SetIsAutoPlay(PreIsAutoSkill_);
		// The auto-play controller possesses the hero to drive it; the hero stays the player's: the
		// camera keeps following it and the touch controls keep steering and zooming it.
		AQVPlayerCharacter* Hero = Cast<AQVPlayerCharacter>(Controller->GetPawn());
		// Takes the hero only if none is set and its back link names this controller, so a hero
		// tied to another one is left alone.
		if (Hero && !PlayerCharacter_ && Hero->BattlePlayerController_ == this)
		{
			PlayerCharacter_ = Hero;
			if (PlayerCameraManager)
			{
				PlayerCameraManager->SetViewTarget(Hero);
			}
		}
	}
}

// ---- Camera ---------------------------------------------------------------------------------------

void ABattlePlayerController::CameraZoomIn()
{
	CameraZoom_ -= 100.0f;
	if (CameraZoom_ < MinZoomLevel_)
	{
		CameraZoom_ = MinZoomLevel_;
	}
}

void ABattlePlayerController::CameraZoomOut()
{
	CameraZoom_ += 100.0f;
	if (CameraZoom_ > MaxZoomLevel_)
	{
		CameraZoom_ = MaxZoomLevel_;
	}
}

// Changes only the target; the arm itself follows over the next frames in PlayerTick.
void ABattlePlayerController::SetZoomLevel(float NewLevel)
{
	CameraZoom_ = FMath::Clamp(NewLevel, MinZoomLevel_, MaxZoomLevel_);
}

void ABattlePlayerController::OnTap(FVector Location, ETouchIndex::Type FingerIndex)
{
	StartMousePosition_ = FVector2D(Location.X, Location.Y);
	// Starts the drag at the press, so the first move is not measured from where the previous drag
	// ended.
	OldMoveCameraMousePosition_ = StartMousePosition_;
}

void ABattlePlayerController::OnTapMove(FVector Location, ETouchIndex::Type FingerIndex)
{
	const UWorld* World = GetWorld();
	const float Delta = World ? World->GetDeltaSeconds() : 0.0f;
	// The camera input goes to this controller's rotation, the camera's: the hero's own controller
	// may be its auto-play controller.
	if (!IsPopupOpen() && IsValid(PlayerCharacter_))
	{
		// A travel of 30 pixels in a frame of 0.02 s gives 5 * 30 * 0.02 = 3 of yaw input. Without
		// a world the frame time is 0 and nothing turns.
		AddYawInput(BaseTurnRate * float(Location.X - OldMoveCameraMousePosition_.X) * Delta);
	}
	if (!IsPopupOpen() && IsValid(PlayerCharacter_))
	{
		AddPitchInput(BaseLookUpRate * float(Location.Y - OldMoveCameraMousePosition_.Y) * Delta);
	}
	// Stored even when the rotation was skipped, so travel made meanwhile does not arrive later as
	// one jump.
	OldMoveCameraMousePosition_ = FVector2D(Location.X, Location.Y);
}

void ABattlePlayerController::OnTwoFingersPressed(const FVector& PanLocation)
{
	// Each pinch report is a ratio to the start of the gesture, so it must be applied to the
	// length held then; using the current one would compound the zoom.
	InitZoom_ArmLenght_ = CameraZoom_;
}

void ABattlePlayerController::OnTwoFingersMove(float Zoom, float RotationAngle, const FVector& InitPanLocation, const FVector& CurrentPanLocation,
	const FVector& PanOffset)
{
	if (IsPopupOpen())
	{
		return;
	}
	// A ratio of 0 gives the upper bound, an infinite one the lower bound, one that is no number the
	// upper bound.
	const float Level = FMath::Clamp(InitZoom_ArmLenght_ / Zoom, MinZoomLevel_, MaxZoomLevel_);
	// From a start of 800 with limits 500 to 1200, a ratio of 0.8 gives 1000, and a ratio of 2
	// gives 400, raised to 500. Target and arm are set together, so the camera follows the fingers
	// at once and PlayerTick finds no gap to ease.
	CameraZoom_ = Level;
	if (IsValid(PlayerCharacter_))
	{
		if (USpringArmComponent* Arm = PlayerCharacter_->GetSpringArm())
		{
			Arm->TargetArmLength = Level;
		}
	}
}

void ABattlePlayerController::OnAndroidBackPressed()
{
	GetUIServices().Call_AndroidBackButton();
}

// ---- Records --------------------------------------------------------------------------------------

TArray<FString> ABattlePlayerController::DescribeControls() const
{
	// Lines for missing components are left out, so readers should not count on a fixed number or
	// position.
	TArray<FString> Lines;
	Lines.Add(FString::Printf(TEXT("routing %s (active finger index %d), popup %s"), ActiveFingerIndex_ == 0 ? "one-finger" : "two-finger",
		ActiveFingerIndex_, IsPopupOpen() ? "open" : "none"));
	if (JoystickComponent)
	{
		Lines.Add(FString::Printf(TEXT("joystick: %s; radius %.1f; %s"), *JoystickComponent->Describe(), double(JoystickComponent->MaxMagnitude_),
			*JoystickComponent->DescribeFingers()));
	}
	if (TapComponent)
	{
		Lines.Add(FString::Printf(TEXT("tap: %s"), *TapComponent->DescribeFingers()));
	}
	if (PinchComponent)
	{
		// The zoom is asked for only once a starting length exists; until then 1.000 is printed.
		Lines.Add(FString::Printf(TEXT("pinch: %s; %s, zoom %.3f"), *PinchComponent->DescribeFingers(),
			PinchComponent->IsTwoFingersOnScreen_ ? "pinching" : "not pinching",
			PinchComponent->InitialLength_ != 0.0f ? double(PinchComponent->GetZoom()) : 1.0));
	}
	// This is the vector in effect, so with the stick at rest it shows the AI's direction.
	const FVector& Move = GetDirectToMove();
	Lines.Add(FString::Printf(TEXT("move (%.3f,%.3f), move-stick %s, auto-play %s (switch %s)"), Move.X, Move.Y, IsMoveStick() ? "on" : "off",
		IsAutoPlay() ? "on" : "off", PreIsAutoSkill_ ? "on" : "off"));
	const FRotator Rotation = GetControlRotation();
	Lines.Add(FString::Printf(TEXT("camera: arm %.1f, target %.1f in [%.1f, %.1f], yaw %.2f, pitch %.2f, view target %s"), double(GetArmLength()),
		double(CameraZoom_), double(MinZoomLevel_), double(MaxZoomLevel_), Rotation.Yaw, Rotation.Pitch,
		PlayerCameraManager && PlayerCameraManager->GetViewTarget() ? *PlayerCameraManager->GetViewTarget()->GetName() : "none"));
	return Lines;
}
