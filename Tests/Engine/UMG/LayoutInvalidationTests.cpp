// The layout pass lays out only what changed: which widgets a change marks, what an unchanged
// frame measures, and that the incremental pass gives what a full pass gives.
#include "Engine/Text/Internationalization.h"
#include "Engine/Text/StringTable.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/TextMeasure.h"
#include "Engine/UMG/UMGTestTypes.h"

// An image that counts how often it is measured.
class ULayoutCountingImage : public UImage
{
	AW_CLASS(ULayoutCountingImage, UImage)

public:
	mutable int32 Measures = 0;
	FVector2D ComputeDesiredSize() const override
	{
		++Measures;
		return UImage::ComputeDesiredSize();
	}
};

namespace
{
	// Root canvas
	//   Column (vertical box, 400 wide): Title (text), Icon (counting image 100x40), Button (padded, its Label text)
	//   Pages (switcher): PageA (image 50x50), PageB (image 80x20)
	//   Aside (overlay): Note (counting image 30x30)
	class FLayoutInvalidationTest : public FUMGTest
	{
	protected:
		void SetUp() override
		{
			FUMGTest::SetUp();
			Owner = CreateWidget<UUMGTestChild>(World, UUMGTestChild::StaticClass());
			Root = NewObject<UCanvasPanel>(Owner, FName("Root"));
			Owner->SetRootWidget(Root);
			Column = NewObject<UVerticalBox>(Owner, FName("Column"));
			UCanvasPanelSlot* ColumnSlot = Root->AddChildToCanvas(Column);
			ColumnSlot->SetAutoSize(true);
			Title = NewObject<UTextBlock>(Owner, FName("Title"));
			Title->SetText(FText::FromString("Hello"));
			Column->AddChildToVerticalBox(Title);
			Icon = NewObject<ULayoutCountingImage>(Owner, FName("Icon"));
			Icon->SetBrushSize(FVector2D(100.0, 40.0));
			Column->AddChildToVerticalBox(Icon);
			Button = NewObject<UButton>(Owner, FName("Button"));
			Label = NewObject<UTextBlock>(Owner, FName("Label"));
			Label->SetText(FText::FromString("OK"));
			Button->SetContent(Label);
			Column->AddChildToVerticalBox(Button);
			Pages = NewObject<UWidgetSwitcher>(Owner, FName("Pages"));
			Cast<UCanvasPanelSlot>(Root->AddChild(Pages))->SetPosition(FVector2D(500.0, 0.0));
			PageA = NewObject<UImage>(Owner, FName("PageA"));
			PageA->SetBrushSize(FVector2D(50.0, 50.0));
			Pages->AddChild(PageA);
			PageB = NewObject<UImage>(Owner, FName("PageB"));
			PageB->SetBrushSize(FVector2D(80.0, 20.0));
			Pages->AddChild(PageB);
			Aside = NewObject<UOverlay>(Owner, FName("Aside"));
			Cast<UCanvasPanelSlot>(Root->AddChild(Aside))->SetPosition(FVector2D(700.0, 0.0));
			Note = NewObject<ULayoutCountingImage>(Owner, FName("Note"));
			Note->SetBrushSize(FVector2D(30.0, 30.0));
			Aside->AddChildToOverlay(Note);
			Owner->AddToViewport(0);
			// Two passes: the wrapping texts measure again at the width the first gave them.
			Pass();
			Pass();
		}

		// The widgets marked for the next pass, by name.
		TArray<FString> Marked() const
		{
			TArray<FString> Out;
			AwUMG::ForEachWidget(Owner, [&Out](UWidget* W) {
				if (W->NeedsMeasure() || W->NeedsArrange())
				{
					Out.Add(W->GetName());
				}
				return true;
			});
			return Out;
		}

		static FVector2D At(const UWidget* W) { return W->GetCachedGeometry().GetAbsolutePosition(); }

	public:
		UUMGTestChild* Owner = nullptr;
		UCanvasPanel* Root = nullptr;
		UVerticalBox* Column = nullptr;
		UTextBlock* Title = nullptr;
		ULayoutCountingImage* Icon = nullptr;
		UButton* Button = nullptr;
		UTextBlock* Label = nullptr;
		UWidgetSwitcher* Pages = nullptr;
		UImage* PageA = nullptr;
		UImage* PageB = nullptr;
		UOverlay* Aside = nullptr;
		ULayoutCountingImage* Note = nullptr;
	};
}

TEST_F(FLayoutInvalidationTest, AFrameWithoutChangesMeasuresAndMarksNothing)
{
	EXPECT_TRUE(Marked().IsEmpty()) << *FString::Join(Marked(), ", ");
	const int32 IconMeasures = Icon->Measures;
	const int32 NoteMeasures = Note->Measures;
	Pass();
	Pass();
	EXPECT_EQ(Icon->Measures, IconMeasures);
	EXPECT_EQ(Note->Measures, NoteMeasures);
	// A change in the column leaves the overlay beside it alone.
	Title->SetText(FText::FromString("Hello again"));
	Pass();
	EXPECT_EQ(Note->Measures, NoteMeasures);
	EXPECT_EQ(Icon->Measures, IconMeasures) << "a sibling keeps its desired size";
	// The same value again is no change.
	Pass();
	Title->SetText(FText::FromString("Hello again"));
	Icon->SetBrushSize(FVector2D(100.0, 40.0));
	Title->SetVisibility(ESlateVisibility::Visible);
	EXPECT_TRUE(Marked().IsEmpty()) << *FString::Join(Marked(), ", ");
}

TEST_F(FLayoutInvalidationTest, EachChangeMarksItsWidgetAndAncestorsAndLaysOutAsAFullPass)
{
	const struct
	{
		const char* Name;
		void (*Change)(FLayoutInvalidationTest&);
		// The changed widget: it and its ancestors are marked, nothing else.
		const char* Expected;
	} Cases[] = {
		{"text", [](FLayoutInvalidationTest& T) { T.Title->SetText(FText::FromString("A much longer title than before")); }, "Title"},
		{"collapse", [](FLayoutInvalidationTest& T) { T.Title->SetVisibility(ESlateVisibility::Collapsed); }, "Title"},
		{"uncollapse", [](FLayoutInvalidationTest& T) { T.Title->SetVisibility(ESlateVisibility::Visible); }, "Title"},
		{"brush size", [](FLayoutInvalidationTest& T) { T.Icon->SetBrushSize(FVector2D(100.0, 90.0)); }, "Icon"},
		{"slot padding", [](FLayoutInvalidationTest& T) { Cast<UVerticalBoxSlot>(T.Icon->Slot.Get())->SetPadding(FMargin(10.f)); }, "Icon"},
		{"nested text", [](FLayoutInvalidationTest& T) { T.Label->SetText(FText::FromString("Cancel")); }, "Label"},
		{"content padding", [](FLayoutInvalidationTest& T) { T.Button->SetPadding(FMargin(4.f, 8.f, 4.f, 8.f)); }, "Button"},
		// The page shown for the first time has never been laid out: marked since it was made.
		{"page", [](FLayoutInvalidationTest& T) { T.Pages->SetActiveWidgetIndex(1); }, "PageB"},
		{"child removed", [](FLayoutInvalidationTest& T) { T.Column->RemoveChild(T.Title); }, "Column"},
		{"child added", [](FLayoutInvalidationTest& T) { T.Column->AddChildToVerticalBox(T.Title); }, "Title"},
		{"canvas slot", [](FLayoutInvalidationTest& T) { Cast<UCanvasPanelSlot>(T.Aside->Slot.Get())->SetPosition(FVector2D(650.0, 20.0)); }, "Aside"},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FVector2D IconBefore = At(Icon);
		Case.Change(*this);
		TArray<FString> Expected;
		const UWidget* Changed = nullptr;
		AwUMG::ForEachWidget(Owner, [&](UWidget* W) {
			Changed = W->GetName() == FString(Case.Expected) ? W : Changed;
			return true;
		});
		ASSERT_NE(Changed, nullptr);
		for (const UWidget* W = Changed; W; W = W->GetLogicalParent())
		{
			Expected.Insert(W->GetName(), 0);
		}
		EXPECT_EQ(Marked(), Expected);
		EXPECT_EQ(FWidgetViewport::Get().VerifyAgainstFullPass(), 0);
		// A second pass settles what measures at its new width; it too matches.
		EXPECT_EQ(FWidgetViewport::Get().VerifyAgainstFullPass(), 0);
		if (FString(Case.Name) == "collapse" || FString(Case.Name) == "child removed")
		{
			EXPECT_LT(At(Icon).Y, IconBefore.Y) << "the icon moves up into the title's place";
		}
		if (FString(Case.Name) == "uncollapse")
		{
			EXPECT_GT(At(Icon).Y, IconBefore.Y) << "the title takes its place above the icon again";
		}
		if (FString(Case.Name) == "child added")
		{
			EXPECT_GT(At(Title).Y, At(Button).Y) << "the title comes back last";
		}
	}
	EXPECT_EQ(Cast<UCanvasPanelSlot>(Aside->Slot.Get())->GetPosition(), At(Note));
	EXPECT_EQ(PageB->GetCachedGeometry().GetLocalSize(), Pages->GetCachedGeometry().GetLocalSize()) << "the shown page is arranged";
	EXPECT_EQ(Pages->GetDesiredSize(), FVector2D(80.0, 20.0)) << "a switcher asks for the room of its shown page";
}

TEST_F(FLayoutInvalidationTest, AWidgetNotYetShownAndGeometryReadsGetTheFullPassResult)
{
	FScopedVerifyLayout Verify;
	FUMGErrorCapture Capture;
	// A tree made and changed before it enters the viewport is laid out whole when it does.
	UUMGTestChild* Late = CreateWidget<UUMGTestChild>(World, UUMGTestChild::StaticClass());
	UVerticalBox* Box = NewObject<UVerticalBox>(Late);
	Late->SetRootWidget(Box);
	UImage* First = NewObject<UImage>(Late);
	First->SetBrushSize(FVector2D(20.0, 25.0));
	Box->AddChildToVerticalBox(First);
	UImage* Second = NewObject<UImage>(Late);
	Second->SetBrushSize(FVector2D(20.0, 25.0));
	Box->AddChildToVerticalBox(Second);
	Late->AddToViewport(1);
	// ui.dump lays out first.
	FWidgetViewport::Get().RunLayoutPass();
	EXPECT_EQ(At(Second), FVector2D(0.0, 25.0));
	// Geometry set by hand is replaced by the next pass, as it always was.
	Second->SetCachedGeometry(FGeometry{FVector2D(1.0, 1.0), FVector2D(300.0, 300.0), 1.f});
	Pass();
	EXPECT_EQ(At(Second), FVector2D(0.0, 25.0));
	// Moving a subtree from one tree to another lays out both.
	Column->AddChildToVerticalBox(Second);
	Pass();
	EXPECT_EQ(At(Second).Y, At(Button).Y + Button->GetCachedGeometry().GetLocalSize().Y);
	EXPECT_EQ(FWidgetViewport::Get().GetLayoutDifferences(), 0);
	EXPECT_TRUE(Capture.Errors.IsEmpty()) << *Capture.Errors[0];
}

TEST_F(FLayoutInvalidationTest, TheCheckNamesAWidgetChangedBehindTheLayoutsBack)
{
	FUMGErrorCapture Capture;
	// A field written without its setter: the incremental pass does not see it, the check does.
	Icon->Brush.ImageSize = FVector2D(100.0, 70.0);
	EXPECT_GT(FWidgetViewport::Get().VerifyAgainstFullPass(), 0);
	ASSERT_FALSE(Capture.Errors.IsEmpty());
	EXPECT_TRUE(Capture.Errors[0].Contains("UMGTestChild")) << *Capture.Errors[0];
	bool bNamesIcon = false;
	for (const FString& Line : Capture.Errors)
	{
		bNamesIcon |= Line.Contains("Column/Icon (LayoutCountingImage)");
	}
	EXPECT_TRUE(bNamesIcon) << *Capture.Errors[0];
	EXPECT_EQ(Icon->GetDesiredSize(), FVector2D(100.0, 70.0)) << "the full pass's result stays";
}

TEST_F(FLayoutInvalidationTest, AWrappingTextWhoseTextChangesLaysOutAsAFreshTreeWithThatText)
{
	FScopedVerifyLayout Verify;
	FUMGErrorCapture Capture;
	// A caption in a slot that follows its text (the kit's level label), and one in a box its slot
	// sets, each given a longer text after a few passes; each must end as a tree made with the
	// longer text from the start.
	struct FCaption
	{
		UUMGTestChild* Owner = nullptr;
		UTextBlock* Text = nullptr;
	};
	auto Make = [this](bool bFollowsText, const char* Shown, int32 ZOrder) {
		FCaption Caption;
		Caption.Owner = CreateWidget<UUMGTestChild>(World, UUMGTestChild::StaticClass());
		UCanvasPanel* Canvas = NewObject<UCanvasPanel>(Caption.Owner);
		Caption.Owner->SetRootWidget(Canvas);
		Caption.Text = NewObject<UTextBlock>(Caption.Owner);
		Caption.Text->SetText(FText::FromString(Shown));
		UCanvasPanelSlot* Slot = Canvas->AddChildToCanvas(Caption.Text);
		Slot->SetAutoSize(bFollowsText);
		Slot->SetSize(FVector2D(90.0, 30.0));
		Caption.Owner->AddToViewport(ZOrder);
		return Caption;
	};
	for (const bool bFollowsText : {true, false})
	{
		SCOPED_TRACE(bFollowsText ? "size to content" : "a box of its slot");
		const FCaption Changed = Make(bFollowsText, "Lv. 4", 10);
		Pass();
		Pass();
		Changed.Text->SetText(FText::FromString("Lv. 41 Warden"));
		Pass();
		Pass();
		const FCaption Fresh = Make(bFollowsText, "Lv. 41 Warden", 11);
		Pass();
		Pass();
		EXPECT_EQ(Changed.Text->GetCachedGeometry().GetLocalSize(), Fresh.Text->GetCachedGeometry().GetLocalSize());
		EXPECT_EQ(Changed.Text->GetDesiredSize(), Fresh.Text->GetDesiredSize());
		const FTextExtent OneLine = ITextMeasure::Get().Measure(
			TArray<FTextMeasureRun>({FTextMeasureRun{TEXT("Lv. 41 Warden"), Changed.Text->GetFont().Size, NAME_None}}), 0.0);
		if (bFollowsText)
		{
			EXPECT_EQ(Changed.Text->GetCachedGeometry().GetLocalSize(), OneLine.Size) << "one line, as wide as the text";
		}
		else
		{
			EXPECT_EQ(Changed.Text->GetCachedGeometry().GetLocalSize().X, 90.0);
			EXPECT_GT(Changed.Text->GetDesiredSize().Y, OneLine.Size.Y) << "wrapped in its box";
		}
		Changed.Owner->RemoveFromParent();
		Fresh.Owner->RemoveFromParent();
	}

	// The same caption whose words change with the culture ("Touch to Start" on the title screen):
	// it takes the new words' width, not the old ones' it had followed.
	const FName TableId("LayoutCultureTest");
	FStringTablePtr Table = std::make_shared<FStringTable>(TableId);
	Table->SetSourceString(TEXT("Level"), TEXT("Lv. 4"));
	Table->SetTranslation(TEXT("ko"), TEXT("Level"), TEXT("Lv. 41 Warden"));
	Table->MarkTranslationsLoaded(TEXT("ko"));
	FStringTableRegistry::Get().RegisterStringTable(TableId, Table);
	const FCaption Changed = Make(true, "", 10);
	Changed.Text->SetText(FText::FromStringTable(TableId, TEXT("Level")));
	Pass();
	Pass();
	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture(TEXT("ko")));
	Pass();
	Pass();
	const FCaption Fresh = Make(true, "Lv. 41 Warden", 11);
	Pass();
	Pass();
	EXPECT_EQ(Changed.Text->GetCachedGeometry().GetLocalSize(), Fresh.Text->GetCachedGeometry().GetLocalSize()) << "one line, as wide as the new words";
	FInternationalization::Get().ResetForTests();
	FStringTableRegistry::Get().UnregisterStringTable(TableId);
	EXPECT_EQ(FWidgetViewport::Get().GetLayoutDifferences(), 0);
	EXPECT_TRUE(Capture.Errors.IsEmpty()) << *Capture.Errors[0];
}
