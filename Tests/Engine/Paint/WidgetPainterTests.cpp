// The paint pass: the pixels that matter, held against a paint of the same screen without the
// widget in question, so that no golden image is needed.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "Engine/Config/ConsoleManager.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Paint/WidgetPainter.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/NiagaraSystemWidget.h"
#include "Engine/UMG/Panels.h"
#include "Engine/UMG/ScrollBox.h"
#include "Engine/UMG/UserWidget.h"
#include "Engine/UMG/WidgetViewport.h"

namespace
{
	// The painted screen is stored row by row, so the pixel at (X, Y) is element Y * Width + X:
	// (60, 40) is 40 * 240 + 60 = 9660. The tests place their widgets to fit these sizes, and one
	// bar is exactly as wide as the screen, so a change here shifts the numbers worked out below.
	constexpr int32 Width = 240;
	constexpr int32 Height = 120;

	// Half open: X1 and Y1 are the first column and row past the box, so its width is X1 - X0 and
	// its last column is X1 - 1.
	struct FBox
	{
		int32 X0, Y0, X1, Y1;
		bool Contains(int32 X, int32 Y) const { return X >= X0 && X < X1 && Y >= Y0 && Y < Y1; }
	};

	// The fixture is built anew for each test, so widgets, asset files and counts from one test
	// cannot reach the next. A test places widgets, calls Paint for a reference, changes one
	// thing, paints again and hands both pictures to Differing with the box from BoxOf.
	class FWidgetPainterTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Harness.AddMap("Login", R"({"Actors": []})");
			// A fatal failure in SetUp keeps gtest from running the test body, so no test goes on
			// with Root and Canvas still null.
			ASSERT_TRUE(Harness.Boot());
			Root = CreateWidget<UUserWidget>(Harness.GetWorld(), UUserWidget::StaticClass());
			Canvas = NewObject<UCanvasPanel>(Root);
			Root->SetRootWidget(Canvas);
			Root->AddToViewport(0);
		}

		// Makes a widget of type T as a child of Panel. Position and Size take effect on a canvas
		// slot alone; in another panel, such as a scroll box, the cast gives null and both are
		// ignored, which is why the tests pass zeros there.
		template <class T>
		T* Place(UPanelWidget* Panel, FVector2D Position, FVector2D Size)
		{
			T* Widget = NewObject<T>(Panel);
			UPanelSlot* Slot = Panel->AddChild(Widget);
			if (UCanvasPanelSlot* CanvasSlot = Cast<UCanvasPanelSlot>(Slot))
			{
				CanvasSlot->SetPosition(Position);
				CanvasSlot->SetSize(Size);
			}
			return Widget;
		}

		// Lays the tree out, then paints it from Root into a fresh array. The layout comes first
		// so that a change made just before the call shows in the pixels and in the geometry BoxOf
		// reads.
		TArray<uint32> Paint()
		{
			FWidgetViewport::Get().RunLayoutPass();
			TArray<uint32> Pixels;
			Last = FWidgetPainter::PaintTreePixels(Root, Width, Height, Pixels);
			// EXPECT and not ASSERT: gtest's fatal checks return without a value, which a function
			// returning pixels cannot do.
			EXPECT_TRUE(Last.bWritten) << *Last.Error;
			return Pixels;
		}

		// The box a widget took in the latest layout, so it has to be asked for after a Paint. The
		// near edges are cut down and the far ones rounded up, to take in pixels that are partly
		// covered: a widget from 10.5 to 30.5 gives 10 to 31, while one from 110 to 130 stays as
		// it is.
		static FBox BoxOf(const UWidget* Widget)
		{
			const FGeometry& G = Widget->GetCachedGeometry();
			const FVector2D At = G.GetAbsolutePosition();
			const FVector2D Size = G.GetAbsoluteSize();
			return FBox{int32(At.X), int32(At.Y), int32(At.X + Size.X + 0.999), int32(At.Y + Size.Y + 0.999)};
		}

		// Pixels that differ between two paints, inside and outside a box.
		static TPair<int32, int32> Differing(const TArray<uint32>& A, const TArray<uint32>& B, const FBox& Box)
		{
			// Inside is returned as Key and Outside as Value. Both pictures must hold Width *
			// Height pixels, as Paint makes them, since they are indexed without a size check.
			int32 Inside = 0;
			int32 Outside = 0;
			for (int32 Y = 0; Y < Height; ++Y)
			{
				for (int32 X = 0; X < Width; ++X)
				{
					if (A[Y * Width + X] != B[Y * Width + X])
					{
						(Box.Contains(X, Y) ? Inside : Outside) += 1;
					}
				}
			}
			return {Inside, Outside};
		}

		FEngineTestHarness Harness;
		UUserWidget* Root = nullptr;
		UCanvasPanel* Canvas = nullptr;
		// Result of the latest Paint, overwritten by the next one, so its counts have to be
		// checked before painting again.
		FWidgetPainter::FResult Last;
	};
}

TEST_F(FWidgetPainterTest, TextsPaintGlyphsInsideTheirBoxInEnglishAndKorean)
{
	UTextBlock* Text = Place<UTextBlock>(Canvas, FVector2D(20, 20), FVector2D(200, 40));
	Text->SetFont(FSlateFontInfo{24, FName()});
	// The text block is already in the tree but has no text yet, so this reference differs from
	// the later paints by the glyphs alone. It serves both rounds, as each SetText replaces the
	// text before it.
	const TArray<uint32> Empty = Paint();
	// The second string is spelled out in escaped UTF-8 bytes, which keeps the source plain ASCII
	// and the test independent of the encoding the compiler assumes.
	for (const char* Shown : {"Stage 101 Forest", "\xEC\x8A\xA4\xED\x85\x8C\xEC\x9D\xB4\xEC\xA7\x80 \xEC\x8B\x9C\xEC\x9E\x91"})
	{
		SCOPED_TRACE(Shown);
		Text->SetText(FText::FromString(Shown));
		const TArray<uint32> Drawn = Paint();
		EXPECT_EQ(Last.Texts, 1);
		EXPECT_EQ(Last.MissingGlyphs, 0) << "every character has a glyph (none drawn as a box)";
		const auto [Inside, Outside] = Differing(Empty, Drawn, BoxOf(Text));
		EXPECT_GT(Inside, 50);
		EXPECT_EQ(Outside, 0);
	}
}

TEST_F(FWidgetPainterTest, HiddenAndCollapsedWidgetsPaintNothingAndOpacityFades)
{
	const TArray<uint32> Background = Paint();
	UImage* Image = Place<UImage>(Canvas, FVector2D(10, 10), FVector2D(50, 50));
	Image->SetColorAndOpacity(FLinearColor(1.f, 0.f, 0.f, 1.f));
	const TArray<uint32> Shown = Paint();
	// The image covers 50 * 50 = 2500 pixels; the bound of 2000 leaves room for edges without
	// letting a partly drawn image pass.
	EXPECT_GT(Differing(Background, Shown, BoxOf(Image)).Key, 2000);
	for (ESlateVisibility Gone : {ESlateVisibility::Collapsed, ESlateVisibility::Hidden})
	{
		Image->SetVisibility(Gone);
		// Whole pictures are compared here, so a single stray pixel anywhere on the screen fails
		// the check.
		EXPECT_EQ(Paint(), Background) << *EnumToString(Gone);
	}
	Image->SetVisibility(ESlateVisibility::Visible);
	// The image is made visible again first, so that the opacity is what hides it here and not the
	// visibility left by the loop.
	Image->SetRenderOpacity(0.f);
	EXPECT_EQ(Paint(), Background);
	Image->SetRenderOpacity(0.5f);
	const TArray<uint32> Half = Paint();
	// The image spans 10 to 60 both ways, so (35, 35) is its middle, away from edges that might be
	// blended. At half opacity that pixel must match neither the full colour nor the bare
	// background.
	const int32 Centre = 35 * Width + 35;
	EXPECT_NE(Half[Centre], Shown[Centre]);
	EXPECT_NE(Half[Centre], Background[Centre]);
}

TEST_F(FWidgetPainterTest, AButtonShowsItsStateAndAMissingPictureIsAMarkedBox)
{
	UButton* Button = Place<UButton>(Canvas, FVector2D(20, 20), FVector2D(80, 40));
	// The middle of the button: 20 + 80 / 2 = 60 across and 20 + 40 / 2 = 40 down. The clear
	// button and the picture further down take the same place, so this index serves them too.
	const int32 Centre = 40 * Width + 60;
	const uint32 Normal = Paint()[Centre];
	ASSERT_TRUE(Button->Press());
	const uint32 Pressed = Paint()[Centre];
	// The press is ended before the button is disabled, so that the third sample shows the
	// disabled look and not a mix of two states.
	ASSERT_TRUE(Button->Release());
	Button->SetIsEnabled(false);
	const uint32 Disabled = Paint()[Centre];
	EXPECT_NE(Normal, Pressed);
	EXPECT_NE(Normal, Disabled);
	// Its background colour tints the style's light grey box, as the engine's button does: each
	// colour shows at the box's shade, not darkened to a quarter; pressed, the box is darker.
	const auto Channels = [](uint32 Pixel) { return FIntVector(int32((Pixel >> 16) & 0xFF), int32((Pixel >> 8) & 0xFF), int32(Pixel & 0xFF)); };
	const struct
	{
		FLinearColor Background;
		// The numbers fit a tint multiplied in linear light. In sRGB 218 is about 0.70 linear;
		// times 0.1 that is 0.07, which is 75 as a byte again. Multiplying the bytes directly
		// would give about 22, far beyond the tolerance of 3.
		FIntVector Shown;
	} Tints[] = {
		{FLinearColor::White, FIntVector(218, 218, 218)},
		{FLinearColor(1.f, 0.1f, 0.1f, 1.f), FIntVector(218, 75, 75)},
		{FLinearColor(0.36f, 0.36f, 0.4f, 1.f), FIntVector(137, 137, 144)},
	};
	for (const auto& Tint : Tints)
	{
		// The button was left disabled by the checks above, and a disabled one has another colour.
		Button->SetIsEnabled(true);
		Button->SetBackgroundColor(Tint.Background);
		const FIntVector Shown = Channels(Paint()[Centre]);
		EXPECT_NEAR(Shown.X, Tint.Shown.X, 3);
		EXPECT_NEAR(Shown.Y, Tint.Shown.Y, 3);
		EXPECT_NEAR(Shown.Z, Tint.Shown.Z, 3);
		ASSERT_TRUE(Button->Press());
		// Red alone is compared: each tint has a red part well above zero, so there is room for it
		// to get darker.
		EXPECT_LT(Channels(Paint()[Centre]).X, Shown.X);
		ASSERT_TRUE(Button->Release());
	}
	// Taken out so that the next part sees the picture's own colour at Centre, with no earlier
	// button over or under it.
	Button->RemoveFromParent();

	// A button with a clear background shows the picture under it, veiled while disabled.
	UImage* Face = Place<UImage>(Canvas, FVector2D(20, 20), FVector2D(80, 40));
	Face->SetColorAndOpacity(FLinearColor(0.f, 0.4f, 0.f, 1.f));
	const uint32 FaceOnly = Paint()[Centre];
	UButton* Clear = Place<UButton>(Canvas, FVector2D(20, 20), FVector2D(80, 40));
	Clear->SetBackgroundColor(FLinearColor(0.f, 0.f, 0.f, 0.f));
	// An exact match: with alpha 0 an enabled button must leave the pixel under it untouched, not
	// merely close to it.
	EXPECT_EQ(Paint()[Centre], FaceOnly);
	Clear->SetIsEnabled(false);
	EXPECT_NE(Paint()[Centre], FaceOnly);
	Clear->RemoveFromParent();
	Face->RemoveFromParent();

	UImage* Icon = Place<UImage>(Canvas, FVector2D(140, 20), FVector2D(60, 60));
	FSlateBrush Brush;
	// No file is written for this path, so the brush names a picture that cannot be found and the
	// painter has to draw its placeholder.
	Brush.ResourcePath = TEXT("/Game/UI/Icon/T_NotThere.T_NotThere");
	Icon->SetBrush(Brush);
	Paint();
	EXPECT_EQ(Last.Placeholders, 1);
	// The other widgets of this test are gone from the canvas or never held text, so the one text
	// counted is the placeholder's.
	EXPECT_EQ(Last.Texts, 1) << "the placeholder names its asset";
}

TEST_F(FWidgetPainterTest, ASpriteBrushPaintsItsTileAndLabelTinted)
{
	// The sprite and the texture it names are written before a brush refers to them, so both can
	// be found when the image is painted.
	Harness.WriteFile("Content/UI/Icon/TX_Atlas.json", R"({"Class": "Texture2D", "SizeX": 256, "SizeY": 256})");
	Harness.WriteFile("Content/UI/Icon/S_Sword.json", R"({"Class": "PaperSprite", "SourceTexture": "/Game/UI/Icon/TX_Atlas.TX_Atlas",
		"SourceDimension": {"X": 128, "Y": 128}, "FillColor": {"R": 0.8, "G": 0.05, "B": 0.05, "A": 1}, "Label": "W1"})");
	UImage* Icon = Place<UImage>(Canvas, FVector2D(20, 20), FVector2D(80, 80));
	FSlateBrush Brush;
	Brush.ResourcePath = TEXT("/Game/UI/Icon/S_Sword.S_Sword");
	Icon->SetBrush(Brush);
	const auto Red = [](uint32 Pixel) { return int32((Pixel >> 16) & 0xFF); };
	const auto Green = [](uint32 Pixel) { return int32((Pixel >> 8) & 0xFF); };
	// Off the label, inside the tile's rounded corners.
	const int32 At = 30 * Width + 60;
	// The sample is (60, 30): ten rows below the tile's top edge at 20, in the middle of its
	// width.
	const uint32 Plain = Paint()[At];
	EXPECT_EQ(Last.Placeholders, 0) << "a brush path whose sprite is there draws the sprite";
	EXPECT_EQ(Last.Texts, 1) << "the sprite's label";
	// The fill is 0.8 red against 0.05 green, so a wide ratio tells the tile from a grey
	// background or a white placeholder without fixing exact shades.
	EXPECT_GT(Red(Plain), 3 * Green(Plain)) << std::hex << Plain;
	Icon->SetColorAndOpacity(FLinearColor(0.3f, 0.3f, 0.3f, 1.f));
	const uint32 Tinted = Paint()[At];
	EXPECT_LT(Red(Tinted), Red(Plain)) << "the image's tint darkens the tile";

	// A sprite whose roundness is a half is a disc (a joystick's base): a point near its box's
	// corner that the tile covers stays bare.
	Icon->SetColorAndOpacity(FLinearColor::White);
	// The point (30, 25) is 10 right of and 5 below the tile's corner at (20, 20). The disc has
	// its centre at (60, 60) and a radius of 40; the point is 30 and 35 away from that centre,
	// about 46 in all, so the disc leaves it bare. The sample at (60, 30) is 30 away and stays
	// covered.
	const int32 NearCorner = 25 * Width + 30;
	EXPECT_GT(Red(Paint()[NearCorner]), 3 * Green(Paint()[NearCorner])) << "the tile's rounded corner still covers it";
	Harness.WriteFile("Content/UI/Icon/S_Disc.json", R"({"Class": "PaperSprite", "SourceTexture": "/Game/UI/Icon/TX_Atlas.TX_Atlas",
		"SourceDimension": {"X": 128, "Y": 128}, "FillColor": {"R": 0.8, "G": 0.05, "B": 0.05, "A": 1}, "Roundness": 0.5})");
	Brush.ResourcePath = TEXT("/Game/UI/Icon/S_Disc.S_Disc");
	Icon->SetBrush(Brush);
	EXPECT_LT(Red(Paint()[NearCorner]), 0x40) << std::hex << Paint()[NearCorner];
	EXPECT_GT(Red(Paint()[At]), 3 * Green(Paint()[At])) << "the disc is filled inside";
}

TEST_F(FWidgetPainterTest, AScrollBoxClipsWhatItHolds)
{
	UScrollBox* Scroll = Place<UScrollBox>(Canvas, FVector2D(40, 30), FVector2D(60, 40));
	// Painted with the scroll box already there but empty, so whatever the box draws by itself is
	// in both pictures.
	const TArray<uint32> Before = Paint();
	UImage* Big = Place<UImage>(Scroll, FVector2D(0, 0), FVector2D(0, 0));
	Big->SetBrushSize(FVector2D(400, 400));
	Big->SetColorAndOpacity(FLinearColor(0.f, 1.f, 0.f, 1.f));
	const TArray<uint32> After = Paint();
	// Guards the test itself: content that fitted in the box would stay inside even without
	// clipping. BoxOf gives the content's full laid-out size here, not the clipped part.
	ASSERT_GT(BoxOf(Big).Y1 - BoxOf(Big).Y0, 40) << "the content is taller than its box";
	const auto [Inside, Outside] = Differing(Before, After, BoxOf(Scroll));
	EXPECT_GT(Inside, 1000);
	EXPECT_EQ(Outside, 0);
}

TEST_F(FWidgetPainterTest, AListPaintsItsEntriesInsideItsBox)
{
	// 15-unit lines in 40 units: the third line is cut by the box, the fourth lies below it.
	Harness.WriteFile("Content/UI/Test/WS_Row.json", R"({"Class": "UserWidget", "Root": {"Type": "Image", "Name": "img_Row",
		"Brush": {"ImageSize": {"X": 400, "Y": 15}}, "ColorAndOpacity": {"R": 0, "G": 1, "B": 0, "A": 1}}})");
	UListView* List = Place<UListView>(Canvas, FVector2D(40, 30), FVector2D(60, 40));
	List->EntryWidgetClass = "/Game/UI/Test/WS_Row.WS_Row_C";
	List->EntryHeight = 15.f;
	const TArray<uint32> Before = Paint();
	TArray<UObject*> Items;
	// Ten lines of 15 need 150 units against the list's 40, so the list cannot show them all. The
	// items are merely objects to count; they are never added to a panel, so they paint nothing
	// themselves.
	for (int32 Index = 0; Index < 10; ++Index)
	{
		Items.Add(NewObject<UImage>(Root));
	}
	List->SetListItems(Items);
	FWidgetViewport::Get().RunLayoutPass();
	const TArray<uint32> After = Paint();
	// Lines start at 0, 15, 30 and 45. The one at 45 has an entry widget although it lies past the
	// box's 40 units, which makes it a real test of the clipping.
	ASSERT_EQ(List->GetNumLiveEntries(), 4);
	const auto [Inside, Outside] = Differing(Before, After, BoxOf(List));
	EXPECT_GT(Inside, 60 * 40 / 2);
	EXPECT_EQ(Outside, 0);
}

TEST_F(FWidgetPainterTest, TheSnapshotCommandWritesThePng)
{
	Place<UTextBlock>(Canvas, FVector2D(20, 20), FVector2D(200, 40))->SetText(FText::FromString("Ashenwarden"));
	const std::filesystem::path File = std::filesystem::temp_directory_path() / "aw_ui_snapshot_test.png";
	// Removing a file left by an earlier run keeps it from passing the size check; removing one
	// that is not there is no error.
	std::filesystem::remove(File);
	// Goes through the viewport, to which SetUp added Root, instead of painting Root directly. It
	// therefore takes no size from here and leaves Last unchanged.
	const FWidgetPainter::FResult Result = FWidgetPainter::PaintViewport(FString(File.string()));
	ASSERT_TRUE(Result.bWritten) << *Result.Error;
	EXPECT_GT(std::filesystem::file_size(File), 100u);
	EXPECT_GE(Result.Texts, 1);
	std::filesystem::remove(File);
	// A folder that does not exist must be reported through bWritten.
	EXPECT_FALSE(FWidgetPainter::PaintViewport(TEXT("/no/such/folder/x.png")).bWritten);
}

TEST_F(FWidgetPainterTest, AScaleBoxPaintsWhatItHoldsAtItsScale)
{
	UScaleBox* Box = Place<UScaleBox>(Canvas, FVector2D(20, 10), FVector2D(200, 100));
	const TArray<uint32> Empty = Paint();
	UImage* Picture = NewObject<UImage>(Box);
	Picture->SetBrushSize(FVector2D(20, 10));
	Picture->SetColorAndOpacity(FLinearColor(0.f, 0.f, 1.f, 1.f));
	Box->SetContent(Picture);
	Box->SetStretch(EStretch::None);
	const TArray<uint32> Plain = Paint();
	// The box runs from (20, 10) to (220, 110), so its centre is (120, 60). A picture of 20 x 10
	// about that point starts at 120 - 10 = 110 and 60 - 5 = 55, on whole pixels, which is what
	// makes the exact count of 200 possible.
	EXPECT_EQ(BoxOf(Picture).X0, 110);
	EXPECT_EQ(BoxOf(Picture).Y0, 55);
	// The extra parentheses around the pair keep the preprocessor from splitting the macro's
	// arguments at the comma in the template list.
	EXPECT_EQ(Differing(Empty, Plain, BoxOf(Picture)), (TPair<int32, int32>(200, 0))) << "unscaled, centred";
	Box->SetStretch(EStretch::ScaleToFit);
	const TArray<uint32> Scaled = Paint();
	// Both directions allow the same factor, 200 / 20 = 10 and 100 / 10 = 10, so the picture fills
	// the box with no bands. A picture of another shape would not change all 20000 pixels.
	EXPECT_EQ(Differing(Empty, Scaled, BoxOf(Box)), (TPair<int32, int32>(200 * 100, 0))) << "scaled up to the whole box";
}

TEST_F(FWidgetPainterTest, AFillSlotButtonPaintsAsWideAsItsSlot)
{
	UHorizontalBox* Bar = Place<UHorizontalBox>(Canvas, FVector2D(0, 60), FVector2D(240, 40));
	const TArray<uint32> Empty = Paint();
	TArray<UButton*> Buttons;
	for (const char* Label : {"Go", "A much longer label"})
	{
		UButton* Button = NewObject<UButton>(Bar);
		UTextBlock* Text = NewObject<UTextBlock>(Button);
		Text->SetText(FText::FromString(Label));
		Text->SetFont(FSlateFontInfo{8, FName()});
		Button->SetContent(Text);
		// AddChild hands back the slot, and the size rule belongs to the slot rather than the
		// button. With Fill the slots share the bar's width, 240 / 2 = 120, instead of following
		// their labels.
		Cast<UHorizontalBoxSlot>(Bar->AddChild(Button))->SetSize(FSlateChildSize(ESlateSizeRule::Fill));
		Buttons.Add(Button);
	}
	const TArray<uint32> Drawn = Paint();
	for (const UButton* Button : Buttons)
	{
		const auto Box = BoxOf(Button);
		EXPECT_EQ(Box.X1 - Box.X0, 120) << "half the bar each, whatever the label";
		// The button's outline is painted at both ends of its slot.
		const int32 Row = (Box.Y0 + Box.Y1) / 2;
		EXPECT_NE(Drawn[Row * Width + Box.X0], Empty[Row * Width + Box.X0]);
		// X1 is past the box, so the last column of the button is X1 - 1.
		EXPECT_NE(Drawn[Row * Width + Box.X1 - 1], Empty[Row * Width + Box.X1 - 1]);
	}
}

TEST_F(FWidgetPainterTest, TheScrollBarAndAPlayingEffectArePainted)
{
	UScrollBox* Scroll = Place<UScrollBox>(Canvas, FVector2D(40, 10), FVector2D(60, 100));
	UImage* Long = Place<UImage>(Scroll, FVector2D(0, 0), FVector2D(0, 0));
	Long->SetBrushSize(FVector2D(60, 400));
	Long->SetColorAndOpacity(FLinearColor(0.f, 0.5f, 0.f, 1.f));
	Scroll->SetScrollbarVisibility(ESlateVisibility::Collapsed);
	const TArray<uint32> Without = Paint();
	Scroll->SetScrollbarVisibility(ESlateVisibility::Visible);
	const TArray<uint32> With = Paint();
	// The bar lies along the box's right edge, inside it; its thumb covers the first quarter.
	const decltype(BoxOf(Scroll)) Bar{100 - 9, 10, 100, 110};
	// Bar spans columns 91 to 99 and rows 10 to 109. The content was in both paints, so the bar is
	// the sole change, and the check below asks for each of its 900 pixels to differ, track as
	// well as thumb.
	const auto [Inside, Outside] = Differing(Without, With, Bar);
	EXPECT_EQ(Outside, 0);
	EXPECT_EQ(Inside, 9 * 100);
	// The box shows 100 of 400 units, so the thumb is 100 * 100 / 400 = 25 high and covers rows 10
	// to 34 while unscrolled. Row 20 lies on it and row 100 on the track.
	EXPECT_NE(With[20 * Width + 95], With[100 * Width + 95]) << "the thumb differs from the track";

	UNiagaraSystemWidget* Effect = Place<UNiagaraSystemWidget>(Canvas, FVector2D(140, 20), FVector2D(60, 60));
	ASSERT_TRUE(Effect->IsActive()) << "it auto-activates in a shown tree";
	// Stopped for the reference paint, so that the widget is in the tree in both pictures and the
	// effect itself makes the difference.
	Effect->DeactivateSystem();
	const TArray<uint32> Idle = Paint();
	Effect->ActivateSystem(true);
	const auto [Glow, Beyond] = Differing(Idle, Paint(), BoxOf(Effect));
	EXPECT_GT(Glow, 1000);
	EXPECT_EQ(Beyond, 0);
}

TEST_F(FWidgetPainterTest, AWidgetScaledToNothingPaintsNothingAndTheWidgetsAfterItStillPaint)
{
	// A bar shown by its render scale at 0 % (or a window before its grow tween): cairo refuses such a
	// matrix, and the context would drop every widget painted after it.
	UImage* Bar = Place<UImage>(Canvas, FVector2D(10, 10), FVector2D(50, 20));
	UImage* After = Place<UImage>(Canvas, FVector2D(100, 40), FVector2D(50, 50));
	After->SetColorAndOpacity(FLinearColor(0.f, 0.f, 1.f, 1.f));
	// The bar is at full size here. Later paints may differ from this one inside the bar's box, so
	// the checks look at the second image and at the pixels outside the box.
	const TArray<uint32> Reference = Paint();
	// NaN is unequal to zero and to itself, so a check for a zero scale alone would let the third
	// case through.
	for (const FVector2D Scale : {FVector2D(0.0, 1.0), FVector2D(1.0, 0.0), FVector2D(std::nan(""), 1.0)})
	{
		FWidgetTransform T;
		T.Scale = Scale;
		Bar->SetRenderTransform(T);
		const TArray<uint32> Pixels = Paint();
		// (125, 65) is the middle of the second image, which spans 100 to 150 and 40 to 90.
		EXPECT_EQ(Pixels[65 * Width + 125], Reference[65 * Width + 125]) << "the widget after the bar, at scale " << Scale.X << "," << Scale.Y;
		// This needs the bar's unscaled layout box: in a box shrunk along with the bar, the pixels
		// the bar no longer covers would count as outside.
		EXPECT_EQ(Differing(Reference, Pixels, BoxOf(Bar)).Value, 0) << "nothing changes outside the bar";
	}
}

TEST_F(FWidgetPainterTest, ARenderScaleShrinksAWidgetTowardsItsPivot)
{
	// A bar of 100 at half its width: about its centre it covers 25..75, pivoted at its left end
	// 0..50 (a progress bar filling from the left), at its right end 50..100.
	UImage* Bar = Place<UImage>(Canvas, FVector2D(100, 100), FVector2D(100, 20));
	// Collapsed for the reference paint, so that Empty shows the screen without the bar.
	Bar->SetVisibility(ESlateVisibility::Collapsed);
	const TArray<uint32> Empty = Paint();
	Bar->SetVisibility(ESlateVisibility::Visible);
	Bar->SetRenderScale(FVector2D(0.5, 1.0));
	const struct
	{
		FVector2D Pivot;
		// First and last painted columns, both included. The bar starts at 100 + 100 * pivot * (1
		// - 0.5) and is 50 wide: pivot 0.5 gives 125 to 174, pivot 1 gives 150 to 199.
		int32 FirstPainted;
		int32 LastPainted;
	} Cases[] = {{FVector2D(0.5, 0.5), 125, 174}, {FVector2D(0.0, 0.5), 100, 149}, {FVector2D(1.0, 0.5), 150, 199}};
	for (const auto& Case : Cases)
	{
		Bar->SetRenderTransformPivot(Case.Pivot);
		const TArray<uint32> Pixels = Paint();
		for (int32 X = 95; X < 205; X += 1)
		{
			// Row 110 is the middle of the bar's height, 100 to 120, which the scale leaves at
			// full size.
			const bool bPainted = Pixels[110 * Width + X] != Empty[110 * Width + X];
			// The edges may be blended: only whole pixels inside and outside are checked.
			if (X < Case.FirstPainted - 1 || X > Case.LastPainted + 1)
			{
				// For the centre pivot this covers columns below 124 and above 175, and the branch
				// below covers 126 to 173; columns 124, 125, 174 and 175 go unchecked.
				EXPECT_FALSE(bPainted) << "pivot " << Case.Pivot.X << ", x " << X;
			}
			else if (X > Case.FirstPainted && X < Case.LastPainted)
			{
				EXPECT_TRUE(bPainted) << "pivot " << Case.Pivot.X << ", x " << X;
			}
		}
		// Five pixels into the drawn part: 130, 105 and 155 for the three pivots. Paint has just
		// run the layout with this pivot, so the hit test works on the same state as the picture.
		const TArray<UWidget*> Path = FWidgetViewport::Get().HitTest(FVector2D(Case.FirstPainted + 5, 110));
		EXPECT_TRUE(!Path.IsEmpty() && Path.Last() == Bar) << "a press where it is drawn reaches it (pivot " << Case.Pivot.X << ")";
	}
}
