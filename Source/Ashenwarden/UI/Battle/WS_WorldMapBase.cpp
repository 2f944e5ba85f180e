/*
 * Mouse and touch handlers all funnel into MapMouseEvent, which tracks whether a drag is running
 * and hands the pointer's movement to MapMove. MapMove reads the content's present place from
 * cached geometry, clamps the new place on each axis and writes it to the size-box slot's padding.
 * NativeTick opens the way for this: until it has seen both widgets with a size, MapMove refuses,
 * so a press may start a drag but shifts nothing.
 */
#include "Ashenwarden/UI/Battle/WS_WorldMapBase.h"

#include <algorithm>
#include <cmath>

#include "Engine/UMG/Panels.h"

namespace
{
	// Both axes must be within the tolerance: (0, 5) still counts as a movement.
	bool IsNone(const FVector2D& V)
	{
		return std::abs(V.X) <= UWS_WorldMapBase::Tolerance && std::abs(V.Y) <= UWS_WorldMapBase::Tolerance;
	}
}

void UWS_WorldMapBase::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(wg_TopGroup, "wg_TopGroup");
	B.Bind(img_WorldMap, "img_WorldMap");
}

void UWS_WorldMapBase::NativeOnInitialized() { Super::NativeOnInitialized(); }

void UWS_WorldMapBase::NativeConstruct()
{
	Super::NativeConstruct();
	UpdateData();
}

void UWS_WorldMapBase::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	if (!bUnKnown_GeometrySize_ || !wg_TopGroup || !img_WorldMap)
	{
		return;
	}
	if (IsNone(wg_TopGroup->GetCachedGeometry().GetLocalSize()) || IsNone(img_WorldMap->GetCachedGeometry().GetLocalSize()))
	{
		return;
	}
	// Cleared before the call, because MapMove refuses while the flag is set and an
	// AutoMove_SelectCursor that scrolls through it would have no effect.
	bUnKnown_GeometrySize_ = false;
	AutoMove_SelectCursor();
}

FEventReply UWS_WorldMapBase::OnMapMouseDownEvent(FGeometry MyGeometry, const FPointerEvent& MouseEvent)
{
	MapMouseEvent(MyGeometry, MouseEvent, MouseEvent.IsMouseButtonDown(EKeys::LeftMouseButton));
	return FEventReply::Unhandled();
}

FEventReply UWS_WorldMapBase::OnMapMouseMoveEvent(FGeometry MyGeometry, const FPointerEvent& MouseEvent)
{
	MapMouseEvent(MyGeometry, MouseEvent, MouseEvent.IsMouseButtonDown(EKeys::LeftMouseButton));
	return FEventReply::Unhandled();
}

FEventReply UWS_WorldMapBase::OnMapMouseUpEvent(FGeometry MyGeometry, const FPointerEvent& MouseEvent)
{
	// The button state decides, not the kind of event: releasing another button while the left one
	// is held keeps the drag going.
	MapMouseEvent(MyGeometry, MouseEvent, MouseEvent.IsMouseButtonDown(EKeys::LeftMouseButton));
	return FEventReply::Unhandled();
}

FEventReply UWS_WorldMapBase::TouchStarted(FGeometry MyGeometry, const FPointerEvent& InTouchEvent)
{
	MapMouseEvent(MyGeometry, InTouchEvent, true);
	return FEventReply::Handled();
}

FEventReply UWS_WorldMapBase::TouchMoved(FGeometry MyGeometry, const FPointerEvent& InTouchEvent)
{
	MapMouseEvent(MyGeometry, InTouchEvent, true);
	return FEventReply::Handled();
}

FEventReply UWS_WorldMapBase::TouchEnded(FGeometry MyGeometry, const FPointerEvent& InTouchEvent)
{
	MapMouseEvent(MyGeometry, InTouchEvent, false);
	return FEventReply::Handled();
}

// A drag starts at the first pressed event, whichever handler brings it, so a move with the button
// already down starts one too. The event that ends a drag only clears the flag; its own movement
// is dropped.
void UWS_WorldMapBase::MapMouseEvent(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent, bool bPressed)
{
	if (DragDownFlag_)
	{
		if (bPressed)
		{
			MapMove(MouseEvent.GetCursorDelta());
		}
		else
		{
			DragDownFlag_ = false;
		}
	}
	else if (bPressed)
	{
		DragDownFlag_ = true;
	}
}

bool UWS_WorldMapBase::MapMove(FVector2D Delta)
{
	if (bUnKnown_GeometrySize_ || IsNone(Delta) || !wg_TopGroup || !img_WorldMap)
	{
		return false;
	}
	const FGeometry& Top = wg_TopGroup->GetCachedGeometry();
	const FGeometry& Map = img_WorldMap->GetCachedGeometry();
	if (IsNone(Top.GetLocalSize()) || IsNone(Map.GetLocalSize()))
	{
		return false;
	}
	USizeBoxSlot* Slot = Cast<USizeBoxSlot>(wg_TopGroup->Slot.Get());
	if (!Slot)
	{
		return false;
	}
	const double S = Top.Scale;
	// A layout scale of 0 would divide the offset by zero and store an infinite or NaN padding.
	if (S == 0.0)
	{
		return false;
	}
	const FVector2D P = LocalPositionOf(wg_TopGroup.Get());
	const FVector2D ATop = Top.GetAbsoluteSize();
	const FVector2D AMap = Map.GetAbsoluteSize();
	// Position is in local units, D and the sizes in absolute ones, hence the divisions by S. With
	// S 2, Position -100, SizeTop 1200 and SizeMap 3000, Lower is (-200 + 1200 - 3000) / 2 =
	// -1000. A D of -30 gives -115, a D of 300 stops at 0 and a D of -2000 stops at -1000. Lower
	// is applied last, so it wins when it lies above 0.
	auto Axis = [S](double Position, double D, double SizeTop, double SizeMap) {
		const double Upper = std::min(Position + D / S, 0.0);
		const double Lower = (Position * S + SizeTop - SizeMap) / S;
		return std::max(Upper, Lower);
	};
	const double X = Axis(P.X, Delta.X, ATop.X, AMap.X);
	const double Y = Axis(P.Y, Delta.Y, ATop.Y, AMap.Y);
	Slot->SetPadding(FMargin(float(X), float(Y), 0.f, 0.f));
	return true;
}

FVector2D UWS_WorldMapBase::LocalPositionOf(const UWidget* Widget)
{
	const UWidget* Parent = Widget ? Widget->GetParent() : nullptr;
	if (!Parent)
	{
		return FVector2D(0.0, 0.0);
	}
	// Going through absolute space takes the parent's scale out, so the result is in the same
	// units as the padding.
	return Parent->GetCachedGeometry().AbsoluteToLocal(Widget->GetCachedGeometry().GetAbsolutePosition());
}

FVector2D UWS_WorldMapBase::GetMapOffset() const
{
	const USizeBoxSlot* Slot = wg_TopGroup ? Cast<USizeBoxSlot>(wg_TopGroup->Slot.Get()) : nullptr;
	return Slot ? FVector2D(Slot->Padding.Left, Slot->Padding.Top) : FVector2D(0.0, 0.0);
}

FString UWS_WorldMapBase::DescribeForDump() const
{
	const FVector2D Offset = GetMapOffset();
	return FString::Printf("map offset %g,%g%s%s", Offset.X, Offset.Y, bUnKnown_GeometrySize_ ? " (size unknown)" : "", DragDownFlag_ ? " dragging" : "");
}
