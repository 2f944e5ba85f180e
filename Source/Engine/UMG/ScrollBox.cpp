/*
 * Scrolls a row or column of children by one offset, kept between 0 and the end of the content.
 * The Slate box holds that offset and moves it by drags, by inertia and by timed scrolls. The UMG
 * box creates it on first need, hands it the viewport and content lengths in each layout pass, and
 * then places the children shifted back by the offset. Drags, Tick and ScrollTo report a change
 * through Notify, while SetExtents and SetScrollOffset move the offset silently.
 * ScrollWidgetIntoView works from the geometry of the last layout pass, so one must have run
 * before it.
 */
#include "Engine/UMG/ScrollBox.h"

#include <cmath>

// ---- Slate box ----------------------------------------------------------------------------------

void SScrollBox::SetExtents(float InViewportLength, float InContentLength)
{
	ViewportLength = FMath::Max(InViewportLength, 0.f);
	ContentLength = FMath::Max(InContentLength, 0.f);
	// Content that shrank or a viewport that grew can leave the old offset past the end, so it is
	// clamped again here.
	ScrollOffset = FMath::Clamp(ScrollOffset, 0.f, GetScrollOffsetOfEnd());
}

void SScrollBox::SetScrollOffset(float Offset)
{
	bAnimating = false;
	ScrollOffset = FMath::Clamp(Offset, 0.f, GetScrollOffsetOfEnd());
}

void SScrollBox::ScrollTo(float Offset, bool bAnimate)
{
	const float Target = FMath::Clamp(Offset, 0.f, GetScrollOffsetOfEnd());
	if (!bAnimate)
	{
		bAnimating = false;
		if (Target != ScrollOffset)
		{
			ScrollOffset = Target;
			Notify();
		}
		return;
	}
	bAnimating = true;
	// Nothing moves yet: Tick carries the offset from here to the target. A new call during an
	// animation restarts from the offset reached so far.
	AnimFrom = ScrollOffset;
	AnimTo = Target;
	AnimElapsed = 0.f;
}

void SScrollBox::MoveBy(float Delta)
{
	const float Before = ScrollOffset;
	ScrollOffset = FMath::Clamp(ScrollOffset + Delta, 0.f, GetScrollOffsetOfEnd());
	if (ScrollOffset != Before)
	{
		Notify();
	}
}

FReply SScrollBox::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	bPressed = true;
	// A press takes over from an animated scroll and stops a glide, so the content stays under the
	// pointer.
	bAnimating = false;
	Velocity = 0.f;
	SinceLastMove = 0.f;
	return FReply::Handled();
}

FReply SScrollBox::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (!bPressed)
	{
		return FReply::Unhandled();
	}
	bPressed = false;
	return FReply::Handled();
}

FReply SScrollBox::OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (!bPressed)
	{
		return FReply::Unhandled();
	}
	// The content follows the pointer: a move towards the end of the axis scrolls back.
	const float Delta = -Along(MouseEvent.GetCursorDelta());
	// Several moves can arrive between two ticks, with no time counted. The floor avoids dividing
	// by zero and limits the speed: a 6 unit move then gives 6 / (1/120) = 720 units per second.
	const float Seconds = FMath::Max(SinceLastMove, 1.f / 120.f);
	Velocity = Delta / Seconds;
	SinceLastMove = 0.f;
	MoveBy(Delta);
	return FReply::Handled();
}

FReply SScrollBox::OnTouchEnded(const FGeometry& MyGeometry, const FPointerEvent& TouchEvent)
{
	return OnMouseButtonUp(MyGeometry, TouchEvent);
}

void SScrollBox::Tick(float DeltaTime)
{
	if (DeltaTime <= 0.f)
	{
		return;
	}
	SinceLastMove += DeltaTime;
	if (bAnimating)
	{
		AnimElapsed += DeltaTime;
		const float Alpha = FMath::Min(AnimElapsed / AnimatedScrollSeconds, 1.f);
		const float Before = ScrollOffset;
		// Linear in time: from 100 to 300, half way through gives 200. The clamp is repeated
		// because the extents may have changed since ScrollTo chose its target.
		ScrollOffset = FMath::Clamp(AnimFrom + (AnimTo - AnimFrom) * Alpha, 0.f, GetScrollOffsetOfEnd());
		bAnimating = Alpha < 1.f;
		if (ScrollOffset != Before)
		{
			Notify();
		}
		return;
	}
	// Inertia waits while the pointer is down, as OnMouseMove moves the content itself then.
	if (bPressed || Velocity == 0.f)
	{
		return;
	}
	const float Before = ScrollOffset;
	MoveBy(Velocity * DeltaTime);
	if (ScrollOffset == Before)
	{
		// An end was reached.
		Velocity = 0.f;
		return;
	}
	// The power of the elapsed time makes the decay independent of frame rate: two ticks of 0.05 s
	// slow the glide as much as one of 0.1 s.
	Velocity *= std::pow(1.f - VelocityDecayPerSecond, DeltaTime);
	if (std::fabs(Velocity) < MinVelocity)
	{
		Velocity = 0.f;
	}
}

// ---- UMG box ------------------------------------------------------------------------------------

SScrollBox::FArguments UScrollBox::MakeArguments()
{
	SScrollBox::FArguments Args;
	Args.Orientation = Orientation;
	Args.ConsumeMouseWheel = ConsumeMouseWheel;
	Args.AnimateWheelScrolling = bAnimateWheelScrolling;
	Args.WheelScrollMultiplier = WheelScrollMultiplier;
	Args.NavigationScrollPadding = NavigationScrollPadding;
	Args.ScrollWhenFocusChanges = ScrollWhenFocusChanges;
	Args.OnUserScrolled = FOnUserScrolled::CreateUObject(this, &UScrollBox::SlateHandleUserScrolled);
	return Args;
}

TSharedPtr<SScrollBox> UScrollBox::RebuildWidget()
{
	TSharedPtr<SScrollBox> Box = MakeShared<SScrollBox>();
	Box->Construct(MakeArguments());
	return Box;
}

SScrollBox* UScrollBox::TakeWidget()
{
	if (!MyScrollBox)
	{
		MyScrollBox = RebuildWidget();
	}
	return MyScrollBox.get();
}

void UScrollBox::ReleaseSlateResources(bool bReleaseChildren)
{
	// The offset lives in the Slate box, so it goes with it; the next TakeWidget builds a new box.
	MyScrollBox.reset();
}

void UScrollBox::SetScrollOffset(float Offset)
{
	if (SScrollBox* Box = TakeWidget())
	{
		Box->SetScrollOffset(Offset);
	}
}

void UScrollBox::EndInertialScrolling()
{
	if (MyScrollBox)
	{
		MyScrollBox->EndInertialScrolling();
	}
}

void UScrollBox::ScrollWidgetIntoView(UWidget* WidgetToFind, bool bAnimateScroll, EDescendantScrollDestination Destination, float Padding)
{
	SScrollBox* Box = TakeWidget();
	if (!Box || !WidgetToFind || !HasChild(WidgetToFind))
	{
		return;
	}
	const bool bVertical = Orientation == EOrientation::Orient_Vertical;
	const FGeometry& Mine = GetCachedGeometry();
	const FGeometry& Child = WidgetToFind->GetCachedGeometry();
	// A zero scale would make the division below fail.
	if (Mine.Scale == 0.f)
	{
		return;
	}
	// The child's start and length in the box's local space, then in content space.
	const double ChildStart = bVertical ? Mine.AbsoluteToLocal(Child.GetAbsolutePosition()).Y : Mine.AbsoluteToLocal(Child.GetAbsolutePosition()).X;
	// Absolute size back to the box's units: 200 at scale 2 is 100.
	const double ChildLength = (bVertical ? Child.GetAbsoluteSize().Y : Child.GetAbsoluteSize().X) / Mine.Scale;
	const double View = bVertical ? Mine.LocalSize.Y : Mine.LocalSize.X;
	// Uses the offset the children were arranged with, not the current one, which may have moved
	// since. A child seen at 50 when arranged at offset 120 lies at 170 in the content.
	const double InContent = ChildStart + ArrangedScrollOffset;
	double Target = Box->GetScrollOffset();
	switch (Destination)
	{
	case EDescendantScrollDestination::TopOrLeft: Target = InContent - Padding; break;
	// A child at 500 of length 100 in a view of 300 gives 500 + 50 - 150 = 400.
	case EDescendantScrollDestination::Center: Target = InContent + ChildLength * 0.5 - View * 0.5; break;
	case EDescendantScrollDestination::BottomOrRight: Target = InContent + ChildLength - View + Padding; break;
	case EDescendantScrollDestination::IntoView:
		// Scrolls only as far as needed; a child already inside the padded view keeps the current
		// offset as target.
		if (ChildStart < Padding)
		{
			Target = InContent - Padding;
		}
		else if (ChildStart + ChildLength > View - Padding)
		{
			Target = InContent + ChildLength - View + Padding;
		}
		break;
	}
	Box->ScrollTo(float(Target), bAnimateScroll);
}

// Lengths add up along the scroll axis and the largest counts across it, slot padding included. In
// a vertical box, children of 100x40 and 80x60 give 100x100. Collapsed children take no room;
// hidden ones do.
FVector2D UScrollBox::ComputeDesiredSize() const
{
	const bool bVertical = Orientation == EOrientation::Orient_Vertical;
	FVector2D Out(0.0, 0.0);
	for (const TObjectPtr<UPanelSlot>& S : Slots)
	{
		const UWidget* Child = S ? S->Content.Get() : nullptr;
		if (!Child || Child->GetVisibility() == ESlateVisibility::Collapsed)
		{
			continue;
		}
		const UScrollBoxSlot* BoxSlot = Cast<UScrollBoxSlot>(S.Get());
		const FVector2D D = Child->GetDesiredSize() + (BoxSlot ? BoxSlot->Padding.GetDesiredSize() : FVector2D(0.0, 0.0));
		(bVertical ? Out.Y : Out.X) += bVertical ? D.Y : D.X;
		double& Across = bVertical ? Out.X : Out.Y;
		Across = FMath::Max(Across, bVertical ? D.X : D.Y);
	}
	return Out;
}

void UScrollBox::ArrangeChildren(const FGeometry& MyGeometry)
{
	// Its offset moves as it scrolls on its own (inertia, animated scrolls): arranged in every
	// layout pass.
	InvalidateLayout();
	SScrollBox* Box = TakeWidget();
	const bool bVertical = Orientation == EOrientation::Orient_Vertical;
	const FVector2D Content = ComputeDesiredSize();
	// Must come before the offset is read, since new extents can clamp it.
	Box->SetExtents(float(bVertical ? MyGeometry.LocalSize.Y : MyGeometry.LocalSize.X), float(bVertical ? Content.Y : Content.X));
	ArrangedScrollOffset = Box->GetScrollOffset();
	double At = -double(ArrangedScrollOffset);
	for (const TObjectPtr<UPanelSlot>& S : Slots)
	{
		UWidget* Child = S ? S->Content.Get() : nullptr;
		if (!Child)
		{
			continue;
		}
		const UScrollBoxSlot* BoxSlot = Cast<UScrollBoxSlot>(S.Get());
		const FMargin Pad = BoxSlot ? BoxSlot->Padding : FMargin();
		const bool bShown = Child->GetVisibility() != ESlateVisibility::Collapsed;
		const FVector2D D = bShown ? Child->GetDesiredSize() : FVector2D(0.0, 0.0);
		FGeometry G;
		G.Scale = MyGeometry.Scale;
		if (bVertical)
		{
			// Across the axis the child fills the box less its padding, never below zero.
			G.LocalSize = FVector2D(FMath::Max(MyGeometry.LocalSize.X - Pad.Left - Pad.Right, 0.0), D.Y);
			G.AbsolutePosition = MyGeometry.LocalToAbsolute(FVector2D(Pad.Left, At + Pad.Top));
			At += bShown ? D.Y + Pad.Top + Pad.Bottom : 0.0;
		}
		else
		{
			G.LocalSize = FVector2D(D.X, FMath::Max(MyGeometry.LocalSize.Y - Pad.Top - Pad.Bottom, 0.0));
			G.AbsolutePosition = MyGeometry.LocalToAbsolute(FVector2D(At + Pad.Left, Pad.Top));
			At += bShown ? D.X + Pad.Left + Pad.Right : 0.0;
		}
		Child->SetGeometryResult(G);
	}
}

bool UScrollBox::IsScrollBarShown() const
{
	return ScrollBarVisibility == ESlateVisibility::Visible && MyScrollBox && MyScrollBox->IsScrollBarNeeded();
}

// Start and length of the thumb as fractions of the track. With a viewport of 300, an end of 700
// and an offset of 350, the length is 0.3 and the start 0.5 * 0.7 = 0.35. Scaling by the free part
// makes the thumb touch the track's end at full scroll.
TPair<float, float> UScrollBox::GetScrollBarThumb() const
{
	if (!MyScrollBox || !MyScrollBox->IsScrollBarNeeded())
	{
		return TPair<float, float>(0.f, 1.f);
	}
	const float End = MyScrollBox->GetScrollOffsetOfEnd();
	const float Content = MyScrollBox->GetViewportLength() + End;
	const float Length = Content > 0.f ? FMath::Clamp(MyScrollBox->GetViewportLength() / Content, 0.f, 1.f) : 1.f;
	const float Along = End > 0.f ? FMath::Clamp(MyScrollBox->GetScrollOffset() / End, 0.f, 1.f) : 0.f;
	return TPair<float, float>(Along * (1.f - Length), Length);
}

FString UScrollBox::DescribeForDump() const
{
	if (!MyScrollBox)
	{
		return FString();
	}
	FString Out = FString::Printf(TEXT("offset %.1f / %.1f"), MyScrollBox->GetScrollOffset(), MyScrollBox->GetScrollOffsetOfEnd());
	if (ScrollBarVisibility != ESlateVisibility::Visible)
	{
		Out += FString::Printf(TEXT(", scroll bar %s"), *EnumToString(ScrollBarVisibility));
	}
	return Out;
}

void UScrollBox::Tick(float DeltaTime)
{
	if (MyScrollBox)
	{
		MyScrollBox->Tick(DeltaTime);
	}
}
