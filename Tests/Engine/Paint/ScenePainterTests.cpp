// The top view: shapes land where their world points are, the view keeps its aspect, and the
// scale bar is a round length.
#include <gtest/gtest.h>

#include <filesystem>

#include "Engine/Paint/ScenePainter.h"
#include "Support/TempDir.h"

namespace
{
	uint32 At(const TArray<uint32>& Pixels, int32 Width, const FVector2D& P) { return Pixels[int32(P.Y) * Width + int32(P.X)]; }

	FSceneDrawing::FStyle Filled(const FLinearColor& Color)
	{
		FSceneDrawing::FStyle Style;
		Style.Fill = Color;
		Style.Line = FLinearColor(0.f, 0.f, 0.f, 0.f);
		return Style;
	}
}

TEST(FSceneDrawingTest, ShapesPaintWhereTheirWorldPointsAreAndNowhereElse)
{
	FSceneDrawing Scene;
	Scene.SetView(FVector2D(-1000.0, -1000.0), FVector2D(1000.0, 1000.0));
	Scene.AddCircle(FVector2D(500.0, 500.0), 60.0, Filled(FLinearColor(0.f, 0.f, 1.f, 1.f)));
	Scene.AddBox(FVector2D(-500.0, -500.0), FVector2D(100.0, 50.0), 0.f, Filled(FLinearColor(1.f, 0.f, 0.f, 1.f)));
	constexpr int32 W = 400, H = 200;
	TArray<uint32> Pixels;
	const FSceneDrawing::FResult R = Scene.PaintPixels(W, H, Pixels);
	ASSERT_TRUE(R.bWritten) << *R.Error;

	const FVector2D Blue = Scene.WorldToPixel(FVector2D(500.0, 500.0), W, H);
	const FVector2D Red = Scene.WorldToPixel(FVector2D(-500.0, -500.0), W, H);
	EXPECT_LT(Blue.Y, Red.Y) << "y runs up the picture";
	EXPECT_EQ(At(Pixels, W, Blue), 0xFF0000FFu);
	EXPECT_EQ(At(Pixels, W, Red), 0xFFFF0000u);
	// The view is square in a wide image: the same world length spans the same pixels both ways.
	const FVector2D Right = Scene.WorldToPixel(FVector2D(600.0, 500.0), W, H);
	const FVector2D Up = Scene.WorldToPixel(FVector2D(500.0, 600.0), W, H);
	EXPECT_NEAR(Right.X - Blue.X, Blue.Y - Up.Y, 1e-6);
	// Beside the circle (its radius is 60) the background shows.
	const FVector2D Beside = Scene.WorldToPixel(FVector2D(500.0, 350.0), W, H);
	EXPECT_EQ(At(Pixels, W, Beside), At(Pixels, W, FVector2D(W / 2.0, H / 2.0)));
	EXPECT_NE(At(Pixels, W, Beside), 0xFF0000FFu);
	// A pixel spans 2000 / (200 - 2 x 24) units: a quarter of the width is 1,316 units, the bar 10 m.
	EXPECT_DOUBLE_EQ(R.ScaleBarUnits, 1000.0);
}

TEST(FSceneDrawingTest, AnImageOfNoSizeOrAnUnwritableFileIsAnError)
{
	FSceneDrawing Scene;
	Scene.AddCircle(FVector2D(0.0, 0.0), 10.0, Filled(FLinearColor(0.f, 1.f, 0.f, 1.f)));
	TArray<uint32> Pixels;
	EXPECT_FALSE(Scene.PaintPixels(0, 100, Pixels).bWritten);
	EXPECT_FALSE(Scene.WritePng("/nonexistent-folder/scene.png", 200, 200).bWritten);
	const std::filesystem::path Dir = AwTest::MakeTempDir("aw_scene");
	const std::filesystem::path File = Dir / "scene.png";
	EXPECT_TRUE(Scene.WritePng(FString(File.string()), 200, 200).bWritten);
	EXPECT_GT(std::filesystem::file_size(File), 0u);
	AwTest::RemoveTempDir(Dir);
}
