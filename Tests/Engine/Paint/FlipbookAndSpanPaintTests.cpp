// The flipbook widget in the paint pass (the frame shown, at its own size, tinted, greyed when
// disabled) and rich-text spans painted in their own colour.
#include <gtest/gtest.h>

#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/PaperFlipbook.h"
#include "Engine/Paint/WidgetPainter.h"
#include "Engine/UMG/Flipbook.h"
#include "Engine/UMG/RichTextBlock.h"
#include "Engine/UMG/UserWidget.h"

namespace
{
	// Boots a small engine with one flipbook asset, paints a widget into an array of pixels and
	// checks the colours at chosen points or counts them. Show builds the flipbook's tree, while
	// the rich-text test builds its own under the same Root. Each test sets the cached geometry by
	// hand to the size it then paints.
	class FFlipbookPaintTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Harness.AddMap("Login", R"({"Actors": []})");
			Harness.WriteFile("Content/UI/Fx/TX.json", R"({"Class": "Texture2D", "SizeX": 256, "SizeY": 256})");
			Harness.WriteFile("Content/UI/Fx/S_Big.json",
				R"({"Class": "PaperSprite", "SourceTexture": "/Game/UI/Fx/TX", "SourceDimension": {"X": 64, "Y": 32}})");
			// One key frame only, so the frame shown cannot depend on playback time.
			Harness.WriteFile("Content/UI/Fx/FB_One.json",
				R"({"Class": "PaperFlipbook", "FramesPerSecond": 4, "KeyFrames": [{"Sprite": "/Game/UI/Fx/S_Big"}]})");
			ASSERT_TRUE(Harness.Boot());
		}

		UFlipbook* Show(UPaperFlipbook* Book)
		{
			Root = CreateWidget<UUserWidget>(Harness.GetWorld());
			UFlipbook* Widget = NewObject<UFlipbook>(Root);
			Widget->Animation = Book;
			Root->SetRootWidget(Widget);
			Root->AddToViewport(0);
			return Widget;
		}

		FEngineTestHarness Harness;
		UUserWidget* Root = nullptr;
	};
}

TEST_F(FFlipbookPaintTest, ThePaintPassDrawsTheFrameAtItsSizeAndGreysItWhenDisabled)
{
	UFlipbook* Widget = Show(LoadObject<UPaperFlipbook>(nullptr, TEXT("/Game/UI/Fx/FB_One")));
	Widget->SetColorAndOpacity(FLinearColor(1.f, 0.f, 0.f, 1.f));
	Widget->SetCachedGeometry(FGeometry{FVector2D(100.0, 100.0), FVector2D(0.0, 0.0), 1.f});
	auto Paint = [&](TArray<uint32>& Pixels) { return FWidgetPainter::PaintTreePixels(Widget, 100, 100, Pixels).bWritten; };
	TArray<uint32> Pixels;
	ASSERT_TRUE(Paint(Pixels));
	// Rows lie one after another: At(80, 10) reads index 1080. The index is valid only once a
	// paint has filled the array, hence the ASSERT before it.
	auto At = [&](int32 X, int32 Y) { return Pixels[Y * 100 + X]; };
	const uint32 Background = At(99, 99);
	EXPECT_NE(At(10, 10), Background) << "inside frame 0";
	EXPECT_EQ(At(80, 10), Background) << "outside its 64x32, though the widget is larger";
	EXPECT_EQ(At(10, 50), Background);
	const uint32 Red = At(10, 10);
	EXPECT_EQ(Red & 0xFFFF, 0u) << "tinted red: no green or blue";

	// Disabled on the parent while painting starts at the child: the flipbook has to take the
	// state from above it.
	Root->SetIsEnabled(false);
	ASSERT_TRUE(Paint(Pixels));
	EXPECT_NE(At(10, 10), Red) << "the disabled effect";
	EXPECT_NE(At(10, 10) & 0xFFFF, 0u) << "grey, not red";

	Widget->SetAnimation(nullptr);
	ASSERT_TRUE(Paint(Pixels));
	EXPECT_EQ(At(10, 10), Background) << "no flipbook draws nothing";
}

TEST_F(FFlipbookPaintTest, ASpanPaintsInItsColourBesideTheDefaultText)
{
	Root = CreateWidget<UUserWidget>(Harness.GetWorld());
	URichTextBlock* Rich = NewObject<URichTextBlock>(Root);
	Root->SetRootWidget(Rich);
	Root->AddToViewport(0);
	FTextBlockStyle Default;
	Default.ColorAndOpacity = FSlateColor(FLinearColor(0.f, 0.f, 1.f, 1.f));
	Rich->SetDefaultTextStyle(Default);
	Rich->SetDecorators({URichTextBlockInlineDecorator::StaticClass()});
	Rich->SetCachedGeometry(FGeometry{FVector2D(300.0, 60.0), FVector2D(0.0, 0.0), 1.f});
	// The paint is checked with EXPECT because a gtest ASSERT returns without a value, which a
	// lambda returning a count does not allow.
	auto Count = [&](const FString& Markup, auto Test) {
		Rich->SetText(FText::FromString(Markup));
		TArray<uint32> Pixels;
		EXPECT_TRUE(FWidgetPainter::PaintTreePixels(Rich, 300, 60, Pixels).bWritten);
		int32 Found = 0;
		for (const uint32 P : Pixels)
		{
			Found += Test((P >> 16) & 0xFF, (P >> 8) & 0xFF, P & 0xFF) ? 1 : 0;
		}
		return Found;
	};
	// The wide margins keep half-blended glyph edges out: a pixel of 128, 0, 0 counts as neither
	// colour.
	auto Red = [](uint32 R, uint32 G, uint32 B) { return R > 200 && G < 40 && B < 40; };
	auto Blue = [](uint32 R, uint32 G, uint32 B) { return B > 200 && R < 40 && G < 40; };
	// The colour reads as RRGGBBAA; with alpha first, FF0000FF would be opaque blue and the red
	// count 0.
	const FString Markup = TEXT(R"(WWW <span color="#FF0000FF" size="40">WWW</>)");
	EXPECT_GT(Count(Markup, Red), 0) << "the span in red";
	EXPECT_GT(Count(Markup, Blue), 0) << "the rest in the default blue";
	// This span names no colour, so a glyph drawn from it would be in the default blue, which is
	// why blue is counted.
	EXPECT_EQ(Count(TEXT(R"(<span size="0">WWW</>)"), Blue), 0) << "a size of 0 shows nothing";
}
