// UScrollBox and its Slate box SScrollBox: a panel that stacks its children along one axis and
// scrolls them.
//
// The Slate box holds the scroll state: the offset (0 at the start), the offset of the end (how far
// the content reaches beyond the box, never below 0), whether a scroll bar is needed (the content is
// longer than the box), and the inertial velocity in units per second. A drag (a pointer press, then
// moves) moves the offset against the pointer and measures the velocity of the moves; on release the
// offset keeps moving by that velocity, which decays, until it is 0 or an end is reached. An
// animated scroll into view moves the offset to its target over AnimatedScrollSeconds. Every change
// of the offset by the user, the inertia or an animation calls OnUserScrolled with the new offset.
//
// The UMG box builds its Slate box on first use (RebuildWidget), hands it its extents in the layout
// pass and runs its inertia and animations once a frame while the box is in the viewport.
#pragma once

#include "Engine/Framework/SlateApplication.h"
#include "Engine/Runtime/Tickable.h"
#include "Engine/UMG/Components.h"

AW_ENUM(EOrientation, uint8, Orient_Horizontal, Orient_Vertical)
AW_ENUM(EDescendantScrollDestination, uint8, IntoView, TopOrLeft, Center, BottomOrRight)

// The answer of a Slate pointer handler.
class FReply
{
public:
	static FReply Handled() { return FReply(true); }
	static FReply Unhandled() { return FReply(false); }
	bool IsEventHandled() const { return bHandled; }

private:
	explicit FReply(bool bInHandled) : bHandled(bInHandled) {}
	bool bHandled = false;
};

DECLARE_DELEGATE_OneParam(FOnUserScrolled, float);

class SScrollBox
{
public:
	static constexpr float AnimatedScrollSeconds = 0.25f;
	// The inertia loses this share of its velocity per second, and stops below MinVelocity.
	static constexpr float VelocityDecayPerSecond = 0.95f;
	static constexpr float MinVelocity = 1.0f;

	struct FArguments
	{
		EOrientation Orientation = EOrientation::Orient_Vertical;
		bool ConsumeMouseWheel = true;
		bool AnimateWheelScrolling = false;
		float WheelScrollMultiplier = 1.f;
		float NavigationScrollPadding = 0.f;
		bool ScrollWhenFocusChanges = false;
		FOnUserScrolled OnUserScrolled;
	};

	virtual ~SScrollBox() = default;
	void Construct(const FArguments& InArgs) { Args = InArgs; }
	const FArguments& GetArguments() const { return Args; }
	EOrientation GetOrientation() const { return Args.Orientation; }

	// Set by the owning widget's layout pass: the box's length and its content's along the axis.
	void SetExtents(float InViewportLength, float InContentLength);
	float GetViewportLength() const { return ViewportLength; }
	float GetScrollOffset() const { return ScrollOffset; }
	float GetScrollOffsetOfEnd() const { return FMath::Max(ContentLength - ViewportLength, 0.f); }
	// The scroll bar is needed when the content is longer than the box.
	bool IsScrollBarNeeded() const { return ContentLength > ViewportLength; }
	// Moves to the offset (clamped to the range) without an event.
	void SetScrollOffset(float Offset);
	// Moves to the offset (clamped), at once or animated; the move raises OnUserScrolled.
	void ScrollTo(float Offset, bool bAnimate);
	bool IsAnimating() const { return bAnimating; }

	float GetInertialVelocity() const { return Velocity; }
	void ClearInertialVelocity() { Velocity = 0.f; }
	// Stops the inertia (not an animated scroll).
	void EndInertialScrolling() { Velocity = 0.f; }
	bool IsDragging() const { return bPressed; }

	// Pointer input (the widget's geometry and the event): a press starts a drag, moves drag the
	// offset, a release ends the drag and leaves the velocity to the inertia. Touches come as a
	// touch start and moves first (not handled), then as the mouse press and moves.
	virtual FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	virtual FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	virtual FReply OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	virtual FReply OnTouchStarted(const FGeometry& MyGeometry, const FPointerEvent& TouchEvent) { return FReply::Unhandled(); }
	virtual FReply OnTouchMoved(const FGeometry& MyGeometry, const FPointerEvent& TouchEvent) { return FReply::Unhandled(); }
	virtual FReply OnTouchEnded(const FGeometry& MyGeometry, const FPointerEvent& TouchEvent);

	// One frame of inertia and animation.
	void Tick(float DeltaTime);
	// Whether a tick has anything to do: a drag (its moves' timing), an animated scroll or inertia.
	// A box at rest skips its ticks (a press starts the move timing afresh).
	bool NeedsTick() const { return bPressed || bAnimating || Velocity != 0.f; }

private:
	void MoveBy(float Delta);
	void Notify() { Args.OnUserScrolled.ExecuteIfBound(ScrollOffset); }
	float Along(const FVector2D& V) const { return float(Args.Orientation == EOrientation::Orient_Vertical ? V.Y : V.X); }

	FArguments Args;
	float ViewportLength = 0.f;
	float ContentLength = 0.f;
	float ScrollOffset = 0.f;
	float Velocity = 0.f;
	bool bPressed = false;
	// Time since the last drag move, for the velocity of the next.
	float SinceLastMove = 0.f;
	bool bAnimating = false;
	float AnimFrom = 0.f;
	float AnimTo = 0.f;
	float AnimElapsed = 0.f;
};

class UScrollBoxSlot : public UPanelSlot
{
	AW_CLASS(UScrollBoxSlot, UPanelSlot)

public:
	FMargin Padding;
	AW_REFLECT(Padding)
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnUserScrolledEvent, float, CurrentOffset);

class UScrollBox : public UPanelWidget, public FTickableGameObject
{
	AW_CLASS(UScrollBox, UPanelWidget)

public:
	EOrientation Orientation = EOrientation::Orient_Vertical;
	bool ConsumeMouseWheel = true;
	bool bAnimateWheelScrolling = false;
	float WheelScrollMultiplier = 1.f;
	float NavigationScrollPadding = 0.f;
	bool ScrollWhenFocusChanges = false;
	// The scroll bar: shown while Visible and the content is longer than the box.
	ESlateVisibility ScrollBarVisibility = ESlateVisibility::Visible;
	float ScrollbarThickness = 9.f;
	AW_REFLECT_DERIVED(UPanelWidget, Orientation, ConsumeMouseWheel, bAnimateWheelScrolling, WheelScrollMultiplier, NavigationScrollPadding,
		ScrollWhenFocusChanges, ScrollBarVisibility, ScrollbarThickness)

	void SetScrollbarVisibility(ESlateVisibility InVisibility) { ScrollBarVisibility = InVisibility; }
	void SetScrollBarVisibility(ESlateVisibility InVisibility) { ScrollBarVisibility = InVisibility; }
	ESlateVisibility GetScrollbarVisibility() const { return ScrollBarVisibility; }
	void SetScrollbarThickness(float InThickness) { ScrollbarThickness = InThickness; }
	// The bar is drawn: visible, and the content overflows the box (as of the last layout pass).
	bool IsScrollBarShown() const;
	// The bar's thumb along the box, as fractions of its length: where it starts and how long it is.
	TPair<float, float> GetScrollBarThumb() const;

	// Raised with the offset whenever the user, the inertia or an animation scrolls the box.
	FOnUserScrolledEvent OnUserScrolled;

	UClass* GetSlotClass() const override { return UScrollBoxSlot::StaticClass(); }

	// The Slate box, built on first use.
	SScrollBox* TakeWidget();
	SScrollBox* GetSlateBox() const { return MyScrollBox.get(); }
	virtual void ReleaseSlateResources(bool bReleaseChildren);

	float GetScrollOffset() const { return MyScrollBox ? MyScrollBox->GetScrollOffset() : 0.f; }
	float GetScrollOffsetOfEnd() const { return MyScrollBox ? MyScrollBox->GetScrollOffsetOfEnd() : 0.f; }
	void SetScrollOffset(float Offset);
	void EndInertialScrolling();
	// Scrolls so that the child lies at the destination of the box (its start, centre or end; into
	// view moves it the least way to be seen), less the padding; nothing for a widget that is not a
	// child or before the first layout.
	void ScrollWidgetIntoView(UWidget* WidgetToFind, bool bAnimateScroll = true,
		EDescendantScrollDestination Destination = EDescendantScrollDestination::IntoView, float Padding = 0.f);

	FVector2D ComputeDesiredSize() const override;
	bool DesiredSizeDependsOnGeometry() const override { return true; }
	void ArrangeChildren(const FGeometry& MyGeometry) override;
	FString DescribeForDump() const override;

	void Tick(float DeltaTime) override;
	bool IsTickable() const override { return MyScrollBox && MyScrollBox->NeedsTick() && IsInViewportTree(); }
	TStatId GetStatId() const override { return TStatId(); }

	// The UMG event, raised from the Slate box.
	void SlateHandleUserScrolled(float CurrentOffset) { OnUserScrolled.Broadcast(CurrentOffset); }

protected:
	// Builds the Slate box from the properties.
	virtual TSharedPtr<SScrollBox> RebuildWidget();
	SScrollBox::FArguments MakeArguments();

	TSharedPtr<SScrollBox> MyScrollBox;
	// The offset at the last layout pass: the children's geometry shows the content there.
	float ArrangedScrollOffset = 0.f;
};
