// The custom scroll box: the nearest-child search, its own answer to pointer moves, the touch
// routing to screen code and the built-in snapping mode. Geometry is set by hand, as a layout pass
// would leave it.
#include <gtest/gtest.h>

#include "Ashenwarden/UI/CustomWidget/CW_CustomScrollBox.h"
#include "Engine/UMG/WidgetLayout.h"

namespace
{
	// Only the position and length along the scroll axis matter to the search; the other side is
	// fixed at 100. A length of 0 makes both sides 0, so that child counts as having no size at
	// all.
	FGeometry At(double Position, double Length, bool bVertical = true)
	{
		FGeometry G;
		G.AbsolutePosition = bVertical ? FVector2D(0.0, Position) : FVector2D(Position, 0.0);
		G.LocalSize = Length == 0.0 ? FVector2D(0.0, 0.0) : bVertical ? FVector2D(100.0, Length) : FVector2D(Length, 100.0);
		return G;
	}

	// Boxes are made without an owner, so each is noted in Made and marked as garbage after the
	// test. Their children are made inside the box and are not noted separately.
	class FCustomScrollBoxTest : public ::testing::Test
	{
	protected:
		void TearDown() override
		{
			for (UObject* Object : Made)
			{
				Object->MarkAsGarbage();
			}
		}

		// A vertical box at 0..BoxLength with children of the given starts and lengths.
		UCW_CustomScrollBox* MakeBox(std::initializer_list<std::pair<double, double>> Children, double BoxLength = 300.0)
		{
			UCW_CustomScrollBox* Box = NewObject<UCW_CustomScrollBox>();
			Made.Add(Box);
			for (const auto& [Start, Length] : Children)
			{
				UImage* Child = NewObject<UImage>(Box);
				Box->AddChild(Child);
				Child->SetCachedGeometry(At(Start, Length));
				Child->SetLayoutResult(FVector2D(100.0, Length));
			}
			// The search measures from the box's own geometry and finds nothing without it. The
			// default length of 300 puts the centre at 150.
			Box->SetCachedGeometry(At(0.0, BoxLength));
			return Box;
		}

		// Gives -1 when nothing was found, so a failed search shows up as a wrong index in the
		// comparison.
		int32 IndexOf(UCW_CustomScrollBox* Box, UWidget* Found) { return Found ? Box->GetChildIndex(Found) : -1; }

		// A drag of the box's Slate box: press, one move of Delta along the axis (touch), then the
		// inertia's velocity is what the move left.
		void Drag(SScrollBox& Slate, double Delta)
		{
			// The press is not released here; a test that needs the release sends OnTouchEnded
			// itself.
			const FGeometry G;
			Slate.OnMouseButtonDown(G, FPointerEvent(0, FVector2D(0.0, 0.0), true));
			Slate.Tick(1.f / 60.f);
			Slate.OnMouseMove(G, FPointerEvent(0, FVector2D(0.0, Delta), FVector2D(0.0, Delta), true));
		}

		TArray<UObject*> Made;
	};
}

// With the centre at 100, the child centres 50 and 150 are both 50 away, so only the direction
// decides between them. A child exactly at the reference point counts as forward: from the end
// 200, forward takes the child ending at 200 and backward the one ending at 100.
TEST_F(FCustomScrollBoxTest, NearestChildByReferencePointAndDirection)
{
	// Children at 0..100, 100..200, 200..300, 300..400 (centres 50 to 350); the box 0..200 (centre 100).
	const struct
	{
		EDescendantScrollDestination Destination;
		bool bIgnoreDirection;
		float Velocity; // < 0: backward
		int32 Expected;
		const char* Why;
	} Cases[] = {
		{EDescendantScrollDestination::Center, false, 0.f, 1, "velocity 0 counts as forward: centre 150 is the nearest at or beyond 100"},
		{EDescendantScrollDestination::Center, true, 0.f, 0, "ignoring the direction: 50 and 150 tie, the earlier wins"},
		{EDescendantScrollDestination::Center, false, -10.f, 0, "backward: only children before the centre"},
		{EDescendantScrollDestination::TopOrLeft, false, 0.f, 0, "start at 0: the first child starts there"},
		{EDescendantScrollDestination::IntoView, false, -10.f, 0, "backward and nothing before the start: the first child"},
		{EDescendantScrollDestination::BottomOrRight, false, 0.f, 1, "end 200: the child ending there"},
		{EDescendantScrollDestination::BottomOrRight, false, -10.f, 0, "backward from 200: the child ending at 100"},
	};
	for (const auto& Case : Cases)
	{
		UCW_CustomScrollBox* Box = MakeBox({{0, 100}, {100, 100}, {200, 100}, {300, 100}}, 200.0);
		// Without a Slate box the velocity reads 0, so only the backward cases need one.
		if (Case.Velocity != 0.f)
		{
			SScrollBox* Slate = Box->TakeWidget();
			// 400 of content in a view of 300 scrolls from 0 to 100. Starting at 50 leaves room to
			// go backward; at 0 the move would run into the edge.
			Slate->SetExtents(300.f, 400.f);
			Slate->SetScrollOffset(50.f);
			// A velocity of -10 becomes a finger move of +10. No layout pass follows, so the
			// children stay at the positions the table assumes.
			Drag(*Slate, -Case.Velocity); // a finger moving towards the start scrolls backward
			ASSERT_LT(Box->GetScrollVelocity(), 0.f);
		}
		EXPECT_EQ(IndexOf(Box, Box->FindNearIntoViewWidget(Case.Destination, Case.bIgnoreDirection)), Case.Expected) << Case.Why;
	}
}

TEST_F(FCustomScrollBoxTest, NearestChildEdgeCases)
{
	UCW_CustomScrollBox* Empty = MakeBox({});
	EXPECT_EQ(Empty->FindNearIntoViewWidget(EDescendantScrollDestination::Center, true), nullptr) << "no children";

	UCW_CustomScrollBox* Unlaid = MakeBox({{0, 100}});
	// An empty geometry is what a box has before its first layout pass.
	Unlaid->SetCachedGeometry(FGeometry());
	EXPECT_EQ(Unlaid->FindNearIntoViewWidget(EDescendantScrollDestination::Center, true), nullptr) << "not laid out yet";

	// All three sit exactly at the box's centre, yet having no size rules them out, and the last
	// child is what remains as the fallback.
	UCW_CustomScrollBox* Zero = MakeBox({{150, 0}, {150, 0}, {150, 0}});
	EXPECT_EQ(IndexOf(Zero, Zero->FindNearIntoViewWidget(EDescendantScrollDestination::Center, true)), 2) << "all zero-sized: the last";

	// The centres are 10 and 30 and the box's is 150, so nothing lies forward and the fallback
	// ignores size. Without the direction the sized children compete: 30 is 120 away and 10 is 140
	// away, so child 1 wins.
	UCW_CustomScrollBox* Behind = MakeBox({{0, 20}, {20, 20}, {0, 0}});
	EXPECT_EQ(IndexOf(Behind, Behind->FindNearIntoViewWidget(EDescendantScrollDestination::Center, false)), 2)
		<< "forward with nothing beyond the centre: the last child, even zero-sized";
	EXPECT_EQ(IndexOf(Behind, Behind->FindNearIntoViewWidget(EDescendantScrollDestination::Center, true)), 1);
}

// An unhandled reply is what lets a parent scroll instead, so each case checks who gets the move.
// The last case goes the same way as the third but is too small to count as a direction, so the
// box keeps it.
TEST_F(FCustomScrollBoxTest, PointerMovesFitEndsAndTheTinyDelta)
{
	const FGeometry G;
	const struct
	{
		float Content;
		float Offset;
		double Delta;
		bool bTouch;
		bool bHandled;
		const char* Why;
	} Cases[] = {
		{200.f, 0.f, 30.0, true, true, "content fits: handled, nothing scrolls"},
		{200.f, 0.f, -30.0, false, true, "content fits, mouse: handled"},
		{600.f, 0.f, 30.0, true, false, "towards the start at offset 0: left to a parent"},
		{600.f, 300.f, -30.0, true, false, "towards the end at the end: left to a parent"},
		{600.f, 0.f, -30.0, true, true, "into the range: the drag's reply"},
		{600.f, 0.f, 30.0, false, true, "a mouse move at the start keeps the drag's reply"},
		{600.f, 0.f, 1e-9, true, true, "a move of 1e-8 or less keeps the drag's reply"},
	};
	for (const auto& Case : Cases)
	{
		UCW_CustomScrollBox* Box = MakeBox({});
		SScrollBox* Slate = Box->TakeWidget();
		// The view shows 300, so 600 of content scrolls from 0 to 300 and an offset of 300 is the
		// end, while 200 of content has no range at all.
		Slate->SetExtents(300.f, Case.Content);
		Slate->SetScrollOffset(Case.Offset);
		Slate->OnMouseButtonDown(G, FPointerEvent(0, FVector2D(0.0, 0.0), Case.bTouch));
		const float Before = Slate->GetScrollOffset();
		const FReply Reply = Slate->OnMouseMove(G, FPointerEvent(0, FVector2D(0.0, 0.0), FVector2D(0.0, Case.Delta), Case.bTouch));
		EXPECT_EQ(Reply.IsEventHandled(), Case.bHandled) << Case.Why;
		if (Case.Content <= 300.f)
		{
			EXPECT_EQ(Slate->GetScrollOffset(), Before) << Case.Why;
		}
	}
}

TEST_F(FCustomScrollBoxTest, TouchesReachScreenCodeAndTheEndSeesTheReleaseVelocity)
{
	UCW_CustomScrollBox* Box = MakeBox({});
	TArray<FString> Heard;
	// Starts at -1, so a handler that never ran cannot be mistaken for a velocity of 0.
	float VelocityAtEnd = -1.f;
	Box->OnTouchStartDelegate.BindLambda([&](const FPointerEvent&) { Heard.Add(TEXT("start")); });
	Box->OnTouchMovedDelegate.BindLambda([&](const FPointerEvent&) { Heard.Add(TEXT("move")); });
	Box->OnTouchEndDelegate.BindLambda([&](const FPointerEvent&) {
		Heard.Add(TEXT("end"));
		// Read inside the handler, because screen code decides there whether the release was a
		// fling.
		VelocityAtEnd = Box->GetScrollVelocity();
	});
	EXPECT_EQ(Box->GetScrollVelocity(), 0.f) << "no Slate box yet";
	// Clearing has to be harmless while there is no Slate box to clear.
	Box->ClearScrollVelocity();

	SScrollBox* Slate = Box->TakeWidget();
	ASSERT_EQ(Slate, Box->MyCustomScrollBox.get()) << "one box, held twice";
	Slate->SetExtents(300.f, 900.f);
	const FGeometry G;
	// One event serves the whole gesture. Its delta of -40 scrolls forward from offset 0 into the
	// range of 0 to 600, so the move leaves a velocity.
	const FPointerEvent Touch(0, FVector2D(0.0, 0.0), FVector2D(0.0, -40.0), true);
	// Start and move are reported but not consumed. The test then makes the mouse calls itself, as
	// the routing would after an unhandled touch.
	EXPECT_FALSE(Slate->OnTouchStarted(G, Touch).IsEventHandled()) << "the press goes on to the box";
	Slate->OnMouseButtonDown(G, Touch);
	Slate->Tick(1.f / 60.f);
	EXPECT_FALSE(Slate->OnTouchMoved(G, Touch).IsEventHandled());
	Slate->OnMouseMove(G, Touch);
	EXPECT_TRUE(Slate->OnTouchEnded(G, Touch).IsEventHandled());
	EXPECT_EQ(Heard, TArray<FString>({TEXT("start"), TEXT("move"), TEXT("end")}));
	EXPECT_GT(VelocityAtEnd, 0.f) << "the fling's velocity, kept by the release";
	Box->ClearScrollVelocity();
	EXPECT_EQ(Box->GetScrollVelocity(), 0.f);

	// A new Slate box is bound to the same delegates; after a release there is none.
	Box->ReleaseSlateResources(true);
	EXPECT_EQ(Box->MyCustomScrollBox, nullptr);
	// The last entry so far is "end", so a new "start" shows that the new Slate box calls the
	// delegate bound before the release.
	Box->TakeWidget()->OnTouchStarted(G, Touch);
	EXPECT_EQ(Heard.Last(), FString(TEXT("start")));
}

TEST_F(FCustomScrollBoxTest, BuiltInSnappingMode)
{
	// Children of 100 at 0, 100, ... 900; the box shows 300 (centre 150). Geometry follows the offset.
	UCW_CustomScrollBox* Box = MakeBox({{0, 100}, {100, 100}, {200, 100}, {300, 100}, {400, 100}, {500, 100}, {600, 100}, {700, 100}});
	SScrollBox* Slate = Box->TakeWidget();
	// The offset runs from 0 to 500. Child i has its centre at 100 * i + 50, so it is centred at
	// the offset 100 * (i - 1), and each snapped offset is a multiple of 100.
	Slate->SetExtents(300.f, 800.f);
	// The layout pass of the box: the children's geometry at the current offset.
	const auto Relayout = [&]() { Box->ArrangeChildren(Box->GetCachedGeometry()); };
	int32 Others = 0;
	// Stands for a listener bound by the designer. Turning the mode on must remove it, so the
	// count is still 0 at the end of the test despite all the scrolling.
	Box->OnUserScrolled.AddLambda([&](float) { ++Others; });
	Box->Apply_TestScroll(true);
	EXPECT_EQ(Box->OnUserScrolled.Num(), 1) << "the designer's listeners are gone";
	Box->Apply_TestScroll(false);
	EXPECT_EQ(Box->OnUserScrolled.Num(), 0);
	EXPECT_FALSE(Box->OnTouchEndDelegate.IsBound());
	// Back on after the check of switching off; the rest of the test needs the mode's handlers.
	Box->Apply_TestScroll(true);

	// A slow release centres the nearest child at once (either side): offset 130 puts child 2's
	// centre at 120, 30 from the box's centre.
	const FGeometry G;
	Slate->SetScrollOffset(130.f);
	Relayout();
	Slate->OnTouchEnded(G, FPointerEvent());
	EXPECT_FALSE(Box->bSnapPending);
	// Thirty frames are half a second, enough for the animated scroll to arrive.
	for (int32 Frame = 0; Frame < 30; ++Frame)
	{
		Slate->Tick(1.f / 60.f);
	}
	EXPECT_EQ(Slate->GetScrollOffset(), 100.f) << "child 2 centred: its centre 250 at the box's 150";
	// The children's geometry follows the offset only through this call; without it the next
	// search would measure from the old positions.
	Relayout();

	// A fling: the release leaves a velocity above 100; the next scroll update snaps ahead.
	Drag(*Slate, -40.0);
	Relayout();
	// Below 100 the release would take the slow path and snap at once, and the checks that follow
	// would test nothing about flings.
	ASSERT_GE(std::fabs(Slate->GetInertialVelocity()), 100.f);
	Slate->OnTouchEnded(G, FPointerEvent());
	EXPECT_TRUE(Box->bSnapPending) << "fast: no snap on release";
	// One tick lets the inertia move the box, and that scroll update is where the pending snap is
	// made.
	Slate->Tick(1.f / 60.f);
	EXPECT_FALSE(Box->bSnapPending);
	EXPECT_EQ(Slate->GetInertialVelocity(), 0.f) << "the inertia stopped";
	for (int32 Frame = 0; Frame < 30; ++Frame)
	{
		Slate->Tick(1.f / 60.f);
	}
	EXPECT_EQ(std::fmod(Slate->GetScrollOffset(), 100.f), 0.f) << "a child centred";
	EXPECT_GT(Slate->GetScrollOffset(), 100.f) << "ahead, in the fling's direction";

	// Before a layout the mode cannot snap and the flag stays for the next update.
	Box->SetCachedGeometry(FGeometry());
	// Called directly with no geometry: the search finds no child, so the snap stays pending
	// although the release is not a fast one.
	Box->TouchEnd_Test1(FPointerEvent());
	EXPECT_TRUE(Box->bSnapPending);
	Box->OnScrolled_Test2(0.f);
	EXPECT_TRUE(Box->bSnapPending);

	// Screen code binding the touch end replaces the built-in handler.
	bool bMine = false;
	Box->OnTouchEndDelegate.BindLambda([&](const FPointerEvent&) { bMine = true; });
	// Cleared by hand, since the steps above left it set. Only then does the last check show that
	// the built-in handler did not run.
	Box->bSnapPending = false;
	Slate->OnTouchEnded(G, FPointerEvent());
	EXPECT_TRUE(bMine);
	EXPECT_FALSE(Box->bSnapPending);
	EXPECT_EQ(Others, 0);
}

TEST_F(FCustomScrollBoxTest, LayoutsPlaceTheBoxWithItsSlots)
{
	FString Error;
	FWidgetLayouts::ParseLayoutText(TEXT("/Game/UI/Test/WS_ScrollList.WS_ScrollList_C"), TEXT(R"({"Class": "UserWidget", "Root":
		{"Type": "CW_CustomScrollBox", "Name": "Scroll", "Orientation": "Orient_Horizontal", "Children": [
			{"Type": "Image", "Name": "img_A", "Slot": {"Padding": {"Left": 4, "Top": 0, "Right": 4, "Bottom": 0}}},
			{"Type": "Image", "Name": "img_B"}]}})"), false, Error);
	EXPECT_TRUE(Error.IsEmpty()) << *Error;
	// The same Error is used again; it was empty after the good layout, so the text must come from
	// this one and name the property at fault.
	FWidgetLayouts::ParseLayoutText(TEXT("/Game/UI/Test/WS_ScrollBad.WS_ScrollBad_C"), TEXT(R"({"Class": "UserWidget", "Root":
		{"Type": "CW_CustomScrollBox", "Name": "Scroll", "Orientation": "Sideways"}})"), false, Error);
	EXPECT_TRUE(Error.Contains(TEXT("Orientation"))) << *Error;
}
