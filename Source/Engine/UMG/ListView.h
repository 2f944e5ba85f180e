// List and tile views of objects, with pooled entry widgets.
//
// The view holds a list of items (any UObject; null and repeated items are skipped) and shows each
// item through an entry widget made from its entry class (EntryWidgetClass by blueprint path, or a
// native class set in code), a user widget implementing IUserObjectListEntry. Only the entries of
// the lines that fill the view's length from its first shown line, and of one line more (which
// also covers a first line scrolled part way out), exist (at most MaxLiveEntries): the layout pass
// of the UI pass makes them, in item order, as the view's children. Entries whose items leave the view
// are released into the view's pool (NativeOnEntryReleased, then OnEntryWidgetReleased) and reused
// for items that come in; a widget is created only when the pool is empty. Every entry handed an
// item, new or reused, gets NativeOnListItemObjectSet and then OnEntryWidgetGenerated. An entry keeps
// no item and no selection across its release. The pool keeps each released entry with its slot,
// so that scrolling makes no objects; an entry leaves the tree while pooled (NativeDestruct) and
// is constructed again when it comes back.
//
// Changes take effect in the next layout pass, as the engine does: SetListItems, AddItem,
// RemoveItem and ClearListItems change the items at once, while the entries follow in the pass
// (items that stay keep their entries and get no new set; removed items' entries are released).
// RequestRefresh also sets every kept entry's item again; RegenerateAllEntries releases every entry
// at once, so that the pass hands them out again from the pool.
//
// Geometry: entries line up along the orientation (vertical by default) with EntrySpacing between
// them. A list view's entry takes its desired length along the axis (or EntryHeight / EntryWidth
// when set) and the view's whole width across. A tile view places EntryWidth x EntryHeight tiles in
// as many columns (rows, when horizontal) as its own width holds, at least one. The scroll offset
// counts lines (items in a list view, rows in a tile view) from the top; it stays between 0 and
// the line that shows the end. The view asks for the length of all its lines, at most the
// viewport's, so that a view in a box that sizes it to its content still makes a screenful (a list
// view without EntryHeight learns that length from its first entry, so such a view grows to it in
// the frame after its first entry).
//
// Selection (None, Single or SingleToggle): one selected item at most; a change raises
// OnItemSelectionChanged (null when cleared) and tells the affected displayed entries. A click that
// lands on a displayed entry comes through HandleEntryClicked: it selects the item (Single) or
// toggles it (SingleToggle), then raises OnItemClicked.
//
// Drag and fling: a finger put down on the view (DragStart), moved (DragMove) and lifted (DragEnd)
// scrolls it as the scroll box does, on the scroll box's own drag and inertia: the lines follow the
// finger, and after the release they keep its speed, which decays, until it dies out or an end is
// reached. A finger that moved less than DragSlop pixels is a tap (HasDragged is false), which the
// viewport turns into a click on the entry under it. The inertia runs once a frame while the view
// is in the viewport.
#pragma once

#include <string>
#include <vector>

#include "Engine/Runtime/Tickable.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ScrollBox.h"

class UListView;

AW_ENUM(ESelectionMode, uint8, None, Single, SingleToggle)

// What an entry widget of a list view implements (its selection and release hooks).
class IUserListEntry
{
public:
	virtual ~IUserListEntry() = default;
	// Whether the item this entry shows is the view's selected item.
	bool IsListItemSelected() const { return bListItemSelected; }
	// The view that holds the entry (null once it is gone).
	UListView* GetOwningListView() const;

	virtual void NativeOnItemSelectionChanged(bool bIsSelected) {}
	// The view takes the entry back into its pool; an entry that overrides it calls it first.
	virtual void NativeOnEntryReleased() {}

private:
	friend class UListView;
	TWeakObjectPtr<UObject> OwningList;
	bool bListItemSelected = false;
};

// An entry that shows one item object.
class IUserObjectListEntry : public IUserListEntry
{
public:
	// The item the view last handed this entry; null once it is released.
	UObject* GetListItem() const { return ListItem.Get(); }
	template <typename T>
	T* GetListItem() const
	{
		return Cast<T>(GetListItem());
	}
	// The view hands the entry its item (GetListItem already answers it); an entry that overrides
	// it calls it first.
	virtual void NativeOnListItemObjectSet(UObject* ListItemObject) {}

private:
	friend class UListView;
	TWeakObjectPtr<UObject> ListItem;
};

class UListViewSlot : public UBoxSlotBase
{
	AW_CLASS(UListViewSlot, UBoxSlotBase)
};

DECLARE_MULTICAST_DELEGATE_OneParam(FOnListItemEvent, UObject*);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnListEntryEvent, UUserWidget&);

class UListView : public UPanelWidget, public FTickableGameObject
{
	AW_CLASS(UListView, UPanelWidget)

public:
	// One line more than the view shows is made at its end, so that a short scroll finds it ready.
	static constexpr int32 ExtraLines = 1;
	// Bounds against designer values that would fill the screen with entries: at most this many
	// entries exist; a tile smaller than MinTileSize (or not a number) takes DefaultTileSize.
	static constexpr int32 MaxLiveEntries = 512;
	static constexpr float MinTileSize = 4.f;
	static constexpr float DefaultTileSize = 128.f;
	static constexpr int32 MaxItems = 1 << 24;

	// The designer's fields (a layout sets them by name).
	FString EntryWidgetClass;
	EOrientation Orientation = EOrientation::Orient_Vertical;
	ESelectionMode SelectionMode = ESelectionMode::Single;
	// Space between two lines (and between two tiles of a line).
	float EntrySpacing = 0.f;
	// A list view: 0 takes each entry's desired length; a tile view: the tile's size.
	float EntryHeight = 0.f;
	float EntryWidth = 0.f;
	ESlateVisibility ScrollBarVisibility = ESlateVisibility::Visible;
	AW_REFLECT_DERIVED(UWidget, EntryWidgetClass, Orientation, SelectionMode, EntrySpacing, EntryHeight, EntryWidth, ScrollBarVisibility)

	// ---- Entry class --------------------------------------------------------------------------
	// A native entry class set in code wins over the path.
	void SetEntryWidgetClass(UClass* InClass);
	UClass* GetEntryWidgetClass() const;

	// ---- Items --------------------------------------------------------------------------------
	void SetListItems(const TArray<UObject*>& InItems);
	template <typename T>
	void SetListItems(const TArray<T*>& InItems)
	{
		TArray<UObject*> Plain;
		for (T* Item : InItems)
		{
			Plain.Add(Item);
		}
		SetListItems(Plain);
	}
	template <typename T>
	void SetListItems(const TArray<TObjectPtr<T>>& InItems)
	{
		TArray<UObject*> Plain;
		for (const TObjectPtr<T>& Item : InItems)
		{
			Plain.Add(Item.Get());
		}
		SetListItems(Plain);
	}
	void AddItem(UObject* Item);
	// Nothing when the item is not listed.
	void RemoveItem(UObject* Item);
	void ClearListItems();
	const TArray<TObjectPtr<UObject>>& GetListItems() const { return ListItems; }
	int32 GetNumItems() const { return ListItems.Num(); }
	UObject* GetItemAt(int32 Index) const { return ListItems.IsValidIndex(Index) ? ListItems[Index].Get() : nullptr; }
	// INDEX_NONE when the item is not listed.
	int32 GetIndexForItem(const UObject* Item) const;

	// ---- Entries ------------------------------------------------------------------------------
	// The displayed entry of an item; null when it has none now (not in view, or no entry class).
	UUserWidget* GetEntryWidgetFromItem(const UObject* Item) const;
	template <typename T>
	T* GetEntryWidgetFromItem(const UObject* Item) const
	{
		return Cast<T>(GetEntryWidgetFromItem(Item));
	}
	// The item a displayed entry shows; null for any other widget.
	UObject* ItemFromEntryWidget(const UUserWidget& Entry) const;
	// The displayed entries in item order.
	TArray<UUserWidget*> GetDisplayedEntryWidgets() const;
	void RequestRefresh();
	void RegenerateAllEntries();

	// ---- Scrolling ----------------------------------------------------------------------------
	// In lines (see the header); clamped in the next layout pass.
	void SetScrollOffset(float InScrollOffset);
	float GetScrollOffset() const { return ScrollOffset; }
	// The same in layout units, through the view's line length (0 before its first entry).
	void SetScrollOffsetInUnits(float Units);
	float GetScrollOffsetInUnits() const { return ScrollOffset * LineLength(); }
	// Moves the least way that shows the item's line whole (in the next pass); an index outside
	// the list scrolls nothing.
	void ScrollIndexIntoView(int32 Index);
	void ScrollItemIntoView(const UObject* Item) { ScrollIndexIntoView(GetIndexForItem(Item)); }
	void NavigateToIndex(int32 Index) { ScrollIndexIntoView(Index); }
	void NavigateToItem(const UObject* Item) { ScrollItemIntoView(Item); }
	void ScrollToTop();
	void ScrollToBottom();
	void SetScrollbarVisibility(ESlateVisibility InVisibility) { ScrollBarVisibility = InVisibility; }
	ESlateVisibility GetScrollbarVisibility() const { return ScrollBarVisibility; }

	// ---- Selection ----------------------------------------------------------------------------
	void SetSelectionMode(ESelectionMode InMode);
	ESelectionMode GetSelectionMode() const { return SelectionMode; }
	// Null clears; an item that is not listed, or any item in mode None, changes nothing.
	void SetSelectedItem(const UObject* Item);
	void SetSelectedIndex(int32 Index) { SetSelectedItem(GetItemAt(Index)); }
	void SetItemSelection(const UObject* Item, bool bSelected);
	void ClearSelection();
	UObject* GetSelectedItem() const { return SelectedItem.Get(); }
	bool IsItemSelected(const UObject* Item) const { return Item && SelectedItem.Get() == Item; }
	int32 GetNumItemsSelected() const { return SelectedItem.Get() ? 1 : 0; }

	// ---- Input --------------------------------------------------------------------------------
	// A press and release landed on Entry: false (and nothing happens) when it is not one of the
	// displayed entries.
	bool HandleEntryClicked(UUserWidget* Entry);

	// ---- Drag and fling (points in the viewport's space) ---------------------------------------
	// How far a finger moves before its press is a drag rather than a tap.
	static constexpr float DragSlop = 10.f;
	// A finger held still this long before it lifts leaves the lines still.
	static constexpr float FlingHoldSeconds = 0.1f;
	void DragStart(const FVector2D& Point);
	void DragMove(const FVector2D& Point);
	// The release: the inertia takes the speed of the last moves.
	void DragEnd();
	bool IsDragging() const { return Scroller.IsDragging(); }
	// Whether the finger of the current (or last) drag moved DragSlop pixels or more.
	bool HasDragged() const { return bDragged; }
	// The speed of the lines, in pixels a second (positive towards the end of the list).
	float GetScrollVelocity() const { return Scroller.GetInertialVelocity(); }
	void EndInertialScrolling() { Scroller.EndInertialScrolling(); }

	void Tick(float DeltaTime) override;
	bool IsTickable() const override { return (Scroller.IsDragging() || Scroller.GetInertialVelocity() != 0.f) && IsInViewportTree(); }
	TStatId GetStatId() const override { return TStatId(); }

	// ---- Events -------------------------------------------------------------------------------
	FOnListItemEvent& OnItemClicked() { return ItemClickedEvent; }
	FOnListItemEvent& OnItemSelectionChanged() { return SelectionChangedEvent; }
	FOnListEntryEvent& OnEntryWidgetGenerated() { return EntryGeneratedEvent; }
	FOnListEntryEvent& OnEntryWidgetReleased() { return EntryReleasedEvent; }

	// ---- What the view holds (the dump, tests and benchmarks) ---------------------------------
	int32 GetNumLiveEntries() const { return Live.Num(); }
	int32 GetNumPooledEntries() const { return Pool.Num(); }
	// Entry widgets created since the view was made.
	int32 GetNumEntriesMade() const { return EntriesMade; }
	// The first displayed item, INDEX_NONE when none is.
	int32 GetFirstDisplayedIndex() const { return Live.IsEmpty() ? INDEX_NONE : Live[0].Index; }
	// Items (a tile view: tiles) per line at the last layout pass.
	int32 GetNumItemsPerLine() const { return ItemsPerLine; }

	// ---- Layout -------------------------------------------------------------------------------
	FVector2D ComputeDesiredSize() const override;
	bool DesiredSizeDependsOnGeometry() const override { return true; }
	void ArrangeChildren(const FGeometry& MyGeometry) override;
	// The viewport's check before each layout pass: marks the view when something its arrangement
	// reads changed since its last one without passing through a widget below it (its items,
	// entry class, designer fields or scroll, an item or entry destroyed).
	void CheckLayoutInputs();
	FString DescribeForDump() const override;
	UClass* GetSlotClass() const override { return UListViewSlot::StaticClass(); }

protected:
	virtual bool IsTiled() const { return false; }

private:
	struct FLiveEntry
	{
		// The item's address for matching; Weak tells whether it still exists.
		const UObject* Item = nullptr;
		TWeakObjectPtr<UObject> Weak;
		TObjectPtr<UUserWidget> Widget;
		int32 Index = INDEX_NONE;
	};

	bool IsVertical() const { return Orientation == EOrientation::Orient_Vertical; }
	static double TileSize(float Designer);
	// The designer's spacing and fixed length, as numbers a layout can use (0 when not).
	float Spacing() const;
	float FixedLength() const;
	// The length of one line along the axis, spacing included (0 while unknown).
	float LineLength() const;
	int32 NumLines() const { return ItemsPerLine > 0 ? (ListItems.Num() + ItemsPerLine - 1) / ItemsPerLine : 0; }
	int32 FindLive(const UObject* Item) const;
	// Hands Item an entry from the pool or a new one; null when none can be made.
	UUserWidget* AcquireEntry(UObject* Item);
	void ReleaseEntry(int32 LiveIndex);
	void ReleaseAllEntries();
	void SetEntrySelected(UUserWidget* Widget, bool bSelected);
	void DropMissingItems();
	void ApplyPendingScroll(float ViewLength);
	// Hands the scroller the view's length and its lines' in pixels and the offset; false while the
	// line length is unknown (nothing to drag yet).
	bool SyncScroller();
	// The scroller's offset back into lines.
	void TakeScrollerOffset();

	UClass* NativeEntryClass = nullptr;
	mutable FString ResolvedPath;
	mutable UClass* ResolvedClass = nullptr;
	// The class of the entries made (and pooled) now.
	UClass* ActiveClass = nullptr;
	// The class whose entries could not be made (reported once).
	UClass* FailedClass = nullptr;

	TArray<TObjectPtr<UObject>> ListItems;
	TSet<const UObject*> ListedItems;
	TArray<FLiveEntry> Live;
	// Room for the next arrangement's entries (empty between passes).
	TArray<FLiveEntry> ShownScratch;
	struct FPooledEntry
	{
		TObjectPtr<UUserWidget> Widget;
		// The slot it had in the view, used again when it comes back.
		TObjectPtr<UPanelSlot> Slot;
	};
	TArray<FPooledEntry> Pool;
	TWeakObjectPtr<UObject> SelectedItem;
	int32 EntriesMade = 0;

	float ScrollOffset = 0.f;
	// The drag and its inertia, in pixels along the axis.
	SScrollBox Scroller;
	FVector2D DragFrom = FVector2D(0.0, 0.0);
	FVector2D DragLast = FVector2D(0.0, 0.0);
	bool bDragged = false;
	float SinceDragMove = 0.f;
	int32 PendingScrollIndex = INDEX_NONE;
	bool bPendingScrollToEnd = false;
	bool bItemsChanged = false;
	bool bResetKeptEntries = false;
	int32 ItemsPerLine = 1;
	// A list view without EntryHeight/EntryWidth: the last measured entry's length.
	float MeasuredLength = 0.f;
	// What the last arrangement was made from and gave. One that gives what the one before it gave
	// is settled: the view is arranged again only once CheckLayoutInputs or a widget below it marks
	// it (until then it marks itself, so that the measure and arrangement that follow it see it).
	struct FArrangedEntry
	{
		const UObject* Item = nullptr;
		const UUserWidget* Widget = nullptr;
		int32 Index = INDEX_NONE;
		bool operator==(const FArrangedEntry&) const = default;
	};
	// What an arrangement reads of the view's own fields (the entry class path exactly, as
	// written), read the same way for the snapshot and for the check before each pass.
	struct FLayoutInputs
	{
		float ScrollOffset = 0.f;
		int32 NumItems = 0;
		int32 NumPooled = 0;
		std::string EntryWidgetClass;
		EOrientation Orientation = EOrientation::Orient_Vertical;
		float EntrySpacing = 0.f;
		float EntryHeight = 0.f;
		float EntryWidth = 0.f;
		bool operator==(const FLayoutInputs&) const = default;
	};
	void ReadLayoutInputs(FLayoutInputs& Out) const;
	// A change asked for that the next arrangement carries out (items, kept entries, a scroll).
	bool HasPendingArrangement() const;
	struct FArranged
	{
		bool bValid = false;
		FVector2D Size = FVector2D(0.0, 0.0);
		FVector2D Position = FVector2D(0.0, 0.0);
		float Scale = 0.f;
		float MeasuredLength = 0.f;
		int32 ItemsPerLine = 0;
		FLayoutInputs Inputs;
		UClass* Class = nullptr;
		std::vector<FArrangedEntry> Entries;
		bool operator==(const FArranged&) const = default;
	};
	FArranged Arranged;
	FArranged ArrangedScratch;
	FLayoutInputs InputsScratch;
	// FObjectSystem's destroy count when CheckLayoutInputs last looked at the entries.
	uint64 CheckedDestroyCount = 0;
	void ArrangeEntries(const FGeometry& MyGeometry);
	void NoteArranged(const FGeometry& MyGeometry);

	FOnListItemEvent ItemClickedEvent;
	FOnListItemEvent SelectionChangedEvent;
	FOnListEntryEvent EntryGeneratedEvent;
	FOnListEntryEvent EntryReleasedEvent;
};

class UTileView : public UListView
{
	AW_CLASS(UTileView, UListView)

public:
	UTileView()
	{
		EntryWidth = DefaultTileSize;
		EntryHeight = DefaultTileSize;
	}
	void SetEntryWidth(float InWidth) { EntryWidth = InWidth; }
	void SetEntryHeight(float InHeight) { EntryHeight = InHeight; }
	float GetEntryWidth() const { return EntryWidth; }
	float GetEntryHeight() const { return EntryHeight; }

protected:
	bool IsTiled() const override { return true; }
};
