// The acquire-effect overlay on its layout: requests of a frame fly together, the pool's cap and
// reuse, the start delays, the curve's control point, the end of a flight, and no icon taken for a
// request without both ends.
#include "Ashenwarden/UI/HUD/HUDTestFixture.h"

#include "Ashenwarden/UI/HUD/AcquireEffectWidgets.h"
#include "Ashenwarden/UI/UIManager.h"

namespace
{
	class FAcquireEffectTest : public FHUDTest
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			CopyContent("UI/UIComponent/Effect/WL_AcquireEffect.json");
			CopyContent("UI/UIComponent/Effect/WS_AcquireEffect.json");
			FHUDTest::SetUp();
			Overlay = Cast<UWL_AcquireEffect>(UI()->MakeUserWidget(UWL_AcquireEffect::GetResourcePath(), nullptr, true, 19));
			ASSERT_NE(Overlay, nullptr);
			From = NewObject<UImage>(Overlay);
			To = NewObject<UImage>(Overlay);
		}

		int32 Flying() const
		{
			int32 N = 0;
			for (const auto& Icon : Overlay->Pool_ActiveList)
			{
				N += Icon->bActive ? 1 : 0;
			}
			return N;
		}

		UWL_AcquireEffect* Overlay = nullptr;
		UImage* From = nullptr;
		UImage* To = nullptr;
	};
}

// Two requests before the next tick make one burst of their sum; the cap of 50 drops the rest; a
// request while all 50 are taken launches nothing; landed icons go back to the pool and the next
// burst makes none.
TEST_F(FAcquireEffectTest, BurstsSumTheFrameAndKeepToThePool)
{
	EXPECT_EQ(Overlay->WS_AcquireEffect->GetVisibility(), ESlateVisibility::Hidden) << "the template stays hidden";
	Overlay->StartAcuireEffect_Accum(From, To, 3);
	Overlay->StartAcuireEffect_Accum(nullptr, nullptr, 4); // its widgets are not used
	EXPECT_EQ(Overlay->Pool_ActiveList.Num(), 0) << "not before the next tick";
	Harness.RunFrames(1);
	EXPECT_EQ(Overlay->Pool_ActiveList.Num(), 7);
	EXPECT_EQ(Overlay->EffectWantNum_Acc, 0);
	EXPECT_FALSE(Overlay->AccEffectTimerHandler.IsValid());
	Harness.AdvanceSeconds(2.5);
	EXPECT_EQ(Overlay->Pool_ActiveList.Num(), 0);
	EXPECT_EQ(Overlay->Pool_InActiveList.Num(), 7) << "every icon back";

	Overlay->StartAcuireEffect(From, To, 60);
	EXPECT_EQ(Overlay->Pool_ActiveList.Num(), 50);
	EXPECT_EQ(Overlay->Pool_InActiveList.Num(), 0);
	Overlay->StartAcuireEffect(From, To, 5);
	EXPECT_EQ(Overlay->Pool_ActiveList.Num(), 50) << "no free room";
	Harness.AdvanceSeconds(2.5);
	EXPECT_EQ(Overlay->Pool_InActiveList.Num(), 50);
	Overlay->StartAcuireEffect(From, To, 50);
	EXPECT_EQ(Overlay->Pool_ActiveList.Num() + Overlay->Pool_InActiveList.Num(), 50) << "none made";

	// Without both ends nothing is taken (the icons would never come back).
	Harness.AdvanceSeconds(2.5);
	for (const auto& Ends : {std::pair<UWidget*, UWidget*>{nullptr, To}, {From, nullptr}})
	{
		Overlay->StartAcuireEffect(Ends.first, Ends.second, 5);
		EXPECT_EQ(Overlay->Pool_ActiveList.Num(), 0);
	}
}

// Icons of a burst start one step apart: 0.1 s for five, 1.0 / 20 for twenty (the spread held to
// 1 s), always the step with no spread limit.
TEST_F(FAcquireEffectTest, StartDelaysSpreadTheBurst)
{
	const struct
	{
		float DelayMax;
		int32 Count;
		float LastStart;
	} Cases[] = {{1.f, 5, 0.4f}, {1.f, 20, 0.95f}, {0.f, 20, 1.9f}};
	Harness.RunFrames(1); // the canvas laid out
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Count);
		Overlay->DelayMax = C.DelayMax;
		// Long flights, so that none lands before the last one starts.
		Overlay->MakeAcuireEffect(C.Count);
		for (const auto& Icon : Overlay->Pool_InActiveList)
		{
			Icon->AcuqireData.AnimationDuration = 5.f;
		}
		Overlay->StartAcuireEffect(From, To, C.Count);
		EXPECT_EQ(Flying(), 1) << "the first at once";
		Harness.AdvanceSeconds(C.LastStart - 0.03);
		EXPECT_EQ(Flying(), C.Count - 1);
		Harness.AdvanceSeconds(0.06);
		EXPECT_EQ(Flying(), C.Count);
		Harness.AdvanceSeconds(7.0);
		EXPECT_EQ(Overlay->Pool_ActiveList.Num(), 0);
	}
}

// The control point lies 0.3 of the distance straight above the start; with no direction the icon
// goes straight; a flight of 1 s ends on the first tick past it and is reported once.
TEST_F(FAcquireEffectTest, FlightsFollowTheirCurveAndEndOnce)
{
	Overlay->MakeAcuireEffect(1);
	UWS_AcquireEffect* Icon = Overlay->Pool_InActiveList.Last().Get();
	Harness.RunFrames(1);
	const FGeometry& Space = Overlay->Canvas_Root->GetCachedGeometry();
	const FVector2D A = Space.LocalToAbsolute(FVector2D(100, 900));
	const FVector2D B = Space.LocalToAbsolute(FVector2D(500, 600));
	Icon->StartAnimation(Overlay->Canvas_Root, A, B, 0.f);
	EXPECT_NEAR(Icon->startPos.X, 100, 1e-3);
	EXPECT_NEAR(Icon->endPos.Y, 600, 1e-3);
	EXPECT_NEAR(Icon->middlePos.X, 100, 1e-3);
	EXPECT_NEAR(Icon->middlePos.Y, 900 - 0.3 * 500, 1e-2) << "distance 500";
	Icon->AcuqireData.MiddleDir = FVector2D(0, 0);
	Icon->StartAnimation(Overlay->Canvas_Root, A, B, 0.f);
	EXPECT_EQ(Icon->middlePos, Icon->startPos);

	int32 Ended = 0;
	Icon->EndAnimationDelegate.BindLambda([&Ended](UWS_AcquireEffect*) { ++Ended; });
	Icon->NativeTick(Icon->GetCachedGeometry(), 0.5f);
	const FVector2D Half = Cast<UCanvasPanelSlot>(Icon->Slot.Get())->GetPosition();
	EXPECT_NEAR(Half.X, 100 + 0.25 * 400, 1e-2) << "straight, slow at first (t squared)";
	Icon->NativeTick(Icon->GetCachedGeometry(), 0.5f);
	EXPECT_TRUE(Icon->bActive) << "not past 1 s yet";
	Icon->NativeTick(Icon->GetCachedGeometry(), 0.01f);
	EXPECT_FALSE(Icon->bActive);
	EXPECT_EQ(Icon->GetVisibility(), ESlateVisibility::Collapsed);
	Icon->NativeTick(Icon->GetCachedGeometry(), 0.01f);
	EXPECT_EQ(Ended, 1);
}

// An icon with no delay on a canvas that has not been laid out yet waits for the next tick.
TEST_F(FAcquireEffectTest, NoDelayWaitsATickForAnUnplacedCanvas)
{
	Overlay->MakeAcuireEffect(1);
	UWS_AcquireEffect* Icon = Overlay->Pool_InActiveList.Last().Get();
	ASSERT_FALSE(Overlay->Canvas_Root->GetCachedGeometry().HasRenderTransform());
	Icon->StartAnimation(Overlay->Canvas_Root, FVector2D(10, 10), FVector2D(50, 50), 0.f);
	EXPECT_FALSE(Icon->bActive);
	Harness.RunFrames(1);
	EXPECT_TRUE(Icon->bActive);
}
