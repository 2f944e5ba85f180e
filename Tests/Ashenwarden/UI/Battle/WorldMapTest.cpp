// The draggable map base: scrolling refused until the geometry is known, the one re-centre, the drag
// steps and the clamp to the map's edges, the offset kept in the content's size-box slot.
#include "Ashenwarden/UI/UITestFixture.h"

#include "Ashenwarden/UI/Battle/WS_WorldMapBase.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Engine/UMG/Panels.h"

// A map that counts its hooks.
class UTestWorldMap : public UWS_WorldMapBase
{
	AW_CLASS(UTestWorldMap, UWS_WorldMapBase)

public:
	int32 AutoMoves = 0;
	int32 Updates = 0;
	void AutoMove_SelectCursor() override { ++AutoMoves; }
	void UpdateData() override { ++Updates; }
};

namespace
{
	// A view of 400 x 300 at the viewport's corner over a map area of MapW x MapH.
	std::string MapLayout(int MapW, int MapH, bool bInSizeBox = true)
	{
		const std::string Map = R"({"Type": "Overlay", "Name": "wg_TopGroup", "Children": [{"Type": "CanvasPanel", "Name": "Canvas_Map", "Children": [
			{"Type": "Border", "Name": "img_WorldMap", "Slot": {"Position": {"X": 0, "Y": 0}, "Size": {"X": )" +
			std::to_string(MapW) + R"(, "Y": )" + std::to_string(MapH) + R"(}}}]}]})";
		const std::string View = bInSizeBox ? R"({"Type": "SizeBox", "Name": "SizeBox_View", "Slot": {"Position": {"X": 0, "Y": 0}, "Size": {"X": 400, "Y": 300}},
			"Children": [)" + Map + "]}"
											: R"({"Type": "Border", "Name": "Border_View", "Slot": {"Position": {"X": 0, "Y": 0}, "Size": {"X": 400, "Y": 300}},
			"Children": [)" + Map + "]}";
		return R"({"Class": "TestWorldMap", "Root": {"Type": "CanvasPanel", "Name": "Root", "Children": [)" + View + "]}}";
	}

	struct FPointer
	{
		bool bPressed;
		double DX;
		double DY;
	};
}

class FWorldMapTest : public FUITest
{
protected:
	UTestWorldMap* MakeMap(int MapW, int MapH, bool bInSizeBox = true)
	{
		Harness.WriteFile("Content/UI/Test/WS_TestMap.json", MapLayout(MapW, MapH, bInSizeBox));
		FWidgetLayouts::Reset();
		return Cast<UTestWorldMap>(UUICommonDef::MakeUserWidget(GI()->GetWorld(), TEXT("/Game/UI/Test/WS_TestMap.WS_TestMap_C"), 50));
	}

	// One mouse event over the map area (a press, a move while held, or a release), holding the left
	// button when pressed; the layout pass that follows it as the next frame would.
	void Send(UTestWorldMap* Map, const FPointer& Pointer)
	{
		const FPointerEvent Event = MouseEvent(Pointer.DX, Pointer.DY, Pointer.bPressed);
		const FGeometry G = Map->img_WorldMap->GetCachedGeometry();
		if (!Pointer.bPressed)
		{
			Map->OnMapMouseUpEvent(G, Event);
		}
		else if (bHeld)
		{
			Map->OnMapMouseMoveEvent(G, Event);
		}
		else
		{
			Map->OnMapMouseDownEvent(G, Event);
		}
		bHeld = Pointer.bPressed;
		FWidgetViewport::Get().RunLayoutPass();
	}
	bool bHeld = false;

	static FPointerEvent MouseEvent(double DX, double DY, bool bLeftDown)
	{
		return FPointerEvent(0, FVector2D(100, 100), FVector2D(DX, DY), bLeftDown ? TSet<FKey>{EKeys::LeftMouseButton} : TSet<FKey>(), false);
	}

	static void SetOffset(UTestWorldMap* Map, FVector2D Offset)
	{
		Cast<USizeBoxSlot>(Map->wg_TopGroup->Slot.Get())->SetPadding(FMargin(float(Offset.X), float(Offset.Y), 0.f, 0.f));
		FWidgetViewport::Get().RunLayoutPass();
	}
};

TEST_F(FWorldMapTest, NothingScrollsBeforeTheGeometryIsKnownAndTheMapReCentresOnceInItsLife)
{
	UTestWorldMap* Map = MakeMap(1000, 500);
	ASSERT_NE(Map, nullptr);
	EXPECT_EQ(Map->Updates, 1) << "the content is refreshed on construction";
	EXPECT_TRUE(Map->bUnKnown_GeometrySize_);
	Send(Map, {true, 0, 0});
	EXPECT_TRUE(Map->DragDownFlag_);
	Map->bUnKnown_GeometrySize_ = true;
	Send(Map, {true, -50, 0});
	EXPECT_EQ(Map->GetMapOffset(), FVector2D(0, 0)) << "drags are tracked but move nothing";
	EXPECT_FALSE(Map->MapMove(FVector2D(-50, 0)));
	Send(Map, {false, 0, 0});

	Harness.RunFrames(2);
	EXPECT_FALSE(Map->bUnKnown_GeometrySize_);
	EXPECT_EQ(Map->AutoMoves, 1);
	EXPECT_FLOAT_EQ(Map->wg_TopGroup->GetCachedGeometry().Scale, 1.f);
	ASSERT_TRUE(Map->MapMove(FVector2D(-120, -30)));
	Harness.RunFrames(1);

	// Out of the viewport and back: the offset stays, the content refreshes, no second re-centre.
	Map->RemoveFromParent();
	Harness.RunFrames(1);
	Map->AddToViewport(50);
	Harness.RunFrames(3);
	EXPECT_EQ(Map->GetMapOffset(), FVector2D(-120, -30));
	EXPECT_EQ(Map->Updates, 2);
	EXPECT_EQ(Map->AutoMoves, 1);
}

TEST_F(FWorldMapTest, ADragMovesByEachLaterEventAndStopsAtTheMapsEdges)
{
	const struct
	{
		const char* Name;
		FVector2D MapSize;
		FVector2D Start;
		TArray<FPointer> Events;
		FVector2D Offset;
	} Cases[] = {
		{"two moves after the press", {1000, 500}, {-100, 0}, {{true, 0, 0}, {true, 10, 0}, {true, 10, 0}}, {-80, 0}},
		{"the near edge is the maximum", {1000, 500}, {0, 0}, {{true, 0, 0}, {true, 10, 0}, {true, 10, 0}}, {0, 0}},
		{"the far edge meets the view's", {1000, 500}, {0, 0}, {{true, 0, 0}, {true, -5000, -5000}, {true, -10, -10}}, {-600, -200}},
		{"a release moves nothing and the next press no jump", {1000, 500}, {-100, 0},
			{{true, 0, 0}, {true, -10, 0}, {false, -50, 0}, {true, -70, 0}, {true, -5, 0}}, {-115, 0}},
		{"a movement this small is none", {1000, 500}, {-100, -50}, {{true, 0, 0}, {true, 0.00005, 0.00005}}, {-100, -50}},
		{"a map lower than the view stays at the lower bound", {1000, 200}, {0, 0}, {{true, 0, 0}, {true, -30, 0}, {true, 0, -500}}, {-30, 100}},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UTestWorldMap* Map = MakeMap(int(Case.MapSize.X), int(Case.MapSize.Y));
		ASSERT_NE(Map, nullptr);
		bHeld = false;
		Harness.RunFrames(2);
		ASSERT_FALSE(Map->bUnKnown_GeometrySize_);
		SetOffset(Map, Case.Start);
		for (const FPointer& Pointer : Case.Events)
		{
			Send(Map, Pointer);
		}
		EXPECT_EQ(Map->GetMapOffset(), Case.Offset);
		EXPECT_EQ(Map->DragDownFlag_, Case.Events.Last().bPressed);
		Map->RemoveFromParent();
		Harness.RunFrames(1);
	}
}

TEST_F(FWorldMapTest, ContentOutsideASizeBoxNeverScrollsAndTouchesCountAsPressedUntilTheyEnd)
{
	UTestWorldMap* Loose = MakeMap(1000, 500, false);
	ASSERT_NE(Loose, nullptr);
	Harness.RunFrames(2);
	EXPECT_FALSE(Loose->bUnKnown_GeometrySize_);
	EXPECT_FALSE(Loose->MapMove(FVector2D(-40, 0)));
	Loose->RemoveFromParent();
	Harness.RunFrames(1);

	UTestWorldMap* Map = MakeMap(1000, 500);
	Harness.RunFrames(2);
	const FGeometry G = Map->img_WorldMap->GetCachedGeometry();
	EXPECT_TRUE(Map->TouchStarted(G, FPointerEvent(0, FVector2D(10, 10), true)).IsEventHandled());
	Map->TouchMoved(G, FPointerEvent(0, FVector2D(0, 10), FVector2D(-10, 0), true));
	FWidgetViewport::Get().RunLayoutPass();
	Map->TouchEnded(G, FPointerEvent(0, FVector2D(0, 10), FVector2D(-30, 0), true));
	EXPECT_FALSE(Map->DragDownFlag_);
	EXPECT_EQ(Map->GetMapOffset(), FVector2D(-10, 0));
	EXPECT_FALSE(Map->OnMapMouseDownEvent(G, FPointerEvent()).IsEventHandled()) << "the mouse handlers leave the event unhandled";
}

TEST_F(FWorldMapTest, AMouseEventIsPressedWhenItHoldsTheLeftButtonWhicheverHandlerGetsIt)
{
	UTestWorldMap* Map = MakeMap(1000, 500);
	ASSERT_NE(Map, nullptr);
	Harness.RunFrames(2);
	SetOffset(Map, FVector2D(-100, 0));
	const FGeometry G = Map->img_WorldMap->GetCachedGeometry();
	auto MoveAndLayout = [&](double DX, bool bLeftDown, const FKey& Other = FKey()) {
		TSet<FKey> Held;
		if (bLeftDown)
		{
			Held.Add(EKeys::LeftMouseButton);
		}
		if (Other.IsValid())
		{
			Held.Add(Other);
		}
		Map->OnMapMouseMoveEvent(G, FPointerEvent(0, FVector2D(100, 100), FVector2D(DX, 0), Held, false));
		FWidgetViewport::Get().RunLayoutPass();
	};

	// A press begun off the map and moved onto it: the first held move starts the drag, the next moves.
	MoveAndLayout(-10, true);
	EXPECT_TRUE(Map->DragDownFlag_);
	EXPECT_EQ(Map->GetMapOffset(), FVector2D(-100, 0));
	MoveAndLayout(-10, true);
	EXPECT_EQ(Map->GetMapOffset(), FVector2D(-110, 0));

	// Released off the map: the first move without the button ends the drag and moves nothing.
	MoveAndLayout(-10, false);
	EXPECT_FALSE(Map->DragDownFlag_);
	MoveAndLayout(-10, false);
	EXPECT_EQ(Map->GetMapOffset(), FVector2D(-110, 0));

	// Only the left button drags; a press event without it starts nothing.
	MoveAndLayout(-10, false, EKeys::RightMouseButton);
	Map->OnMapMouseDownEvent(G, MouseEvent(0, 0, false));
	EXPECT_FALSE(Map->DragDownFlag_);
	// A release event that still holds the left button keeps the drag going.
	Map->OnMapMouseDownEvent(G, MouseEvent(0, 0, true));
	Map->OnMapMouseUpEvent(G, MouseEvent(-5, 0, true));
	FWidgetViewport::Get().RunLayoutPass();
	EXPECT_TRUE(Map->DragDownFlag_);
	EXPECT_EQ(Map->GetMapOffset(), FVector2D(-115, 0));
}

TEST_F(FWorldMapTest, ALayoutScaleOfZeroScrollsNothing)
{
	UTestWorldMap* Map = MakeMap(1000, 500);
	ASSERT_NE(Map, nullptr);
	Harness.RunFrames(2);
	SetOffset(Map, FVector2D(-100, 0));
	FGeometry Flat = Map->wg_TopGroup->GetCachedGeometry();
	Flat.Scale = 0.f;
	Map->wg_TopGroup->SetCachedGeometry(Flat);
	EXPECT_FALSE(Map->MapMove(FVector2D(-10, 0)));
	EXPECT_EQ(Map->GetMapOffset(), FVector2D(-100, 0));
}
