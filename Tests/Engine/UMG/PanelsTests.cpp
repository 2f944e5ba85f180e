// Size and scale boxes, grids, the wrap box and the spacer: what they ask for and where they put
// their children.
#include <limits>

#include "Engine/UMG/Panels.h"
#include "Engine/UMG/UMGTestTypes.h"

namespace
{
	// Checks the widget panels by running real layout passes over small trees and comparing the
	// numbers that come out. The fixture gives a test a user widget in the viewport with a canvas
	// at its root, and the panel under test goes on that canvas at a fixed place and size. A test
	// then sets properties, calls Pass(), and reads the panel's desired size and the absolute
	// place and size of its children. Those results are cached by the pass, so a change shows up
	// in the checks after the next Pass(). One test builds its tree from layout text instead of
	// calls.
	class FPanelsTest : public FUMGTest
	{
	protected:
		void SetUp() override
		{
			// The base goes first: it resets the viewport, which would drop an Owner added before
			// it, and creates the World that CreateWidget needs.
			FUMGTest::SetUp();
			Owner = CreateWidget<UUMGTestChild>(World, UUMGTestChild::StaticClass());
			Canvas = NewObject<UCanvasPanel>(Owner);
			Owner->SetRootWidget(Canvas);
			// Pass() ticks the viewport, so the tree has to be in it to be laid out.
			Owner->AddToViewport(0);
		}

		// A panel of the given size at the canvas's corner.
		template <class T>
		T* PlaceOnCanvas(FVector2D Size, FVector2D Position = FVector2D(0.0, 0.0))
		{
			T* Widget = NewObject<T>(Owner);
			UCanvasPanelSlot* Slot = Canvas->AddChildToCanvas(Widget);
			Slot->SetPosition(Position);
			// A fixed slot size keeps what the panel is given apart from what it asks for, so a
			// test can check the desired size and the arrangement independently.
			Slot->SetSize(Size);
			return Widget;
		}

		// The brush size acts as the image's desired size, which makes it a child of known
		// measure.
		UImage* Image(FVector2D Size)
		{
			UImage* Out = NewObject<UImage>(Owner);
			Out->SetBrushSize(Size);
			return Out;
		}

		// Reads the geometry cached by the last pass, in absolute units, so the position includes
		// the offsets and scales of all parents.
		static FVector2D At(const UWidget* W) { return W->GetCachedGeometry().GetAbsolutePosition(); }
		static FVector2D Size(const UWidget* W) { return W->GetCachedGeometry().GetAbsoluteSize(); }

		UUMGTestChild* Owner = nullptr;
		UCanvasPanel* Canvas = nullptr;
	};
}

TEST_F(FPanelsTest, ASizeBoxOverridesOrBoundsItsChildsSize)
{
	USizeBox* Box = PlaceOnCanvas<USizeBox>(FVector2D(300, 300));
	UImage* Child = Image(FVector2D(100, 40));
	Box->SetContent(Child);
	const struct
	{
		const char* Name;
		void (*Set)(USizeBox&);
		FVector2D Desired;
	} Cases[] = {
		{"nothing set", [](USizeBox&) {}, {100, 40}},
		{"width override", [](USizeBox& B) { B.SetWidthOverride(200); }, {200, 40}},
		{"a smaller override", [](USizeBox& B) { B.SetHeightOverride(10); }, {100, 10}},
		{"min width above", [](USizeBox& B) { B.SetMinDesiredWidth(150); }, {150, 40}},
		{"min width below", [](USizeBox& B) { B.SetMinDesiredWidth(50); }, {100, 40}},
		{"max height below", [](USizeBox& B) { B.SetMaxDesiredHeight(30); }, {100, 30}},
		{"the override wins over min and max", [](USizeBox& B) { B.SetMinDesiredWidth(150); B.SetMaxDesiredWidth(120); B.SetWidthOverride(80); }, {80, 40}},
		{"a cleared override", [](USizeBox& B) { B.SetWidthOverride(80); B.ClearWidthOverride(); }, {100, 40}},
		{"a broken value", [](USizeBox& B) { B.SetWidthOverride(-5); }, {0, 40}},
	};
	// One box serves all cases, so whatever a case may set is cleared first; a property added to
	// the table needs its clear call here as well.
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Box->ClearWidthOverride();
		Box->ClearHeightOverride();
		Box->ClearMinDesiredWidth();
		Box->ClearMaxDesiredWidth();
		Box->ClearMaxDesiredHeight();
		Case.Set(*Box);
		Pass();
		EXPECT_EQ(Box->GetDesiredSize(), Case.Desired);
	}
	// The box is placed by its parent; its child fills it, or sits where its slot says.
	Pass();
	// The last case left a width override that measures as 0, yet the child is 300 wide: the
	// override changes what the box asks for, not the area its canvas slot gives it.
	EXPECT_EQ(Size(Child), FVector2D(300, 300));
	USizeBoxSlot* Slot = Cast<USizeBoxSlot>(Child->Slot.Get());
	ASSERT_NE(Slot, nullptr);
	Slot->SetHorizontalAlignment(EHorizontalAlignment::HAlign_Right);
	Slot->SetVerticalAlignment(EVerticalAlignment::VAlign_Center);
	Pass();
	// Right: 300 - 100 = 200. Centre: (300 - 40) / 2 = 130. Once a side is no longer filled, the
	// child takes its own desired size there.
	EXPECT_EQ(At(Child), FVector2D(200, 130));
	EXPECT_EQ(Size(Child), FVector2D(100, 40));
}

TEST_F(FPanelsTest, AScaleBoxScalesItsChildByItsStretchRule)
{
	// The box is twice as wide as high and off the origin, so the X and Y ratios differ and a lost
	// offset shows in the positions.
	UScaleBox* Box = PlaceOnCanvas<UScaleBox>(FVector2D(200, 100), FVector2D(10, 20));
	UImage* Child = Image(FVector2D(100, 100));
	Box->SetContent(Child);
	const struct
	{
		EStretch Stretch;
		EStretchDirection Direction;
		FVector2D ChildSize;
		float Scale;
	} Cases[] = {
		{EStretch::None, EStretchDirection::Both, {100, 100}, 1.f},
		{EStretch::ScaleToFit, EStretchDirection::Both, {100, 100}, 1.f},
		{EStretch::ScaleToFit, EStretchDirection::Both, {50, 20}, 4.f},
		{EStretch::ScaleToFitX, EStretchDirection::Both, {100, 100}, 2.f},
		{EStretch::ScaleToFitY, EStretchDirection::Both, {50, 200}, 0.5f},
		{EStretch::ScaleToFill, EStretchDirection::Both, {100, 100}, 2.f},
		{EStretch::UserSpecified, EStretchDirection::Both, {100, 100}, 0.25f},
		{EStretch::ScaleToFitX, EStretchDirection::DownOnly, {100, 100}, 1.f},
		{EStretch::ScaleToFit, EStretchDirection::DownOnly, {400, 100}, 0.5f},
		{EStretch::ScaleToFit, EStretchDirection::UpOnly, {400, 100}, 1.f},
		{EStretch::ScaleToFit, EStretchDirection::UpOnly, {50, 20}, 4.f},
	};
	// Set once for all cases; the rows with another stretch rule must not be affected by it.
	Box->SetUserSpecifiedScale(0.25f);
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(*FString::Printf("%s %s %gx%g", *EnumToString(Case.Stretch), *EnumToString(Case.Direction), Case.ChildSize.X, Case.ChildSize.Y));
		Box->SetStretch(Case.Stretch);
		Box->SetStretchDirection(Case.Direction);
		Child->SetBrushSize(Case.ChildSize);
		Pass();
		// The ratios are box over child. For a 50x20 child they are 200 / 50 = 4 and 100 / 20 = 5:
		// ToFit takes the smaller, 4. For 100x100 they are 2 and 1, and ToFill takes the larger,
		// 2. The direction then limits the result: DownOnly turns 2 into 1, UpOnly turns 0.5 into
		// 1.
		EXPECT_FLOAT_EQ(Box->GetLastScale(), Case.Scale);
		EXPECT_FLOAT_EQ(Child->GetCachedGeometry().Scale, Case.Scale);
		EXPECT_EQ(Child->GetCachedGeometry().GetLocalSize(), Case.ChildSize) << "the child keeps its own size in its units";
		// Centred in the box by default.
		const FVector2D Shown = Case.ChildSize * double(Case.Scale);
		// The offset goes negative when the child overflows: ToFill shows 100x100 as 200x200, so Y
		// is 20 + (100 - 200) / 2 = -30.
		EXPECT_EQ(At(Child), FVector2D(10 + (200 - Shown.X) / 2, 20 + (100 - Shown.Y) / 2));
	}
	// A user scale is asked for; Fill gives the child the whole box at its own scale.
	Box->SetStretch(EStretch::UserSpecified);
	Pass();
	// The last case left UpOnly and a 50x20 child, so the user scale of 0.25 is raised to 1 and
	// the full size is asked for.
	EXPECT_EQ(Box->GetDesiredSize(), FVector2D(50, 20)) << "a scale that only grows";
	Box->SetStretchDirection(EStretchDirection::Both);
	Pass();
	// With both directions allowed the 0.25 applies: 50 * 0.25 = 12.5 and 20 * 0.25 = 5.
	EXPECT_EQ(Box->GetDesiredSize(), FVector2D(12.5, 5));
	Box->SetStretch(EStretch::Fill);
	Pass();
	EXPECT_EQ(At(Child), FVector2D(10, 20));
	EXPECT_EQ(Size(Child), FVector2D(200, 100));
	// What the child holds is laid out at the box's scale too.
	UOverlay* Inner = NewObject<UOverlay>(Owner);
	UImage* Deep = Image(FVector2D(10, 10));
	Inner->AddChild(Deep);
	Box->SetContent(Inner);
	Box->SetStretch(EStretch::ScaleToFit);
	Pass();
	// The overlay asks for 10x10, so the fit is min(200 / 10, 100 / 10) = 10, and the image inside
	// inherits that scale through its parent's geometry.
	EXPECT_FLOAT_EQ(Deep->GetCachedGeometry().Scale, 10.f);
	EXPECT_EQ(Size(Deep), FVector2D(100, 100));
}

TEST_F(FPanelsTest, AUniformGridMakesEqualCellsAsLargeAsItsLargestChild)
{
	UUniformGridPanel* Grid = PlaceOnCanvas<UUniformGridPanel>(FVector2D(300, 200));
	Grid->SetSlotPadding(FMargin(5.f));
	UImage* A = Image(FVector2D(40, 20));
	UImage* B = Image(FVector2D(60, 30));
	UImage* C = Image(FVector2D(10, 10));
	Grid->AddChildToUniformGrid(A, 0, 0);
	// The arguments are row, then column, while GetGridSize() gives columns in X and rows in Y.
	Grid->AddChildToUniformGrid(B, 0, 2);
	UUniformGridSlot* SlotC = Grid->AddChildToUniformGrid(C, 1, 1);
	Pass();
	// The size follows the highest indices in use, not the number of children: column 2 and row 1
	// make 3 by 2, with three cells empty.
	EXPECT_EQ(Grid->GetGridSize(), FIntPoint(3, 2));
	// The widest and the tallest child set the cell, here both B: 60 + 5 + 5 = 70 and 30 + 5 + 5 =
	// 40.
	EXPECT_EQ(Grid->GetDesiredSize(), FVector2D(3 * 70, 2 * 40));
	// Cells share the grid's area; children sit top-left inside the slot padding by default.
	EXPECT_EQ(At(B), FVector2D(205, 5));
	EXPECT_EQ(Size(B), FVector2D(60, 30));
	SlotC->SetHorizontalAlignment(EHorizontalAlignment::HAlign_Fill);
	SlotC->SetVerticalAlignment(EVerticalAlignment::VAlign_Bottom);
	Pass();
	// Its cell spans 100 to 200 both ways. Filling leaves 100 - 10 = 90 of width from 105; the
	// bottom edge is at 200 - 5, so a height of 10 starts at 185.
	EXPECT_EQ(At(C), FVector2D(105, 185));
	EXPECT_EQ(Size(C), FVector2D(90, 10));
	// The minimum slot size; a collapsed child takes no cell; a broken row is kept inside the grid.
	Grid->SetMinDesiredSlotWidth(100);
	B->SetVisibility(ESlateVisibility::Collapsed);
	SlotC->SetRow(-3);
	Pass();
	// Row -3 counts as row 0, and without B the highest column is 1, the one C sits in.
	EXPECT_EQ(Grid->GetGridSize(), FIntPoint(2, 1));
	// The minimum of 100 already covers the padding: max(40 + 10, 100) = 100 for two columns. The
	// height comes from A, 20 + 10 = 30.
	EXPECT_EQ(Grid->GetDesiredSize(), FVector2D(200, 30));
}

TEST_F(FPanelsTest, AGridSizesColumnsByChildrenSpansAndFillCoefficients)
{
	UGridPanel* Grid = PlaceOnCanvas<UGridPanel>(FVector2D(400, 100));
	UImage* Wide = Image(FVector2D(100, 20));
	UImage* Narrow = Image(FVector2D(30, 20));
	UImage* Spanning = Image(FVector2D(200, 10));
	UImage* Right = Image(FVector2D(50, 50));
	Grid->AddChildToGrid(Wide, 0, 0);
	Grid->AddChildToGrid(Narrow, 1, 1)->SetPadding(FMargin(5.f));
	UGridSlot* SpanSlot = Grid->AddChildToGrid(Spanning, 2, 0);
	// A spanning child divides its width over its columns, so the 200 here asks for 100 from each
	// of two.
	SpanSlot->SetColumnSpan(2);
	Grid->AddChildToGrid(Right, 0, 2);
	Pass();
	// Columns: max(100, 200/2) = 100, max(40, 100) = 100, 50; rows: 50, 30, 10.
	EXPECT_EQ(Grid->GetDesiredSize(), FVector2D(250, 90));
	EXPECT_EQ(At(Right), FVector2D(200, 0));
	// Column 1 starts at 100 and row 1 at 50, the height of the tallest child in row 0; the
	// padding adds 5 to both.
	EXPECT_EQ(At(Narrow), FVector2D(105, 55));
	EXPECT_EQ(Size(Narrow), FVector2D(90, 20)) << "fills its cell inside its padding";
	EXPECT_EQ(Size(Spanning), FVector2D(200, 10));
	// The fill columns share what the fixed column leaves (400 - 100), one to two.
	Grid->SetColumnFill(1, 1.f);
	Grid->SetColumnFill(2, 2.f);
	Pass();
	EXPECT_EQ(At(Right), FVector2D(200, 0));
	// The 300 left over splits into 100 and 200. Column 1 therefore keeps its width and Right
	// still starts at 200, so the new width is what shows the fill at work.
	EXPECT_EQ(Size(Right), FVector2D(200, 50));
	EXPECT_EQ(Size(Spanning), FVector2D(200, 10));
	Grid->SetColumnFill(0, 1.f);
	Grid->SetColumnFill(-1, 5.f);
	Grid->SetColumnFill(1000000, 5.f);
	// Counted before the pass, so it is the setter itself that must refuse the bad indices; an
	// array grown to hold index 1000000 would fail here.
	EXPECT_EQ(Grid->ColumnFill.Num(), 3) << "out-of-range columns are ignored";
	Pass();
	// All three columns now fill: 400 is shared 1 : 1 : 2 as 100, 100 and 200, and the fixed width
	// of column 0 no longer counts.
	EXPECT_EQ(Size(Wide), FVector2D(100, 50));
	EXPECT_EQ(At(Right), FVector2D(200, 0));
	// A broken span stays inside the grid.
	SpanSlot->SetColumnSpan(1 << 30);
	Pass();
	// An upper bound instead of an exact size: what matters is that a span of 2^30 columns is cut
	// to the grid's limit and the pass still finishes.
	EXPECT_LE(Grid->GetDesiredSize().X, 200.0 * UGridPanel::MaxCells);
}

TEST_F(FPanelsTest, AWrapBoxBreaksLinesAtItsWrapWidth)
{
	UWrapBox* Wrap = PlaceOnCanvas<UWrapBox>(FVector2D(200, 300));
	Wrap->SetInnerSlotPadding(FVector2D(10, 5));
	TArray<UImage*> Items;
	for (int32 Index = 0; Index < 5; ++Index)
	{
		// Heights run from 20 to 24, so a line's height tells which items are on it.
		Items.Add(Image(FVector2D(40, 20 + Index)));
		Wrap->AddChildToWrapBox(Items.Last());
	}
	// The box's own width: 40 + 10 + 40 + 10 + 40 + 10 + 40 = 190 fit in 200.
	Pass();
	Pass();
	// Three items and three gaps come before it: 3 * (40 + 10) = 150. A fifth item would end at
	// 240, past 200.
	EXPECT_EQ(At(Items[3]), FVector2D(150, 0));
	EXPECT_EQ(At(Items[4]), FVector2D(0, 28)) << "the second line starts below the tallest of the first, after the line gap";
	EXPECT_EQ(Wrap->GetDesiredSize(), FVector2D(190, 23 + 5 + 24));
	// An explicit wrap size of 100 holds two a line.
	Wrap->SetExplicitWrapSize(true);
	Wrap->SetWrapSize(100);
	Pass();
	EXPECT_EQ(At(Items[1]), FVector2D(50, 0));
	// Two items take 40 + 10 + 40 = 90 and a third would need 140. The first line is as tall as
	// item 1, 21, and the gap adds 5.
	EXPECT_EQ(At(Items[2]), FVector2D(0, 26));
	EXPECT_EQ(Wrap->GetDesiredSize(), FVector2D(90, 21 + 5 + 23 + 5 + 24));
	// A forced new line, and a child that takes the rest of its line.
	UWrapBoxSlot* Slot = Cast<UWrapBoxSlot>(Items[1]->Slot.Get());
	Slot->SetNewLine(true);
	Slot->SetFillEmptySpace(true);
	Pass();
	// Item 0 is now alone on the first line, so the next starts at 20 + 5 = 25.
	EXPECT_EQ(At(Items[1]), FVector2D(0, 25));
	// The line has 10 units to spare, but the item keeps its width of 40 while another follows it.
	// Its height does grow to the line's 22.
	EXPECT_EQ(Size(Items[1]), FVector2D(40, 22)) << "it shares its line with the next";
	Cast<UWrapBoxSlot>(Items[2]->Slot.Get())->SetNewLine(true);
	Pass();
	// Alone on its line it takes the full wrap width of 100, not the 200 the box is given, and the
	// line is back to its own height of 21.
	EXPECT_EQ(Size(Items[1]), FVector2D(100, 21));
}

TEST_F(FPanelsTest, ASpacerHoldsRoomInABox)
{
	UVerticalBox* Box = PlaceOnCanvas<UVerticalBox>(FVector2D(100, 300));
	USpacer* Spacer = NewObject<USpacer>(Owner);
	Spacer->SetSize(FVector2D(10, 35));
	UImage* Below = Image(FVector2D(20, 20));
	Box->AddChild(Spacer);
	Box->AddChild(Below);
	Pass();
	EXPECT_EQ(At(Below), FVector2D(0, 35));
	// The spacer counts like any child: the heights add up to 35 + 20 = 55 and the width is the
	// larger of 10 and 20.
	EXPECT_EQ(Box->GetDesiredSize(), FVector2D(20, 55));
}

TEST_F(FPanelsTest, LayoutsSetThePanelsAndTheirSlots)
{
	FString Error;
	UClass* Class = FWidgetLayouts::ParseLayoutText("/Game/UI/Test/WL_Panels", R"({
		"Root": { "Type": "CanvasPanel", "Name": "Root", "Children": [
			{ "Type": "SizeBox", "Name": "SizeBox_Box", "WidthOverride": 320, "MaxDesiredHeight": 10,
			  "Slot": { "bAutoSize": true },
			  "Children": [ { "Type": "ScaleBox", "Name": "ScaleBox_Name", "Stretch": "UserSpecified", "UserSpecifiedScale": 2,
				"Children": [ { "Type": "Spacer", "Name": "Gap", "Size": { "X": 30, "Y": 40 },
				  "Slot": { "HorizontalAlignment": "HAlign_Left" } } ] } ] },
			{ "Type": "UniformGridPanel", "Name": "UniformGridPanel_0", "MinDesiredSlotWidth": 50, "Children": [
				{ "Type": "Image", "Name": "Card_1", "Slot": { "Row": 1, "Column": 2, "VerticalAlignment": "VAlign_Center" } } ] },
			{ "Type": "GridPanel", "Name": "Grid", "ColumnFill": [0, 1], "Children": [
				{ "Type": "Image", "Name": "Cell", "Slot": { "Row": 0, "Column": 1, "ColumnSpan": 2, "Padding": { "Left": 3 } } } ] },
			{ "Type": "WrapBox", "Name": "Wrap", "WrapSize": 90, "bExplicitWrapSize": true, "InnerSlotPadding": { "X": 4, "Y": 2 },
			  "Children": [ { "Type": "Image", "Name": "Tag", "Slot": { "bFillEmptySpace": true, "bForceNewLine": true } } ] }
		] } })",
		true, Error);
	ASSERT_NE(Class, nullptr) << *Error;
	UUserWidget* Widget = CreateWidget<UUserWidget>(World, Class);
	ASSERT_NE(Widget, nullptr);
	USizeBox* SizeBox = Cast<USizeBox>(Widget->GetWidgetFromName(FName("SizeBox_Box")));
	ASSERT_NE(SizeBox, nullptr);
	// The layout names a plain value and no flag, and the size box needs the flag to tell a set
	// value from an unset one.
	EXPECT_TRUE(SizeBox->bOverride_WidthOverride) << "a layout value sets its override flag";
	EXPECT_FALSE(SizeBox->bOverride_HeightOverride);
	Widget->AddToViewport(0);
	Pass();
	// The 30x40 spacer at scale 2 asks for 60x80; the override makes the width 320 and the maximum
	// cuts the height to 10.
	EXPECT_EQ(SizeBox->GetDesiredSize(), FVector2D(320, 10));
	UWidget* Gap = Widget->GetWidgetFromName(FName("Gap"));
	EXPECT_EQ(Cast<UScaleBoxSlot>(Gap->Slot.Get())->HorizontalAlignment, EHorizontalAlignment::HAlign_Left);
	// The layout sets the horizontal side alone, so the other one must keep the scale box slot's
	// centred default.
	EXPECT_EQ(Cast<UScaleBoxSlot>(Gap->Slot.Get())->VerticalAlignment, EVerticalAlignment::VAlign_Center);
	EXPECT_FLOAT_EQ(Gap->GetCachedGeometry().Scale, 2.f);
	const UUniformGridSlot* CardSlot = Cast<UUniformGridSlot>(Widget->GetWidgetFromName(FName("Card_1"))->Slot.Get());
	ASSERT_NE(CardSlot, nullptr);
	EXPECT_EQ(CardSlot->Row, 1);
	EXPECT_EQ(CardSlot->Column, 2);
	// A single child at row 1, column 2 is enough to make the grid three columns by two rows.
	EXPECT_EQ(Cast<UUniformGridPanel>(CardSlot->Parent.Get())->GetGridSize(), FIntPoint(3, 2));
	const UGridSlot* CellSlot = Cast<UGridSlot>(Widget->GetWidgetFromName(FName("Cell"))->Slot.Get());
	ASSERT_NE(CellSlot, nullptr);
	EXPECT_EQ(CellSlot->ColumnSpan, 2);
	EXPECT_EQ(CellSlot->Padding.Left, 3.f);
	EXPECT_EQ(Cast<UGridPanel>(CellSlot->Parent.Get())->ColumnFill, TArray<float>({0.f, 1.f}));
	const UWrapBoxSlot* TagSlot = Cast<UWrapBoxSlot>(Widget->GetWidgetFromName(FName("Tag"))->Slot.Get());
	ASSERT_NE(TagSlot, nullptr);
	EXPECT_TRUE(TagSlot->bFillEmptySpace && TagSlot->bForceNewLine);
	EXPECT_EQ(Cast<UWrapBox>(TagSlot->Parent.Get())->WrapSize, 90.f);
	// A grid slot's field on a box's child is refused with the field named.
	EXPECT_EQ(FWidgetLayouts::ParseLayoutText("/Game/UI/Test/WL_Bad", R"({"Root": {"Type": "SizeBox", "Children": [
		{"Type": "Image", "Slot": {"Row": 1}}]}})", false, Error), nullptr);
	// Error names the offending field, so whoever wrote the layout can find it.
	EXPECT_TRUE(Error.Contains("'Row'")) << *Error;
}

TEST_F(FPanelsTest, BoxSlotsShareWhatAutomaticChildrenLeaveByWeight)
{
	// Both directions run through the same numbers; the sizes and paddings are chosen to give
	// equal results along either axis.
	for (const bool bVertical : {false, true})
	{
		SCOPED_TRACE(bVertical ? "vertical" : "horizontal");
		UPanelWidget* Box = bVertical ? static_cast<UPanelWidget*>(PlaceOnCanvas<UVerticalBox>(FVector2D(400, 400)))
									  : static_cast<UPanelWidget*>(PlaceOnCanvas<UHorizontalBox>(FVector2D(400, 400)));
		UImage* Auto = Image(FVector2D(100, 100));
		UImage* One = Image(FVector2D(10, 10));
		UImage* Three = Image(FVector2D(10, 10));
		UImage* Gone = Image(FVector2D(10, 10));
		// Margins go left, top, right, bottom, so there is 20 after the child on either axis and
		// none before it.
		Cast<UStackBoxSlot>(Box->AddChild(Auto))->SetPadding(FMargin(0.f, 0.f, 20.f, 20.f));
		UStackBoxSlot* OneSlot = Cast<UStackBoxSlot>(Box->AddChild(One));
		OneSlot->SetSize(FSlateChildSize(ESlateSizeRule::Fill));
		OneSlot->SetPadding(FMargin(10.f));
		UStackBoxSlot* ThreeSlot = Cast<UStackBoxSlot>(Box->AddChild(Three));
		ThreeSlot->SetSize(FSlateChildSize(ESlateSizeRule::Fill));
		ThreeSlot->Size.Value = 3.f;
		Cast<UStackBoxSlot>(Box->AddChild(Gone))->SetSize(FSlateChildSize(ESlateSizeRule::Fill));
		// Collapsed but still a fill child: if its weight counted, the 260 would be split five
		// ways instead of four.
		Gone->SetVisibility(ESlateVisibility::Collapsed);
		Pass();
		// 400 - 120 (the automatic child and its padding) - 20 (the fill child's padding) = 260, one to three.
		auto Along = [bVertical](FVector2D V) { return bVertical ? V.Y : V.X; };
		EXPECT_DOUBLE_EQ(Along(Size(One)), 65.0);
		// The automatic child ends at 120 and the slot's own padding adds 10. The next child
		// starts at 130 + 65 + 10 = 205 and ends at exactly 400.
		EXPECT_DOUBLE_EQ(Along(At(One)), 130.0);
		EXPECT_DOUBLE_EQ(Along(Size(Three)), 195.0);
		EXPECT_DOUBLE_EQ(Along(At(Three)), 205.0);
		EXPECT_EQ(Box->GetDesiredSize(), bVertical ? FVector2D(120, 160) : FVector2D(160, 120)) << "fill children ask for their own size";
		// A fill child keeps its alignment inside its share.
		ThreeSlot->SetHorizontalAlignment(EHorizontalAlignment::HAlign_Center);
		ThreeSlot->SetVerticalAlignment(EVerticalAlignment::VAlign_Center);
		// NaN compares false with everything, so a plain check for a weight of zero or less would
		// let it through, and one NaN in the sum would spoil all shares.
		ThreeSlot->Size.Value = std::numeric_limits<float>::quiet_NaN();
		Pass();
		EXPECT_EQ(Size(Three), FVector2D(10, 10));
		// Three now takes its own 10, and One has the rest to itself: 400 - 120 - 20 - 10 = 250.
		EXPECT_DOUBLE_EQ(Along(Size(One)), 250.0) << "a broken weight counts as automatic";
		Box->RemoveFromParent();
	}
}

TEST_F(FPanelsTest, OverlaysBordersAndButtonsPlaceTheirContentByPaddingAndAlignment)
{
	for (UClass* Class : {UOverlay::StaticClass(), UBorder::StaticClass(), UButton::StaticClass()})
	{
		SCOPED_TRACE(*Class->GetName());
		UPanelWidget* Panel = NewObject<UPanelWidget>(Owner, Class);
		UCanvasPanelSlot* CanvasSlot = Canvas->AddChildToCanvas(Panel);
		CanvasSlot->SetPosition(FVector2D(100, 100));
		CanvasSlot->SetSize(FVector2D(200, 100));
		UImage* Content = Image(FVector2D(40, 20));
		// The common slot base lets one body test all three panels, whatever slot type they make.
		UBoxSlotBase* Slot = Cast<UBoxSlotBase>(Panel->AddChild(Content));
		ASSERT_NE(Slot, nullptr);
		// The room inside: a content widget's own padding, or the overlay slot's.
		if (UContentPanelBase* ContentPanel = Cast<UContentPanelBase>(Panel))
		{
			ContentPanel->SetPadding(FMargin(10.f, 5.f, 10.f, 5.f));
		}
		else
		{
			Slot->SetPadding(FMargin(10.f, 5.f, 10.f, 5.f));
		}
		Pass();
		EXPECT_EQ(Panel->GetDesiredSize(), FVector2D(60, 30));
		if (Panel->IsA<UButton>())
		{
			// A button's caption sits in its middle at its own size unless its slot says otherwise.
			EXPECT_EQ(At(Content), FVector2D(180, 140)) << "centred by default";
			EXPECT_EQ(Size(Content), FVector2D(40, 20));
			Slot->SetHorizontalAlignment(EHorizontalAlignment::HAlign_Fill);
			Slot->SetVerticalAlignment(EVerticalAlignment::VAlign_Fill);
			Pass();
		}
		EXPECT_EQ(At(Content), FVector2D(110, 105)) << "fills by default, or when the slot says so";
		EXPECT_EQ(Size(Content), FVector2D(180, 90));
		Slot->SetHorizontalAlignment(EHorizontalAlignment::HAlign_Right);
		Slot->SetVerticalAlignment(EVerticalAlignment::VAlign_Center);
		Pass();
		// Right-aligned in the same room: 110 + 180 - 40 = 250.
		EXPECT_EQ(At(Content), FVector2D(250, 140));
		EXPECT_EQ(Size(Content), FVector2D(40, 20));
		Panel->RemoveFromParent();
	}
	// A content widget asks for its content's slot padding too.
	UButton* Button = NewObject<UButton>(Owner);
	Canvas->AddChildToCanvas(Button);
	Cast<UBoxSlotBase>(Button->AddChild(Image(FVector2D(40, 20))))->SetPadding(FMargin(3.f));
	Pass();
	// The slot padding of 3 on all sides adds 6 each way to 40x20. No slot size is set on the
	// canvas, since the desired size does not depend on it.
	EXPECT_EQ(Button->GetDesiredSize(), FVector2D(46, 26));
}
