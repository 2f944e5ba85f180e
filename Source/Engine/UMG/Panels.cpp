/*
 * Measures and places the children of five panels: size box, scale box, uniform grid, grid and
 * wrap box. ComputeDesiredSize combines what the shown children ask for, so the children must have
 * been measured before their panel; ArrangeChildren then divides the geometry the panel is given
 * among them. Both grids work out their cells again from the slots on each call and keep no
 * measure between them. The scale box and the wrap box do keep a value from their last
 * arrangement: the first prints its scale in the dump, the second breaks its lines by that width
 * at the next measure.
 */
#include "Engine/UMG/Panels.h"

#include <algorithm>
#include <cmath>

namespace
{
	// Null counts as not shown, so callers pass a slot's content unchecked and may use the child
	// once this is true. Only Collapsed takes a child out of the layout; with any other visibility
	// it keeps its room.
	bool IsShown(const UWidget* Child) { return Child && Child->GetVisibility() != ESlateVisibility::Collapsed; }

	// A designer number that may be broken (NaN, below zero) as a size.
	double AsSize(double Value) { return std::isfinite(Value) && Value > 0.0 ? Value : 0.0; }

	// The one child's desired size with its box slot's padding; zero without a shown child.
	FVector2D ContentDesired(const UContentWidget& Widget)
	{
		const UWidget* Child = Widget.GetContent();
		if (!IsShown(Child))
		{
			return FVector2D(0.0, 0.0);
		}
		const UBoxSlotBase* Slot = Cast<UBoxSlotBase>(Child->Slot.Get());
		return Child->GetDesiredSize() + (Slot ? Slot->Padding.GetDesiredSize() : FVector2D(0.0, 0.0));
	}

	// Child must not be null. One whose slot is not a box slot fills the room without padding.
	void ArrangeInSlot(UWidget* Child, const FGeometry& Parent, const FVector2D& Offset, const FVector2D& Room)
	{
		if (const UBoxSlotBase* Slot = Cast<UBoxSlotBase>(Child->Slot.Get()))
		{
			AwUMG::ArrangeInRoom(Child, Parent, Offset, Room, Slot->Padding, Slot->HorizontalAlignment, Slot->VerticalAlignment);
		}
		else
		{
			AwUMG::ArrangeInRoom(Child, Parent, Offset, Room, FMargin(), EHorizontalAlignment::HAlign_Fill, EVerticalAlignment::VAlign_Fill);
		}
	}

	FString SizeText(double Value) { return FString::Printf("%g", Value); }
}

// ---- Size box -------------------------------------------------------------------------------

FVector2D USizeBox::ComputeDesiredSize() const
{
	const FVector2D Child = ContentDesired(*this);
	// An override replaces the child's size and skips both bounds. Otherwise the minimum applies
	// first and the maximum second, so the maximum wins when they cross: a child of 50 with
	// minimum 200 and maximum 120 becomes 200, then 120.
	auto Axis = [](double Value, bool bOverride, float Override, bool bMin, float Min, bool bMax, float Max) {
		if (bOverride)
		{
			return AsSize(Override);
		}
		if (bMin)
		{
			Value = std::max(Value, AsSize(Min));
		}
		if (bMax)
		{
			Value = std::min(Value, AsSize(Max));
		}
		return Value;
	};
	return FVector2D(Axis(Child.X, bOverride_WidthOverride, WidthOverride, bOverride_MinDesiredWidth, MinDesiredWidth, bOverride_MaxDesiredWidth,
						 MaxDesiredWidth),
		Axis(Child.Y, bOverride_HeightOverride, HeightOverride, bOverride_MinDesiredHeight, MinDesiredHeight, bOverride_MaxDesiredHeight,
			MaxDesiredHeight));
}

// The overrides and bounds shape only the desired size. Here the child gets the whole area the
// parent allotted, even when that differs from them.
void USizeBox::ArrangeChildren(const FGeometry& MyGeometry)
{
	if (UWidget* Child = GetContent())
	{
		ArrangeInSlot(Child, MyGeometry, FVector2D(0.0, 0.0), MyGeometry.LocalSize);
	}
}

FString USizeBox::DescribeForDump() const
{
	FString Out;
	auto Add = [&Out](const char* Label, bool bSet, float Value) {
		if (bSet)
		{
			Out += FString::Printf("%s%s %s", Out.IsEmpty() ? "" : " ", Label, *SizeText(Value));
		}
	};
	Add("width", bOverride_WidthOverride, WidthOverride);
	Add("height", bOverride_HeightOverride, HeightOverride);
	Add("min width", bOverride_MinDesiredWidth, MinDesiredWidth);
	Add("min height", bOverride_MinDesiredHeight, MinDesiredHeight);
	Add("max width", bOverride_MaxDesiredWidth, MaxDesiredWidth);
	Add("max height", bOverride_MaxDesiredHeight, MaxDesiredHeight);
	return Out;
}

// ---- Scale box ------------------------------------------------------------------------------

float UScaleBox::ComputeContentScale(const FVector2D& Area) const
{
	const FVector2D Content = ContentDesired(*this);
	// An axis without content fits at scale 1, which avoids dividing by zero. Content of 200 x 100
	// in an area of 400 x 300 gives FitX 2 and FitY 3: ScaleToFit takes 2 and leaves height over,
	// ScaleToFill takes 3 and overflows the width.
	const double FitX = Content.X > 0.0 ? AsSize(Area.X) / Content.X : 1.0;
	const double FitY = Content.Y > 0.0 ? AsSize(Area.Y) / Content.Y : 1.0;
	double Scale = 1.0;
	switch (Stretch)
	{
	case EStretch::ScaleToFit: Scale = std::min(FitX, FitY); break;
	case EStretch::ScaleToFitX: Scale = FitX; break;
	case EStretch::ScaleToFitY: Scale = FitY; break;
	case EStretch::ScaleToFill: Scale = std::max(FitX, FitY); break;
	case EStretch::UserSpecified: Scale = AsSize(UserSpecifiedScale); break;
	default: break;
	}
	// The direction is applied last and so bounds a user's scale too: UserSpecified 2 with
	// DownOnly gives 1.
	if (StretchDirection == EStretchDirection::DownOnly)
	{
		Scale = std::min(Scale, 1.0);
	}
	else if (StretchDirection == EStretchDirection::UpOnly)
	{
		Scale = std::max(Scale, 1.0);
	}
	return float(Scale);
}

// The user's scale multiplies the slot's padding as well, since ContentDesired includes it. The
// zero area passed on does not matter, because UserSpecified reads neither fit.
FVector2D UScaleBox::ComputeDesiredSize() const
{
	const FVector2D Content = ContentDesired(*this);
	// Only a scale of its own is known before the box has its area.
	return Stretch == EStretch::UserSpecified ? Content * double(ComputeContentScale(FVector2D(0.0, 0.0))) : Content;
}

void UScaleBox::ArrangeChildren(const FGeometry& MyGeometry)
{
	UWidget* Child = GetContent();
	if (!Child)
	{
		return;
	}
	// Fill returns before any scale is computed, so StretchDirection has no effect on it.
	if (Stretch == EStretch::Fill)
	{
		// The whole area at its own scale.
		LastScale = 1.f;
		const UBoxSlotBase* Slot = Cast<UBoxSlotBase>(Child->Slot.Get());
		AwUMG::ArrangeInRoom(Child, MyGeometry, FVector2D(0.0, 0.0), MyGeometry.LocalSize, Slot ? Slot->Padding : FMargin(),
			EHorizontalAlignment::HAlign_Fill, EVerticalAlignment::VAlign_Fill);
		return;
	}
	LastScale = ComputeContentScale(MyGeometry.LocalSize);
	// The area as the child sees it: the box's, in units of the scaled child.
	FGeometry Scaled;
	// A box of 400 x 300 with LastScale 2 becomes 200 x 150 units at twice the scale, which covers
	// the same pixels. The position is absolute and carries over undivided. A scale of 0 gives an
	// empty area instead of a division by zero.
	Scaled.Scale = MyGeometry.Scale * LastScale;
	Scaled.AbsolutePosition = MyGeometry.AbsolutePosition;
	Scaled.LocalSize = LastScale > 0.f ? MyGeometry.LocalSize / double(LastScale) : FVector2D(0.0, 0.0);
	// Unlike a box, the child keeps its size when it overflows the area (a fill scale covers it).
	const UBoxSlotBase* Slot = Cast<UBoxSlotBase>(Child->Slot.Get());
	const FMargin Pad = Slot ? Slot->Padding : FMargin();
	const FVector2D Room(Scaled.LocalSize.X - Pad.Left - Pad.Right, Scaled.LocalSize.Y - Pad.Top - Pad.Bottom);
	const FVector2D Desired = Child->GetDesiredSize();
	// The rule is the slot's alignment cast to int, so both alignment enums must keep the order
	// fill, start, centre, end. A child without a box slot is centred. Offsets may be negative: a
	// child of 300 centred in a room of 200 starts at (200 - 300) / 2 = -50 and overflows both
	// sides alike.
	auto Place = [](double InRoom, double InDesired, int32 Rule, double& OutSize) {
		// Rule: 0 fill, 1 start, 2 centre, 3 end.
		OutSize = Rule == 0 ? std::max(InRoom, 0.0) : InDesired;
		return Rule == 2 ? (InRoom - OutSize) / 2 : Rule == 3 ? InRoom - OutSize : 0.0;
	};
	FVector2D Size;
	const double X = Place(Room.X, Desired.X, Slot ? int32(Slot->HorizontalAlignment) : 2, Size.X);
	const double Y = Place(Room.Y, Desired.Y, Slot ? int32(Slot->VerticalAlignment) : 2, Size.Y);
	Child->SetGeometryResult(AwUMG::MakeChildGeometry(Scaled, FVector2D(Pad.Left + X, Pad.Top + Y), Size));
}

FString UScaleBox::DescribeForDump() const
{
	return FString::Printf("%s x%g", *EnumToString(Stretch), double(LastScale));
}

// ---- Uniform grid ---------------------------------------------------------------------------

namespace
{
	// X is the column and Y the row, the reverse of the argument order in AddChildToUniformGrid.
	// An index out of bounds moves to the nearest edge cell, which it may then share with another
	// child.
	FIntPoint GridCell(const UUniformGridSlot& Slot)
	{
		return FIntPoint(std::clamp(Slot.Column, 0, UGridPanel::MaxCells - 1), std::clamp(Slot.Row, 0, UGridPanel::MaxCells - 1));
	}
}

UUniformGridSlot* UUniformGridPanel::AddChildToUniformGrid(UWidget* Content, int32 InRow, int32 InColumn)
{
	UUniformGridSlot* NewSlot = Cast<UUniformGridSlot>(AddChild(Content));
	if (NewSlot)
	{
		NewSlot->SetRow(InRow);
		NewSlot->SetColumn(InColumn);
	}
	return NewSlot;
}

// One past the highest cell a shown child uses, so empty cells before it count: a lone child at
// column 3, row 1 gives 4 x 2. X and Y are zero together, when no child is shown, which is why
// callers test X alone.
FIntPoint UUniformGridPanel::GetGridSize() const
{
	FIntPoint Size(0, 0);
	for (const TObjectPtr<UPanelSlot>& S : Slots)
	{
		const UUniformGridSlot* Slot = Cast<UUniformGridSlot>(S.Get());
		if (Slot && IsShown(Slot->Content.Get()))
		{
			const FIntPoint Cell = GridCell(*Slot);
			Size.X = std::max(Size.X, Cell.X + 1);
			Size.Y = std::max(Size.Y, Cell.Y + 1);
		}
	}
	return Size;
}

FVector2D UUniformGridPanel::ComputeDesiredSize() const
{
	const FIntPoint Grid = GetGridSize();
	if (Grid.X == 0)
	{
		return FVector2D(0.0, 0.0);
	}
	// All cells share one size, the largest need on each axis taken separately. Without padding or
	// minimums, children of 100 x 20 and 40 x 60 side by side make cells of 100 x 60 and a panel
	// of 200 x 60.
	FVector2D Cell(AsSize(MinDesiredSlotWidth), AsSize(MinDesiredSlotHeight));
	for (const TObjectPtr<UPanelSlot>& S : Slots)
	{
		const UWidget* Child = S ? S->Content.Get() : nullptr;
		if (IsShown(Child))
		{
			const FVector2D D = Child->GetDesiredSize() + SlotPadding.GetDesiredSize();
			Cell = FVector2D(std::max(Cell.X, D.X), std::max(Cell.Y, D.Y));
		}
	}
	return FVector2D(Cell.X * Grid.X, Cell.Y * Grid.Y);
}

void UUniformGridPanel::ArrangeChildren(const FGeometry& MyGeometry)
{
	const FIntPoint Grid = GetGridSize();
	if (Grid.X == 0)
	{
		return;
	}
	// The minimum slot sizes no longer count here: the cells split the allotted area evenly, even
	// when that makes them smaller than measured.
	const FVector2D Cell(MyGeometry.LocalSize.X / Grid.X, MyGeometry.LocalSize.Y / Grid.Y);
	for (const TObjectPtr<UPanelSlot>& S : Slots)
	{
		UUniformGridSlot* Slot = Cast<UUniformGridSlot>(S.Get());
		UWidget* Child = Slot ? Slot->Content.Get() : nullptr;
		if (IsShown(Child))
		{
			const FIntPoint At = GridCell(*Slot);
			AwUMG::ArrangeInRoom(Child, MyGeometry, FVector2D(Cell.X * At.X, Cell.Y * At.Y), Cell, SlotPadding, Slot->HorizontalAlignment,
				Slot->VerticalAlignment);
		}
	}
}

FString UUniformGridPanel::DescribeForDump() const
{
	const FIntPoint Grid = GetGridSize();
	return FString::Printf("%d x %d", Grid.Y, Grid.X);
}

// ---- Grid -----------------------------------------------------------------------------------

namespace
{
	// A slot's first cell and span along one axis, kept inside the grid's bounds.
	TPair<int32, int32> Extent(int32 First, int32 Span)
	{
		// Start is at most MaxCells - 1, so the upper bound of the span is at least 1 and the
		// second clamp stays valid. A span of 0 or less becomes 1, which keeps the division by the
		// span in MeasureGrid from hitting zero.
		const int32 Start = std::clamp(First, 0, UGridPanel::MaxCells - 1);
		return TPair<int32, int32>(Start, std::clamp(Span, 1, UGridPanel::MaxCells - Start));
	}

	// The desired width of every column and height of every row.
	void MeasureGrid(const TArray<TObjectPtr<UPanelSlot>>& Slots, TArray<double>& Columns, TArray<double>& Rows)
	{
		for (const TObjectPtr<UPanelSlot>& S : Slots)
		{
			const UGridSlot* Slot = Cast<UGridSlot>(S.Get());
			const UWidget* Child = Slot ? Slot->Content.Get() : nullptr;
			if (!IsShown(Child))
			{
				continue;
			}
			const FVector2D D = Child->GetDesiredSize() + Slot->Padding.GetDesiredSize();
			// A spanning child asks an equal share of each cell it covers, whatever those cells
			// already hold. A width of 90 over three columns asks 30 of each; if one is already 50
			// wide, the three come to 110. Taking the larger value makes the result independent of
			// slot order.
			auto Contribute = [](TArray<double>& Cells, TPair<int32, int32> Range, double Size) {
				while (Cells.Num() < Range.Key + Range.Value)
				{
					Cells.Add(0.0);
				}
				for (int32 Index = Range.Key; Index < Range.Key + Range.Value; ++Index)
				{
					Cells[Index] = std::max(Cells[Index], Size / Range.Value);
				}
			};
			Contribute(Columns, Extent(Slot->Column, Slot->ColumnSpan), D.X);
			Contribute(Rows, Extent(Slot->Row, Slot->RowSpan), D.Y);
		}
	}

	double Sum(const TArray<double>& Cells)
	{
		double Out = 0.0;
		for (double C : Cells)
		{
			Out += C;
		}
		return Out;
	}

	// The final sizes along one axis: fill cells share what the others leave, by their coefficients.
	void ResolveFill(TArray<double>& Cells, const TArray<float>& Fill, double Allotted)
	{
		// A filling cell's measured size is dropped and only its coefficient counts. Cells of 100,
		// 50 and 50 with coefficients 0, 1 and 3 in 500 leave 400 to share and end as 100, 100 and
		// 300. Coefficients beyond the last measured cell are ignored.
		double Fixed = 0.0;
		double TotalFill = 0.0;
		for (int32 Index = 0; Index < Cells.Num(); ++Index)
		{
			const double Coefficient = Fill.IsValidIndex(Index) ? AsSize(Fill[Index]) : 0.0;
			(Coefficient > 0.0 ? TotalFill : Fixed) += Coefficient > 0.0 ? Coefficient : Cells[Index];
		}
		// When the fixed cells alone exceed the allotted length, filling cells shrink to 0 and the
		// fixed ones keep their size and overflow.
		const double Flex = std::max(0.0, Allotted - Fixed);
		for (int32 Index = 0; Index < Cells.Num() && TotalFill > 0.0; ++Index)
		{
			const double Coefficient = Fill.IsValidIndex(Index) ? AsSize(Fill[Index]) : 0.0;
			if (Coefficient > 0.0)
			{
				Cells[Index] = Flex * Coefficient / TotalFill;
			}
		}
	}

	// Cells before the range add up to the start, those inside it to the size: for 100, 50 and 80,
	// a range from cell 1 over 2 cells starts at 100 and measures 130.
	double Span(const TArray<double>& Cells, TPair<int32, int32> Range, double& OutStart)
	{
		OutStart = 0.0;
		double Size = 0.0;
		for (int32 Index = 0; Index < Cells.Num() && Index < Range.Key + Range.Value; ++Index)
		{
			(Index < Range.Key ? OutStart : Size) += Cells[Index];
		}
		return Size;
	}

	// New entries are 0, which ResolveFill reads as not filling, so setting index 3 first leaves
	// cells 0 to 2 at their measured size. The bounds check also limits how far the array can
	// grow.
	void SetFill(TArray<float>& Fill, int32 Index, float Coefficient)
	{
		if (Index < 0 || Index >= UGridPanel::MaxCells)
		{
			return;
		}
		while (Fill.Num() <= Index)
		{
			Fill.Add(0.f);
		}
		Fill[Index] = Coefficient;
	}
}

UGridSlot* UGridPanel::AddChildToGrid(UWidget* Content, int32 InRow, int32 InColumn)
{
	UGridSlot* NewSlot = Cast<UGridSlot>(AddChild(Content));
	if (NewSlot)
	{
		NewSlot->SetRow(InRow);
		NewSlot->SetColumn(InColumn);
	}
	return NewSlot;
}

void UGridPanel::SetColumnFill(int32 ColumnIndex, float Coefficient)
{
	SetFill(ColumnFill, ColumnIndex, Coefficient);
	InvalidateLayout();
}

void UGridPanel::SetRowFill(int32 RowIndex, float Coefficient)
{
	SetFill(RowFill, RowIndex, Coefficient);
	InvalidateLayout();
}

// Fill coefficients play no part here: a filling column still asks for its children's width, and
// only the arrangement replaces it.
FVector2D UGridPanel::ComputeDesiredSize() const
{
	TArray<double> Columns;
	TArray<double> Rows;
	MeasureGrid(Slots, Columns, Rows);
	return FVector2D(Sum(Columns), Sum(Rows));
}

void UGridPanel::ArrangeChildren(const FGeometry& MyGeometry)
{
	TArray<double> Columns;
	TArray<double> Rows;
	// Must come before ResolveFill, which needs the measured sizes to know what the cells that do
	// not fill take up.
	MeasureGrid(Slots, Columns, Rows);
	ResolveFill(Columns, ColumnFill, MyGeometry.LocalSize.X);
	ResolveFill(Rows, RowFill, MyGeometry.LocalSize.Y);
	for (const TObjectPtr<UPanelSlot>& S : Slots)
	{
		UGridSlot* Slot = Cast<UGridSlot>(S.Get());
		UWidget* Child = Slot ? Slot->Content.Get() : nullptr;
		if (!IsShown(Child))
		{
			continue;
		}
		FVector2D At(0.0, 0.0);
		const double Width = Span(Columns, Extent(Slot->Column, Slot->ColumnSpan), At.X);
		const double Height = Span(Rows, Extent(Slot->Row, Slot->RowSpan), At.Y);
		AwUMG::ArrangeInRoom(Child, MyGeometry, At, FVector2D(Width, Height), Slot->Padding, Slot->HorizontalAlignment, Slot->VerticalAlignment);
	}
}

FString UGridPanel::DescribeForDump() const
{
	TArray<double> Columns;
	TArray<double> Rows;
	MeasureGrid(Slots, Columns, Rows);
	return FString::Printf("%d x %d", Rows.Num(), Columns.Num());
}

// ---- Wrap box -------------------------------------------------------------------------------

namespace
{
	// The pointers are borrowed: items live only within one measure or arrangement of the wrap
	// box.
	struct FWrapItem
	{
		UWidget* Child = nullptr;
		const UWrapBoxSlot* Slot = nullptr;
		// The desired size with the slot's padding.
		FVector2D Size;
	};

	struct FWrapLine
	{
		TArray<FWrapItem> Items;
		// Includes the gaps between items, but none before the first or after the last.
		double Width = 0.0;
		double Height = 0.0;
	};

	// The shown children broken into lines no wider than Limit (no limit at 0 or below).
	TArray<FWrapLine> BreakLines(const TArray<TObjectPtr<UPanelSlot>>& Slots, double Limit, double Gap)
	{
		TArray<FWrapLine> Lines;
		for (const TObjectPtr<UPanelSlot>& S : Slots)
		{
			UWidget* Child = S ? S->Content.Get() : nullptr;
			if (!IsShown(Child))
			{
				continue;
			}
			const UWrapBoxSlot* Slot = Cast<UWrapBoxSlot>(S.Get());
			const FVector2D Size = Child->GetDesiredSize() + (Slot ? Slot->Padding.GetDesiredSize() : FVector2D(0.0, 0.0));
			// A break needs an item on the current line, so a child wider than Limit gets a line
			// of its own and a forced break on the first child leaves no empty line. With a limit
			// of 100 and a gap of 10, widths 40 and 50 fit exactly; a further 20 would make 130
			// and starts the next line.
			const bool bNewLine = Lines.IsEmpty() || (!Lines.Last().Items.IsEmpty() &&
				((Slot && Slot->bForceNewLine) || (Limit > 0.0 && Lines.Last().Width + Gap + Size.X > Limit)));
			if (bNewLine)
			{
				Lines.AddDefaulted();
			}
			FWrapLine& Line = Lines.Last();
			Line.Width += (Line.Items.IsEmpty() ? 0.0 : Gap) + Size.X;
			Line.Height = std::max(Line.Height, Size.Y);
			Line.Items.Add(FWrapItem{Child, Slot, Size});
		}
		return Lines;
	}
}

// An explicit size that is zero, negative or not finite becomes 0, which BreakLines takes as no
// limit: only bForceNewLine then breaks a line.
double UWrapBox::WrapWidth(double Allotted) const
{
	return bExplicitWrapSize ? AsSize(WrapSize) : Allotted;
}

// The coming width is unknown while measuring, so without an explicit wrap size the lines break at
// the width of the last arrangement. After a change of width, the desired height is right only at
// the measure that follows the next arrangement.
FVector2D UWrapBox::ComputeDesiredSize() const
{
	const TArray<FWrapLine> Lines = BreakLines(Slots, WrapWidth(LastArrangedWidth), AsSize(InnerSlotPadding.X));
	FVector2D Out(0.0, 0.0);
	for (const FWrapLine& Line : Lines)
	{
		Out.X = std::max(Out.X, Line.Width);
		Out.Y += Line.Height;
	}
	// Gaps lie between lines only: three lines of 20 with a gap of 5 ask for 70. Without the empty
	// case, the count of -1 would give a negative height.
	Out.Y += Lines.IsEmpty() ? 0.0 : AsSize(InnerSlotPadding.Y) * (Lines.Num() - 1);
	return Out;
}

void UWrapBox::ArrangeChildren(const FGeometry& MyGeometry)
{
	LastArrangedWidth = MyGeometry.LocalSize.X;
	const double Limit = WrapWidth(MyGeometry.LocalSize.X);
	const double GapX = AsSize(InnerSlotPadding.X);
	double Y = 0.0;
	for (const FWrapLine& Line : BreakLines(Slots, Limit, GapX))
	{
		double X = 0.0;
		for (int32 Index = 0; Index < Line.Items.Num(); ++Index)
		{
			const FWrapItem& Item = Line.Items[Index];
			double Width = Item.Size.X;
			// Only the last item of a line can stretch, and only when there is a limit to stretch
			// to. X already holds the widths and gaps before it: after an item of 60 and a gap of
			// 10, a limit of 200 leaves 130. The maximum keeps an item that is wider than the rest
			// of the line at its own width.
			if (Item.Slot && Item.Slot->bFillEmptySpace && Index == Line.Items.Num() - 1 && Limit > 0.0)
			{
				Width = std::max(Width, Limit - X);
			}
			ArrangeInSlot(Item.Child, MyGeometry, FVector2D(X, Y), FVector2D(Width, Line.Height));
			X += Width + GapX;
		}
		Y += Line.Height + AsSize(InnerSlotPadding.Y);
	}
}
