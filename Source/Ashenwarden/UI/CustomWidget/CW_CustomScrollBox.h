// UCW_CustomScrollBox: the game's scroll box for widget blueprints, over SCustomScrollBox. Beside
// the engine box it offers touch start, move and end delegates for screen code, read and stop access
// to the inertial velocity, and the search for the child nearest to a reference point of the box in
// the direction of the scroll, with which screens snap a list onto one child after a fling.
// Apply_TestScroll switches on a built-in snapping mode that wires these together.
//
// A screen that snaps its own way: bind OnTouchEndDelegate (and OnUserScrolled); on touch end read
// GetScrollVelocity and, when it is small, FindNearIntoViewWidget; stop the inertia
// (ClearScrollVelocity), then ScrollWidgetIntoView the found child.
#pragma once

#include "Ashenwarden/UI/CustomWidget/SCustomScrollBox.h"

class UCW_CustomScrollBox : public UScrollBox
{
	AW_CLASS(UCW_CustomScrollBox, UScrollBox)

public:
	static constexpr float ZeroSizeTolerance = 1e-4f;
	// The built-in mode: a release slower than this snaps at once; the alternative scroll handler
	// snaps below the second.
	static constexpr float SnapOnReleaseVelocity = 100.f;
	static constexpr float SnapOnScrollVelocity = 250.f;

	// The Slate box (the same one the engine box holds); empty before the first build and after
	// ReleaseSlateResources.
	TSharedPtr<SCustomScrollBox> MyCustomScrollBox;
	FOnScrollTouchEvent OnTouchStartDelegate;
	FOnScrollTouchEvent OnTouchMovedDelegate;
	FOnScrollTouchEvent OnTouchEndDelegate;
	bool bSnapPending = false;

	virtual void OnTouchStart(const FPointerEvent& Event) { OnTouchStartDelegate.ExecuteIfBound(Event); }
	virtual void OnTouchMoved(const FPointerEvent& Event) { OnTouchMovedDelegate.ExecuteIfBound(Event); }
	virtual void OnTouchEnd(const FPointerEvent& Event) { OnTouchEndDelegate.ExecuteIfBound(Event); }

	void ReleaseSlateResources(bool bReleaseChildren) override;

	// 0, and nothing, without a Slate box.
	float GetScrollVelocity() const { return MyCustomScrollBox ? MyCustomScrollBox->GetScrollVelocity() : 0.f; }
	void ClearScrollVelocity();

	// The child nearest to the box's reference point (start, centre or end) ahead in the scroll's
	// direction (or on either side); null before the first layout or without children.
	UWidget* FindNearIntoViewWidget(EDescendantScrollDestination Destination, bool bIgnoreDirection) const;

	// The built-in snapping mode (CW_CustomScrollBox_Test.cpp).
	void Apply_TestScroll(bool bEnable);
	void OnScrolled_Test1(float CurrentOffset);
	void OnScrolled_Test2(float CurrentOffset);
	void TouchEnd_Test1(const FPointerEvent& Event);

protected:
	TSharedPtr<SScrollBox> RebuildWidget() override;

private:
	void SnapStep(bool bIgnoreDirection);
};
