// SCustomScrollBox: the Slate box under UCW_CustomScrollBox. It reports touch start, move and end
// to its owner, lets the owner read and stop the inertial velocity, and answers pointer moves its
// own way: while the content fits every move is handled and scrolls nothing, and a touch move that
// pushes against either end of the range is left unhandled (so that a parent can take it).
#pragma once

#include "Engine/UMG/ScrollBox.h"

DECLARE_DELEGATE_OneParam(FOnScrollTouchEvent, const FPointerEvent&);

class SCustomScrollBox : public SScrollBox
{
public:
	static constexpr float MinTouchDelta = 1e-8f;

	FOnScrollTouchEvent OnTouchStartedDelegate;
	FOnScrollTouchEvent OnTouchMovedDelegate;
	FOnScrollTouchEvent OnTouchEndedDelegate;

	FReply OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	// Tell the owner; unhandled, so that the same touch goes on as a mouse press or move.
	FReply OnTouchStarted(const FGeometry& MyGeometry, const FPointerEvent& TouchEvent) override;
	FReply OnTouchMoved(const FGeometry& MyGeometry, const FPointerEvent& TouchEvent) override;
	// The release first, then the owner: listeners see the velocity the release left.
	FReply OnTouchEnded(const FGeometry& MyGeometry, const FPointerEvent& TouchEvent) override;

	float GetScrollVelocity() const { return GetInertialVelocity(); }
	void ClearScrollVelocity() { ClearInertialVelocity(); }
};
