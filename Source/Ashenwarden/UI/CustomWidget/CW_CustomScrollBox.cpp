/*
 * Connects the UMG scroll box to its Slate box. Building it wires the Slate touch delegates to the
 * virtual touch handlers, which pass each event on to whatever the screen has bound. The same
 * Slate pointer later serves the velocity calls, so they have nothing to read or stop before a
 * build or after a release. The nearest-child search compares cached geometry, so its answer is as
 * fresh as the last layout.
 */
#include "Ashenwarden/UI/CustomWidget/CW_CustomScrollBox.h"

#include <cfloat>
#include <cmath>

namespace
{
	bool IsZeroSize(const FVector2D& Size)
	{
		return std::fabs(Size.X) <= UCW_CustomScrollBox::ZeroSizeTolerance && std::fabs(Size.Y) <= UCW_CustomScrollBox::ZeroSizeTolerance;
	}

	// The coordinate of a geometry's reference point along the axis.
	double ReferenceOf(const FGeometry& Geometry, EDescendantScrollDestination Destination, bool bVertical)
	{
		const double Position = bVertical ? Geometry.GetAbsolutePosition().Y : Geometry.GetAbsolutePosition().X;
		const double Size = bVertical ? Geometry.GetAbsoluteSize().Y : Geometry.GetAbsoluteSize().X;
		switch (Destination)
		{
		case EDescendantScrollDestination::Center: return Position + Size * 0.5;
		case EDescendantScrollDestination::BottomOrRight: return Position + Size;
		default: return Position;
		}
	}
}

TSharedPtr<SScrollBox> UCW_CustomScrollBox::RebuildWidget()
{
	// The engine box's arguments; its padding and scroll-bar events are not passed.
	TSharedPtr<SCustomScrollBox> Box = MakeShared<SCustomScrollBox>();
	Box->Construct(MakeArguments());
	MyCustomScrollBox = Box;
	Box->OnTouchStartedDelegate = FOnScrollTouchEvent::CreateUObject(this, &UCW_CustomScrollBox::OnTouchStart);
	Box->OnTouchMovedDelegate = FOnScrollTouchEvent::CreateUObject(this, &UCW_CustomScrollBox::OnTouchMoved);
	Box->OnTouchEndedDelegate = FOnScrollTouchEvent::CreateUObject(this, &UCW_CustomScrollBox::OnTouchEnd);
	for (const TObjectPtr<UPanelSlot>& S : Slots)
	{
		if (UScrollBoxSlot* BoxSlot = Cast<UScrollBoxSlot>(S.Get()))
		{
			BoxSlot->Parent = this;
		}
	}
	return Box;
}

void UCW_CustomScrollBox::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	MyCustomScrollBox.reset();
}

void UCW_CustomScrollBox::ClearScrollVelocity()
{
	if (MyCustomScrollBox)
	{
		MyCustomScrollBox->ClearScrollVelocity();
	}
}

UWidget* UCW_CustomScrollBox::FindNearIntoViewWidget(EDescendantScrollDestination Destination, bool bIgnoreDirection) const
{
	const FGeometry& Mine = GetCachedGeometry();
	if (IsZeroSize(Mine.GetLocalSize()))
	{
		return nullptr;
	}
	const bool bVertical = Orientation == EOrientation::Orient_Vertical;
	const double Reference = ReferenceOf(Mine, Destination, bVertical);
	// Zero velocity counts as forward, so a box at rest looks towards the end of the list.
	const bool bForward = !MyCustomScrollBox || MyCustomScrollBox->GetScrollVelocity() >= 0.f;
	const TArray<UWidget*> Children = GetAllChildren();
	if (Children.IsEmpty())
	{
		return nullptr;
	}
	// The answer when no laid-out child lies ahead: the outermost child on that side, even if it
	// has no size itself.
	UWidget* Result = bForward ? Children.Last() : Children[0];
	float Best = FLT_MAX;
	for (UWidget* Child : Children)
	{
		const FGeometry& Geometry = Child->GetCachedGeometry();
		if (IsZeroSize(Geometry.GetLocalSize()))
		{
			continue;
		}
		const double D = ReferenceOf(Geometry, Destination, bVertical) - Reference;
		const float Distance = float(std::fabs(D));
		// A child exactly on the reference is ahead only when going forward. With the reference at
		// 500 and children at 420 and 650, forward picks 650 (D = 150), backward picks 420 (D =
		// -80), and without direction 420 wins as the nearer. Of two equally near children the
		// earlier one stays.
		if (Distance < Best && (bIgnoreDirection || (bForward && D >= 0.0) || (!bForward && D < 0.0)))
		{
			Result = Child;
			Best = Distance;
		}
	}
	return Result;
}
