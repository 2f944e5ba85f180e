// The battle player controller on injected touches and keys: steering, the camera drag, the pinch
// and the zoom actions, the two-finger routing, popups, the back key, and the zoom easing.
#include "InputTestFixture.h"

#include <cmath>
#include <limits>

TEST_F(InputTest, SetupListsTheComponentsInOrderAndPossessionTakesTheZoomFromTheArm)
{
	ASSERT_EQ(PC->ActiveMTCComponent_.Num(), 3);
	EXPECT_EQ(PC->ActiveMTCComponent_[0], PC->JoystickComponent);
	EXPECT_EQ(PC->ActiveMTCComponent_[1], PC->TapComponent);
	EXPECT_EQ(PC->ActiveMTCComponent_[2], PC->PinchComponent);
	EXPECT_EQ(PC->OneMTCComponent_.Num(), 2);
	EXPECT_TRUE(PC->UIOneMTCComponent_.IsEmpty());
	// This passes as soon as either flag is off; what it rules out is a UI tap component that is
	// active and limited to its bounds at once.
	EXPECT_FALSE(PC->UITapComponent->IsActive() && PC->UITapComponent->UseBounds_);
	EXPECT_EQ(PC->DefaultMouseCursor, EMouseCursor::Crosshairs);
	EXPECT_TRUE(PC->bShowMouseCursor);
	EXPECT_FALSE(PC->PostProcessComponent_->bUnbound);
	EXPECT_FLOAT_EQ(PC->MaxZoomLevel_, 2400.0f);
	EXPECT_FLOAT_EQ(PC->MinZoomLevel_, 1000.0f);
	// The start value lies inside the bounds above. The pinch cases further down count on it,
	// since they divide 1700 by the ratio.
	EXPECT_FLOAT_EQ(PC->CameraZoom_, 1700.0f);
	// The joystick area: 10 %..60 % of the width, 50 %..95 % of the height.
	EXPECT_NEAR(PC->JoystickComponent->BoundsOrigin_.X, 108.0, 1e-3);
	// The size is an extent, not the far corner: 95 % less 50 % is 45 % of a height of 1920, so
	// 864. The origin's 108 is 10 % of a width of 1080.
	EXPECT_NEAR(PC->JoystickComponent->BoundsSize_.Y, 864.0, 1e-3);
	EXPECT_EQ(PC->InputComponent->GetNumActionBindings(), 3);
}

TEST_F(InputTest, SteeringSetsTheMoveVectorAndTheMoveStickFlagUntilTheFingerLifts)
{
	Touch.Press(0, StickRest);
	EXPECT_FALSE(AI->IsMoveStick()) << "the press alone does not steer";
	EXPECT_EQ(PC->GetDirectToMove(), FVector(0.0, 1.0, 0.0)) << "a press without movement reports full forward, unsteered";
	// Screen Y grows downwards, so a negative offset is a push up the screen, and it comes out as
	// positive Y in the move vector.
	Touch.Move(0, StickRest + FVector2D(0.0, -200.0));
	EXPECT_TRUE(AI->IsMoveStick());
	EXPECT_TRUE(PC->IsMoveStick());
	Harness.RunFrames(1);
	EXPECT_NEAR(PC->GetDirectToMove().Y, 1.0, 1e-6) << "straight up the screen is full forward";
	EXPECT_NEAR(PC->GetDirectToMove().X, 0.0, 1e-6);
	Touch.Release(0, StickRest);
	// The flag drops with the release itself, without a frame in between. The vector is checked
	// only after 120 more frames, when the stick has come to rest.
	EXPECT_FALSE(AI->IsMoveStick());
	Harness.RunFrames(120);
	EXPECT_TRUE(PC->GetDirectToMove().IsZero()) << "at rest the second vector (zero) is returned";
}

TEST_F(InputTest, ADragInTheUpperAreaTurnsTheCameraByRateTimesPixelsTimesDelta)
{
	// Inside the hero's view pitch limits (-60 to -25).
	PC->SetControlRotation(FRotator(-40.0, 0.0, 0.0));
	Touch.Press(0, TapPlace);
	EXPECT_EQ(PC->StartMousePosition_, TapPlace);
	Touch.Move(0, TapPlace + FVector2D(64.0, 32.0));
	// The turn is applied by the frame, not by the touch event, so nothing can be read before this
	// runs.
	Harness.RunFrames(1);
	// The length of a default harness frame. The 64 pixels across give 5 * 64 / 64 = 5 degrees of
	// yaw, and the 32 down give 2.5 degrees of pitch, from -40 to -37.5, which the limits do not
	// cut off.
	const double Delta = 1.0 / 64.0;
	EXPECT_NEAR(PC->GetControlRotation().Yaw, 5.0 * 64.0 * Delta, 1e-4);
	EXPECT_NEAR(PC->GetControlRotation().Pitch, -40.0 + 5.0 * 32.0 * Delta, 1e-4);
	EXPECT_FALSE(AI->IsMoveStick()) << "the camera drag does not steer";
	Touch.Release(0, TapPlace);
}

TEST_F(InputTest, ASecondFingerTakesTheFirstFromTheStickAndMovesGoToThePinch)
{
	// Steering has to be under way first, or the checks after the second press would pass without
	// anything having been stopped.
	Touch.PushStick(0, StickRest, FVector2D(0.0, -50.0), 1);
	ASSERT_TRUE(AI->IsMoveStick());
	Touch.Press(1, FVector2D(900.0, 1500.0));
	EXPECT_EQ(PC->ActiveFingerIndex_, 1);
	EXPECT_FALSE(AI->IsMoveStick()) << "the second finger stops the steering";
	EXPECT_FALSE(PC->JoystickComponent->IsFingerLocationExists(ETouchIndex::Touch1));
	EXPECT_TRUE(PC->PinchComponent->IsTwoFingersOnScreen_);
	const float ZoomBefore = PC->CameraZoom_;
	// Spreading the fingers: the ratio grows, the arm shortens at once (no easing in a pinch).
	Touch.Move(1, FVector2D(1000.0, 1500.0));
	EXPECT_LT(PC->CameraZoom_, ZoomBefore);
	// No frame has run since the move, so the arm can match the zoom only because the pinch writes
	// it directly.
	EXPECT_FLOAT_EQ(Arm(), PC->CameraZoom_);
	EXPECT_FALSE(PC->JoystickComponent->IsHeld()) << "moves went to the pinch alone";
	Touch.Release(1, FVector2D(1000.0, 1500.0));
	// Finger 0 is still down at this point: the routing changes on the first release, not when the
	// screen is empty.
	EXPECT_EQ(PC->ActiveFingerIndex_, 0) << "any release returns to one-finger routing";
	Touch.Release(0, StickRest);
	// The two fingers went through different components, so each is checked for a finger left
	// behind after its release.
	for (UMTCComponent* Component : PC->ActiveMTCComponent_)
	{
		EXPECT_EQ(Component->GetFingersLength(), 0);
	}
}

TEST_F(InputTest, PinchRatiosAndZoomActionsKeepTheBounds)
{
	struct FCase
	{
		float Ratio;
		float Expected;
	};
	const float Inf = std::numeric_limits<float>::infinity();
	const float NaN = std::numeric_limits<float>::quiet_NaN();
	// The new zoom is the zoom at the press divided by the ratio, then held to 1000..2400. 1700 /
	// 1.25 = 1360 needs no limit, while 1700 / 2 = 850 is raised to 1000. A zero ratio ends at the
	// far bound, an infinite one at the near bound, and NaN must also give a usable length, here
	// 2400, since a NaN kept in the zoom would spread to the arm.
	for (const FCase& Case : {FCase{0.0f, 2400.0f}, FCase{Inf, 1000.0f}, FCase{NaN, 2400.0f}, FCase{2.0f, 1000.0f}, FCase{1.25f, 1360.0f}})
	{
		PC->OnTwoFingersPressed(FVector::ZeroVector);
		PC->OnTwoFingersMove(Case.Ratio, 0.0f, FVector::ZeroVector, FVector::ZeroVector, FVector::ZeroVector);
		EXPECT_FLOAT_EQ(PC->CameraZoom_, Case.Expected) << "ratio " << Case.Ratio;
		// Puts the base back for the next case; otherwise each ratio would apply to the previous
		// result.
		PC->SetZoomLevel(1700.0f);
	}
	// Only 50 away from the bound, so that one key step reaches it and the limit is what decides
	// the result.
	PC->CameraZoom_ = 1050.0f;
	Touch.Key(TEXT("PageUp"));
	EXPECT_FLOAT_EQ(PC->CameraZoom_, 1000.0f) << "zoom in stops at the lower bound";
	PC->CameraZoom_ = 2350.0f;
	Touch.Key(TEXT("PageDown"));
	EXPECT_FLOAT_EQ(PC->CameraZoom_, 2400.0f);
	// Both keys lead to the same back action, so the UI counts two presses.
	Touch.Key(TEXT("Escape"));
	Touch.Key(TEXT("Android_Back"));
	EXPECT_EQ(UI.BackPresses, 2);
	Touch.Key(TEXT("F12"));
	EXPECT_EQ(UI.BackPresses, 2) << "an unmapped key does nothing";
}

TEST_F(InputTest, TheArmEasesTowardsTheTargetAndAFrameOverAThirdOfASecondOvershootsIt)
{
	PC->CameraZoom_ = 2000.0f;
	struct FCase
	{
		float Frame;
		float Expected;
	};
	// The arm moves by the frame's seconds times 3 of the way to the target, unclamped.
	for (const FCase& Case : {FCase{0.1f, 1300.0f}, FCase{0.5f, 2500.0f}, FCase{1.0f, 4000.0f}})
	{
		// Every case starts 1000 short of the target: 0.1 s moves 0.3 of the way to 1300, 0.5 s
		// moves 1.5 times the way to 2500, and 1 s moves three times the way to 4000. The last two
		// also pass the 2400 zoom limit, which holds the target and not the arm.
		Hero->GetSpringArm()->TargetArmLength = 1000.0f;
		Harness.RunFrames(1, Case.Frame);
		EXPECT_NEAR(Arm(), Case.Expected, 1e-2) << "a frame of " << Case.Frame << " s";
	}
}

TEST_F(InputTest, WithAPopupOpenTouchesDoNothingButReleasesStillFreeTheFingers)
{
	Touch.PushStick(0, StickRest, FVector2D(40.0, 0.0), 1);
	ASSERT_TRUE(AI->IsMoveStick());
	// Opened while finger 0 is steering, so the release below has a hold to end. Dropping that
	// release along with the other touches would leave the hero walking once the popup closed.
	UI.bPopup = true;
	Touch.Move(0, StickRest + FVector2D(-40.0, 0.0));
	Touch.Press(1, TapPlace);
	EXPECT_EQ(PC->TapComponent->GetFingersLength(), 0) << "no press while a popup is open";
	Touch.Release(0, StickRest);
	EXPECT_EQ(PC->JoystickComponent->GetFingersLength(), 0);
	EXPECT_FALSE(AI->IsMoveStick()) << "a release under a popup still ends the steering";
	const float Zoom = PC->CameraZoom_;
	// Called directly, because a second finger cannot get down under a popup. The handler has to
	// check for the popup itself.
	PC->OnTwoFingersMove(2.0f, 0.0f, FVector::ZeroVector, FVector::ZeroVector, FVector::ZeroVector);
	EXPECT_EQ(PC->CameraZoom_, Zoom);
}

TEST_F(InputTest, AutoPlayGoesThroughTheAIControllerAndTheStickHoldsItOff)
{
	PC->SetIsAutoPlay(true);
	EXPECT_TRUE(PC->IsAutoPlay());
	Touch.PushStick(0, StickRest, FVector2D(0.0, 40.0), 1);
	// Only the answer changes while the stick is held. The switch stays on, which is why the
	// release brings auto play back without another call.
	EXPECT_FALSE(PC->IsAutoPlay()) << "steering suspends auto play";
	Touch.Release(0, StickRest);
	EXPECT_TRUE(PC->IsAutoPlay());
	PC->SetIsAutoPlay(false);
	EXPECT_FALSE(PC->IsAutoPlay());
	// Steering and releasing add no entry: the list holds the two explicit switches and nothing
	// else.
	EXPECT_EQ(PC->AutoPlayCalls, TArray<bool>({true, false}));
	// A new AI controller gets the kept switch.
	PC->SetIsAutoPlay(true);
	ABattlePlayerAIController* Second = World->SpawnActor<ABattlePlayerAIController>(FVector::ZeroVector, FRotator::ZeroRotator);
	// The switch is handed over when the controller is attached, so one that arrives late still
	// plays automatically.
	PC->SetBattlePlayerAIController(Second);
	EXPECT_TRUE(Second->IsAutoPlay());
}

TEST_F(InputTest, TheCameraManagerFollowsTheArmAndTheControlRotation)
{
	Hero->GetSpringArm()->bUsePawnControlRotation = true;
	PC->SetControlRotation(FRotator(0.0, 90.0, 0.0));
	// Makes the target equal to the present arm length, so the easing does not move the arm during
	// the frame.
	PC->CameraZoom_ = Arm();
	Harness.RunFrames(1);
	ASSERT_NE(PC->PlayerCameraManager, nullptr);
	EXPECT_EQ(PC->PlayerCameraManager->GetViewTarget(), Hero);
	EXPECT_FLOAT_EQ(PC->PlayerCameraManager->GetArmLength(), Arm());
	const FVector Offset = PC->PlayerCameraManager->GetCameraLocation() - Hero->GetSpringArm()->GetComponentLocation();
	// A yaw of 90 looks along +Y, so a camera behind the arm sits at minus the arm length on Y.
	EXPECT_NEAR(Offset.Y, -double(Arm()), 1e-3) << "behind the arm along the yaw";
}

TEST_F(InputTest, WhenTheAutoPlayControllerTakesTheHeroTheCameraAndZoomStayWithIt)
{
	// A pawn has one controller at a time, so this takes the hero from the player controller.
	// Camera and zoom must therefore work from PlayerCharacter_, not from GetPawn(), which is now
	// null.
	AI->Possess(Hero);
	EXPECT_EQ(PC->GetPawn(), nullptr);
	EXPECT_EQ(PC->PlayerCharacter_, Hero) << "the hero stays the player's";
	Harness.RunFrames(1);
	EXPECT_EQ(PC->PlayerCameraManager->GetViewTarget(), Hero);
	Touch.Press(0, TapPlace);
	Touch.Move(0, TapPlace + FVector2D(64.0, 0.0));
	Harness.RunFrames(1);
	EXPECT_NEAR(PC->GetControlRotation().Yaw, 5.0, 1e-4);
	Touch.Release(0, TapPlace);
	PC->CameraZoom_ = 2400.0f;
	// 64 frames of 1/64 s, each closing 3/64 of what is left, leave about 4.6 % of the gap. From
	// an arm of 1700 that is about 32 of 700, so the arm ends near 2368: close to the target but
	// not on it.
	Harness.RunFrames(64);
	EXPECT_GT(Arm(), 2350.0f) << "the arm eases after the target";
}
