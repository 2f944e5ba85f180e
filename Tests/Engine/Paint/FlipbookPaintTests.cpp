// The flipbook widget in the paint pass: the frame shown, at its own size, tinted, greyed when disabled.
#include <gtest/gtest.h>

#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/PaperFlipbook.h"
#include "Engine/Paint/WidgetPainter.h"
#include "Engine/UMG/Flipbook.h"
#include "Engine/UMG/UserWidget.h"

namespace
{
	// Paints a flipbook widget into a 100x100 array of pixels and checks single points in three
	// states: enabled, disabled and without a flipbook. SetUp writes the assets and boots, Show
	// puts the widget under Root, and the test repaints the same tree after each change, so a
	// later state keeps what the earlier ones set.
	class FFlipbookPaintTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Harness.AddMap("Login", R"({"Actors": []})");
			Harness.WriteFile("Content/UI/Fx/TX.json", R"({"Class": "Texture2D", "SizeX": 256, "SizeY": 256})");
			// 64x32 is smaller than the 100x100 widget and has unequal sides, so a stretched or
			// transposed frame would reach a point that is checked as background.
			Harness.WriteFile("Content/UI/Fx/S_Big.json",
				R"({"Class": "PaperSprite", "SourceTexture": "/Game/UI/Fx/TX", "SourceDimension": {"X": 64, "Y": 32}})");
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
	auto At = [&](int32 X, int32 Y) { return Pixels[Y * 100 + X]; };
	// The far corner lies outside the frame, so it gives the background without naming its colour.
	const uint32 Background = At(99, 99);
	EXPECT_NE(At(10, 10), Background) << "inside frame 0";
	EXPECT_EQ(At(80, 10), Background) << "outside its 64x32, though the widget is larger";
	EXPECT_EQ(At(10, 50), Background);
	const uint32 Red = At(10, 10);
	// Red sits in bits 16 to 23 with green and blue below it: 0xFFFF0000 & 0xFFFF is 0.
	EXPECT_EQ(Red & 0xFFFF, 0u) << "tinted red: no green or blue";

	Root->SetIsEnabled(false);
	ASSERT_TRUE(Paint(Pixels));
	EXPECT_NE(At(10, 10), Red) << "the disabled effect";
	EXPECT_NE(At(10, 10) & 0xFFFF, 0u) << "grey, not red";

	Widget->SetAnimation(nullptr);
	ASSERT_TRUE(Paint(Pixels));
	EXPECT_EQ(At(10, 10), Background) << "no flipbook draws nothing";
}
