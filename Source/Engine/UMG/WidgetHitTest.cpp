// The viewport's hit test and input by point (see WidgetViewport.h).
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/ScrollBox.h"
#include "Engine/UMG/WidgetViewport.h"

namespace
{
	// Whether the widget's own box takes a hit when it is Visible: not for user widgets, the panels
	// that only lay out and text blocks (their classes default to self-only hit testing in the
	// engine), so that a label never covers the button beside it.
	bool TakesHitsItself(const UWidget* Widget)
	{
		// A bare widget (a placeholder of a layout) shows nothing and takes nothing.
		if (Widget->IsA<UTextBlock>() || Widget->GetClass() == UWidget::StaticClass())
		{
			return false;
		}
		if (Widget->IsA<UContentPanelBase>() || Widget->IsA<UScrollBox>() || Widget->IsA<UListView>())
		{
			return true;
		}
		return !Widget->IsA<UUserWidget>() && !Widget->IsA<UPanelWidget>();
	}

	// The point in the widget's own (untransformed) space: the inverse of the paint pass's render
	// transform about the widget's pivot. False when the transform flattens the widget.
	bool UndoRenderTransform(const UWidget* Widget, const FGeometry& G, FVector2D& Point)
	{
		const FWidgetTransform& T = Widget->RenderTransform;
		if (T.IsIdentity())
		{
			return true;
		}
		const FVector2D Centre = G.GetAbsolutePosition() + G.GetAbsoluteSize() * Widget->RenderTransformPivot;
		double X = Point.X - (Centre.X + T.Translation.X * G.Scale);
		double Y = Point.Y - (Centre.Y + T.Translation.Y * G.Scale);
		const double Angle = -double(T.Angle) * std::numbers::pi / 180.0;
		const double RX = X * std::cos(Angle) - Y * std::sin(Angle);
		const double RY = X * std::sin(Angle) + Y * std::cos(Angle);
		const double Det = 1.0 - T.Shear.X * T.Shear.Y;
		if (std::abs(Det) < 1e-9 || std::abs(T.Scale.X) < 1e-9 || std::abs(T.Scale.Y) < 1e-9)
		{
			return false;
		}
		X = (RX - T.Shear.X * RY) / Det;
		Y = (RY - T.Shear.Y * RX) / Det;
		Point = FVector2D(X / T.Scale.X + Centre.X, Y / T.Scale.Y + Centre.Y);
		return true;
	}

	bool Contains(const FGeometry& G, const FVector2D& Point)
	{
		const FVector2D At = G.GetAbsolutePosition();
		const FVector2D Size = G.GetAbsoluteSize();
		return Size.X > 0.0 && Size.Y > 0.0 && Point.X >= At.X && Point.Y >= At.Y && Point.X < At.X + Size.X && Point.Y < At.Y + Size.Y;
	}

	// The children as the paint pass draws them, top last.
	TArray<UWidget*> ChildrenInPaintOrder(const UWidget* Widget)
	{
		TArray<UWidget*> Children;
		for (int32 Index = 0; Index < Widget->GetNumTreeChildren(); ++Index)
		{
			if (UWidget* Child = Widget->GetTreeChild(Index))
			{
				Children.Add(Child);
			}
		}
		if (Widget->IsA<UCanvasPanel>())
		{
			auto Order = [](const UWidget* Child) {
				const UCanvasPanelSlot* Slot = Cast<UCanvasPanelSlot>(Child->Slot.Get());
				return Slot ? Slot->GetZOrder() : 0;
			};
			std::stable_sort(Children.begin(), Children.end(), [&](const UWidget* A, const UWidget* B) { return Order(A) < Order(B); });
		}
		return Children;
	}

	// The nearest list or tile view above the widget at Path[Index] (the path runs root first).
	UListView* ListAbove(const TArray<UWidget*>& Path, int32 Index)
	{
		for (int32 Up = Index - 1; Up >= 0; --Up)
		{
			if (UListView* List = Cast<UListView>(Path[Up]))
			{
				return List;
			}
		}
		return nullptr;
	}

	// Fills Path (deepest first) when the widget or one of its children takes the point.
	bool HitWidget(UWidget* Widget, FVector2D Point, TArray<UWidget*>& Path)
	{
		if (!IsValid(Widget) || !Widget->IsVisible() || Widget->GetVisibility() == ESlateVisibility::HitTestInvisible)
		{
			return false;
		}
		const FGeometry& G = Widget->GetCachedGeometry();
		if (!UndoRenderTransform(Widget, G, Point))
		{
			return false;
		}
		const bool bInside = Contains(G, Point);
		// A scrolling panel shows its content only inside its own box (the paint pass clips it
		// there): a part scrolled out of it takes no hit either.
		if (!bInside && (Widget->IsA<UScrollBox>() || Widget->IsA<UListView>()))
		{
			return false;
		}
		const TArray<UWidget*> Children = ChildrenInPaintOrder(Widget);
		for (int32 Index = Children.Num() - 1; Index >= 0; --Index)
		{
			if (HitWidget(Children[Index], Point, Path))
			{
				Path.Add(Widget);
				return true;
			}
		}
		if (bInside && Widget->GetVisibility() == ESlateVisibility::Visible && TakesHitsItself(Widget))
		{
			Path.Add(Widget);
			return true;
		}
		return false;
	}
}

TArray<UWidget*> FWidgetViewport::HitTest(const FVector2D& Point) const
{
	TArray<UWidget*> Path;
	for (int32 Index = Entries.Num() - 1; Index >= 0; --Index)
	{
		if (HitWidget(Entries[Index].Widget.Get(), Point, Path))
		{
			std::reverse(Path.begin(), Path.end());
			return Path;
		}
	}
	return Path;
}

bool FWidgetViewport::IsHitAt(const UWidget* Widget, const FVector2D& Point) const
{
	return Widget && HitTest(Point).Contains(const_cast<UWidget*>(Widget));
}

FWidgetViewport::FPointerReply FWidgetViewport::PressAt(const FVector2D& Point)
{
	FPointerReply Reply;
	const TArray<UWidget*> Path = HitTest(Point);
	if (Path.IsEmpty())
	{
		Reply.What = TEXT("nothing under the point");
		return Reply;
	}
	Reply.Hit = Path.Last();
	// The deepest widget first, then up the chain.
	for (int32 Index = Path.Num() - 1; Index >= 0; --Index)
	{
		UWidget* Widget = Path[Index];
		if (!Widget->CanTakeInput())
		{
			continue;
		}
		if (UButton* Button = Cast<UButton>(Widget))
		{
			if (Button->Press())
			{
				PointPresses.Add(FPointPress{Button, Point, Point, ListAbove(Path, Index)});
				Reply.Handler = Button;
				Reply.What = TEXT("pressed");
			}
			else
			{
				Reply.Handler = Button;
				Reply.What = TEXT("already pressed");
			}
			return Reply;
		}
		if (UCheckBox* Box = Cast<UCheckBox>(Widget))
		{
			PointPresses.Add(FPointPress{Box, Point, Point});
			Reply.Handler = Box;
			Reply.What = TEXT("pressed (toggles on release)");
			return Reply;
		}
		// A list or tile view takes the press as the start of a drag; released before the finger
		// moved, it is a click on the entry under it (whose own parts take no hits).
		if (UListView* List = Cast<UListView>(Widget))
		{
			List->DragStart(Point);
			PointPresses.Add(FPointPress{List, Point, Point});
			Reply.Handler = List;
			Reply.What = TEXT("pressed (a drag, or a click on its entry at the release)");
			return Reply;
		}
		if (UImage* Image = Cast<UImage>(Widget); Image && Image->OnMouseButtonDownEvent.IsBound())
		{
			if (Image->MouseButtonDown().IsEventHandled())
			{
				Reply.Handler = Image;
				Reply.What = TEXT("mouse down handled");
				return Reply;
			}
		}
	}
	Reply.What = TEXT("no widget under the point takes the press");
	return Reply;
}

FWidgetViewport::FPointerReply FWidgetViewport::MoveTo(const FVector2D& Point)
{
	FPointerReply Reply;
	if (PointPresses.IsEmpty())
	{
		Reply.What = TEXT("nothing was pressed");
		return Reply;
	}
	FPointPress& Press = PointPresses.Last();
	UWidget* Widget = Press.Widget.Get();
	UListView* List = Press.List.Get();
	// A button in a list row gives its press up to the list once the finger has clearly moved: the
	// row scrolls instead of being clicked.
	if (UButton* Button = Cast<UButton>(Widget); Button && List && (Point - Press.Point).Size() >= UListView::DragSlop)
	{
		Button->Release(false);
		List->DragStart(Press.Point);
		Press.Widget = List;
		Widget = List;
	}
	Press.Last = Point;
	if (UListView* Dragged = Cast<UListView>(Widget))
	{
		Dragged->DragMove(Point);
		Reply.Handler = Dragged;
		Reply.What = Dragged->HasDragged() ? TEXT("dragged") : TEXT("moved (not yet a drag)");
		return Reply;
	}
	Reply.Handler = Widget;
	Reply.What = TEXT("moved");
	return Reply;
}

FWidgetViewport::FPointerReply FWidgetViewport::ReleaseAt(const FVector2D& Point, const UWidget* Only)
{
	FPointerReply Reply;
	const TArray<UWidget*> Path = HitTest(Point);
	Reply.Hit = Path.IsEmpty() ? nullptr : Path.Last();
	for (int32 At = PointPresses.Num() - 1; At >= 0; --At)
	{
		if (At >= PointPresses.Num())
		{
			continue;
		}
		const FPointPress Press = PointPresses[At];
		UWidget* Widget = Press.Widget.Get();
		if (Only && Widget != Only)
		{
			continue;
		}
		PointPresses.RemoveAt(At);
		if (!Widget)
		{
			continue;
		}
		const bool bOver = Path.Contains(Widget);
		if (UListView* List = Cast<UListView>(Widget))
		{
			Reply.Handler = List;
			const bool bTap = !List->HasDragged();
			List->DragEnd();
			Reply.What = TEXT("released after a drag (no click)");
			if (bTap)
			{
				Reply.What = TEXT("released (no entry under it)");
				for (UUserWidget* Entry : List->GetDisplayedEntryWidgets())
				{
					if (Entry && ::Contains(Entry->GetCachedGeometry(), Press.Point) && List->HandleEntryClicked(Entry))
					{
						Reply.What = TEXT("entry clicked");
						break;
					}
				}
			}
			return Reply;
		}
		if (UButton* Button = Cast<UButton>(Widget))
		{
			if (!Button->IsPressed())
			{
				continue;
			}
			Reply.Handler = Button;
			const bool bClicks = bOver && Button->CanTakeInput();
			Button->Release(bOver);
			Reply.What = bClicks ? TEXT("released and clicked") : TEXT("released away from it (no click)");
			return Reply;
		}
		if (UCheckBox* Box = Cast<UCheckBox>(Widget))
		{
			Reply.Handler = Box;
			if (bOver && Box->Toggle())
			{
				Reply.What = Box->IsChecked() ? TEXT("toggled to checked") : TEXT("toggled to unchecked");
			}
			else
			{
				Reply.What = TEXT("released away from it (no toggle)");
			}
			return Reply;
		}
	}
	Reply.What = TEXT("nothing was pressed");
	return Reply;
}

UWidget* FWidgetViewport::GetPointCapture() const
{
	for (int32 Index = PointPresses.Num() - 1; Index >= 0; --Index)
	{
		UWidget* Widget = PointPresses[Index].Widget.Get();
		const UButton* Button = Cast<UButton>(Widget);
		if (Widget && (!Button || Button->IsPressed()))
		{
			return Widget;
		}
	}
	return nullptr;
}

void FWidgetViewport::ReleaseCoveredPresses()
{
	if (PointPresses.IsEmpty())
	{
		return;
	}
	// A release may change what is shown and call here again: work on a copy.
	const TArray<FPointPress> Snapshot = PointPresses;
	for (const FPointPress& Press : Snapshot)
	{
		UWidget* Widget = Press.Widget.Get();
		UButton* Button = Cast<UButton>(Widget);
		const bool bLive = Widget && (!Button || Button->IsPressed());
		if (bLive && IsHitAt(Widget, Press.Point))
		{
			continue;
		}
		PointPresses.RemoveAll([&](const FPointPress& P) { return P.Widget == Press.Widget; });
		if (bLive && Button)
		{
			Button->Release(false);
		}
		else if (UListView* List = Cast<UListView>(Widget))
		{
			// Covered mid-drag: the lines stop where they are.
			List->DragEnd();
			List->EndInertialScrolling();
		}
	}
}
