// Any touch sequence leaves the controls clean: seeded random sequences of presses, moves and
// releases (releases without presses, presses twice, fingers out of range, NaN and huge
// coordinates, a 0 x 0 viewport, popups opening mid-drag), then every finger lifted: no component
// holds a finger, the stick is not held and the hero is not steered.
#include "InputTestFixture.h"

#include <limits>
#include <random>

TEST_F(InputTest, RandomTouchSequencesLeaveNoFingerHeldOnceEveryFingerIsUp)
{
	const double Odd[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -1e300, 1e300, -1.0, 0.0};
	for (uint32 Seed = 1; Seed <= 24; ++Seed)
	{
		std::mt19937 Random(Seed);
		auto Pick = [&](int32 N) { return int32(Random() % uint32(N)); };
		for (int32 Step = 0; Step < 60; ++Step)
		{
			const uint32 Finger = Pick(10) == 0 ? 11 + uint32(Pick(300)) : uint32(Pick(3));
			const ETouchType::Type Type = ETouchType::Type(Pick(int32(ETouchType::NumTypes)));
			FVector2D At(Pick(1200), Pick(2000));
			if (Pick(8) == 0)
			{
				At.X = Odd[Pick(6)];
			}
			if (Pick(8) == 0)
			{
				At.Y = Odd[Pick(6)];
			}
			FInputInjector::Get().QueueTouch(Finger, Type, At);
			if (Pick(12) == 0)
			{
				UI.bPopup = !UI.bPopup;
			}
			if (Pick(20) == 0)
			{
				Harness.GetGameInstance()->GetGameViewportClient()->ViewportSize = Pick(2) ? FIntPoint(0, 0) : FIntPoint(1080, 1920);
			}
			Harness.RunFrames(1 + Pick(2));
		}
		Harness.GetGameInstance()->GetGameViewportClient()->ViewportSize = FIntPoint(1080, 1920);
		for (uint32 Finger = 0; Finger < uint32(ETouchIndex::MAX_TOUCHES); ++Finger)
		{
			FInputInjector::Get().QueueTouch(Finger, ETouchType::Ended, FVector2D(0.0, 0.0));
		}
		Harness.RunFrames(1);
		for (UMTCComponent* Component : PC->ActiveMTCComponent_)
		{
			EXPECT_EQ(Component->GetFingersLength(), 0) << "seed " << Seed << ", " << *Component->GetName();
		}
		EXPECT_FALSE(PC->JoystickComponent->IsHeld()) << "seed " << Seed;
		EXPECT_FALSE(AI->IsMoveStick()) << "seed " << Seed;
		EXPECT_EQ(PC->ActiveFingerIndex_, 0);
		EXPECT_TRUE(std::isfinite(PC->CameraZoom_)) << "seed " << Seed;
		UI.bPopup = false;
	}
}
