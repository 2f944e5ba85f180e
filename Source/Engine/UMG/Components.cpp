/*
 * Implements the layout and input behaviour of the basic widgets. Layout has two halves:
 * ComputeDesiredSize reports the room a widget wants from its children's desired sizes, and
 * ArrangeChildren divides the room it was given, ending in SetGeometryResult on each child it
 * places. Slots supply padding, alignment and fill weights, and shared helpers apply them alike in
 * boxes, overlays, switchers and content panels. Input methods change their state first and
 * broadcast afterwards, so handlers see the new state and repeated calls are refused.
 */
#include "Engine/UMG/Components.h"

#include "Engine/UMG/TextMeasure.h"

#include <algorithm>
#include <cmath>

#include "Engine/Framework/MaterialInterface.h"
#include "Engine/Framework/SlateTextureAtlasInterface.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Framework/Texture2D.h"
#include "Engine/UMG/WidgetViewport.h"

namespace
{
	// Only a collapsed or null child takes no room; with any other visibility a child still counts
	// in the layout.
	bool Takes(const UWidget* Child) { return Child && Child->GetVisibility() != ESlateVisibility::Collapsed; }

	// The panel's live children in slot order, without gathering them into a list: for the layout
	// steps, which change no panel's children.
	template <typename FnType>
	void ForEachChild(const UPanelWidget& Panel, FnType&& Fn)
	{
		for (int32 Index = 0; Index < Panel.GetChildrenCount(); ++Index)
		{
			if (UWidget* Child = Panel.GetChildAt(Index))
			{
				Fn(Child);
			}
		}
	}

	FGeometry ChildGeometry(const FGeometry& Parent, const FVector2D& Offset, const FVector2D& Size)
	{
		return AwUMG::MakeChildGeometry(Parent, Offset, Size);
	}

	// Places a child within the box [Offset, Offset + Room] by the slot's alignment and padding.
	void ArrangeAligned(UWidget* Child, const FGeometry& Parent, FVector2D Offset, FVector2D Room, const UBoxSlotBase* BoxSlot)
	{
		// A child in another kind of slot, or in none, fills the room without padding.
		if (BoxSlot)
		{
			AwUMG::ArrangeInRoom(Child, Parent, Offset, Room, BoxSlot->Padding, BoxSlot->HorizontalAlignment, BoxSlot->VerticalAlignment);
		}
		else
		{
			AwUMG::ArrangeInRoom(Child, Parent, Offset, Room, FMargin(), EHorizontalAlignment::HAlign_Fill, EVerticalAlignment::VAlign_Fill);
		}
	}

	// The padding must be part of the desired size, because ArrangeInRoom takes it off again when
	// placing the child.
	FVector2D PaddedDesired(const UWidget* Child)
	{
		const UBoxSlotBase* S = Cast<UBoxSlotBase>(Child->Slot.Get());
		const FVector2D Pad = S ? S->Padding.GetDesiredSize() : FVector2D(0.0, 0.0);
		return Child->GetDesiredSize() + Pad;
	}
}

namespace AwUMG
{
	// The parent's scale is passed on unchanged, so Offset and Size are both in the parent's local
	// units.
	FGeometry MakeChildGeometry(const FGeometry& Parent, const FVector2D& Offset, const FVector2D& Size)
	{
		FGeometry G;
		G.LocalSize = Size;
		G.Scale = Parent.Scale;
		G.AbsolutePosition = Parent.LocalToAbsolute(Offset);
		return G;
	}

	// Takes the padding off the room, then sizes and places each axis separately. In a room 100
	// wide with 10 of padding on both sides, 80 remain; a centred child wanting 30 starts at 10 +
	// 25 = 35. One wanting 120 is cut to 80.
	void ArrangeInRoom(UWidget* Child, const FGeometry& Parent, FVector2D Offset, FVector2D Room, const FMargin& Pad, EHorizontalAlignment H,
		EVerticalAlignment V)
	{
		Offset += FVector2D(Pad.Left, Pad.Top);
		// Padding larger than the room leaves zero, never a negative size.
		Room = FVector2D(std::max(0.0, Room.X - Pad.Left - Pad.Right), std::max(0.0, Room.Y - Pad.Top - Pad.Bottom));
		const FVector2D Desired = Child->GetDesiredSize();
		FVector2D Size = Room;
		FVector2D Pos = Offset;
		switch (H)
		{
		case EHorizontalAlignment::HAlign_Left: Size.X = std::min(Desired.X, Room.X); break;
		case EHorizontalAlignment::HAlign_Center: Size.X = std::min(Desired.X, Room.X); Pos.X += (Room.X - Size.X) / 2; break;
		case EHorizontalAlignment::HAlign_Right: Size.X = std::min(Desired.X, Room.X); Pos.X += Room.X - Size.X; break;
		// Fill keeps the whole padded room and ignores the desired size.
		default: break;
		}
		switch (V)
		{
		case EVerticalAlignment::VAlign_Top: Size.Y = std::min(Desired.Y, Room.Y); break;
		case EVerticalAlignment::VAlign_Center: Size.Y = std::min(Desired.Y, Room.Y); Pos.Y += (Room.Y - Size.Y) / 2; break;
		case EVerticalAlignment::VAlign_Bottom: Size.Y = std::min(Desired.Y, Room.Y); Pos.Y += Room.Y - Size.Y; break;
		default: break;
		}
		Child->SetGeometryResult(MakeChildGeometry(Parent, Pos, Size));
	}
}

// ---- Canvas -------------------------------------------------------------------------------------

FVector2D UCanvasPanel::ComputeDesiredSize() const
{
	// Finds the farthest right and bottom edges, starting from zero, so a child lying wholly at
	// negative coordinates adds nothing. A child of size (100, 20) at position (200, 50) asks for
	// (300, 70).
	FVector2D Out(0.0, 0.0);
	for (const TObjectPtr<UPanelSlot>& S : Slots)
	{
		const UCanvasPanelSlot* C = Cast<UCanvasPanelSlot>(S.Get());
		const UWidget* Child = C ? C->Content.Get() : nullptr;
		if (!Takes(Child))
		{
			continue;
		}
		const FVector2D Size = C->bAutoSize ? Child->GetDesiredSize() : C->Size;
		Out.X = std::max(Out.X, C->Position.X + Size.X);
		Out.Y = std::max(Out.Y, C->Position.Y + Size.Y);
	}
	return Out;
}

void UCanvasPanel::ArrangeChildren(const FGeometry& MyGeometry)
{
	for (const TObjectPtr<UPanelSlot>& S : Slots)
	{
		UCanvasPanelSlot* C = Cast<UCanvasPanelSlot>(S.Get());
		UWidget* Child = C ? C->Content.Get() : nullptr;
		if (!Child)
		{
			continue;
		}
		const FVector2D Size = C->bAutoSize ? Child->GetDesiredSize() : C->Size;
		// Alignment is the fraction of the child's own size that lies before Position. At (100,
		// 100) with size (40, 20) and alignment (0.5, 0.5), the child starts at (80, 90).
		const FVector2D Pos = C->Position - Size * C->Alignment;
		Child->SetGeometryResult(ChildGeometry(MyGeometry, Pos, Size));
	}
}

// ---- Boxes and overlays -------------------------------------------------------------------------

namespace
{
	// A box stacks its children along one axis: the sum along it, the largest across.
	FVector2D StackDesired(const UPanelWidget& Box, bool bVertical)
	{
		// Stacked vertically, children of 30 x 10 and 50 x 20 want 50 x 30.
		FVector2D Out(0.0, 0.0);
		ForEachChild(Box, [&](UWidget* Child) {
			if (Takes(Child))
			{
				const FVector2D D = PaddedDesired(Child);
				const double Along = bVertical ? D.Y : D.X;
				const double Across = bVertical ? D.X : D.Y;
				(bVertical ? Out.Y : Out.X) += Along;
				double& Max = bVertical ? Out.X : Out.Y;
				Max = std::max(Max, Across);
			}
		});
		return Out;
	}

	// The weight of a fill slot (zero for an automatic one, or a broken weight).
	double FillWeight(const UWidget* Child)
	{
		const UStackBoxSlot* S = Cast<UStackBoxSlot>(Child->Slot.Get());
		if (!S || S->Size.SizeRule != ESlateSizeRule::Fill)
		{
			return 0.0;
		}
		// A zero result makes StackArrange treat the slot as automatic, so a fill child with a
		// broken weight still gets its desired length.
		return std::isfinite(S->Size.Value) && S->Size.Value > 0.f ? double(S->Size.Value) : 0.0;
	}

	// Automatic children take their desired length; fill children share what is left by weight.
	// Every child's padding comes off first.
	void StackArrange(const UPanelWidget& Box, const FGeometry& MyGeometry, bool bVertical)
	{
		// The first pass adds up the lengths that are fixed and the weights; the second places the
		// children in order. In a box 100 high with an automatic child of 20 and two unpadded fill
		// children of weights 1 and 3, 80 are left to share, giving them 20 and 60.
		double Fixed = 0.0;
		double TotalWeight = 0.0;
		ForEachChild(Box, [&](UWidget* Child) {
			if (!Takes(Child))
			{
				return;
			}
			const UBoxSlotBase* S = Cast<UBoxSlotBase>(Child->Slot.Get());
			const FVector2D Pad = S ? S->Padding.GetDesiredSize() : FVector2D(0.0, 0.0);
			const double Weight = FillWeight(Child);
			const FVector2D D = PaddedDesired(Child);
			// A fill child adds only its padding here; its desired length plays no part in the
			// sharing.
			Fixed += Weight > 0.0 ? (bVertical ? Pad.Y : Pad.X) : (bVertical ? D.Y : D.X);
			TotalWeight += Weight;
		});
		// When the fixed lengths exceed the box, fill children share nothing, while automatic ones
		// keep their length and run past the end.
		const double Flex = std::max(0.0, (bVertical ? MyGeometry.LocalSize.Y : MyGeometry.LocalSize.X) - Fixed);
		double At = 0.0;
		ForEachChild(Box, [&](UWidget* Child) {
			// A collapsed child keeps this zero length: it is still arranged, but does not push
			// the next one along.
			double Along = 0.0;
			if (Takes(Child))
			{
				const double Weight = FillWeight(Child);
				const FVector2D D = PaddedDesired(Child);
				Along = bVertical ? D.Y : D.X;
				if (Weight > 0.0)
				{
					const UBoxSlotBase* S = Cast<UBoxSlotBase>(Child->Slot.Get());
					const FVector2D Pad = S ? S->Padding.GetDesiredSize() : FVector2D(0.0, 0.0);
					// The total cannot be zero here, because it includes this child's own positive
					// weight. The padding is added back since ArrangeAligned subtracts it from the
					// room.
					Along = Flex * Weight / TotalWeight + (bVertical ? Pad.Y : Pad.X);
				}
			}
			const FVector2D Offset = bVertical ? FVector2D(0.0, At) : FVector2D(At, 0.0);
			const FVector2D Room = bVertical ? FVector2D(MyGeometry.LocalSize.X, Along) : FVector2D(Along, MyGeometry.LocalSize.Y);
			ArrangeAligned(Child, MyGeometry, Offset, Room, Cast<UBoxSlotBase>(Child->Slot.Get()));
			At += Along;
		});
	}
}

FVector2D UVerticalBox::ComputeDesiredSize() const { return StackDesired(*this, true); }
void UVerticalBox::ArrangeChildren(const FGeometry& MyGeometry) { StackArrange(*this, MyGeometry, true); }
FVector2D UHorizontalBox::ComputeDesiredSize() const { return StackDesired(*this, false); }
void UHorizontalBox::ArrangeChildren(const FGeometry& MyGeometry) { StackArrange(*this, MyGeometry, false); }

FVector2D UOverlay::ComputeDesiredSize() const
{
	// The axes are taken separately, so the result may match no single child: 30 x 50 and 40 x 10
	// give 40 x 50.
	FVector2D Out(0.0, 0.0);
	ForEachChild(*this, [&](UWidget* Child) {
		if (Takes(Child))
		{
			const FVector2D D = PaddedDesired(Child);
			Out.X = std::max(Out.X, D.X);
			Out.Y = std::max(Out.Y, D.Y);
		}
	});
	return Out;
}

void UOverlay::ArrangeChildren(const FGeometry& MyGeometry)
{
	ForEachChild(*this, [&](UWidget* Child) {
		// Each child gets the full area from the same origin, so children overlap instead of
		// sharing the room.
		ArrangeAligned(Child, MyGeometry, FVector2D(0.0, 0.0), MyGeometry.LocalSize, Cast<UBoxSlotBase>(Child->Slot.Get()));
	});
}

// ---- Switcher -----------------------------------------------------------------------------------

void UWidgetSwitcher::SetActiveWidgetIndex(int32 Index)
{
	if (AwUMG::AssignLayoutValue(ActiveWidgetIndex, Index))
	{
		InvalidateLayout();
		FWidgetViewport::Get().NoteTreeChanged();
	}
	// Runs even when the layout did not have to be invalidated.
	FWidgetViewport::Get().ReleaseLostCaptures();
}

// The range is enforced on reading, not in the setter: with three pages an index of 7 reads as 2
// and -1 as 0. The empty case is split off because the clamp's upper bound would be -1, below its
// lower one.
int32 UWidgetSwitcher::GetActiveWidgetIndex() const
{
	const int32 Num = GetChildrenCount();
	return Num == 0 ? 0 : std::clamp(ActiveWidgetIndex, 0, Num - 1);
}

void UWidgetSwitcher::SetActiveWidget(UWidget* Widget)
{
	const int32 Index = GetChildIndex(Widget);
	// A widget that is not a child leaves the current page showing.
	if (Index != INDEX_NONE)
	{
		SetActiveWidgetIndex(Index);
	}
}

FVector2D UWidgetSwitcher::ComputeDesiredSize() const
{
	const UWidget* Active = GetActiveWidget();
	// Only the active page counts, so changing pages can change the switcher's desired size.
	return Takes(Active) ? PaddedDesired(Active) : FVector2D(0.0, 0.0);
}

void UWidgetSwitcher::ArrangeChildren(const FGeometry& MyGeometry)
{
	// The other pages are not arranged and keep whatever geometry they had.
	if (UWidget* Active = GetActiveWidget())
	{
		ArrangeAligned(Active, MyGeometry, FVector2D(0.0, 0.0), MyGeometry.LocalSize, Cast<UBoxSlotBase>(Active->Slot.Get()));
	}
}

FString UWidgetSwitcher::DescribeForDump() const
{
	return FString::Printf("page %d of %d", GetActiveWidgetIndex(), GetChildrenCount());
}

// ---- Leaves -------------------------------------------------------------------------------------

double UTextBlock::GetWrapWidth() const
{
	// Uses the width from the cached geometry, whereas ComputeDesiredSize wraps at
	// GetMeasureWidth. Zero is returned when wrapping is off.
	return AutoWrapText ? GetCachedGeometry().GetLocalSize().X : 0.0;
}

FVector2D UTextBlock::ComputeDesiredSize() const
{
	FTextMeasureRun Run;
	Run.Text = Text.ToString();
	// An empty text takes no room at all, not even the height of a line, and is not measured.
	if (Run.Text.IsEmpty())
	{
		return FVector2D(0.0, 0.0);
	}
	Run.Size = std::max(0, Font.Size);
	Run.Typeface = Font.TypefaceFontName;
	return ITextMeasure::Get().Measure(TArray<FTextMeasureRun>({Run}), AutoWrapText ? GetMeasureWidth() : 0.0).Size;
}

FString UTextBlock::DescribeForDump() const
{
	// Line feeds are written as a visible backslash and n, so the description stays on one line.
	return FString::Printf("\"%s\"", *Text.ToString().Replace("\n", "\\n"));
}

// Returns the brush's material as a dynamic instance, making one on first need. A resource known
// only by path is loaded synchronously, so the call can block. The result is null when the
// resource is missing or is not a material, such as a texture.
UMaterialInstanceDynamic* UImage::GetDynamicMaterial()
{
	UObject* Resource = Brush.GetResourceObject();
	if (!Resource && !Brush.ResourcePath.IsEmpty())
	{
		Resource = TSoftObjectPtr<UObject>(Brush.ResourcePath).LoadSynchronous();
	}
	if (UMaterialInstanceDynamic* Dynamic = Cast<UMaterialInstanceDynamic>(Resource))
	{
		return Dynamic;
	}
	UMaterialInterface* Material = Cast<UMaterialInterface>(Resource);
	if (!Material)
	{
		return nullptr;
	}
	UMaterialInstanceDynamic* Dynamic = UMaterialInstanceDynamic::Create(Material, this);
	// Storing the instance in the brush makes the next call return the same one, so parameters set
	// on it are kept.
	Brush.SetResourceObject(Dynamic);
	return Dynamic;
}

FString UProgressBar::DescribeForDump() const
{
	// The stored value is a fraction: 0.25 is described as "25%".
	return FString::Printf("%g%%", double(Percent) * 100.0);
}

FVector2D UContentPanelBase::ComputeDesiredSize() const
{
	// Content of 50 x 20 with slot padding of 5 on every side and widget padding of 10 wants 80 x
	// 50.
	const UWidget* Child = GetContent();
	// The content with its slot's padding, inside the widget's own.
	const FVector2D Inner = Takes(Child) ? PaddedDesired(Child) : FVector2D(0.0, 0.0);
	return Inner + Padding.GetDesiredSize();
}

void UContentPanelBase::ArrangeChildren(const FGeometry& MyGeometry)
{
	if (UWidget* Child = GetContent())
	{
		// Only the widget's own padding comes off here; ArrangeAligned takes off the slot's.
		const FVector2D Room(std::max(0.0, MyGeometry.LocalSize.X - Padding.Left - Padding.Right),
			std::max(0.0, MyGeometry.LocalSize.Y - Padding.Top - Padding.Bottom));
		ArrangeAligned(Child, MyGeometry, FVector2D(Padding.Left, Padding.Top), Room, Cast<UBoxSlotBase>(Child->Slot.Get()));
	}
}

// ---- Button -------------------------------------------------------------------------------------

bool UButton::Press()
{
	if (bPressed || !CanTakeInput())
	{
		return false;
	}
	// Set before the broadcast, so a handler that calls Press again is refused, and one that
	// disables the button finds a press to release.
	bPressed = true;
	FWidgetViewport::Get().AddPressedButton(this);
	OnPressed.Broadcast();
	return true;
}

bool UButton::Release(bool bOverButton)
{
	if (!bPressed)
	{
		return false;
	}
	bPressed = false;
	FWidgetViewport::Get().RemovePressedButton(this);
	// Decided before OnReleased runs, so a handler that disables the button there does not cancel
	// the click.
	const bool bClick = bOverButton && CanTakeInput();
	OnReleased.Broadcast();
	// A release handler may have destroyed the button, so it is checked again before the click is
	// sent.
	if (bClick && IsValid(this))
	{
		OnClicked.Broadcast();
	}
	return true;
}

bool UButton::Click()
{
	// Sends the same events as a real press and release. It returns false when the press is
	// refused, or when an OnPressed handler has already ended it, for example by disabling the
	// button.
	return Press() && Release(true);
}

void UButton::Hover()
{
	if (!bHovered && CanTakeInput())
	{
		bHovered = true;
		OnHovered.Broadcast();
	}
}

void UButton::Unhover()
{
	// Input ability is not asked for, so a button disabled while hovered can still leave the
	// hovered state.
	if (bHovered)
	{
		bHovered = false;
		OnUnhovered.Broadcast();
	}
}

// Ends a press the button may no longer hold: OnReleased is sent, but OnClicked is not. It does
// nothing while the button can still take input.
bool UButton::ReleaseIfCaptureLost()
{
	if (!bPressed || CanTakeInput())
	{
		return false;
	}
	return Release(false);
}

void UButton::SetVisibility(ESlateVisibility InVisibility)
{
	// The base call must come first, because the check below has to see the new state.
	// SetIsEnabled and RemoveFromParent keep the same order.
	Super::SetVisibility(InVisibility);
	ReleaseIfCaptureLost();
}

void UButton::SetIsEnabled(bool bInIsEnabled)
{
	Super::SetIsEnabled(bInIsEnabled);
	ReleaseIfCaptureLost();
}

void UButton::RemoveFromParent()
{
	Super::RemoveFromParent();
	ReleaseIfCaptureLost();
}

FString UButton::DescribeForDump() const
{
	return bPressed ? FString("pressed") : FString();
}

bool UCheckBox::Toggle()
{
	if (!CanTakeInput())
	{
		return false;
	}
	// The new state is stored before the broadcast, so a handler that reads the box agrees with
	// the value it is passed.
	CheckedState = IsChecked() ? ECheckBoxState::Unchecked : ECheckBoxState::Checked;
	OnCheckStateChanged.Broadcast(IsChecked());
	return true;
}

FString UCheckBox::DescribeForDump() const
{
	return IsChecked() ? FString("checked") : FString("unchecked");
}

// ---- Images -----------------------------------------------------------------------------------------

FEventReply UImage::MouseButtonDown(const FPointerEvent& Event)
{
	// Without a bound handler the event is reported as unhandled, not swallowed.
	if (!CanTakeInput() || !OnMouseButtonDownEvent.IsBound())
	{
		return FEventReply::Unhandled();
	}
	return OnMouseButtonDownEvent.Execute(GetCachedGeometry(), Event);
}

// ---- Image brushes --------------------------------------------------------------------------------

void UImage::SetBrushFromTexture(UTexture2D* Texture, bool bMatchSize)
{
	// The resource is replaced even by null, but the brush size changes only for a real texture
	// with bMatchSize set.
	Brush.SetResourceObject(Texture);
	if (Texture && bMatchSize)
	{
		SetBrushSize(FVector2D(Texture->GetSizeX(), Texture->GetSizeY()));
	}
}

void UImage::SetBrushFromAtlasInterface(UObject* AtlasRegion, bool bMatchSize)
{
	Brush.SetResourceObject(AtlasRegion);
	// The brush keeps an object that is not an atlas region; only the size matching is skipped for
	// it.
	const ISlateTextureAtlasInterface* Atlas = dynamic_cast<const ISlateTextureAtlasInterface*>(AtlasRegion);
	if (!Atlas || !bMatchSize)
	{
		return;
	}
	const FSlateAtlasData Data = Atlas->GetSlateAtlasData();
	if (Data.AtlasTexture)
	{
		// SizeUV is the region's share of the atlas: 0.25 of a surface 1024 wide gives a brush 256
		// wide.
		SetBrushSize(FVector2D(Data.SizeUV.X * Data.AtlasTexture->GetSurfaceWidth(), Data.SizeUV.Y * Data.AtlasTexture->GetSurfaceHeight()));
	}
}

void USlider::SetValue(float InValue)
{
	// If MaxValue lies below MinValue, the range shrinks to MinValue: with a minimum of 5 and a
	// maximum of 2, any ordinary input gives 5.
	const float Clamped = FMath::Clamp(InValue, MinValue, FMath::Max(MinValue, MaxValue));
	// Stopping on an equal value also ends the recursion when a handler sets the same value again.
	if (Clamped == Value)
	{
		return;
	}
	Value = Clamped;
	OnValueChanged.Broadcast(Value);
}

bool USlider::BeginCapture()
{
	if (bCaptured || !CanTakeInput())
	{
		return false;
	}
	bCaptured = true;
	OnMouseCaptureBegin.Broadcast();
	return true;
}

bool USlider::Drag(float InValue)
{
	if (!bCaptured)
	{
		return false;
	}
	// True means the drag was accepted, even if clamping left the value as it was.
	SetValue(InValue);
	return true;
}

bool USlider::EndCapture()
{
	// Only the capture is checked, so a slider disabled in the middle of a drag can still end it
	// and send its event.
	if (!bCaptured)
	{
		return false;
	}
	bCaptured = false;
	OnMouseCaptureEnd.Broadcast();
	return true;
}

FString USlider::DescribeForDump() const
{
	return FString::Printf("%g%s", double(Value), bCaptured ? " captured" : "");
}
