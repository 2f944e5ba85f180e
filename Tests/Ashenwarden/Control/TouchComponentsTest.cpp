// The touch components on their own: bounds, finger slots and lists of the base; tap timing on the
// simulated clock; pinch geometry; the joystick's axes, rest and widget; the debug overlays.
#include "InputTestFixture.h"

#include <cmath>

#include "Ashenwarden/Control/Input/MTC/Debug/MTCDebugWidget.h"
#include "Ashenwarden/Control/Input/MTC/JoystickWidget.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/WidgetLayout.h"

namespace
{
	// The image sizes are chosen numbers for the size test: the background's longer side is 200,
	// so a maximum of 150 scales both images by 0.75. The animation's length of 0.3 s is what the
	// fade tests wait out.
	constexpr const char* JoystickLayout = R"({
		"Class": "JoystickWidget",
		"Animations": [ { "Name": "FadeTranslate", "Length": 0.3 } ],
		"Root": { "Type": "CanvasPanel", "Name": "Root", "Children": [
			{ "Type": "Image", "Name": "Background", "Brush": { "ImageSize": { "X": 200, "Y": 100 } },
				"Slot": { "Size": { "X": 100, "Y": 100 } } },
			{ "Type": "Image", "Name": "Picker", "Brush": { "ImageSize": { "X": 40, "Y": 40 } },
				"Slot": { "Size": { "X": 40, "Y": 40 } } } ] } })";
}

class TouchComponentsTest : public InputTest
{
protected:
	// The component is made at run time on the controller, so BeginPlay is called here. It can be
	// called several times in a test to get separate components.
	UMTCComponent* NewBase()
	{
		UMTCComponent* Component = Cast<UMTCComponent>(PC->CreateComponent(UMTCComponent::StaticClass(), NAME_None));
		Component->BeginPlay();
		return Component;
	}
	// Writes the viewport's fields directly and tells no one. A component finds a new size when it
	// next ticks, so tests run a frame before they look for the change.
	void SetViewport(int32 W, int32 H, float Scale = 1.0f)
	{
		UGameViewportClient* Viewport = Harness.GetGameInstance()->GetGameViewportClient();
		Viewport->ViewportSize = FIntPoint(W, H);
		Viewport->DPIScale = Scale;
	}
};

TEST_F(TouchComponentsTest, BoundsAreStrictOnBothEdgesAndAnEmptyOrDisabledAreaTakesEverything)
{
	UMTCComponent* C = NewBase();
	C->SetupBounds(true, FVector2D(100.0, 200.0), FVector2D(50.0, 50.0), false, false);
	struct FCase
	{
		FVector At;
		bool bIn;
	};
	// The area runs from (100, 200) to (150, 250) and both edges are outside it. The first three
	// points lie exactly on an edge. NAN is outside too, because every ordered comparison with it
	// is false.
	for (const FCase& Case : {FCase{{100.0, 220.0, 0.0}, false}, FCase{{120.0, 200.0, 0.0}, false}, FCase{{150.0, 220.0, 0.0}, false},
			 FCase{{100.001, 200.001, 0.0}, true}, FCase{{149.9, 249.9, 0.0}, true}, FCase{{NAN, 220.0, 0.0}, false}})
	{
		// The second flag starts as true so that the check below proves the call wrote it; with an
		// area in force it has to come back false.
		bool bIn = false, bWithout = true, bX = false, bY = false;
		C->CheckBounds(Case.At, bIn, bWithout, bX, bY);
		EXPECT_EQ(bIn, Case.bIn) << Case.At.X << "," << Case.At.Y;
		EXPECT_FALSE(bWithout);
	}
	// Only the switch and the percentage flag change. The origin and size passed along with false
	// are dropped, and (0, 0), which lies outside the old area, is then accepted.
	C->SetupBounds(false, FVector2D(1.0, 1.0), FVector2D(2.0, 2.0), true, true);
	EXPECT_FALSE(C->UseBounds_);
	EXPECT_EQ(C->BoundsOrigin_, FVector2D(100.0, 200.0)) << "disabling keeps the old area";
	EXPECT_FALSE(C->BoundsInPercentage_);
	bool bIn = false, bWithout = false, bX = false, bY = false;
	C->CheckBounds(FVector(0.0, 0.0, 0.0), bIn, bWithout, bX, bY);
	EXPECT_TRUE(bIn);
	C->SetupBounds(true, FVector2D(5.0, 5.0), FVector2D(0.0, 0.0), false, false);
	C->CheckBounds(FVector(-50.0, 9000.0, 0.0), bIn, bWithout, bX, bY);
	EXPECT_TRUE(bIn) << "a (0, 0) area takes every location";
	// The bounds were switched on by the last call, but an area of size 0 still counts as no
	// bounds.
	EXPECT_FALSE(C->IsBoundingEnabled());
}

TEST_F(TouchComponentsTest, PercentBoundsFollowTheViewportAndTheChangeIsReportedOnce)
{
	SetViewport(2000, 1000);
	UMTCComponent* C = NewBase();
	// Percentages are resolved against the viewport at once: 0.25 x 2000 = 500 and 0.5 x 1000 =
	// 500 for the origin, 0.5 x 2000 = 1000 and 0.25 x 1000 = 250 for the size.
	C->SetupBounds(true, FVector2D(0.25, 0.5), FVector2D(0.5, 0.25), true, false);
	EXPECT_EQ(C->BoundsOrigin_, FVector2D(500.0, 500.0));
	EXPECT_EQ(C->BoundsSize_, FVector2D(1000.0, 250.0));
	C->SetupBounds(true, FVector2D(0.25, 0.5), FVector2D(0.5, 0.25), true, true);
	EXPECT_EQ(C->BoundsSize_, FVector2D(1000.0, 1000.0)) << "square takes the larger side";
	// Goes back to the area that is not square, so the origin and size after the viewport change
	// follow from the plain percentages.
	C->SetupBounds(true, FVector2D(0.25, 0.5), FVector2D(0.5, 0.25), true, false);

	TArray<TPair<FVector2D, FVector2D>> Changes;
	C->ViewportSizeChanged_.BindLambda([&](FVector2D Old, FVector2D New) { Changes.Add(TPair<FVector2D, FVector2D>(Old, New)); });
	Harness.RunFrames(2);
	EXPECT_TRUE(Changes.IsEmpty()) << "no change, no report";
	// The second frame shows that the new size was remembered: it must not report the same change
	// again. The origin becomes 0.25 x 1000 = 250 and 0.5 x 400 = 200.
	SetViewport(1000, 400);
	Harness.RunFrames(2);
	ASSERT_EQ(Changes.Num(), 1);
	EXPECT_EQ(Changes[0].Key, FVector2D(2000.0, 1000.0));
	EXPECT_EQ(Changes[0].Value, FVector2D(1000.0, 400.0));
	EXPECT_EQ(C->BoundsOrigin_, FVector2D(250.0, 200.0));
	SetViewport(0, 0, 0.0f);
	Harness.RunFrames(1);
	EXPECT_EQ(C->BoundsSize_, FVector2D(0.0, 0.0)) << "a 0 x 0 viewport gives an empty area, not a fault";
}

TEST_F(TouchComponentsTest, FingerSlotsAndListsOfComponents)
{
	UMTCComponent* C = NewBase();
	EXPECT_TRUE(C->IsFingerSlotsAvailable());
	C->MaxFingersCount_ = 2;
	C->OnEventTouchPressed(FVector(1.0, 1.0, 0.0), ETouchIndex::Touch1);
	C->OnEventTouchPressed(FVector(2.0, 2.0, 0.0), ETouchIndex::Touch2);
	EXPECT_FALSE(C->IsFingerSlotsAvailable()) << "the third finger is refused";
	C->OnEventTouchMoved(FVector(5.0, 5.0, 0.0), ETouchIndex::Touch2);
	// Touch5 was not pressed. Its move must neither take a slot nor alter the location kept for
	// another finger.
	C->OnEventTouchMoved(FVector(9.0, 9.0, 0.0), ETouchIndex::Touch5);
	FVector At;
	ETouchIndex::Type Finger = ETouchIndex::Touch1;
	// The index counts the held fingers in the order they were pressed, from 0, and is not the
	// finger's own number. With two fingers held, -1 and 2 are both out of range.
	ASSERT_TRUE(C->GetFingerIndexAndLocationByindex(1, At, Finger));
	EXPECT_EQ(Finger, ETouchIndex::Touch2);
	EXPECT_EQ(At, FVector(5.0, 5.0, 0.0));
	EXPECT_FALSE(C->GetFingerIndexAndLocationByindex(-1, At, Finger));
	EXPECT_FALSE(C->GetFingerIndexAndLocationByindex(2, At, Finger));
	C->OnEventTouchReleased(FVector::ZeroVector, ETouchIndex::Touch7);
	EXPECT_EQ(C->GetFingersLength(), 2) << "a finger not held is ignored";

	UMTCComponent* A = NewBase();
	UMTCComponent* B = NewBase();
	A->Priority_ = 3;
	B->Priority_ = 3;
	C->Priority_ = 1;
	// The list starts with C in it to show that SortByPriority replaces its output. What remains
	// are the components sharing the highest priority, in the order they were passed.
	TArray<UMTCComponent*> Sorted({C});
	UMTCComponent::SortByPriority({A, C, B}, Sorted);
	EXPECT_EQ(Sorted, TArray<UMTCComponent*>({A, B}));
	// The search for the highest priority starts at -1, so components that all have -2 never match
	// it and the result is empty.
	A->Priority_ = B->Priority_ = C->Priority_ = -2;
	UMTCComponent::SortByPriority({A, C, B}, Sorted);
	EXPECT_TRUE(Sorted.IsEmpty()) << "the maximum starts at -1";
	A->SetupBounds(true, FVector2D(0.0, 0.0), FVector2D(10.0, 10.0), false, false);
	B->SetupBounds(true, FVector2D(100.0, 100.0), FVector2D(10.0, 10.0), false, false);
	// Unlike SortByPriority, FilterByBounds appends, so a caller that reuses its lists has to
	// empty them. B's area starts at (100, 100) and it ends up in none of the three.
	TArray<UMTCComponent*> In({C}), Out, Both;
	UMTCComponent::FilterByBounds({A, B}, FVector(5.0, 5.0, 0.0), In, Out, Both);
	EXPECT_EQ(In, TArray<UMTCComponent*>({C, A})) << "the outputs are not cleared first";
	EXPECT_TRUE(Out.IsEmpty());
	EXPECT_EQ(Both, TArray<UMTCComponent*>({A}));
}

TEST_F(TouchComponentsTest, TapsAreTimedOnTheSimulatedClock)
{
	UMTCTapComponent* Tap = PC->TapComponent;
	// The limits are set here because the frame counts below are worked out for 200 ms and 100 ms.
	Tap->DoubleTapInterval_ = 200;
	Tap->TwoFingersTapInterval_ = 100;
	// All four callbacks write into one list, so the order between the kinds of event is checked
	// as well as their number.
	TArray<FString> Events;
	Tap->Tapped_.BindLambda([&](FVector, ETouchIndex::Type) { Events.Add(TEXT("tap")); });
	Tap->DoubleTapped_.BindLambda([&](FVector, ETouchIndex::Type, float Ms) { Events.Add(FString::Printf(TEXT("double %.0f"), double(Ms))); });
	Tap->TapIntervalError_.BindLambda([&](float Ms, FText Message) { Events.Add(Message.ToString()); });
	Tap->TwoFingersTapped_.BindLambda([&](FVector, ETouchIndex::Type, FVector, ETouchIndex::Type) { Events.Add(TEXT("two")); });
	const FVector P(500.0, 500.0, 0.0);
	// 1/64 s frames: 12 frames are 187.5 ms, 13 are 203.125 ms.
	Tap->OnEventTouchPressed(P, ETouchIndex::Touch1);
	Tap->OnEventTouchReleased(P, ETouchIndex::Touch1);
	Harness.RunFrames(12);
	Tap->OnEventTouchPressed(P, ETouchIndex::Touch1);
	Tap->OnEventTouchReleased(P, ETouchIndex::Touch1);
	// This press follows the double tap with no time between them, yet gives a plain tap: a double
	// tap uses up the earlier press, so three quick taps do not make two doubles.
	Tap->OnEventTouchPressed(P, ETouchIndex::Touch1);
	Tap->OnEventTouchReleased(P, ETouchIndex::Touch1);
	Harness.RunFrames(13);
	Tap->OnEventTouchPressed(P, ETouchIndex::Touch1);
	Harness.RunFrames(7);
	// Touch2 comes seven frames, 109.375 ms, after Touch1 and so misses the 100 ms limit for two
	// fingers. The same gap is under 200 ms, which makes the next Touch1 press a double tap of
	// 109.
	Tap->OnEventTouchPressed(P, ETouchIndex::Touch2);
	Tap->OnEventTouchReleased(P, ETouchIndex::Touch2);
	// The second finger's interval runs from the last press that left one finger down.
	Tap->OnEventTouchReleased(P, ETouchIndex::Touch1);
	Tap->OnEventTouchPressed(P, ETouchIndex::Touch1);
	// Two frames are 31.25 ms, within the two-finger limit.
	Harness.RunFrames(2);
	Tap->OnEventTouchPressed(P, ETouchIndex::Touch2);
	EXPECT_EQ(Events, TArray<FString>({TEXT("tap"), TEXT("double 188"), TEXT("tap"), TEXT("tap"),
						  TEXT("Time interval between two touches is too big."), TEXT("double 109"), TEXT("two")}));
	EXPECT_EQ(Tap->OneFingerTapTime_, FDateTime(1970, 1, 1)) << "a double tap starts the count again";
}

TEST_F(TouchComponentsTest, APinchReportsRatioAngleAndPanAndItsReleaseOnce)
{
	UMTCPinchComponent* Pinch = NewObject<UMTCPinchComponent>(PC);
	Pinch->BeginPlay();
	TArray<float> Zooms;
	int32 Releases = 0;
	Pinch->TwoFingersMoved_.BindLambda([&](float Zoom, float Angle, const FVector&, const FVector&, const FVector&) { Zooms.Add(Zoom); });
	Pinch->TwoFingersReleased_.BindLambda([&](float, float, const FVector&, const FVector&, const FVector&) { ++Releases; });
	Pinch->OnEventTouchPressed(FVector(100.0, 100.0, 0.0), ETouchIndex::Touch1);
	Pinch->OnEventTouchPressed(FVector(200.0, 100.0, 0.0), ETouchIndex::Touch2);
	EXPECT_EQ(Pinch->InitialPanLocation_, FVector(150.0, 100.0, 0.0));
	EXPECT_NEAR(Pinch->InitialAngle_, -PI / 2.0f, 1e-6) << "finger 0 to the left: D points left";
	Pinch->OnEventTouchMoved(FVector(300.0, 100.0, 0.0), ETouchIndex::Touch2);
	// The second press already reports once, with ratio 1, and the move reports again: the
	// distance has grown from 100 to 200, which gives 2.
	ASSERT_EQ(Zooms.Num(), 2);
	EXPECT_FLOAT_EQ(Zooms[0], 1.0f);
	EXPECT_FLOAT_EQ(Zooms[1], 2.0f);
	Pinch->OnEventTouchReleased(FVector::ZeroVector, ETouchIndex::Touch2);
	Pinch->OnEventTouchReleased(FVector::ZeroVector, ETouchIndex::Touch1);
	// The first finger to leave ends the pinch. The second one leaves with no pinch to end and
	// must not report it again.
	EXPECT_EQ(Releases, 1);
	// Fingers starting at one point: the start length is 0 and the ratio is no finite number.
	Pinch->OnEventTouchPressed(FVector(10.0, 10.0, 0.0), ETouchIndex::Touch1);
	Pinch->OnEventTouchPressed(FVector(10.0, 10.0, 0.0), ETouchIndex::Touch2);
	// The last ratio is the one reported by the second press itself, 0 divided by 0. A listener
	// has to be ready for a value that is not finite.
	EXPECT_FALSE(std::isfinite(Zooms.Last()));
}

TEST_F(TouchComponentsTest, TheStickClampsItsPickerGivesFullAxesAndNoticesItsRestOnce)
{
	UMTCJoyStickComponent* Stick = PC->JoystickComponent;
	int32 Clamped = 0;
	Stick->JoystickClamped_.BindLambda([&]() { ++Clamped; });
	const FVector Base(StickRest.X, StickRest.Y, 0.0);
	Stick->OnEventTouchPressed(Base, ETouchIndex::Touch1);
	Stick->OnEventTouchMoved(Base + FVector(0.0, -200.0, 0.0), ETouchIndex::Touch1);
	EXPECT_NEAR(Stick->DragLocation_.Y, Base.Y - 90.0, 1e-4) << "the picker stays on the radius";
	// The magnitude keeps the finger's true distance of 200, while the picker is held at the
	// radius of 90.
	EXPECT_FLOAT_EQ(Stick->Magnitude_, 200.0f);
	Harness.RunFrames(1);
	EXPECT_NEAR(Stick->Axes_.X, 0.0, 1e-6);
	// Screen Y grows downwards and the stick's Y axis upwards, so a drag of -200 on the screen
	// gives +1.
	EXPECT_NEAR(Stick->Axes_.Y, 1.0, 1e-6);
	Stick->OnEventTouchMoved(Base + FVector(0.0, 45.0, 0.0), ETouchIndex::Touch1);
	Harness.RunFrames(1);
	EXPECT_NEAR(Stick->Axes_.Y, -1.0, 1e-6) << "below the radius the axes keep full strength";
	Stick->OnEventTouchReleased(Base, ETouchIndex::Touch1);
	int32 Frames = 0;
	// The axes run back to zero over several frames after a release. The limit of 1000 ends the
	// loop should they never get there.
	while (!(Stick->Axes_.X == 0.0 && Stick->Axes_.Y == 0.0) && Frames < 1000)
	{
		Harness.RunFrames(1);
		++Frames;
	}
	EXPECT_EQ(Clamped, 0) << "not on the frame the axes reach zero";
	// The rest is noticed on the frame after the axes reach zero, and further frames at rest do
	// not report it again.
	Harness.RunFrames(1);
	EXPECT_EQ(Clamped, 1);
	Harness.RunFrames(5);
	EXPECT_EQ(Clamped, 1) << "once per release";
	// No dead zone: a press without movement gives X 0 and a full Y, its sign from the direction the
	// last touch left (straight down the screen: Y -1).
	Stick->OnEventTouchPressed(Base, ETouchIndex::Touch1);
	Harness.RunFrames(1);
	EXPECT_EQ(Stick->Axes_, FVector2D(0.0, -1.0));
	Stick->OnEventTouchReleased(Base, ETouchIndex::Touch1);
}

TEST_F(TouchComponentsTest, AFixedStickIgnoresPressesOnItsRadiusAndALockZeroesItsAxis)
{
	UMTCJoyStickComponent* Stick = PC->JoystickComponent;
	Stick->SetupFixedLocation(true, FVector2D(400.0, 1400.0), false, true, true);
	// The stick is fixed at (400, 1400) with a radius of 90, so 490 is exactly on the edge and
	// refused, while 489 below is 89 away and accepted.
	Stick->OnEventTouchPressed(FVector(490.0, 1400.0, 0.0), ETouchIndex::Touch1);
	EXPECT_FALSE(Stick->IsHeld()) << "exactly the radius away is outside";
	Stick->OnEventTouchReleased(FVector::ZeroVector, ETouchIndex::Touch1);
	Stick->LockAxis_ = EUTCJoystickAxes::XAxis;
	Stick->OnEventTouchPressed(FVector(489.0, 1400.0, 0.0), ETouchIndex::Touch1);
	EXPECT_TRUE(Stick->IsHeld());
	// The finger is 50 right of and 50 above the centre, an angle of 45 degrees. The X lock
	// removes X but does not stretch Y to 1, which leaves the root of 0.5, about 0.707.
	Stick->OnEventTouchMoved(FVector(450.0, 1350.0, 0.0), ETouchIndex::Touch1);
	Harness.RunFrames(1);
	EXPECT_EQ(Stick->Axes_.X, 0.0);
	EXPECT_NEAR(Stick->Axes_.Y, std::sqrt(0.5), 1e-6) << "the angle is the finger's, taken before the lock";
	EXPECT_EQ(Stick->DragLocation_.X, 400.0) << "the picker stays on the locked axis";
	Stick->OnEventTouchReleased(FVector::ZeroVector, ETouchIndex::Touch1);
}

TEST_F(TouchComponentsTest, TheJoystickWidgetCentresAndSizesItsImagesAndGuardsAZeroScale)
{
	FString Error;
	// The layout text is parsed into a widget class at run time, so the test needs no asset on
	// disk, and the same text serves the next widget test.
	UClass* Class = FWidgetLayouts::ParseLayoutText(TEXT("/Game/Test/BP_JoystickTest.BP_JoystickTest_C"), FString(JoystickLayout), true, Error);
	ASSERT_NE(Class, nullptr) << *Error;
	UJoystickWidget* Widget = CreateWidget<UJoystickWidget>(World, Class);
	ASSERT_NE(Widget, nullptr);
	Widget->AddToViewport(0);
	ASSERT_NE(Widget->BackgroundImg_, nullptr);
	ASSERT_NE(Widget->Fade, nullptr);
	// The background goes from 200 x 100 to 150 x 75. The picker shrinks by the same factor of
	// 0.75, from 40 to 30, rather than being fitted to 150 itself.
	Widget->SetMaxSize(150.0f);
	UCanvasPanelSlot* Background = Cast<UCanvasPanelSlot>(Widget->BackgroundImg_->Slot.Get());
	UCanvasPanelSlot* Picker = Cast<UCanvasPanelSlot>(Widget->PickerImg_->Slot.Get());
	EXPECT_EQ(Background->GetSize(), FVector2D(150.0, 75.0));
	EXPECT_EQ(Picker->GetSize(), FVector2D(30.0, 30.0));
	Background->SetSize(FVector2D(100.0, 100.0));
	SetViewport(1080, 1920, 2.0f);
	// Touch locations are in pixels and slots in scaled units: 400 / 2 = 200 less half the width
	// of 100 gives 150, and 300 / 2 - 50 gives 100.
	Widget->OnJoystickLocationChanged(FVector(400.0, 300.0, 0.0));
	EXPECT_EQ(Background->GetPosition(), FVector2D(150.0, 100.0));
	SetViewport(1080, 1920, 0.0f);
	Widget->OnJoystickLocationChanged(FVector(400.0, 300.0, 0.0));
	EXPECT_EQ(Background->GetPosition(), FVector2D(350.0, 250.0)) << "a scale of 0 counts as 1";
	Widget->BackgroundImg_->Brush.ImageSize = FVector2D(0.0, 0.0);
	Widget->SetMaxSize(150.0f);
	EXPECT_EQ(Background->GetSize(), FVector2D(100.0, 100.0)) << "an empty brush sizes nothing";
	// The fade: forwards on a press, backwards three seconds after setup unless pressed before; the
	// stick at rest is out of sight until the next press.
	Widget->SetDelayFadeAnimation(3.0f);
	// The delay of 3 s and two frames more, enough for the backwards fade to start. The further 64
	// frames are a full second, which outlasts the 0.3 s animation.
	Harness.RunFrames(64 * 3 + 2);
	EXPECT_EQ(Widget->NumFadeReverse, 1);
	Harness.RunFrames(64);
	EXPECT_EQ(Widget->GetRenderOpacity(), 0.0f) << "faded out at rest";
	Widget->SetDelayFadeAnimation(3.0f);
	Widget->OnJoystickPressed(FVector::ZeroVector);
	EXPECT_EQ(Widget->GetRenderOpacity(), 1.0f) << "shown again by the press";
	// Four seconds go past the end of the second delay, so a fade that had not been cancelled
	// would have raised the backwards count to 2.
	Harness.RunFrames(64 * 4);
	EXPECT_EQ(Widget->NumFadeForward, 1);
	EXPECT_EQ(Widget->NumFadeReverse, 1) << "the press cancelled the delayed fade";
	EXPECT_EQ(Widget->GetRenderOpacity(), 1.0f);
}

TEST_F(TouchComponentsTest, EveryAxisValueOfTheHeldStickRestartsTheWidgetsBackwardsFade)
{
	FString Error;
	UClass* Class = FWidgetLayouts::ParseLayoutText(TEXT("/Game/Test/BP_JoystickTest.BP_JoystickTest_C"), FString(JoystickLayout), true, Error);
	ASSERT_NE(Class, nullptr) << *Error;
	UMTCJoyStickComponent* Stick = PC->JoystickComponent;
	Stick->SetupWidget(Class, false, false);
	UJoystickWidget* Widget = Stick->JoystickWidget_;
	ASSERT_NE(Widget, nullptr);
	const FVector Base(StickRest.X, StickRest.Y, 0.0);
	Stick->OnEventTouchPressed(Base, ETouchIndex::Touch1);
	EXPECT_EQ(Widget->NumFadeForward, 1);
	// Read after the press, so that backwards fades from setting up the widget do not enter the
	// count. Three held frames with two axis values each then add 6.
	const int32 Before = Widget->NumFadeReverse;
	Harness.RunFrames(3);
	EXPECT_EQ(Widget->NumFadeReverse, Before + 6) << "the X and the Y value of each held frame";
	Stick->OnEventTouchReleased(Base, ETouchIndex::Touch1);
}

TEST_F(TouchComponentsTest, DebugOverlaysPaintTheirMarksThenTheOutline)
{
	UMTCPinchDebugWidget* Pinch = NewObject<UMTCPinchDebugWidget>(PC);
	Pinch->FingerLocations_ = {FVector(100.0, 100.0, 0.0)};
	FPaintContext Context;
	Pinch->NativePaint(Context);
	// Each of the circle's 32 segments is a line of its own, and the outline is one line more.
	EXPECT_EQ(Context.Lines.Num(), 32 + 1) << "one finger: its circle and the outline, no line or cross";
	Pinch->FingerLocations_.Add(FVector(300.0, 100.0, 0.0));
	Context.Reset();
	Pinch->NativePaint(Context);
	// Two circles of 32 segments, one line between the fingers, two for the cross and one outline
	// make 68. The outline is painted last, which lets the next checks find it as the last line.
	EXPECT_EQ(Context.Lines.Num(), 64 + 1 + 2 + 1);
	EXPECT_EQ(Context.Lines.Last().Points.Num(), 5);
	EXPECT_EQ(Context.Lines.Last().Points[0], Context.Lines.Last().Points[4]) << "the outline closes";

	Context.Reset();
	Pinch->DrawRadialShape(Context, FVector2D::ZeroVector, 10.0f, 1, UMTCDebugWidget::Red);
	EXPECT_EQ(Context.Lines.Num(), 3) << "fewer than 3 segments draw a triangle";

	UMTCTapDebugWidget* Tap = NewObject<UMTCTapDebugWidget>(PC);
	Tap->TapLocations_ = {FVector2D(200.0, 200.0)};
	SetViewport(1080, 1920, 2.0f);
	// Painting adds to the context, so it is emptied before each pass; otherwise the counts and
	// the index 0 used below would refer to earlier marks.
	Context.Reset();
	Tap->NativePaint(Context);
	EXPECT_TRUE(Context.Texts.IsEmpty()) << "no font, no label";
	Tap->Font_ = NewObject<UFont>(PC);
	Tap->DoubleTap_ = true;
	Context.Reset();
	Tap->NativePaint(Context);
	ASSERT_EQ(Context.Texts.Num(), 1);
	EXPECT_EQ(Context.Texts[0].Text, FString(TEXT("2 X TAP")));
	EXPECT_EQ(Context.Texts[0].Size, 18);
	// The scale of 2 halves both the place and the size: the tap at (200, 200) is drawn at (100,
	// 100), and a point of the first segment lies 34 from that centre.
	EXPECT_NEAR((Context.Lines[0].Points[0] - FVector2D(100.0, 100.0)).Size(), 34.0, 1e-3) << "circle radius 68 / 2";
}
