// FWidgetViewport: the widgets on the screen, and the UI pass of the engine loop.
//
// Entries are ordered by (z-order, insertion): the later entry at an equal z-order lies on top;
// GetEntries lists them bottom first. Adding a widget that is in the viewport is ignored.
// Level travel (before the next level loads) removes every widget through its virtual
// RemoveFromParent; a widget that refuses stays.
//
// The UI pass, once per frame after the tickable objects, in this order:
//   1. Pressed buttons that no longer take input get OnReleased.
//   2. Widget ticks: NativeTick of every user widget shown in the viewport, the roots by (z-order,
//      insertion), each tree depth first, parents before children, skipping Collapsed and Hidden
//      subtrees (and a switcher's inactive pages); the list is collected again when a tree
//      changed (NoteTreeChanged).
//   3. Tweens (UBUITween), in creation order; completions run in their frame after the target.
//   4. Widget animations of the widgets ticked in step 2, in the same order.
//   5. The layout pass: desired sizes bottom up, then geometry top down from the viewport's size
//      (the game viewport client's size divided by its DPI scale). Only what changed since the
//      last pass is measured and arranged (UWidget::InvalidateLayout): the marked widgets, and
//      the children whose geometry that moves; a change of culture or of the text measure lays
//      everything out again. The result is the full pass's, widget by widget (ui.VerifyLayout 1
//      checks it every pass; ui.IncrementalLayout 0 lays every tree out whole).
// The console command "ui.dump [name or path]" prints the viewport and each tree.
//
// Input by point (viewport pixels, as ui.snapshot paints them) goes through the hit test, as the
// engine's does: the entries top first, within a tree the children in paint order (the later on
// top, a canvas by its slots' z-order), each widget as its render transform moved it. Collapsed,
// Hidden and HitTestInvisible subtrees and a switcher's other pages take no hit;
// SelfHitTestInvisible passes the point to the children; a scroll box's children take it only
// inside the box. User widgets, layout panels (canvas, boxes, overlays, switchers) and text blocks
// take no hit themselves, as their classes default to self-only hit testing in the engine; every other shown
// widget does, enabled or not, so a popup's background covers what lies under it. A press goes to
// the deepest widget under the point that takes input, else up its chain of parents. A button held
// through a point press that something comes to cover is released without a click, as one that
// stops taking input is.
#pragma once

#include "Engine/Framework/EngineLoop.h"
#include "Engine/UMG/UserWidget.h"

class UButton;
class UListView;

class FWidgetViewport final : public IEngineLoopPhaseOwner
{
public:
	struct FEntry
	{
		TWeakObjectPtr<UUserWidget> Widget;
		int32 ZOrder = 0;
		uint64 Sequence = 0;
	};

	static FWidgetViewport& Get();

	// False when the widget is null or already in the viewport.
	bool Add(UUserWidget* Widget, int32 ZOrder);
	// False when it is not in the viewport.
	bool Remove(UUserWidget* Widget);
	bool Contains(const UUserWidget* Widget) const;
	int32 GetZOrder(const UUserWidget* Widget) const;
	// Bottom first; only live widgets.
	TArray<FEntry> GetEntries() const;
	// Every entry in the same order without a copy, including entries whose widget is gone (their
	// Widget reads null). Not to be held across an Add or Remove.
	const TArray<FEntry>& GetEntriesView() const { return Entries; }
	int32 Num() const;
	// Level travel: every widget's RemoveFromParent.
	void RemoveAllForTravel();
	// Forgets every entry without calling anything (engine start, tests).
	void Reset();

	// The viewport's size in layout units and its DPI scale.
	FVector2D GetViewportSize() const;
	float GetDPIScale() const;
	// The geometry of the whole viewport.
	FGeometry GetViewportGeometry() const;

	// IEngineLoopPhaseOwner: the UI pass.
	void TickPhase(float DeltaSeconds) override;
	const TCHAR* GetPhaseOwnerName() const override { return TEXT("widgets"); }
	// What the widget ticks walk changed: a child added or removed, a root set, a visibility within
	// a viewport tree or a switcher's page changed, an entry added or removed. The list of user
	// widgets to tick is collected again only then.
	void NoteTreeChanged() { ++TreeRevision; }
	// Moves on whenever the entries or what their trees show may have changed.
	uint64 GetTreeRevision() const { return TreeRevision; }

	// Step 5 alone, for code and tests that need geometry now: only what changed since the last
	// pass is measured and arranged (see UWidget::InvalidateLayout); the result is the full pass's.
	void RunLayoutPass();
	// Every tree measured and arranged whole.
	void RunFullLayoutPass();
	// The layout pass checked: the incremental pass, then from the same start (the widgets' layout
	// put back) a full one, whose results stay; an Error line for each widget whose geometry differs,
	// and their number. With ui.VerifyLayout 1 every layout pass does this.
	int32 VerifyAgainstFullPass();
	// Differences found since start (ui.VerifyLayout).
	int32 GetLayoutDifferences() const { return LayoutDifferences; }
	void SetVerifyLayout(bool bVerify) { VerifyLayout = bVerify ? 1 : 0; }
	// The desired sizes of a subtree, bottom up: for a panel that makes children while it arranges.
	static void MeasureWidget(UWidget* Root);
	// A list view once arranged: asked before each layout pass whether what its arrangement reads
	// changed (UListView::CheckLayoutInputs), as it is not arranged again otherwise.
	void WatchLayoutInputs(UListView& List);

	// The text dump: the viewport (z, name, class) and each tree; with a filter (a widget name or
	// blueprint path) only the matching widgets' trees.
	FString Dump(const FString& Filter = FString()) const;
	static FString DumpTree(const UWidget* Root);

	// Buttons held down, so that a lost capture ends the press.
	void AddPressedButton(UButton* Button);
	void RemovePressedButton(UButton* Button);
	void ReleaseLostCaptures();

	// The widgets under Point, from the root of the tree that takes it down to the deepest widget
	// there; empty when nothing does.
	TArray<UWidget*> HitTest(const FVector2D& Point) const;
	// Whether Widget lies on the hit path at Point (it or one of its children takes the point).
	bool IsHitAt(const UWidget* Widget, const FVector2D& Point) const;
	struct FPointerReply
	{
		// The deepest widget under the point, and the one that reacted (null when none did).
		UWidget* Hit = nullptr;
		UWidget* Handler = nullptr;
		// What happened, for the console ("pressed", "clicked", "toggled to checked", ...).
		FString What;
	};
	// A finger down at Point: a button presses, a check box waits for the release, an image with a
	// mouse-down binding runs it.
	FPointerReply PressAt(const FVector2D& Point);
	// The finger of the latest press moved to Point: a list or tile view drags; a button in a list
	// row hands its press to the list once the finger has moved UListView::DragSlop pixels.
	FPointerReply MoveTo(const FVector2D& Point);
	// The finger up at Point: the widget the last press went to (or Only, when given) releases (a
	// click, or a check box's toggle, when the point is still over it; a list view not dragged
	// clicks the entry under the press).
	FPointerReply ReleaseAt(const FVector2D& Point, const UWidget* Only = nullptr);
	// The widget that holds a point press now (the latest), or null.
	UWidget* GetPointCapture() const;
	// Point presses whose widget something now covers end without a click.
	void ReleaseCoveredPresses();

	// Makes this the engine loop's UI pass owner (the start-up callback does it at every Init).
	void InstallOn(FEngineLoop& Loop);

private:
	FWidgetViewport() = default;
	void Prune();
	void LayOut(bool bOnlyChanged);

	TArray<FEntry> Entries;
	TArray<TWeakObjectPtr<UButton>> PressedButtons;
	struct FPointPress
	{
		TWeakObjectPtr<UWidget> Widget;
		FVector2D Point = FVector2D(0.0, 0.0);
		// The finger's latest point, and the list view whose row holds a pressed button.
		FVector2D Last = FVector2D(0.0, 0.0);
		TWeakObjectPtr<UListView> List;
	};
	TArray<FPointPress> PointPresses;
	TArray<TWeakObjectPtr<UUserWidget>> TickedThisPass;
	TArray<TWeakObjectPtr<UListView>> WatchedLists;
	uint64 TreeRevision = 1;
	uint64 TickedRevision = 0;
	uint64 NextSequence = 1;
	// ui.VerifyLayout, ui.IncrementalLayout.
	int32 VerifyLayout = 0;
	int32 IncrementalLayout = 1;
	int32 LayoutDifferences = 0;
	// What the last pass measured texts with.
	uint32 LastCultureRevision = 0;
	const class ITextMeasure* LastTextMeasure = nullptr;
};
