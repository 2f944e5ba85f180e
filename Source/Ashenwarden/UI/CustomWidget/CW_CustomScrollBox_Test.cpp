// The built-in snapping mode of UCW_CustomScrollBox: a slow release centres the nearest child at
// once; after a fling the next scroll update centres the nearest child ahead and stops the inertia.
#include <cmath>

#include "Ashenwarden/UI/CustomWidget/CW_CustomScrollBox.h"

void UCW_CustomScrollBox::Apply_TestScroll(bool bEnable)
{
	OnTouchEndDelegate.Unbind();
	// Every listener goes, also those of the designer or other code.
	OnUserScrolled.Clear();
	if (bEnable)
	{
		OnUserScrolled.AddUObject(this, &UCW_CustomScrollBox::OnScrolled_Test2);
		OnTouchEndDelegate.BindUObject(this, &UCW_CustomScrollBox::TouchEnd_Test1);
	}
}

void UCW_CustomScrollBox::SnapStep(bool bIgnoreDirection)
{
	UWidget* Child = FindNearIntoViewWidget(EDescendantScrollDestination::Center, bIgnoreDirection);
	if (!Child)
	{
		return;
	}
	bSnapPending = false;
	ClearScrollVelocity();
	ScrollWidgetIntoView(Child, true, EDescendantScrollDestination::Center, 0.f);
}

void UCW_CustomScrollBox::TouchEnd_Test1(const FPointerEvent& Event)
{
	bSnapPending = true;
	if (std::fabs(GetScrollVelocity()) < SnapOnReleaseVelocity)
	{
		SnapStep(true);
	}
}

void UCW_CustomScrollBox::OnScrolled_Test2(float CurrentOffset)
{
	if (bSnapPending)
	{
		SnapStep(false);
	}
}

void UCW_CustomScrollBox::OnScrolled_Test1(float CurrentOffset)
{
	if (bSnapPending && std::fabs(GetScrollVelocity()) < SnapOnScrollVelocity)
	{
		SnapStep(false);
	}
}
