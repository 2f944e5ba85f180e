/*
 * Adds touch reports and its own end-of-range replies to the engine's scroll box. Touch start and
 * move only notify the owner, so dragging is dealt with in the mouse-move handler, where the
 * engine's handler runs first and its reply may then be replaced.
 */
#include "Ashenwarden/UI/CustomWidget/SCustomScrollBox.h"

#include <cmath>

FReply SCustomScrollBox::OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (!IsScrollBarNeeded())
	{
		return FReply::Handled();
	}
	const FReply Reply = SScrollBox::OnMouseMove(MyGeometry, MouseEvent);
	if (MouseEvent.IsTouchEvent())
	{
		const FVector2D Delta = MouseEvent.GetCursorDelta();
		const float Along = float(GetOrientation() == EOrientation::Orient_Vertical ? Delta.Y : Delta.X);
		if (std::fabs(Along) > MinTouchDelta)
		{
			const float Offset = GetScrollOffset();
			// A positive delta drags the content towards its start, so at offset 0 nothing more
			// can be shown; a negative one at the end offset is the mirror case. The offset is
			// read after the engine's handler, so it includes what this move scrolled.
			if ((Along > 0.f && Offset <= 0.f) || (Along < 0.f && Offset >= GetScrollOffsetOfEnd()))
			{
				return FReply::Unhandled();
			}
		}
	}
	return Reply;
}

FReply SCustomScrollBox::OnTouchStarted(const FGeometry& MyGeometry, const FPointerEvent& TouchEvent)
{
	OnTouchStartedDelegate.ExecuteIfBound(TouchEvent);
	return FReply::Unhandled();
}

FReply SCustomScrollBox::OnTouchMoved(const FGeometry& MyGeometry, const FPointerEvent& TouchEvent)
{
	OnTouchMovedDelegate.ExecuteIfBound(TouchEvent);
	return FReply::Unhandled();
}

FReply SCustomScrollBox::OnTouchEnded(const FGeometry& MyGeometry, const FPointerEvent& TouchEvent)
{
	const FReply Reply = SScrollBox::OnTouchEnded(MyGeometry, TouchEvent);
	OnTouchEndedDelegate.ExecuteIfBound(TouchEvent);
	return Reply;
}
