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
//      subtrees (and a switcher's inactive pages).
//   3. Tweens (UBUITween), in creation order; completions run in their frame after the target.
//   4. Widget animations of the widgets ticked in step 2, in the same order.
//   5. The layout pass: desired sizes bottom up, then geometry top down from the viewport's size
//      (the game viewport client's size divided by its DPI scale).
// The console command "ui.dump [name or path]" prints the viewport and each tree.
#pragma once

#include "Engine/Framework/EngineLoop.h"
#include "Engine/UMG/UserWidget.h"

class UButton;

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
	// Step 5 alone, for code and tests that need geometry now.
	void RunLayoutPass();
	// The desired sizes of a subtree, bottom up: for a panel that makes children while it arranges.
	static void MeasureWidget(UWidget* Root);

	// The text dump: the viewport (z, name, class) and each tree; with a filter (a widget name or
	// blueprint path) only the matching widgets' trees.
	FString Dump(const FString& Filter = FString()) const;
	static FString DumpTree(const UWidget* Root);

	// Buttons held down, so that a lost capture ends the press.
	void AddPressedButton(UButton* Button);
	void RemovePressedButton(UButton* Button);
	void ReleaseLostCaptures();

	// Makes this the engine loop's UI pass owner (the start-up callback does it at every Init).
	void InstallOn(FEngineLoop& Loop);

private:
	FWidgetViewport() = default;
	void Prune();

	TArray<FEntry> Entries;
	TArray<TWeakObjectPtr<UButton>> PressedButtons;
	TArray<TWeakObjectPtr<UUserWidget>> TickedThisPass;
	uint64 NextSequence = 1;
};
