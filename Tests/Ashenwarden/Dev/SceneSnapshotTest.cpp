// scene.snapshot on the forest level: the hero, a monster, a drop and a pooled (hidden) character,
// each looked for at its own pixels.
#include "Ashenwarden/Skill/DropTestWorld.h"

#include <cstdlib>
#include <filesystem>

#include "Support/TempDir.h"

#include "Ashenwarden/Dev/Battle/SceneSnapshot.h"
#include "Engine/Paint/ScenePainter.h"

using namespace AwDropTest;

namespace
{
	// The channels are signed, so the difference of two can go below zero without wrapping.
	struct FRgb
	{
		int32 R, G, B;
	};
	FRgb PixelAt(const TArray<uint32>& Pixels, int32 Size, const FVector2D& P)
	{
		// The pixels lie row by row and the point is cut to whole pixels: with Size 512, (10.7,
		// 3.2) reads index 3 * 512 + 10 = 1546. No bounds are checked, so the point has to lie
		// inside the picture.
		const uint32 C = Pixels[int32(P.Y) * Size + int32(P.X)];
		return FRgb{int32((C >> 16) & 0xFF), int32((C >> 8) & 0xFF), int32(C & 0xFF)};
	}
}

TEST_F(DropWorldTest, TheSceneShowsEachThingAtItsPlaceInItsColour)
{
	AQVCharacter* Hero = Character(1, FVector(0.0, 0.0, 100.0), true);
	AQVCharacter* Monster = Character(2, FVector(600.0, 300.0, 100.0), false);
	AQVCharacter* Pooled = Character(2, FVector(-600.0, 300.0, 100.0), false);
	// Hidden before the frame and before Collect, so the drawing has its chance to leave it out.
	Pooled->SetActorHiddenInGame(true);
	ADropItem* Drop = Show(Weapon1, FVector(-400.0, -300.0, 0.0));
	ASSERT_TRUE(Hero && Monster && Drop);
	Harness.RunFrames(1);

	FSceneDrawing Drawing;
	const AwSceneSnapshot::FCounts Counts = AwSceneSnapshot::Collect(World, Drawing);
	EXPECT_EQ(Counts.Heroes, 1);
	EXPECT_GE(Counts.Drops, 1);
	EXPECT_GT(Counts.LevelShapes, 0) << "the forest's collision";
	constexpr int32 Size = 512;
	TArray<uint32> Pixels;
	ASSERT_TRUE(Drawing.PaintPixels(Size, Size, Pixels).bWritten);
	// The projection takes the same Size as PaintPixels, otherwise the point and the picture would
	// not match. Only X and Y go in; the height plays no part.
	auto At = [&](const AActor* Actor) { return PixelAt(Pixels, Size, Drawing.WorldToPixel(FVector2D(Actor->GetActorLocation().X, Actor->GetActorLocation().Y), Size, Size)); };

	const FRgb HeroPixel = At(Hero);
	EXPECT_GT(HeroPixel.B, HeroPixel.R + 100) << "the hero is blue";
	const FRgb MonsterPixel = At(Monster);
	EXPECT_GT(MonsterPixel.R, MonsterPixel.B + 60) << "another team is warm";
	const FRgb DropPixel = At(Drop);
	EXPECT_GT(DropPixel.R, DropPixel.B + 100) << "a drop is yellow";
	EXPECT_GT(DropPixel.G, DropPixel.B + 100) << "a drop is yellow";
	const FRgb PooledPixel = At(Pooled);
	// The monster made with the same number shows red over blue by more than 60, so a difference
	// under 40 cannot come from that colour.
	EXPECT_LT(std::abs(PooledPixel.R - PooledPixel.B), 40) << "a hidden pooled character is not drawn";
}

TEST_F(DropWorldTest, TheSceneCommandWritesItsFileOrSaysWhyNot)
{
	Character(1, FVector(0.0, 0.0, 100.0), true);
	const std::filesystem::path Dir = AwTest::MakeTempDir("aw_scene_cmd");
	FString Printed, Warned;
	auto Print = [&Printed](const FString& L) { Printed += L; };
	auto Warn = [&Warned](const FString& L) { Warned += L; };
	const FString File((Dir / "scene.png").string());
	EXPECT_TRUE(AwSceneSnapshot::Snapshot(World, {File}, Print, Warn)) << *Warned;
	EXPECT_TRUE(std::filesystem::exists(*File));
	EXPECT_TRUE(Printed.Contains("the hero")) << *Printed;
	EXPECT_FALSE(AwSceneSnapshot::Snapshot(World, {}, Print, Warn));
	// Warned is not cleared between the calls, so each refusal is told by a phrase of its own.
	EXPECT_TRUE(Warned.Contains("takes the PNG file")) << *Warned;
	EXPECT_FALSE(AwSceneSnapshot::Snapshot(World, {FString("/nonexistent-folder/x.png")}, Print, Warn));
	EXPECT_TRUE(Warned.Contains("cannot write")) << *Warned;
	AwTest::RemoveTempDir(Dir);
}
