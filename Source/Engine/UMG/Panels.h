// The layout panels beyond boxes and canvases: size and scale boxes, the uniform and the plain
// grid, the wrap box and the spacer.
//
// Like the stock panels they measure children first (desired sizes) and then place them inside
// their own geometry. A scale box places its child at a scale of its own: the child's geometry
// keeps its desired size in its units and carries the scale, so that what it holds is drawn and
// hit at that scale.
#pragma once

#include "Engine/UMG/Components.h"

AW_ENUM(EStretch, uint8, None, Fill, ScaleToFit, ScaleToFitX, ScaleToFitY, ScaleToFill, UserSpecified)
AW_ENUM(EStretchDirection, uint8, Both, DownOnly, UpOnly)

// ---- Size box -------------------------------------------------------------------------------

class USizeBoxSlot : public UBoxSlotBase
{
	AW_CLASS(USizeBoxSlot, UBoxSlotBase)
};

// Gives its one child a size of its own: an override replaces the child's desired width or height;
// without one the child's is kept within the minimum and maximum that are set. Each value counts
// only while its bOverride_ flag is set (the setters set it, the clears clear it; a layout that
// gives a value sets its flag).
class USizeBox : public UContentWidget
{
	AW_CLASS(USizeBox, UContentWidget)

public:
	float WidthOverride = 0.f;
	float HeightOverride = 0.f;
	float MinDesiredWidth = 0.f;
	float MinDesiredHeight = 0.f;
	float MaxDesiredWidth = 0.f;
	float MaxDesiredHeight = 0.f;
	bool bOverride_WidthOverride = false;
	bool bOverride_HeightOverride = false;
	bool bOverride_MinDesiredWidth = false;
	bool bOverride_MinDesiredHeight = false;
	bool bOverride_MaxDesiredWidth = false;
	bool bOverride_MaxDesiredHeight = false;
	AW_REFLECT_DERIVED(UWidget, WidthOverride, HeightOverride, MinDesiredWidth, MinDesiredHeight, MaxDesiredWidth, MaxDesiredHeight,
		bOverride_WidthOverride, bOverride_HeightOverride, bOverride_MinDesiredWidth, bOverride_MinDesiredHeight, bOverride_MaxDesiredWidth,
		bOverride_MaxDesiredHeight)

	void SetWidthOverride(float In) { if (AwUMG::AssignLayoutValue(WidthOverride, In) | AwUMG::AssignLayoutValue(bOverride_WidthOverride, true)) { InvalidateLayout(); } }
	void ClearWidthOverride() { if (AwUMG::AssignLayoutValue(bOverride_WidthOverride, false)) { InvalidateLayout(); } }
	void SetHeightOverride(float In) { if (AwUMG::AssignLayoutValue(HeightOverride, In) | AwUMG::AssignLayoutValue(bOverride_HeightOverride, true)) { InvalidateLayout(); } }
	void ClearHeightOverride() { if (AwUMG::AssignLayoutValue(bOverride_HeightOverride, false)) { InvalidateLayout(); } }
	void SetMinDesiredWidth(float In) { if (AwUMG::AssignLayoutValue(MinDesiredWidth, In) | AwUMG::AssignLayoutValue(bOverride_MinDesiredWidth, true)) { InvalidateLayout(); } }
	void ClearMinDesiredWidth() { if (AwUMG::AssignLayoutValue(bOverride_MinDesiredWidth, false)) { InvalidateLayout(); } }
	void SetMinDesiredHeight(float In) { if (AwUMG::AssignLayoutValue(MinDesiredHeight, In) | AwUMG::AssignLayoutValue(bOverride_MinDesiredHeight, true)) { InvalidateLayout(); } }
	void ClearMinDesiredHeight() { if (AwUMG::AssignLayoutValue(bOverride_MinDesiredHeight, false)) { InvalidateLayout(); } }
	void SetMaxDesiredWidth(float In) { if (AwUMG::AssignLayoutValue(MaxDesiredWidth, In) | AwUMG::AssignLayoutValue(bOverride_MaxDesiredWidth, true)) { InvalidateLayout(); } }
	void ClearMaxDesiredWidth() { if (AwUMG::AssignLayoutValue(bOverride_MaxDesiredWidth, false)) { InvalidateLayout(); } }
	void SetMaxDesiredHeight(float In) { if (AwUMG::AssignLayoutValue(MaxDesiredHeight, In) | AwUMG::AssignLayoutValue(bOverride_MaxDesiredHeight, true)) { InvalidateLayout(); } }
	void ClearMaxDesiredHeight() { if (AwUMG::AssignLayoutValue(bOverride_MaxDesiredHeight, false)) { InvalidateLayout(); } }

	FVector2D ComputeDesiredSize() const override;
	void ArrangeChildren(const FGeometry& MyGeometry) override;
	FString DescribeForDump() const override;
	UClass* GetSlotClass() const override { return USizeBoxSlot::StaticClass(); }
};

// ---- Scale box ------------------------------------------------------------------------------

// The child of a scale box sits at the centre unless its slot says otherwise.
class UScaleBoxSlot : public UBoxSlotBase
{
	AW_CLASS(UScaleBoxSlot, UBoxSlotBase)

public:
	UScaleBoxSlot()
	{
		HorizontalAlignment = EHorizontalAlignment::HAlign_Center;
		VerticalAlignment = EVerticalAlignment::VAlign_Center;
	}
};

// Scales its one child to its own area: not at all (None), to fit inside it (ScaleToFit, or by
// width or height alone), to cover it (ScaleToFill), by UserSpecifiedScale, or gives the child the
// whole area at scale 1 (Fill). StretchDirection keeps the scale from growing (DownOnly) or
// shrinking (UpOnly).
class UScaleBox : public UContentWidget
{
	AW_CLASS(UScaleBox, UContentWidget)

public:
	EStretch Stretch = EStretch::ScaleToFit;
	EStretchDirection StretchDirection = EStretchDirection::Both;
	float UserSpecifiedScale = 1.f;
	AW_REFLECT_DERIVED(UWidget, Stretch, StretchDirection, UserSpecifiedScale)

	void SetStretch(EStretch In) { if (AwUMG::AssignLayoutValue(Stretch, In)) { InvalidateLayout(); } }
	void SetStretchDirection(EStretchDirection In) { if (AwUMG::AssignLayoutValue(StretchDirection, In)) { InvalidateLayout(); } }
	void SetUserSpecifiedScale(float In) { if (AwUMG::AssignLayoutValue(UserSpecifiedScale, In)) { InvalidateLayout(); } }

	// The scale the child gets in an area of Area units (1 for a child without size).
	float ComputeContentScale(const FVector2D& Area) const;
	// The scale of the last layout pass.
	float GetLastScale() const { return LastScale; }

	FVector2D ComputeDesiredSize() const override;
	void ArrangeChildren(const FGeometry& MyGeometry) override;
	FString DescribeForDump() const override;
	UClass* GetSlotClass() const override { return UScaleBoxSlot::StaticClass(); }

private:
	float LastScale = 1.f;
};

// ---- Uniform grid ---------------------------------------------------------------------------

class UUniformGridSlot : public UPanelSlot
{
	AW_CLASS(UUniformGridSlot, UPanelSlot)

public:
	int32 Row = 0;
	int32 Column = 0;
	EHorizontalAlignment HorizontalAlignment = EHorizontalAlignment::HAlign_Left;
	EVerticalAlignment VerticalAlignment = EVerticalAlignment::VAlign_Top;
	AW_REFLECT(Row, Column, HorizontalAlignment, VerticalAlignment)

	void SetRow(int32 In) { if (AwUMG::AssignLayoutValue(Row, In)) { InvalidateLayout(); } }
	void SetColumn(int32 In) { if (AwUMG::AssignLayoutValue(Column, In)) { InvalidateLayout(); } }
	void SetHorizontalAlignment(EHorizontalAlignment In) { if (AwUMG::AssignLayoutValue(HorizontalAlignment, In)) { InvalidateLayout(); } }
	void SetVerticalAlignment(EVerticalAlignment In) { if (AwUMG::AssignLayoutValue(VerticalAlignment, In)) { InvalidateLayout(); } }
};

// A grid of equal cells: as many rows and columns as its children's slots reach; every cell is as
// large as the largest child (with the slot padding), and at least the minimum slot size.
class UUniformGridPanel : public UPanelWidget
{
	AW_CLASS(UUniformGridPanel, UPanelWidget)

public:
	FMargin SlotPadding;
	float MinDesiredSlotWidth = 0.f;
	float MinDesiredSlotHeight = 0.f;
	AW_REFLECT_DERIVED(UWidget, SlotPadding, MinDesiredSlotWidth, MinDesiredSlotHeight)

	UUniformGridSlot* AddChildToUniformGrid(UWidget* Content, int32 InRow = 0, int32 InColumn = 0);
	void SetSlotPadding(const FMargin& In) { if (AwUMG::AssignLayoutValue(SlotPadding, In)) { InvalidateLayout(); } }
	void SetMinDesiredSlotWidth(float In) { if (AwUMG::AssignLayoutValue(MinDesiredSlotWidth, In)) { InvalidateLayout(); } }
	void SetMinDesiredSlotHeight(float In) { if (AwUMG::AssignLayoutValue(MinDesiredSlotHeight, In)) { InvalidateLayout(); } }

	// Rows and columns of the shown children.
	FIntPoint GetGridSize() const;

	FVector2D ComputeDesiredSize() const override;
	void ArrangeChildren(const FGeometry& MyGeometry) override;
	FString DescribeForDump() const override;
	UClass* GetSlotClass() const override { return UUniformGridSlot::StaticClass(); }
};

// ---- Grid -----------------------------------------------------------------------------------

class UGridSlot : public UPanelSlot
{
	AW_CLASS(UGridSlot, UPanelSlot)

public:
	FMargin Padding;
	EHorizontalAlignment HorizontalAlignment = EHorizontalAlignment::HAlign_Fill;
	EVerticalAlignment VerticalAlignment = EVerticalAlignment::VAlign_Fill;
	int32 Row = 0;
	int32 RowSpan = 1;
	int32 Column = 0;
	int32 ColumnSpan = 1;
	AW_REFLECT(Padding, HorizontalAlignment, VerticalAlignment, Row, RowSpan, Column, ColumnSpan)

	void SetPadding(const FMargin& In) { if (AwUMG::AssignLayoutValue(Padding, In)) { InvalidateLayout(); } }
	void SetHorizontalAlignment(EHorizontalAlignment In) { if (AwUMG::AssignLayoutValue(HorizontalAlignment, In)) { InvalidateLayout(); } }
	void SetVerticalAlignment(EVerticalAlignment In) { if (AwUMG::AssignLayoutValue(VerticalAlignment, In)) { InvalidateLayout(); } }
	void SetRow(int32 In) { if (AwUMG::AssignLayoutValue(Row, In)) { InvalidateLayout(); } }
	void SetRowSpan(int32 In) { if (AwUMG::AssignLayoutValue(RowSpan, In)) { InvalidateLayout(); } }
	void SetColumn(int32 In) { if (AwUMG::AssignLayoutValue(Column, In)) { InvalidateLayout(); } }
	void SetColumnSpan(int32 In) { if (AwUMG::AssignLayoutValue(ColumnSpan, In)) { InvalidateLayout(); } }
};

// A grid of rows and columns sized by their children: a column is as wide as its widest child (a
// child spanning columns counts a share of its width in each); a column with a fill coefficient
// takes, instead, its share of the width the other columns leave. Rows alike.
class UGridPanel : public UPanelWidget
{
	AW_CLASS(UGridPanel, UPanelWidget)

public:
	// Rows and columns beyond this are folded into the last (a guard against a broken layout).
	static constexpr int32 MaxCells = 256;

	TArray<float> ColumnFill;
	TArray<float> RowFill;
	AW_REFLECT_DERIVED(UWidget, ColumnFill, RowFill)

	UGridSlot* AddChildToGrid(UWidget* Content, int32 InRow = 0, int32 InColumn = 0);
	void SetColumnFill(int32 ColumnIndex, float Coefficient);
	void SetRowFill(int32 RowIndex, float Coefficient);

	FVector2D ComputeDesiredSize() const override;
	void ArrangeChildren(const FGeometry& MyGeometry) override;
	FString DescribeForDump() const override;
	UClass* GetSlotClass() const override { return UGridSlot::StaticClass(); }
};

// ---- Wrap box -------------------------------------------------------------------------------

class UWrapBoxSlot : public UBoxSlotBase
{
	AW_CLASS(UWrapBoxSlot, UBoxSlotBase)

public:
	// The child takes the rest of its line; a forced new line starts a line before the child.
	bool bFillEmptySpace = false;
	bool bForceNewLine = false;
	AW_REFLECT_DERIVED(UBoxSlotBase, bFillEmptySpace, bForceNewLine)

	void SetFillEmptySpace(bool In) { if (AwUMG::AssignLayoutValue(bFillEmptySpace, In)) { InvalidateLayout(); } }
	void SetNewLine(bool In) { if (AwUMG::AssignLayoutValue(bForceNewLine, In)) { InvalidateLayout(); } }
};

// Lays its children out left to right and starts a new line when the next would pass the wrap
// width: WrapSize when bExplicitWrapSize, else the box's own width (as of its last layout; on
// the first pass one line). InnerSlotPadding lies between children and between lines.
class UWrapBox : public UPanelWidget
{
	AW_CLASS(UWrapBox, UPanelWidget)

public:
	FVector2D InnerSlotPadding = FVector2D(0.0, 0.0);
	float WrapSize = 500.f;
	bool bExplicitWrapSize = false;
	AW_REFLECT_DERIVED(UWidget, InnerSlotPadding, WrapSize, bExplicitWrapSize)

	UWrapBoxSlot* AddChildToWrapBox(UWidget* Content) { return Cast<UWrapBoxSlot>(AddChild(Content)); }
	void SetInnerSlotPadding(FVector2D In) { if (AwUMG::AssignLayoutValue(InnerSlotPadding, In)) { InvalidateLayout(); } }
	void SetWrapSize(float In) { if (AwUMG::AssignLayoutValue(WrapSize, In)) { InvalidateLayout(); } }
	void SetExplicitWrapSize(bool In) { if (AwUMG::AssignLayoutValue(bExplicitWrapSize, In)) { InvalidateLayout(); } }

	FVector2D ComputeDesiredSize() const override;
	void ArrangeChildren(const FGeometry& MyGeometry) override;
	UClass* GetSlotClass() const override { return UWrapBoxSlot::StaticClass(); }

private:
	// The width wrapped at: the explicit size, else the width of the last arrangement (0: none yet).
	double WrapWidth(double Allotted) const;
	double LastArrangedWidth = 0.0;

public:
	// It breaks its lines at its last arranged width.
	bool DesiredSizeDependsOnGeometry() const override { return true; }
};

// ---- Spacer ---------------------------------------------------------------------------------

// Empty room of a set size.
class USpacer : public UWidget
{
	AW_CLASS(USpacer, UWidget)

public:
	FVector2D Size = FVector2D(1.0, 1.0);
	AW_REFLECT_DERIVED(UWidget, Size)

	void SetSize(FVector2D In) { if (AwUMG::AssignLayoutValue(Size, In)) { InvalidateLayout(); } }
	FVector2D GetSize() const { return Size; }
	FVector2D ComputeDesiredSize() const override { return Size; }
};
