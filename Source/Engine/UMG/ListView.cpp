/*
 * Shows a list of objects through a small set of reused entry widgets, making entries only for the
 * lines near the view. Changes to items and most scroll requests are just recorded; ArrangeEntries
 * applies them in the next layout pass, where it drops missing items, settles the offset, returns
 * entries that left the view to Pool and acquires entries for the lines coming in. ListItems holds
 * the order and ListedItems answers membership, so the two must change together. Live pairs each
 * displayed item with its widget. The scroll offset counts lines, not units, and LineLength
 * converts between them for the drag scroller.
 */
#include "Engine/UMG/ListView.h"

#include <cmath>
#include <utility>

#include "Engine/Object/ObjectChangeCounts.h"
#include "Engine/UMG/UserWidget.h"
#include "Engine/UMG/WidgetLayout.h"
#include "Engine/UMG/WidgetViewport.h"

UListView* IUserListEntry::GetOwningListView() const
{
	return Cast<UListView>(OwningList.Get());
}

// ---- Entry class --------------------------------------------------------------------------------

void UListView::SetEntryWidgetClass(UClass* InClass)
{
	NativeEntryClass = InClass;
}

UClass* UListView::GetEntryWidgetClass() const
{
	// A class set from code wins over the designer's path.
	if (NativeEntryClass)
	{
		return NativeEntryClass;
	}
	if (EntryWidgetClass.IsEmpty())
	{
		return nullptr;
	}
	// The path is remembered before loading, so a path that gives no class is not loaded again
	// until it changes. The layout code calls this on every pass and relies on that.
	if (ResolvedPath != EntryWidgetClass)
	{
		ResolvedPath = EntryWidgetClass;
		ResolvedClass = FWidgetLayouts::LoadWidgetClass(EntryWidgetClass);
	}
	return ResolvedClass;
}

// ---- Items --------------------------------------------------------------------------------------

void UListView::SetListItems(const TArray<UObject*>& InItems)
{
	ListItems.Reset();
	ListedItems.Reset();
	for (UObject* Item : InItems)
	{
		AddItem(Item);
	}
	// AddItem marks the change only for an item it takes, so an empty input needs this line to
	// clear the display. Entries are not released here: items that stay listed keep theirs at the
	// next arrangement.
	bItemsChanged = true;
}

void UListView::AddItem(UObject* Item)
{
	if (!IsValid(Item))
	{
		return;
	}
	if (ListedItems.Contains(Item))
	{
		UE_LOG(LogUMG, Warning, "%s: %s is listed already; an item is listed once", *GetName(), *Item->GetName());
		return;
	}
	ListItems.Add(Item);
	ListedItems.Add(Item);
	bItemsChanged = true;
}

void UListView::RemoveItem(UObject* Item)
{
	const int32 Index = GetIndexForItem(Item);
	if (Index == INDEX_NONE)
	{
		return;
	}
	ListItems.RemoveAt(Index);
	ListedItems.Remove(Item);
	bItemsChanged = true;
}

void UListView::ClearListItems()
{
	ListItems.Reset();
	ListedItems.Reset();
	bItemsChanged = true;
}

int32 UListView::GetIndexForItem(const UObject* Item) const
{
	// The set answers for items that are not listed, so only listed ones pay for the walk through
	// the array.
	if (!Item || !ListedItems.Contains(Item))
	{
		return INDEX_NONE;
	}
	for (int32 Index = 0; Index < ListItems.Num(); ++Index)
	{
		if (ListItems[Index].Get() == Item)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

// ---- Entries ------------------------------------------------------------------------------------

int32 UListView::FindLive(const UObject* Item) const
{
	for (int32 Index = 0; Index < Live.Num(); ++Index)
	{
		// Compares addresses only. Whether the item still exists is a question for the entry's
		// Weak pointer.
		if (Live[Index].Item == Item)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

UUserWidget* UListView::GetEntryWidgetFromItem(const UObject* Item) const
{
	const int32 Found = Item ? FindLive(Item) : INDEX_NONE;
	return Found == INDEX_NONE ? nullptr : Live[Found].Widget.Get();
}

UObject* UListView::ItemFromEntryWidget(const UUserWidget& Entry) const
{
	for (const FLiveEntry& E : Live)
	{
		if (E.Widget.Get() == &Entry)
		{
			// Read through the weak pointer, so an entry whose item was destroyed gives null.
			return E.Weak.Get();
		}
	}
	return nullptr;
}

TArray<UUserWidget*> UListView::GetDisplayedEntryWidgets() const
{
	TArray<UUserWidget*> Out;
	for (const FLiveEntry& E : Live)
	{
		if (UUserWidget* Widget = E.Widget.Get())
		{
			Out.Add(Widget);
		}
	}
	return Out;
}

void UListView::RequestRefresh()
{
	bItemsChanged = true;
	// Live entries stay on their items but are handed them again and measured again in
	// DropMissingItems, for items whose contents changed.
	bResetKeptEntries = true;
}

void UListView::RegenerateAllEntries()
{
	// The entries go to the pool rather than being destroyed, so the next arrangement takes the
	// same widgets back and sets their items anew.
	ReleaseAllEntries();
	bItemsChanged = true;
}

// Gives Item a widget: one from the pool if possible, else a new one of the entry class. It
// returns null when there is no usable class or the widget cannot be added. The caller measures
// the result and records it in Live.
UUserWidget* UListView::AcquireEntry(UObject* Item)
{
	UUserWidget* Entry = nullptr;
	UPanelSlot* KeptSlot = nullptr;
	// Takes the entry pooled last, and passes over any whose widget is gone or was placed
	// elsewhere.
	while (!Entry && !Pool.IsEmpty())
	{
		const FPooledEntry Pooled = Pool.Pop();
		Entry = Pooled.Widget.Get();
		KeptSlot = Pooled.Slot.Get();
		if (Entry && (Entry->GetLogicalParent() || Entry->IsInViewport()))
		{
			// Taken elsewhere while it was pooled: no longer the view's.
			Entry = nullptr;
		}
	}
	if (Entry && KeptSlot)
	{
		// Back into the tree on the slot it had: the pool keeps slots with their entries, so that
		// scrolling makes no objects.
		Entry->Slot = KeptSlot;
		Entry->SetLogicalParent(this);
		Slots.Add(KeptSlot);
		// The slot went in without AddChild, so the tree change and the construct notice have to
		// be given here.
		FWidgetViewport::Get().NoteTreeChanged();
		if (IsInViewportTree())
		{
			AwUMG::NotifyTreeConstructed(Entry);
		}
	}
	else if (Entry && !AddChild(Entry))
	{
		// Without a kept slot the entry has to go through AddChild. If that refuses, the entry
		// returns to the pool and the item stays without a widget for this pass.
		Pool.Add(FPooledEntry{Entry, nullptr});
		return nullptr;
	}
	if (!Entry)
	{
		UClass* Class = GetEntryWidgetClass();
		if (!Class || Class == FailedClass)
		{
			return nullptr;
		}
		Entry = CreateWidget<UUserWidget>(this, Class);
		if (!Entry)
		{
			// CreateWidget has said why; the view stops asking for this class.
			FailedClass = Class;
			return nullptr;
		}
		++EntriesMade;
		if (IUserListEntry* AsEntry = dynamic_cast<IUserListEntry*>(Entry))
		{
			// Set before AddChild, so that GetOwningListView already answers when the entry joins
			// the tree.
			AsEntry->OwningList = this;
		}
		if (!AddChild(Entry))
		{
			Pool.Add(FPooledEntry{Entry, nullptr});
			return nullptr;
		}
	}
	if (IUserObjectListEntry* AsEntry = dynamic_cast<IUserObjectListEntry*>(Entry))
	{
		// The item comes first, then the selected state, then the event, so listeners to
		// EntryGeneratedEvent find the entry fully set up.
		AsEntry->ListItem = Item;
		AsEntry->NativeOnListItemObjectSet(Item);
	}
	if (IsItemSelected(Item))
	{
		SetEntrySelected(Entry, true);
	}
	EntryGeneratedEvent.Broadcast(*Entry);
	return Entry;
}

// Takes one entry off display and pools it with its slot. LiveIndex must be valid, and later
// indices move down by one, so loops that release entries run from the back.
void UListView::ReleaseEntry(int32 LiveIndex)
{
	UUserWidget* Widget = Live[LiveIndex].Widget.Get();
	// Removed before any callback runs, so lookups made from those callbacks no longer find this
	// entry.
	Live.RemoveAt(LiveIndex);
	if (!Widget)
	{
		return;
	}
	// A pooled entry must not carry its selected state over to the next item it shows.
	SetEntrySelected(Widget, false);
	if (IUserListEntry* AsEntry = dynamic_cast<IUserListEntry*>(Widget))
	{
		AsEntry->NativeOnEntryReleased();
	}
	if (IUserObjectListEntry* AsEntry = dynamic_cast<IUserObjectListEntry*>(Widget))
	{
		AsEntry->ListItem.Reset();
	}
	// Out of the tree, keeping its slot for its next item.
	const int32 SlotIndex = GetChildIndex(Widget);
	UPanelSlot* KeptSlot = SlotIndex != INDEX_NONE ? Slots[SlotIndex].Get() : nullptr;
	if (KeptSlot)
	{
		// Read while the list still holds the entry's slot; the destruct notice further down
		// depends on it.
		const bool bWasLive = IsInViewportTree();
		Slots.RemoveAt(SlotIndex);
		FWidgetViewport::Get().NoteTreeChanged();
		Widget->Slot = nullptr;
		Widget->SetLogicalParent(nullptr);
		if (bWasLive)
		{
			AwUMG::NotifyTreeDestructed(Widget);
		}
		FWidgetViewport::Get().ReleaseLostCaptures();
	}
	// The callbacks above may have destroyed the widget. Only a valid one is pooled; otherwise its
	// slot has no further use and goes too.
	if (IsValid(Widget))
	{
		EntryReleasedEvent.Broadcast(*Widget);
		Pool.Add(FPooledEntry{Widget, KeptSlot});
	}
	else if (KeptSlot)
	{
		KeptSlot->MarkAsGarbage();
	}
}

void UListView::ReleaseAllEntries()
{
	while (!Live.IsEmpty())
	{
		ReleaseEntry(Live.Num() - 1);
	}
}

void UListView::SetEntrySelected(UUserWidget* Widget, bool bSelected)
{
	IUserListEntry* AsEntry = dynamic_cast<IUserListEntry*>(Widget);
	// Notifies on a real change only, so repeated calls with the same state are harmless.
	if (AsEntry && AsEntry->bListItemSelected != bSelected)
	{
		AsEntry->bListItemSelected = bSelected;
		AsEntry->NativeOnItemSelectionChanged(bSelected);
	}
}

// ---- Scrolling ----------------------------------------------------------------------------------

float UListView::Spacing() const
{
	// Kept finite and between 0 and 10000, because line lengths and tile counts are computed from
	// it.
	return std::isfinite(EntrySpacing) ? FMath::Clamp(EntrySpacing, 0.f, 10000.f) : 0.f;
}

float UListView::FixedLength() const
{
	const float Along = IsVertical() ? EntryHeight : EntryWidth;
	// 0 means that no length is set and the entries' measured length is used instead.
	return std::isfinite(Along) && Along > 0.f ? FMath::Min(Along, 100000.f) : 0.f;
}

double UListView::TileSize(float Designer)
{
	// Sizes below the minimum, or not finite, fall back to the default. This also keeps the
	// divisions by tile size away from zero.
	return std::isfinite(Designer) && Designer >= MinTileSize ? double(FMath::Min(Designer, 100000.f)) : double(DefaultTileSize);
}

float UListView::LineLength() const
{
	if (IsTiled())
	{
		return float(TileSize(IsVertical() ? EntryHeight : EntryWidth)) + Spacing();
	}
	if (FixedLength() > 0.f)
	{
		return FixedLength() + Spacing();
	}
	// 0 until a first entry has been measured, so callers test for it before dividing. Spacing is
	// part of a line: an entry of 50 with spacing 10 makes 60.
	return MeasuredLength > 0.f ? MeasuredLength + Spacing() : 0.f;
}

void UListView::SetScrollOffset(float InScrollOffset)
{
	ScrollOffset = std::isfinite(InScrollOffset) ? FMath::Clamp(InScrollOffset, 0.f, float(MaxItems)) : 0.f;
	// An explicit offset cancels any scroll request still waiting, which would otherwise override
	// it in the next pass.
	PendingScrollIndex = INDEX_NONE;
	bPendingScrollToEnd = false;
}

void UListView::SetScrollOffsetInUnits(float Units)
{
	const float Length = LineLength();
	// With lines of 60, 150 units are an offset of 2.5 lines.
	SetScrollOffset(Length > 0.f ? Units / Length : 0.f);
}

void UListView::ScrollIndexIntoView(int32 Index)
{
	if (ListItems.IsValidIndex(Index))
	{
		// Only noted here, since how far to move depends on the view's length, which
		// ApplyPendingScroll receives. An invalid index leaves an earlier request standing.
		PendingScrollIndex = Index;
		bPendingScrollToEnd = false;
	}
}

void UListView::ScrollToTop()
{
	SetScrollOffset(0.f);
}

void UListView::ScrollToBottom()
{
	PendingScrollIndex = INDEX_NONE;
	bPendingScrollToEnd = true;
}

// Turns a waiting request into an offset and then clamps it to the list. With 10 lines of 50 in a
// view of 200, 4 lines fit and the largest offset is 6. While no length is known, the last line is
// the limit.
void UListView::ApplyPendingScroll(float ViewLength)
{
	const float Length = LineLength();
	const int32 Lines = NumLines();
	// The line that, at the top, shows the end of the list.
	const float MaxOffset = Length > 0.f ? FMath::Max(float(Lines) - ViewLength / Length, 0.f) : float(FMath::Max(Lines - 1, 0));
	if (bPendingScrollToEnd)
	{
		ScrollOffset = MaxOffset;
	}
	else if (PendingScrollIndex != INDEX_NONE && PendingScrollIndex < ListItems.Num())
	{
		const float Line = float(PendingScrollIndex / FMath::Max(ItemsPerLine, 1));
		const float Shown = Length > 0.f ? ViewLength / Length : 1.f;
		if (Line < ScrollOffset)
		{
			ScrollOffset = Line;
		}
		else if (Line + 1.f > ScrollOffset + Shown)
		{
			ScrollOffset = Line + 1.f - Shown;
		}
	}
	bPendingScrollToEnd = false;
	PendingScrollIndex = INDEX_NONE;
	ScrollOffset = FMath::Clamp(ScrollOffset, 0.f, MaxOffset);
}

// ---- Drag and fling -----------------------------------------------------------------------------

bool UListView::SyncScroller()
{
	const float Length = LineLength();
	if (Length <= 0.f)
	{
		return false;
	}
	SScrollBox::FArguments Args;
	Args.Orientation = Orientation;
	if (Scroller.GetOrientation() != Orientation)
	{
		Scroller.Construct(Args);
	}
	const FVector2D Size = GetCachedGeometry().GetLocalSize();
	Scroller.SetExtents(float(IsVertical() ? Size.Y : Size.X), float(NumLines()) * Length);
	const float Target = ScrollOffset * Length;
	// Differences up to half a unit are left alone, so converting between lines and units does not
	// keep resetting the scroller.
	if (std::fabs(Scroller.GetScrollOffset() - Target) > 0.5f)
	{
		// Scrolled from elsewhere since the last frame (a scroll into view, new items).
		Scroller.SetScrollOffset(Target);
	}
	return true;
}

void UListView::TakeScrollerOffset()
{
	const float Length = LineLength();
	if (Length > 0.f)
	{
		SetScrollOffset(Scroller.GetScrollOffset() / Length);
	}
}

void UListView::DragStart(const FVector2D& Point)
{
	DragFrom = Point;
	DragLast = Point;
	bDragged = false;
	SinceDragMove = 0.f;
	if (SyncScroller())
	{
		Scroller.OnMouseButtonDown(GetCachedGeometry(), FPointerEvent(0, Point, FVector2D::ZeroVector, {EKeys::LeftMouseButton}, true));
	}
}

void UListView::DragMove(const FVector2D& Point)
{
	if (!Scroller.IsDragging())
	{
		return;
	}
	// The point is in absolute coordinates and the scroller wants local ones: 10 across at scale 2
	// is a delta of 5. The lower bound prevents a division by zero.
	const FVector2D Delta = (Point - DragLast) / FMath::Max(GetCachedGeometry().Scale, 1e-6f);
	DragLast = Point;
	SinceDragMove = 0.f;
	if ((Point - DragFrom).Size() >= DragSlop)
	{
		// Stays set for the rest of the drag, even if the pointer comes back to where it started.
		bDragged = true;
	}
	if (SyncScroller())
	{
		Scroller.OnMouseMove(GetCachedGeometry(), FPointerEvent(0, Point, Delta, {EKeys::LeftMouseButton}, true));
		TakeScrollerOffset();
	}
}

void UListView::DragEnd()
{
	// The scroller always gets the end of the touch, so it stops dragging. Any fling that starts
	// from it is then cancelled below when it is not wanted.
	Scroller.OnTouchEnded(GetCachedGeometry(), FPointerEvent(0, DragLast, true));
	if (!bDragged || SinceDragMove >= FlingHoldSeconds)
	{
		// A tap, or a finger that stopped before it lifted, leaves the lines where they are.
		Scroller.EndInertialScrolling();
	}
}

void UListView::Tick(float DeltaTime)
{
	if (Scroller.IsDragging())
	{
		// Counts the time since the last move, which DragEnd compares with FlingHoldSeconds.
		SinceDragMove += DeltaTime;
	}
	if (!SyncScroller())
	{
		Scroller.EndInertialScrolling();
		return;
	}
	const float Before = Scroller.GetScrollOffset();
	Scroller.Tick(DeltaTime);
	// Taken back only when the scroller moved: TakeScrollerOffset goes through SetScrollOffset,
	// which would cancel a waiting scroll into view on every idle tick.
	if (Scroller.GetScrollOffset() != Before)
	{
		TakeScrollerOffset();
	}
}

// ---- Selection ----------------------------------------------------------------------------------

void UListView::SetSelectionMode(ESelectionMode InMode)
{
	SelectionMode = InMode;
	if (InMode == ESelectionMode::None)
	{
		ClearSelection();
	}
}

void UListView::SetSelectedItem(const UObject* Item)
{
	if (!Item)
	{
		ClearSelection();
		return;
	}
	const int32 Index = GetIndexForItem(Item);
	// An item that is unlisted or already selected changes nothing and raises no event.
	if (SelectionMode == ESelectionMode::None || Index == INDEX_NONE || IsItemSelected(Item))
	{
		return;
	}
	if (UUserWidget* Old = GetEntryWidgetFromItem(SelectedItem.Get()))
	{
		SetEntrySelected(Old, false);
	}
	// The list's own pointer is used because the parameter is const.
	UObject* NewItem = ListItems[Index].Get();
	SelectedItem = NewItem;
	if (UUserWidget* New = GetEntryWidgetFromItem(NewItem))
	{
		SetEntrySelected(New, true);
	}
	// Raised after both entries and SelectedItem are updated, so handlers see the new state.
	SelectionChangedEvent.Broadcast(NewItem);
}

void UListView::SetItemSelection(const UObject* Item, bool bSelected)
{
	if (bSelected)
	{
		SetSelectedItem(Item);
	}
	else if (IsItemSelected(Item))
	{
		ClearSelection();
	}
}

void UListView::ClearSelection()
{
	// Read before the reset, so that clearing an empty selection raises no event.
	const bool bHadSelection = SelectedItem.Get() != nullptr;
	if (UUserWidget* Old = GetEntryWidgetFromItem(SelectedItem.Get()))
	{
		SetEntrySelected(Old, false);
	}
	SelectedItem.Reset();
	if (bHadSelection)
	{
		SelectionChangedEvent.Broadcast(nullptr);
	}
}

bool UListView::HandleEntryClicked(UUserWidget* Entry)
{
	UObject* Item = Entry ? ItemFromEntryWidget(*Entry) : nullptr;
	if (!Item)
	{
		return false;
	}
	// In Single mode a click on the selected item keeps it selected; in SingleToggle it clears it.
	// The other modes leave the selection alone, but the click event is still raised, after any
	// selection event.
	if (SelectionMode == ESelectionMode::Single)
	{
		SetSelectedItem(Item);
	}
	else if (SelectionMode == ESelectionMode::SingleToggle)
	{
		SetItemSelection(Item, !IsItemSelected(Item));
	}
	ItemClickedEvent.Broadcast(Item);
	return true;
}

// ---- Layout -------------------------------------------------------------------------------------

FVector2D UListView::ComputeDesiredSize() const
{
	const bool bVertical = IsVertical();
	const FVector2D Screen = FWidgetViewport::Get().GetViewportSize();
	const double ScreenAlong = bVertical ? Screen.Y : Screen.X;
	const double ScreenAcross = bVertical ? Screen.X : Screen.Y;
	double Across = 0.0;
	int32 PerLine = 1;
	if (IsTiled())
	{
		const double Tile = TileSize(bVertical ? EntryWidth : EntryHeight);
		const double Room = bVertical ? CachedGeometry.LocalSize.X : CachedGeometry.LocalSize.Y;
		// One spacing is added to the room because the last tile has none after it: 340 wide with
		// tiles of 100 and spacing 10 gives 350 / 110, so 3 per line. Before the first layout the
		// screen stands in for the room.
		PerLine = FMath::Max(1, int32((( Room > 0.0 ? Room : ScreenAcross) + Spacing()) / (Tile + Spacing())));
		const int32 Shown = FMath::Min(PerLine, ListItems.Num());
		Across = Shown > 0 ? Shown * (Tile + Spacing()) - Spacing() : 0.0;
	}
	else
	{
		for (const FLiveEntry& E : Live)
		{
			if (const UUserWidget* Widget = E.Widget.Get())
			{
				Across = FMath::Max(Across, bVertical ? Widget->GetDesiredSize().X : Widget->GetDesiredSize().Y);
			}
		}
	}
	// Rounds up: 7 items at 3 per line need 3 lines.
	const int32 Lines = (ListItems.Num() + PerLine - 1) / PerLine;
	const double Length = LineLength();
	// The last line has no spacing after it. The result is at most the screen's length, and the
	// clamp below covers an unmeasured list, where this goes below zero.
	const double Along = Lines > 0 ? FMath::Min(Lines * Length - Spacing(), ScreenAlong) : 0.0;
	const double AlongClamped = FMath::Max(Along, 0.0);
	return bVertical ? FVector2D(Across, AlongClamped) : FVector2D(AlongClamped, Across);
}

void UListView::DropMissingItems()
{
	// Items that were destroyed leave the list: looked for in the whole list when it changed or
	// a displayed item is gone (a gone item met while laying out the lines marks it changed).
	for (const FLiveEntry& E : Live)
	{
		bItemsChanged |= !E.Weak.Get();
	}
	if (!bItemsChanged)
	{
		return;
	}
	for (int32 Index = ListItems.Num() - 1; Index >= 0; --Index)
	{
		if (!ListItems[Index].Get())
		{
			ListItems.RemoveAt(Index);
		}
	}
	// Rebuilt from what is left, since the addresses of destroyed items must not stay in the set.
	ListedItems.Reset();
	for (const TObjectPtr<UObject>& Item : ListItems)
	{
		ListedItems.Add(Item.Get());
	}
	for (int32 Index = Live.Num() - 1; Index >= 0; --Index)
	{
		if (!Live[Index].Weak.Get() || !ListedItems.Contains(Live[Index].Item))
		{
			ReleaseEntry(Index);
		}
	}
	for (int32 Index = 0; Index < ListItems.Num(); ++Index)
	{
		if (const int32 Found = FindLive(ListItems[Index].Get()); Found != INDEX_NONE)
		{
			// Positions are renewed after the removals, because ArrangeEntries decides by Index
			// which entries lie outside the view.
			Live[Found].Index = Index;
		}
	}
	if (SelectedItem.Get() && !ListedItems.Contains(SelectedItem.Get()))
	{
		ClearSelection();
	}
	if (bResetKeptEntries)
	{
		for (int32 Index = 0; Index < Live.Num(); ++Index)
		{
			IUserObjectListEntry* AsEntry = dynamic_cast<IUserObjectListEntry*>(Live[Index].Widget.Get());
			if (UObject* Item = Live[Index].Weak.Get(); AsEntry && Item)
			{
				AsEntry->NativeOnListItemObjectSet(Item);
				// A refreshed item may change the entry's size, and the lines are laid out from
				// its desired size.
				FWidgetViewport::MeasureWidget(Live[Index].Widget.Get());
			}
		}
	}
	bItemsChanged = false;
	bResetKeptEntries = false;
}

void UListView::ArrangeChildren(const FGeometry& MyGeometry)
{
	// Its entries follow its items, its scrolling and its entries' own changes, which it tracks
	// itself: it is arranged again in the next pass until an arrangement gives what the one before
	// it gave, and then once CheckLayoutInputs (before each pass) or an entry marks it.
	ArrangeEntries(MyGeometry);
	NoteArranged(MyGeometry);
}

// Records what this pass was given and what it produced, and asks for another pass unless it
// matches the previous record with nothing pending. This lets a newly measured line length take
// effect before the list comes to rest.
void UListView::NoteArranged(const FGeometry& MyGeometry)
{
	FArranged& Now = ArrangedScratch;
	Now.bValid = true;
	Now.Size = MyGeometry.LocalSize;
	Now.Position = MyGeometry.AbsolutePosition;
	Now.Scale = MyGeometry.Scale;
	Now.MeasuredLength = MeasuredLength;
	Now.ItemsPerLine = ItemsPerLine;
	ReadLayoutInputs(Now.Inputs);
	Now.Class = GetEntryWidgetClass();
	Now.Entries.clear();
	for (const FLiveEntry& E : Live)
	{
		Now.Entries.push_back(FArrangedEntry{E.Item, E.Widget.Get(), E.Index});
	}
	const bool bSettled = Now == Arranged && !HasPendingArrangement();
	// Swapped rather than copied, so both records keep their storage between passes.
	std::swap(Arranged, Now);
	CheckedDestroyCount = AwObject::ReadDestroyCount();
	if (!bSettled)
	{
		InvalidateLayout();
	}
	FWidgetViewport::Get().WatchLayoutInputs(*this);
}

void UListView::CheckLayoutInputs()
{
	if (!Arranged.bValid)
	{
		return;
	}
	// The class last: with its path unchanged it is the one resolved already (nothing is loaded here).
	ReadLayoutInputs(InputsScratch);
	bool bChanged = HasPendingArrangement() || !(InputsScratch == Arranged.Inputs) || GetEntryWidgetClass() != Arranged.Class;
	// The destroy count is a cheap first test. Live is searched only when it has moved since the
	// last check.
	if (!bChanged && CheckedDestroyCount != AwObject::ReadDestroyCount())
	{
		// Something was destroyed somewhere: an item or an entry shown here is what matters.
		CheckedDestroyCount = AwObject::ReadDestroyCount();
		for (const FLiveEntry& E : Live)
		{
			if (!E.Weak.Get() || !E.Widget.Get())
			{
				bChanged = true;
				break;
			}
		}
	}
	if (bChanged)
	{
		InvalidateLayout();
	}
}

void UListView::ReadLayoutInputs(FLayoutInputs& Out) const
{
	Out.ScrollOffset = ScrollOffset;
	Out.NumItems = ListItems.Num();
	Out.NumPooled = Pool.Num();
	Out.EntryWidgetClass = EntryWidgetClass.GetStd();
	Out.Orientation = Orientation;
	Out.EntrySpacing = EntrySpacing;
	Out.EntryHeight = EntryHeight;
	Out.EntryWidth = EntryWidth;
}

bool UListView::HasPendingArrangement() const
{
	// Any of these means a request that no arrangement has used up yet.
	return bItemsChanged || bResetKeptEntries || PendingScrollIndex != INDEX_NONE || bPendingScrollToEnd;
}

void UListView::ArrangeEntries(const FGeometry& MyGeometry)
{
	const bool bVertical = IsVertical();
	const double ViewAlong = bVertical ? MyGeometry.LocalSize.Y : MyGeometry.LocalSize.X;
	const double ViewAcross = bVertical ? MyGeometry.LocalSize.X : MyGeometry.LocalSize.Y;
	const bool bTiled = IsTiled();
	const double TileAlong = TileSize(bVertical ? EntryHeight : EntryWidth);
	const double TileAcross = TileSize(bVertical ? EntryWidth : EntryHeight);
	// At least one per line, even when the view is narrower than a tile.
	ItemsPerLine = bTiled ? FMath::Max(1, int32((ViewAcross + Spacing()) / (TileAcross + Spacing()))) : 1;

	// A new entry class: the entries of the old one are dropped.
	UClass* Class = GetEntryWidgetClass();
	if (Class != ActiveClass)
	{
		// Live entries go to the pool first, so the loop below disposes of them together with
		// those already pooled.
		ReleaseAllEntries();
		for (const FPooledEntry& Pooled : Pool)
		{
			if (UUserWidget* Widget = Pooled.Widget.Get())
			{
				Widget->MarkAsGarbage();
			}
			if (UPanelSlot* KeptSlot = Pooled.Slot.Get())
			{
				KeptSlot->MarkAsGarbage();
			}
		}
		Pool.Empty();
		ActiveClass = Class;
		// A new class gets its own attempt, even after the previous one could not be created.
		FailedClass = nullptr;
	}
	// Items are settled before the scroll, whose limit depends on the number of lines.
	DropMissingItems();
	ApplyPendingScroll(float(ViewAlong));
	if (!Class || Class == FailedClass)
	{
		ReleaseAllEntries();
		return;
	}

	// The lines from the scroll offset until they fill the view's length, and ExtraLines more,
	// which also cover the part of the first line scrolled out: the first line is drawn moved back
	// by the offset's fraction of its length.
	const int32 Lines = NumLines();
	const int32 FirstLine = FMath::Min(int32(std::floor(ScrollOffset)), FMath::Max(Lines - 1, 0));
	const double Fraction = double(ScrollOffset) - FirstLine;
	// Entries sure to lie outside those lines go back to the pool first, so that the lines coming
	// in reuse them.
	const double Length = LineLength();
	int32 LastIndex = ListItems.Num() - 1;
	if (Length > 0.0)
	{
		// The small subtraction keeps an exact fit from rounding up: 200 / 50 stays 4 lines even
		// if the division comes out slightly above.
		const int32 Filling = FMath::Max(int32(std::ceil(ViewAlong / Length - 1e-6)), 0);
		LastIndex = FMath::Min(LastIndex, (FirstLine + Filling + ExtraLines) * ItemsPerLine - 1);
	}
	for (int32 Index = Live.Num() - 1; Index >= 0; --Index)
	{
		if (Live[Index].Index < FirstLine * ItemsPerLine || Live[Index].Index > LastIndex)
		{
			ReleaseEntry(Index);
		}
	}
	// The entries shown this pass, in the room the last pass's list had.
	TArray<FLiveEntry>& Shown = ShownScratch;
	Shown.Reset();
	double Pos = 0.0;
	double Shift = 0.0;
	int32 ExtraLeft = ExtraLines;
	for (int32 Line = FirstLine; Line < Lines; ++Line)
	{
		// ExtraLeft is used up only once the view is filled, so the extra lines always come after
		// the visible ones. The entry limit is tested between lines, so a tiled line is not cut
		// short by it.
		if ((Pos >= ViewAlong && ExtraLeft-- <= 0) || Shown.Num() >= MaxLiveEntries)
		{
			break;
		}
		double LineAlong = bTiled ? TileAlong : 0.0;
		for (int32 Column = 0; Column < ItemsPerLine; ++Column)
		{
			const int32 Index = Line * ItemsPerLine + Column;
			if (Index >= ListItems.Num())
			{
				break;
			}
			UObject* Item = ListItems[Index].Get();
			if (!Item)
			{
				// Marks the list for DropMissingItems in the next pass; removing the item here
				// would shift the indices this loop is using.
				bItemsChanged = true;
				continue;
			}
			const int32 Found = FindLive(Item);
			UUserWidget* Widget = nullptr;
			if (Found != INDEX_NONE)
			{
				Widget = Live[Found].Widget.Get();
				// Moved from Live to Shown, so whatever remains in Live after the loop is no
				// longer displayed.
				Live.RemoveAt(Found);
			}
			else if ((Widget = AcquireEntry(Item)) != nullptr)
			{
				FWidgetViewport::MeasureWidget(Widget);
			}
			if (!Widget)
			{
				continue;
			}
			Shown.Add(FLiveEntry{Item, Item, Widget, Index});
			if (!bTiled)
			{
				const double Fixed = FixedLength();
				const FVector2D Desired = Widget->GetDesiredSize();
				LineAlong = Fixed > 0.0 ? Fixed : (bVertical ? Desired.Y : Desired.X);
				// Feeds LineLength, and so the scroll limits and the next pass. With entries of
				// different lengths the last one laid out counts.
				MeasuredLength = float(LineAlong);
			}
			if (Line == FirstLine)
			{
				// Set while the first line is laid out, because only then is its real length
				// known; the following lines use the same shift.
				Shift = Fraction * (LineAlong + Spacing());
			}
			FGeometry G;
			G.Scale = MyGeometry.Scale;
			const double AcrossAt = bTiled ? Column * (TileAcross + Spacing()) : 0.0;
			const double AcrossSize = bTiled ? TileAcross : ViewAcross;
			const double At = Pos - Shift;
			G.LocalSize = bVertical ? FVector2D(AcrossSize, LineAlong) : FVector2D(LineAlong, AcrossSize);
			G.AbsolutePosition = MyGeometry.LocalToAbsolute(bVertical ? FVector2D(AcrossAt, At) : FVector2D(At, AcrossAt));
			Widget->SetGeometryResult(G);
		}
		// At least a unit a line, so that entries of no length cannot make the whole list.
		Pos += FMath::Max(LineAlong + Spacing(), 1.0);
	}
	// Entries whose items left the view go back to the pool.
	ReleaseAllEntries();
	// Live is empty by now, so the swap installs the new list and leaves the old storage for the
	// next pass.
	std::swap(Live, Shown);
	// The panel's children in item order, so that the tree, the paint and the dump follow it.
	bool bOrdered = Slots.Num() == Live.Num();
	for (int32 Index = 0; bOrdered && Index < Live.Num(); ++Index)
	{
		bOrdered = GetChildAt(Index) == Live[Index].Widget.Get();
	}
	if (!bOrdered)
	{
		TArray<TObjectPtr<UPanelSlot>> Ordered;
		for (const FLiveEntry& E : Live)
		{
			if (UUserWidget* Widget = E.Widget.Get(); Widget && Widget->Slot)
			{
				Ordered.Add(Widget->Slot);
			}
		}
		// The new order is used only if it accounts for every slot; otherwise a child would fall
		// out of the panel.
		if (Ordered.Num() == Slots.Num())
		{
			Slots = MoveTemp(Ordered);
			FWidgetViewport::Get().NoteTreeChanged();
		}
	}
}

FString UListView::DescribeForDump() const
{
	FString Out = FString::Printf("%d items, first %d, %d entries live, %d pooled", ListItems.Num(), GetFirstDisplayedIndex(), Live.Num(), Pool.Num());
	if (ScrollOffset != 0.f)
	{
		Out += FString::Printf(", offset %.2f", double(ScrollOffset));
	}
	if (Scroller.IsDragging())
	{
		Out += TEXT(", dragged");
	}
	else if (Scroller.GetInertialVelocity() != 0.f)
	{
		Out += FString::Printf(", flung at %.0f px/s", double(Scroller.GetInertialVelocity()));
	}
	if (const UObject* Selected = SelectedItem.Get())
	{
		Out += FString::Printf(", selected %d", GetIndexForItem(Selected));
	}
	return Out;
}
