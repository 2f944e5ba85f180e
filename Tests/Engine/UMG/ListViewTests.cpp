// The list and tile views: pooled entries, scrolling, selection, clicks, refresh and regeneration.
#include <limits>

#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UMGTestTypes.h"

// An item of the tests' lists.
class UListTestItem : public UObject
{
	AW_CLASS(UListTestItem, UObject)

public:
	int32 Value = 0;
	// The size its entry's icon takes (none: the entry keeps its own).
	FVector2D IconSize = FVector2D(0.0, 0.0);
};

// An entry that counts what the view tells it.
class UListTestEntry : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UListTestEntry, UUserWidget)

public:
	int32 Sets = 0;
	int32 Releases = 0;
	int32 Constructs = 0;
	// What the entry showed when it was last set.
	int32 ShownValue = -1;
	// Kept as a sequence and not a count, so a test can tell selected then deselected, {true,
	// false}, from the reverse.
	TArray<bool> SelectionChanges;

	void NativeConstruct() override { ++Constructs; }
	// The override hides the interface's own handling, so that is called by name first and the
	// counting comes after it.
	void NativeOnListItemObjectSet(UObject* Item) override
	{
		IUserObjectListEntry::NativeOnListItemObjectSet(Item);
		++Sets;
		const UListTestItem* AsItem = Cast<UListTestItem>(Item);
		// A null item and an item of another class both give -1, the same as an entry that was
		// never set; Sets tells those cases apart.
		ShownValue = AsItem ? AsItem->Value : -1;
		// Resizing the icon here gives an entry a length that depends on its item. It needs an
		// image at the root and a width above 0. The test that uses sizes gives one to every item,
		// so a reused entry gets a new size each time it is set.
		if (UImage* Icon = Cast<UImage>(GetRootWidget()); Icon && AsItem && AsItem->IconSize.X > 0.0)
		{
			Icon->SetBrushSize(AsItem->IconSize);
		}
	}
	void NativeOnEntryReleased() override
	{
		IUserObjectListEntry::NativeOnEntryReleased();
		++Releases;
	}
	void NativeOnItemSelectionChanged(bool bIsSelected) override { SelectionChanges.Add(bIsSelected); }
};

// Records the view's events.
class UListTestListener : public UObject
{
	AW_CLASS(UListTestListener, UObject)

public:
	TArray<UObject*> Clicked;
	TArray<UObject*> Selected;
	// Counts an entry again each time it is handed out, so Generated minus Released is the number
	// live now, not the number of widgets made.
	int32 Generated = 0;
	int32 Released = 0;
	void OnClicked(UObject* Item) { Clicked.Add(Item); }
	void OnSelected(UObject* Item) { Selected.Add(Item); }
	void OnGenerated(UUserWidget&) { ++Generated; }
	void OnReleased(UUserWidget&) { ++Released; }
	// Counted apart from Clicked, so a test can tell a click taken by a row's button from a click
	// reported for the row's item.
	int32 ButtonClicks = 0;
	void OnButtonClicked() { ++ButtonClicks; }
};

namespace
{
	const char* EntryPath = "/Game/UI/Test/WS_ListEntry.WS_ListEntry_C";

	// Boots a fresh harness for each test and holds the host widget, the listener and the items of
	// the view built last. MakeView replaces Host and Items, EntryOf finds entries through Items,
	// and the listener gathers events from every view of the test, so a test that builds several
	// views resets the records it compares.
	class FListViewTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// The layouts are reached through static calls and so outlive a test; they are cleared
			// here and again in TearDown so that no test sees another's classes.
			FWidgetLayouts::Reset();
			Harness.AddMap("Login", R"({"Actors": []})");
			// An entry 30 units tall by its own content.
			Harness.WriteFile("Content/UI/Test/WS_ListEntry.json",
				R"({"Class": "ListTestEntry", "Root": {"Type": "Image", "Name": "img_Icon", "Brush": {"ImageSize": {"X": 40, "Y": 30}}}})");
			// The map and the entry layout are put in place before the boot. A failure here ends
			// the set-up, and gtest then skips the test body but still runs TearDown.
			ASSERT_TRUE(Harness.Boot());
			// The world is the listener's outer, so this has to wait until the boot has succeeded.
			Listener = NewObject<UListTestListener>(Harness.GetWorld());
		}
		void TearDown() override
		{
			// Host is still null when the set-up failed before a test could build a view.
			if (Host)
			{
				Host->RemoveFromParent();
			}
			FWidgetLayouts::Reset();
		}

		// A view of Size at (0, 0) on a shown canvas, with the test entry class and Count items.
		template <typename TView>
		TView* MakeView(FVector2D Size, int32 Count, float EntryHeight = 50.f)
		{
			// Tests that loop over cases call this once per case. The former host leaves the
			// viewport first, so two lists never lie over each other and take each other's
			// presses.
			if (Host)
			{
				Host->RemoveFromParent();
			}
			Host = CreateWidget<UUserWidget>(Harness.GetWorld());
			UCanvasPanel* Canvas = NewObject<UCanvasPanel>(Host);
			Host->SetRootWidget(Canvas);
			TView* View = NewObject<TView>(Host);
			// AddChild returns the new slot, and the cast reaches its size. The position is left
			// alone, which keeps the view at the canvas's origin.
			Cast<UCanvasPanelSlot>(Canvas->AddChild(View))->SetSize(Size);
			View->EntryWidgetClass = EntryPath;
			// An EntryHeight of 0 lets each entry take the length of its own content, 30 units for
			// the test entry.
			View->EntryHeight = EntryHeight;
			// The listener is bound before the items are set and the host is shown, so the very
			// first entry handed out is already counted.
			View->OnItemClicked().AddUObject(Listener, &UListTestListener::OnClicked);
			View->OnItemSelectionChanged().AddUObject(Listener, &UListTestListener::OnSelected);
			View->OnEntryWidgetGenerated().AddUObject(Listener, &UListTestListener::OnGenerated);
			View->OnEntryWidgetReleased().AddUObject(Listener, &UListTestListener::OnReleased);
			Items.Reset();
			for (int32 Index = 0; Index < Count; ++Index)
			{
				UListTestItem* Item = NewObject<UListTestItem>(Harness.GetWorld());
				// Value equals the item's place in Items, so an entry's ShownValue tells which
				// item it was last set from.
				Item->Value = Index;
				Items.Add(Item);
			}
			View->SetListItems(Items);
			// No frame is run here. Entries are made by the layout pass, so a caller can still
			// write fields such as EntryWidth or Orientation before the first one exists.
			Host->AddToViewport(0);
			return View;
		}

		// Every displayed entry shows the item at its place, in item order, one below the other.
		static void ExpectEntriesMatchItems(const UListView* View)
		{
			// With nothing displayed the loop does not run and the check passes, so a test that
			// needs entries has to check their number itself.
			const TArray<UUserWidget*> Entries = View->GetDisplayedEntryWidgets();
			for (int32 Index = 0; Index < Entries.Num(); ++Index)
			{
				const UListTestEntry* Entry = Cast<UListTestEntry>(Entries[Index]);
				// A failed ASSERT leaves only this helper; the calling test goes on with its next
				// line.
				ASSERT_NE(Entry, nullptr);
				// Displayed entries stand for consecutive items: with item 990 first, the entry at
				// place 4 has to show item 994.
				const int32 ItemIndex = View->GetFirstDisplayedIndex() + Index;
				EXPECT_EQ(Entry->GetListItem(), View->GetItemAt(ItemIndex)) << ItemIndex;
				EXPECT_EQ(Entry->ShownValue, Cast<UListTestItem>(View->GetItemAt(ItemIndex))->Value);
				EXPECT_EQ(View->GetEntryWidgetFromItem(View->GetItemAt(ItemIndex)), Entry);
				EXPECT_EQ(View->GetChildAt(Index), Entry) << "the tree follows the item order";
				if (Index > 0)
				{
					// Strictly greater holds only for a vertical list with one entry per line.
					// Tiles of one row and the entries of a horizontal list share their Y, so
					// those tests compare positions on their own.
					EXPECT_GT(Entry->GetCachedGeometry().AbsolutePosition.Y, Entries[Index - 1]->GetCachedGeometry().AbsolutePosition.Y);
				}
			}
		}

		// ItemIndex is a place in Items as MakeView filled it, not a place in the view's list:
		// after items are removed or reordered it still finds the same item. The result is null
		// when that item has no entry on screen, so a caller that uses it directly must know the
		// item is displayed.
		UListTestEntry* EntryOf(const UListView* View, int32 ItemIndex) const
		{
			return Cast<UListTestEntry>(View->GetEntryWidgetFromItem(Items[ItemIndex]));
		}

		FEngineTestHarness Harness;
		UUserWidget* Host = nullptr;
		UListTestListener* Listener = nullptr;
		TArray<UListTestItem*> Items;
	};
}

TEST_F(FListViewTest, AThousandItemsMakeAScreenfulOfEntriesThatScrollingReuses)
{
	// 500 units of 50-unit lines: 10 lines and one more.
	UListView* View = MakeView<UListView>(FVector2D(400.0, 500.0), 1000);
	EXPECT_EQ(View->GetNumLiveEntries(), 0) << "entries come with the layout pass";
	Harness.RunFrames(1);
	EXPECT_EQ(View->GetNumLiveEntries(), 10 + UListView::ExtraLines);
	EXPECT_EQ(View->GetNumEntriesMade(), View->GetNumLiveEntries());
	EXPECT_EQ(View->GetFirstDisplayedIndex(), 0);
	ExpectEntriesMatchItems(View);
	const int32 Made = View->GetNumEntriesMade();

	// Steps of 2.5 lines alternate between whole and half lines at the top. The loop ends at 1000,
	// past the last offset the list can take, 1000 - 10 = 990, so it tries the limit as well.
	for (float Offset = 0.f; Offset <= 1000.f; Offset += 2.5f)
	{
		View->SetScrollOffset(Offset);
		Harness.RunFrames(1);
		ASSERT_LE(View->GetNumLiveEntries(), 11 + UListView::ExtraLines) << Offset;
		ExpectEntriesMatchItems(View);
	}
	EXPECT_EQ(View->GetNumEntriesMade(), Made) << "no entry is made after the first screenful";
	EXPECT_FLOAT_EQ(View->GetScrollOffset(), 990.f) << "the offset stops where the last line ends the view";
	EXPECT_EQ(View->GetDisplayedEntryWidgets().Last(), View->GetEntryWidgetFromItem(Items.Last()));
	EXPECT_EQ(Listener->Generated - Listener->Released, View->GetNumLiveEntries()) << "each reuse is generated, each leave released";
	EXPECT_TRUE(FWidgetViewport::DumpTree(Host).Contains(
		FString::Printf("1000 items, first 990, %d entries live, %d pooled", View->GetNumLiveEntries(), View->GetNumPooledEntries())));

	// A part line at the top is moved up by its part.
	View->SetScrollOffset(3.5f);
	Harness.RunFrames(1);
	EXPECT_EQ(View->GetFirstDisplayedIndex(), 3);
	// Half a line is 0.5 * 50 = 25 units, so entry 3 starts 25 units above the view's top edge at
	// 0 and entry 4 starts 25 below it.
	EXPECT_DOUBLE_EQ(EntryOf(View, 3)->GetCachedGeometry().AbsolutePosition.Y, -25.0);
	EXPECT_DOUBLE_EQ(EntryOf(View, 4)->GetCachedGeometry().AbsolutePosition.Y, 25.0);
	// Offsets count lines, while this setter takes units: 100 units / 50 per line = offset 2.
	View->SetScrollOffsetInUnits(100.f);
	Harness.RunFrames(1);
	EXPECT_FLOAT_EQ(View->GetScrollOffset(), 2.f);
}

TEST_F(FListViewTest, AReusedEntryTakesItsNewItemsSizeAsAFullPassWould)
{
	// Entries of their own length, 30 and 60 units by turns.
	UListView* View = MakeView<UListView>(FVector2D(400.0, 500.0), 200, 0.f);
	for (int32 Index = 0; Index < Items.Num(); ++Index)
	{
		Items[Index]->IconSize = FVector2D(40.0, Index % 2 == 0 ? 30.0 : 60.0);
	}
	// Stays in scope to the end of the test, so every frame below runs under layout verification,
	// and the count of differences read last has to be zero.
	const FScopedVerifyLayout Verify;
	Harness.RunFrames(2);
	// About 11 entries, 45 units long on average, fill the 500 units, so a step of 37 lines brings
	// in a wholly new set of items. As the step is odd, the top item changes between the 30-unit
	// and the 60-unit kind. From 222 on, the offset asks for more than the 200 items.
	for (float Offset = 0.f; Offset <= 3000.f; Offset += 37.f)
	{
		View->SetScrollOffset(Offset);
		Harness.RunFrames(1);
		const TArray<UUserWidget*> Entries = View->GetDisplayedEntryWidgets();
		for (int32 Index = 1; Index < Entries.Num(); ++Index)
		{
			const FGeometry& Above = Entries[Index - 1]->GetCachedGeometry();
			// Uses the length the entry above has now. An entry placed by the length its neighbour
			// had for an earlier item would overlap it or leave a gap.
			ASSERT_DOUBLE_EQ(Entries[Index]->GetCachedGeometry().AbsolutePosition.Y, Above.AbsolutePosition.Y + Above.LocalSize.Y) << Offset;
		}
	}
	EXPECT_LT(View->GetNumEntriesMade(), 30) << "entries were reused";
	EXPECT_EQ(FWidgetViewport::Get().GetLayoutDifferences(), 0);
}

TEST_F(FListViewTest, AnEntryScrolledPartlyOutOfTheViewTakesPressesOnlyInsideIt)
{
	UListView* View = MakeView<UListView>(FVector2D(400.0, 500.0), 100);
	// Moving the view down leaves 200 units of the canvas above it, so a press over the hidden
	// half of an entry still lands on the host.
	Cast<UCanvasPanelSlot>(View->Slot.Get())->SetPosition(FVector2D(0.0, 200.0));
	View->SetScrollOffset(3.5f);
	Harness.RunFrames(1);
	// The view's top is at 200 and half a line is 25, so entry 3 spans 175 to 225. The press at
	// 190 falls in its hidden half, the one at 210 in its visible half.
	ASSERT_DOUBLE_EQ(EntryOf(View, 3)->GetCachedGeometry().AbsolutePosition.Y, 175.0) << "half of entry 3 lies above the view";
	FWidgetViewport& Viewport = FWidgetViewport::Get();
	// Its half above the view's top edge is not drawn: nothing there takes the press.
	EXPECT_TRUE(Viewport.HitTest(FVector2D(10.0, 190.0)).IsEmpty());
	Viewport.PressAt(FVector2D(10.0, 190.0));
	EXPECT_NE(Viewport.ReleaseAt(FVector2D(10.0, 190.0)).What, FString("entry clicked"));
	EXPECT_TRUE(Listener->Clicked.IsEmpty());
	Viewport.PressAt(FVector2D(10.0, 210.0));
	EXPECT_TRUE(Listener->Clicked.IsEmpty()) << "a press may still become a drag";
	EXPECT_EQ(Viewport.ReleaseAt(FVector2D(10.0, 210.0)).What, FString("entry clicked"));
	ASSERT_EQ(Listener->Clicked.Num(), 1);
	EXPECT_EQ(Listener->Clicked[0], Items[3]);
}

// A finger dragged over a list or tile view moves its lines with it and clicks nothing; let go
// while moving, the lines run on and slow down to a stop (or stop at the end); a finger that moved
// less than the slop is a tap on its entry.
TEST_F(FListViewTest, AFingerDragsTheLinesAndAFlingRunsOnAndDiesOut)
{
	FWidgetViewport& Viewport = FWidgetViewport::Get();
	const struct
	{
		bool bTiles;
		// 400 tiles at four to a row make 100 lines, the same as the plain list, so the offsets
		// expected below, which count lines, serve both cases.
		int32 Count;
	} Cases[] = {{false, 100}, {true, 400}};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.bTiles ? "tile view" : "list view");
		UListView* View = C.bTiles ? MakeView<UTileView>(FVector2D(400.0, 500.0), C.Count) : MakeView<UListView>(FVector2D(400.0, 500.0), C.Count);
		if (C.bTiles)
		{
			// Written before the first frame: 400 units of width then hold four tiles of 100.
			View->EntryWidth = 100.f;
		}
		Harness.RunFrames(1);
		// Slowly up by 100 units in ten steps a frame apart: two lines, no fling.
		Viewport.PressAt(FVector2D(50.0, 400.0));
		for (int32 Step = 1; Step <= 10; ++Step)
		{
			// The frame comes before each move so that time passes between the steps; ten moves in
			// one frame would be a flick, not a slow drag.
			Harness.RunFrames(1);
			Viewport.MoveTo(FVector2D(50.0, 400.0 - 10.0 * Step));
		}
		EXPECT_NEAR(View->GetScrollOffset(), 2.f, 0.01f);
		Harness.RunFrames(30);
		EXPECT_EQ(Viewport.ReleaseAt(FVector2D(50.0, 300.0)).What, FString("released after a drag (no click)"));
		EXPECT_TRUE(Listener->Clicked.IsEmpty());
		EXPECT_NEAR(View->GetScrollOffset(), 2.f, 0.01f) << "a finger held still leaves no speed";

		// A quick flick of 60 units in one frame: it runs on after the release, slowing down.
		Viewport.PressAt(FVector2D(50.0, 400.0));
		Harness.RunFrames(1);
		Viewport.MoveTo(FVector2D(50.0, 340.0));
		Viewport.ReleaseAt(FVector2D(50.0, 340.0));
		// Offset and speed are read before another frame runs, so they are the values the fling
		// starts from and the later ones can be compared with them.
		const float Released = View->GetScrollOffset();
		const float Speed = View->GetScrollVelocity();
		EXPECT_GT(Speed, 0.f);
		Harness.RunFrames(2);
		EXPECT_GT(View->GetScrollOffset(), Released) << "the fling carries the lines on";
		EXPECT_LT(View->GetScrollVelocity(), Speed) << "and slows down";
		Harness.AdvanceSeconds(5.0);
		EXPECT_EQ(View->GetScrollVelocity(), 0.f) << "it dies out";
		Harness.RunFrames(1);
		// The offset's whole part is the top line, and times the items per line it gives that
		// line's first item: offset 12.4 with four columns gives item 48.
		EXPECT_GE(View->GetFirstDisplayedIndex(), int32(View->GetScrollOffset()) * View->GetNumItemsPerLine()) << "the entries follow";

		// A drag past the start stops at the first line.
		Viewport.PressAt(FVector2D(50.0, 100.0));
		Harness.RunFrames(1);
		// Moving the finger down lowers the offset. The 390 units are 7.8 lines, and the second
		// run after the release gives any remaining fling time to reach the start, where the
		// offset must stop at 0.
		Viewport.MoveTo(FVector2D(50.0, 490.0));
		Viewport.ReleaseAt(FVector2D(50.0, 490.0));
		Harness.AdvanceSeconds(1.0);
		EXPECT_EQ(View->GetScrollOffset(), 0.f);

		// A finger that wavers less than the slop taps its entry.
		Viewport.PressAt(FVector2D(10.0, 10.0));
		// The finger moves 3 units across and 4 down, 5 in all, which is within the slop.
		Viewport.MoveTo(FVector2D(13.0, 14.0));
		EXPECT_EQ(Viewport.ReleaseAt(FVector2D(13.0, 14.0)).What, FString("entry clicked"));
		ASSERT_EQ(Listener->Clicked.Num(), 1);
		EXPECT_EQ(Listener->Clicked[0], Items[0]);
		EXPECT_EQ(View->GetScrollOffset(), 0.f);
		// The listener is shared by both cases, and the next one expects no clicks after its first
		// drag.
		Listener->Clicked.Reset();
	}
}

// A row's own button pressed and released in place clicks; pressed and moved, it lets go without a
// click and the list scrolls under the finger instead.
TEST_F(FListViewTest, AButtonInARowGivesItsPressToTheListOnceTheFingerMoves)
{
	Harness.WriteFile("Content/UI/Test/WS_ListButtonEntry.json", R"({"Class": "ListTestEntry", "Root": {"Type": "Button", "Name": "btn_Row"}})");
	UListView* View = MakeView<UListView>(FVector2D(400.0, 500.0), 100);
	// Replaces the class MakeView set before any frame has run, so no entry of the image layout is
	// ever made.
	View->EntryWidgetClass = "/Game/UI/Test/WS_ListButtonEntry.WS_ListButtonEntry_C";
	Harness.RunFrames(2);
	UListTestEntry* First = EntryOf(View, 0);
	ASSERT_NE(First, nullptr);
	UButton* Button = Cast<UButton>(First->GetWidgetFromName(FName(TEXT("btn_Row"))));
	ASSERT_NE(Button, nullptr);
	Button->OnClicked.AddUObject(Listener, &UListTestListener::OnButtonClicked);
	FWidgetViewport& Viewport = FWidgetViewport::Get();
	// Y 25 is the middle of the first 50-unit row. Here the button handles the press, not the
	// view.
	ASSERT_EQ(Viewport.PressAt(FVector2D(50.0, 25.0)).Handler, Button);
	Viewport.ReleaseAt(FVector2D(50.0, 25.0));
	EXPECT_EQ(Listener->ButtonClicks, 1);

	ASSERT_EQ(Viewport.PressAt(FVector2D(50.0, 25.0)).Handler, Button);
	Harness.RunFrames(1);
	EXPECT_EQ(Viewport.MoveTo(FVector2D(50.0, 20.0)).Handler, Button) << "within the slop the button keeps it";
	// This point is 50 units from the press and above the view's top edge: the list takes the
	// finger over although it is now outside the list's own area.
	EXPECT_EQ(Viewport.MoveTo(FVector2D(50.0, -25.0)).Handler, View);
	EXPECT_FALSE(Button->IsPressed());
	EXPECT_GT(View->GetScrollOffset(), 0.f);
	Viewport.ReleaseAt(FVector2D(50.0, -25.0));
	EXPECT_EQ(Listener->ButtonClicks, 1) << "no click after the drag";
	// This covers the first press too: the click the button took was not also reported as a click
	// on the row's item.
	EXPECT_TRUE(Listener->Clicked.IsEmpty());
}

TEST_F(FListViewTest, AReleasedEntryKeepsNoItemOrSelectionIntoItsNextItem)
{
	UListView* View = MakeView<UListView>(FVector2D(400.0, 500.0), 100);
	Harness.RunFrames(1);
	UListTestEntry* First = EntryOf(View, 0);
	ASSERT_NE(First, nullptr);
	// Calls the view directly instead of pressing through the viewport, so only the selection is
	// under test and not the hit testing.
	ASSERT_TRUE(View->HandleEntryClicked(First));
	EXPECT_TRUE(First->IsListItemSelected());

	// Offset 50 shows items from 50 on, more than a screenful away, so none of the first entries
	// can keep its item.
	View->SetScrollOffset(50.f);
	Harness.RunFrames(1);
	EXPECT_EQ(View->GetEntryWidgetFromItem(Items[0]), nullptr);
	EXPECT_EQ(View->GetSelectedItem(), Items[0]) << "the selection belongs to the item, not the entry";
	EXPECT_EQ(First->Releases, 1);
	EXPECT_EQ(First->GetParent(), View) << "reused for an item that came in";
	EXPECT_NE(First->GetListItem(), Items[0]);
	EXPECT_FALSE(First->IsListItemSelected());
	// One true from the click and one false as the entry lost item 0; a further true would mean
	// the old selection had reached the new item.
	EXPECT_EQ(First->SelectionChanges, TArray<bool>({true, false}));
	EXPECT_EQ(First->ShownValue, Cast<UListTestItem>(First->GetListItem())->Value);
	EXPECT_EQ(First->Constructs, 2) << "constructed again as it comes back into the tree";

	// A click on the reused entry names its new item.
	UObject* NewItem = First->GetListItem();
	View->HandleEntryClicked(First);
	EXPECT_EQ(Listener->Clicked, TArray<UObject*>({Items[0], NewItem}));

	// Back at the top the entry of item 0 shows no selection.
	View->ScrollToTop();
	Harness.RunFrames(1);
	EXPECT_FALSE(EntryOf(View, 0)->IsListItemSelected()) << "the click moved the selection";
	// NewItem lies at 50 or beyond and has no entry at the top of the list, so the view has to
	// know its selection without one.
	EXPECT_TRUE(View->IsItemSelected(NewItem));
}

TEST_F(FListViewTest, SelectionFollowsTheModeAndLeavesWithItsItem)
{
	const struct
	{
		ESelectionMode Mode;
		// After clicking item 1 twice.
		UObject* (*Selected)(const TArray<UListTestItem*>&);
		// Selection changes reported for the two clicks: Single ignores a click on the item
		// already selected, giving 1, while SingleToggle selects and then deselects, giving 2.
		int32 Events;
	} Cases[] = {
		{ESelectionMode::None, [](const TArray<UListTestItem*>&) -> UObject* { return nullptr; }, 0},
		{ESelectionMode::Single, [](const TArray<UListTestItem*>& I) -> UObject* { return I[1]; }, 1},
		{ESelectionMode::SingleToggle, [](const TArray<UListTestItem*>&) -> UObject* { return nullptr; }, 2},
	};
	for (const auto& Case : Cases)
	{
		Listener->Clicked.Reset();
		Listener->Selected.Reset();
		UListView* View = MakeView<UListView>(FVector2D(400.0, 500.0), 5);
		View->SetSelectionMode(Case.Mode);
		Harness.RunFrames(1);
		View->HandleEntryClicked(EntryOf(View, 1));
		View->HandleEntryClicked(EntryOf(View, 1));
		EXPECT_EQ(Listener->Clicked.Num(), 2) << *EnumToString(Case.Mode) << ": a click is reported in every mode";
		// The expected item comes from a function because MakeView creates new items for every
		// case, after the table was built.
		EXPECT_EQ(View->GetSelectedItem(), Case.Selected(Items)) << *EnumToString(Case.Mode);
		EXPECT_EQ(Listener->Selected.Num(), Case.Events) << *EnumToString(Case.Mode);
	}

	// Single: a set selection moves, an unlisted item changes nothing, a removed item leaves it.
	UListView* View = MakeView<UListView>(FVector2D(400.0, 500.0), 5);
	Harness.RunFrames(1);
	Listener->Selected.Reset();
	View->SetSelectedIndex(2);
	// A new item that was never put in the list: the selection stays on item 2 and no event is
	// sent for it.
	View->SetSelectedItem(NewObject<UListTestItem>(Harness.GetWorld()));
	EXPECT_EQ(View->GetSelectedItem(), Items[2]);
	EXPECT_TRUE(EntryOf(View, 2)->IsListItemSelected());
	View->SetSelectedIndex(3);
	EXPECT_FALSE(EntryOf(View, 2)->IsListItemSelected());
	EXPECT_TRUE(EntryOf(View, 3)->IsListItemSelected());
	View->RemoveItem(Items[3]);
	Harness.RunFrames(1);
	EXPECT_EQ(View->GetSelectedItem(), nullptr);
	// One event for each real change: the item that was not listed adds none, and losing the
	// selected item is reported as null.
	EXPECT_EQ(Listener->Selected, TArray<UObject*>({Items[2], Items[3], nullptr}));
	EXPECT_FALSE(View->HandleEntryClicked(Host)) << "not an entry of the view";
	EXPECT_FALSE(View->HandleEntryClicked(nullptr));
}

TEST_F(FListViewTest, TilesFillTheColumnsTheirWidthHolds)
{
	// (450 + 10) / (100 + 10): 4 columns; 300 units of 110-unit rows: 3 rows and one more.
	UTileView* View = MakeView<UTileView>(FVector2D(450.0, 300.0), 50, 100.f);
	View->EntryWidth = 100.f;
	View->EntrySpacing = 10.f;
	Harness.RunFrames(1);
	EXPECT_EQ(View->GetNumItemsPerLine(), 4);
	EXPECT_EQ(View->GetNumLiveEntries(), 4 * (3 + UListView::ExtraLines));
	const FGeometry& Sixth = EntryOf(View, 5)->GetCachedGeometry();
	// Item 5 in four columns is row 1, column 1, and each step is 100 of tile plus 10 of spacing,
	// so both coordinates are 110.
	EXPECT_EQ(Sixth.AbsolutePosition, FVector2D(110.0, 110.0));
	EXPECT_EQ(Sixth.LocalSize, FVector2D(100.0, 100.0));

	// Scrolling a row at a time reuses the row that left.
	const int32 Made = View->GetNumEntriesMade();
	// Item 49 is the second tile of row 12, the last of 13 rows, so this jumps to the end of the
	// list.
	View->ScrollIndexIntoView(49);
	Harness.RunFrames(1);
	EXPECT_NE(EntryOf(View, 49), nullptr);
	EXPECT_LE(EntryOf(View, 49)->GetCachedGeometry().AbsolutePosition.Y + 100.0, 300.0) << "the row is whole in view";
	// Three rows are enough to cover the view, so the first offsets asked for lie past the end and
	// are held back; from there each step brings in one row at the top.
	for (int32 Row = 12; Row >= 0; --Row)
	{
		View->SetScrollOffset(float(Row));
		Harness.RunFrames(1);
	}
	// Covers the jump to the end as well as the way back: neither needed a widget beyond the first
	// screenful.
	EXPECT_EQ(View->GetNumEntriesMade(), Made);
	EXPECT_EQ(View->GetFirstDisplayedIndex(), 0);
}

TEST_F(FListViewTest, AHorizontalListLinesItsEntriesAcross)
{
	UListView* View = MakeView<UListView>(FVector2D(300.0, 80.0), 20, 0.f);
	View->Orientation = EOrientation::Orient_Horizontal;
	View->EntryWidth = 60.f;
	View->EntrySpacing = 15.f;
	Harness.RunFrames(1);
	// 300 / 75: 4 entries and one more.
	EXPECT_EQ(View->GetNumLiveEntries(), 4 + UListView::ExtraLines);
	// Entry 2 follows two steps of 60 + 15 units, so it starts at 150.
	EXPECT_EQ(EntryOf(View, 2)->GetCachedGeometry().AbsolutePosition, FVector2D(150.0, 0.0));
	// The width comes from EntryWidth, and the height is the view's whole 80 units, not the 30 of
	// the entry's own image.
	EXPECT_EQ(EntryOf(View, 2)->GetCachedGeometry().LocalSize, FVector2D(60.0, 80.0));
}

TEST_F(FListViewTest, EntriesTakeTheirOwnLengthWithoutAnEntryHeight)
{
	UListView* View = MakeView<UListView>(FVector2D(400.0, 300.0), 100, 0.f);
	Harness.RunFrames(1);
	// 30-unit entries: 10 fill 300 units.
	EXPECT_EQ(View->GetNumLiveEntries(), 10 + UListView::ExtraLines);
	EXPECT_DOUBLE_EQ(EntryOf(View, 4)->GetCachedGeometry().AbsolutePosition.Y, 120.0);
	View->ScrollToBottom();
	Harness.RunFrames(1);
	// 100 items less the 10 that fill the view puts the last offset at 90.
	EXPECT_FLOAT_EQ(View->GetScrollOffset(), 90.f);
	EXPECT_NE(EntryOf(View, 99), nullptr);
}

TEST_F(FListViewTest, RefreshSetsKeptEntriesAgainAndRegenerationHandsThemOutFromThePool)
{
	UListView* View = MakeView<UListView>(FVector2D(400.0, 500.0), 5);
	Harness.RunFrames(1);
	const TArray<UUserWidget*> Before = View->GetDisplayedEntryWidgets();
	ASSERT_EQ(Before.Num(), 5);

	// The same items again, and one more in the middle: only the new one is set.
	UListTestItem* Extra = NewObject<UListTestItem>(Harness.GetWorld());
	Extra->Value = 2;
	// Items[3] is dropped as Extra comes in, so the list stays at five. The entries of items 0, 1,
	// 2 and 4 keep their items, although item 2 moves from place 2 to place 3.
	View->SetListItems(TArray<UObject*>({Items[0], Items[1], Extra, Items[2], Items[4]}));
	Harness.RunFrames(1);
	EXPECT_EQ(EntryOf(View, 0)->Sets, 1);
	EXPECT_EQ(EntryOf(View, 4)->Sets, 1);
	// Set once for item 3 and once for Extra; a newly made entry would show 1.
	EXPECT_EQ(Cast<UListTestEntry>(View->GetEntryWidgetFromItem(Extra))->Sets, 2) << "the released entry of item 3 is reused";
	EXPECT_EQ(View->GetNumEntriesMade(), 5);
	EXPECT_EQ(View->GetIndexForItem(Items[4]), 4);

	// A refresh sets every displayed entry's item again, releasing none.
	const int32 Released = Listener->Released;
	View->RequestRefresh();
	EXPECT_EQ(EntryOf(View, 0)->Sets, 1) << "in the next pass";
	Harness.RunFrames(1);
	EXPECT_EQ(EntryOf(View, 0)->Sets, 2);
	EXPECT_EQ(Listener->Released, Released);

	// Regeneration releases every entry at once and the next pass hands the same widgets out.
	const int32 Generated = Listener->Generated;
	View->RegenerateAllEntries();
	// No frame has run since the call: unlike RequestRefresh, regeneration empties the view at
	// once, and only handing the entries out again waits for the layout pass.
	EXPECT_EQ(View->GetNumLiveEntries(), 0);
	EXPECT_EQ(View->GetNumPooledEntries(), 5);
	EXPECT_EQ(Listener->Released, Released + 5);
	Harness.RunFrames(1);
	EXPECT_EQ(View->GetNumLiveEntries(), 5);
	EXPECT_EQ(View->GetNumEntriesMade(), 5);
	EXPECT_EQ(Listener->Generated, Generated + 5) << "every entry handed out is generated again";
	for (UUserWidget* Entry : View->GetDisplayedEntryWidgets())
	{
		// Checks only that the widget is one of the first five; which item it comes back for is
		// left open.
		EXPECT_TRUE(Before.Contains(Entry));
	}
}

TEST_F(FListViewTest, NoEntriesWithoutItemsAClassOrAPlaceOnScreen)
{
	UListView* View = MakeView<UListView>(FVector2D(400.0, 500.0), 3);
	View->ClearListItems();
	Harness.RunFrames(1);
	EXPECT_EQ(View->GetNumLiveEntries(), 0);
	EXPECT_EQ(View->GetChildrenCount(), 0);
	EXPECT_EQ(View->GetDesiredSize(), FVector2D(0.0, 0.0));

	View->SetListItems(Items);
	View->EntryWidgetClass = FString();
	Harness.RunFrames(1);
	EXPECT_EQ(View->GetNumItems(), 3);
	EXPECT_EQ(View->GetNumLiveEntries(), 0) << "no entry class: items without entries";

	// Null and repeated items are not listed; a destroyed item leaves the list.
	View->EntryWidgetClass = EntryPath;
	// Of the five elements the null and the second Items[0] are dropped, which leaves items 0, 1
	// and 2 in that order.
	View->SetListItems(TArray<UObject*>({Items[0], nullptr, Items[1], Items[0], Items[2]}));
	EXPECT_EQ(View->GetNumItems(), 3);
	Harness.RunFrames(1);
	// The view is not told of this; the next frame has to find the destroyed item, drop it from
	// the list and close the gap, so item 2 moves to index 1.
	Items[1]->MarkAsGarbage();
	Harness.RunFrames(1);
	EXPECT_EQ(View->GetNumItems(), 2);
	EXPECT_EQ(View->GetNumLiveEntries(), 2);
	ExpectEntriesMatchItems(View);
	EXPECT_EQ(View->GetIndexForItem(Items[2]), 1);

	// Out of the viewport nothing is laid out, so nothing is made.
	Host->RemoveFromParent();
	// Sends the live entries back to the pool, so the zero below shows that a frame without layout
	// hands none of them out.
	View->RegenerateAllEntries();
	Harness.RunFrames(1);
	EXPECT_EQ(View->GetNumLiveEntries(), 0);
}

TEST_F(FListViewTest, ScrollingAnIndexIntoViewMovesTheLeastWay)
{
	UListView* View = MakeView<UListView>(FVector2D(400.0, 500.0), 100);
	Harness.RunFrames(1);
	// The order matters, as each case starts from the offset the last one left. Ten lines fit.
	// Index 5 is already in view at 0; 30 has to become the last line, 30 + 1 - 10 = 21; 25 lies
	// within 21 to 30, so nothing moves; 12 lies above and becomes the first line; -1 and 100 are
	// outside 0 to 99 and change nothing.
	const struct
	{
		int32 Index;
		float Offset;
	} Cases[] = {{5, 0.f}, {30, 21.f}, {25, 21.f}, {12, 12.f}, {-1, 12.f}, {100, 12.f}};
	for (const auto& Case : Cases)
	{
		View->ScrollIndexIntoView(Case.Index);
		Harness.RunFrames(1);
		EXPECT_FLOAT_EQ(View->GetScrollOffset(), Case.Offset) << Case.Index;
	}
}

TEST_F(FListViewTest, ALayoutSetsTheViewsFieldsAndGivesItNoChildren)
{
	FString Error;
	UClass* Class = FWidgetLayouts::ParseLayoutText("/Game/UI/Test/WL_Lists.WL_Lists_C", R"({"Root": {"Type": "CanvasPanel", "Name": "Root",
		"Children": [{"Type": "TileView", "Name": "TileView_Items", "EntryWidgetClass": "/Game/UI/Test/WS_ListEntry.WS_ListEntry_C",
			"EntryWidth": 90, "EntryHeight": 110, "EntrySpacing": 4, "SelectionMode": "None", "Orientation": "Orient_Horizontal",
			"ScrollBarVisibility": "Collapsed"}]}})", true, Error);
	ASSERT_NE(Class, nullptr) << *Error;
	UUserWidget* Widget = CreateWidget<UUserWidget>(Harness.GetWorld(), Class);
	ASSERT_NE(Widget, nullptr);
	const UTileView* Tiles = Cast<UTileView>(Widget->GetWidgetFromName("TileView_Items"));
	ASSERT_NE(Tiles, nullptr);
	// The layout gives a path, and the view has to resolve it to the very class object the loader
	// returns for that path.
	EXPECT_EQ(Tiles->GetEntryWidgetClass(), FWidgetLayouts::LoadWidgetClass(EntryPath));
	EXPECT_FLOAT_EQ(Tiles->GetEntryWidth(), 90.f);
	EXPECT_FLOAT_EQ(Tiles->GetEntryHeight(), 110.f);
	EXPECT_FLOAT_EQ(Tiles->EntrySpacing, 4.f);
	EXPECT_EQ(Tiles->GetSelectionMode(), ESelectionMode::None);
	EXPECT_EQ(Tiles->Orientation, EOrientation::Orient_Horizontal);
	EXPECT_EQ(Tiles->GetScrollbarVisibility(), ESlateVisibility::Collapsed);

	// The view makes its own children, so a layout that lists any under it is refused: no class
	// comes back and Error says why.
	EXPECT_EQ(FWidgetLayouts::ParseLayoutText("/Game/UI/Test/WL_Bad.WL_Bad_C",
		R"({"Root": {"Type": "ListView", "Name": "List", "Children": [{"Type": "TextBlock", "Name": "txt"}]}})", false, Error), nullptr);
	EXPECT_TRUE(Error.Contains("holds no children")) << *Error;
}

TEST_F(FListViewTest, DesignerValuesThatWouldFloodTheScreenWithEntriesAreBounded)
{
	// Tiles of no size take the default tile; spacing that is not a number is none.
	UTileView* Tiles = MakeView<UTileView>(FVector2D(400.0, 400.0), 100, 0.f);
	// Taken as written, 400 / 0.001 would give 400000 tiles to a line.
	Tiles->EntryWidth = 0.001f;
	Tiles->EntrySpacing = std::numeric_limits<float>::quiet_NaN();
	Harness.RunFrames(1);
	EXPECT_EQ(Tiles->GetNumItemsPerLine(), 3);
	// With three columns item 4 is at row 1, column 1, one default tile across and one down, which
	// also shows that the spacing counted as 0.
	EXPECT_EQ(EntryOf(Tiles, 4)->GetCachedGeometry().AbsolutePosition, FVector2D(UListView::DefaultTileSize, UListView::DefaultTileSize));

	// Entries of no length: at most MaxLiveEntries exist.
	Harness.WriteFile("Content/UI/Test/WS_EmptyEntry.json", R"({"Class": "ListTestEntry", "Root": {"Type": "Overlay", "Name": "Root"}})");
	// Entries without length never fill the view's 1000 units, so without a limit all 2000 items
	// would get one.
	UListView* View = MakeView<UListView>(FVector2D(400.0, 1000.0), 2000, 0.f);
	View->EntryWidgetClass = "/Game/UI/Test/WS_EmptyEntry.WS_EmptyEntry_C";
	View->SetScrollOffset(std::numeric_limits<float>::infinity());
	Harness.RunFrames(1);
	EXPECT_EQ(View->GetNumLiveEntries(), UListView::MaxLiveEntries);
	EXPECT_EQ(View->GetFirstDisplayedIndex(), 0) << "an offset that is not a number is the top";
}

// A list on a switcher's inactive page makes no entry until its page is shown; the page left keeps
// the entries it had.
TEST_F(FListViewTest, AListOnAnInactiveSwitcherPageMakesNoEntries)
{
	// Builds its own tree without MakeView but stores it in Host, so TearDown still takes it off
	// the viewport. Items stays empty, so EntryOf cannot be used here.
	Host = CreateWidget<UUserWidget>(Harness.GetWorld());
	UWidgetSwitcher* Switcher = NewObject<UWidgetSwitcher>(Host);
	Host->SetRootWidget(Switcher);
	UListView* Pages[2] = {};
	for (UListView*& View : Pages)
	{
		View = NewObject<UListView>(Host);
		Switcher->AddChild(View);
		View->EntryWidgetClass = EntryPath;
		View->EntryHeight = 50.f;
		TArray<UListTestItem*> PageItems;
		for (int32 Index = 0; Index < 5; ++Index)
		{
			PageItems.Add(NewObject<UListTestItem>(Harness.GetWorld()));
		}
		View->SetListItems(PageItems);
	}
	Host->AddToViewport(0);
	Harness.RunFrames(1);
	EXPECT_EQ(Pages[0]->GetNumLiveEntries(), 5);
	// The number ever made is checked, not the number live, which rules out entries that were made
	// and then pooled.
	EXPECT_EQ(Pages[1]->GetNumEntriesMade(), 0);
	Switcher->SetActiveWidgetIndex(1);
	Harness.RunFrames(1);
	EXPECT_EQ(Pages[1]->GetNumLiveEntries(), 5);
	EXPECT_EQ(Pages[0]->GetNumLiveEntries(), 5);
}

TEST_F(FListViewTest, ASettledListMarksNothingAndStillFollowsEveryChangeItReads)
{
	UListView* View = MakeView<UListView>(FVector2D(400.0, 500.0), 40);
	const FScopedVerifyLayout Verify;
	Harness.RunFrames(3);
	const auto ExpectSettled = [&](const char* Name) {
		// Nothing above or in the list waits for the next pass: an unchanged frame lays out nothing.
		for (const UWidget* W = View; W; W = W->GetLogicalParent())
		{
			EXPECT_FALSE(W->NeedsMeasure() || W->NeedsArrange()) << Name << ": " << *W->GetName();
		}
	};
	ExpectSettled("start");
	// The cases run in order on one view and each builds on the last. The end is at 40 - 10 = 30,
	// and at 39 - 10 = 29 once an item is removed. At 100 units a line five lines fit, the end
	// moves to 39 - 5 = 34, and the offset of 29 can stay.
	const struct
	{
		const char* Name;
		// The array is the fixture's Items, which keeps all 40 pointers whatever the view drops,
		// so I[35] always means the item first made at that place.
		void (*Change)(UListView&, TArray<UListTestItem*>&);
		// The first displayed item and an entry's height once the change took effect.
		int32 First;
		double Height;
	} Cases[] = {
		{"scrolled", [](UListView& V, TArray<UListTestItem*>&) { V.SetScrollOffset(3.f); }, 3, 50.0},
		{"scrolled to the end", [](UListView& V, TArray<UListTestItem*>&) { V.ScrollToBottom(); }, 30, 50.0},
		{"item removed", [](UListView& V, TArray<UListTestItem*>& I) { V.RemoveItem(I[35]); }, 29, 50.0},
		// Written without a setter, as a layout or a host does.
		{"entry height field", [](UListView& V, TArray<UListTestItem*>&) { V.EntryHeight = 100.f; }, 29, 100.0},
		{"spacing field", [](UListView& V, TArray<UListTestItem*>&) { V.EntrySpacing = 10.f; }, 29, 100.0},
		{"shown item destroyed", [](UListView& V, TArray<UListTestItem*>& I) { I[31]->MarkAsGarbage(); }, 29, 100.0},
		{"back to the top", [](UListView& V, TArray<UListTestItem*>&) { V.ScrollToTop(); }, 0, 100.0},
		{"item destroyed out of view", [](UListView& V, TArray<UListTestItem*>& I) { I[20]->MarkAsGarbage(); }, 0, 100.0},
		{"entry class field", [](UListView& V, TArray<UListTestItem*>&) { V.EntryWidgetClass = FString(); }, INDEX_NONE, 0.0},
		{"entry class field back", [](UListView& V, TArray<UListTestItem*>&) { V.EntryWidgetClass = EntryPath; }, 0, 100.0},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Case.Change(*View, Items);
		// Nothing in the test tells the view about a field written directly or an item destroyed;
		// running frames alone has to bring the change to the screen.
		Harness.RunFrames(2);
		EXPECT_EQ(View->GetFirstDisplayedIndex(), Case.First);
		ExpectEntriesMatchItems(View);
		const TArray<UUserWidget*> Entries = View->GetDisplayedEntryWidgets();
		// The case without an entry class displays nothing, so its height of 0 is never compared.
		if (!Entries.IsEmpty())
		{
			EXPECT_DOUBLE_EQ(Entries[0]->GetCachedGeometry().LocalSize.Y, Case.Height);
		}
		for (const UUserWidget* Entry : Entries)
		{
			EXPECT_NE(Cast<UListTestEntry>(Entry)->GetListItem(), nullptr) << "no entry shows a destroyed item";
		}
		EXPECT_EQ(FWidgetViewport::Get().GetLayoutDifferences(), 0);
		// Checked again after every case: taking in a change must not leave the list marking
		// itself for layout on each frame.
		ExpectSettled(Case.Name);
	}
}
