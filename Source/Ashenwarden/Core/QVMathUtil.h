// Small math helpers of the game: sector tests, the chance draw and a quadratic Bezier point.
//
// Chance draws use the game's own 32-bit Mersenne Twister, seeded with 1729 when the program
// starts and never reseeded, so the sequence of draws is the same on every launch. Each draw takes
// two outputs of the generator. All of it runs on the game thread.
#pragma once

#include <random>

#include "Engine/Core/CoreMinimal.h"

class UQVMathUtil
{
public:
	static constexpr uint32 RandomSeed = 1729;

	// Whether the horizontal part of Direction lies within Angle radians of the world forward axis.
	static bool IsInSector(float Angle, const FVector& Direction);
	// The same test with the minimum cosine given by the caller.
	static bool IsInSector_V2(float MinCosine, const FVector& Direction);

	// True with the given probability: p <= 0 never, p >= 1 always. Takes two generator outputs.
	static bool BernoulliDistribution(float Probability);

	// The point at T of the quadratic Bezier curve through exactly three control points; the zero
	// vector for any other number of points.
	static FVector2D GetBezierCurv3Point(TArray<FVector2D> Points, float T);

	// The generator and the number of outputs it has given since the program started (read-only;
	// lets tests check the seed and what each draw consumes).
	static const std::mt19937& GetGenerator();
	static uint64 GetGeneratorDrawCount();

	// Draws come from Generator instead of the game's while the scope lasts (lets a test fix its
	// own rolls without knowing how far the game's sequence has gone). Scopes nest.
	class FScopedGenerator
	{
	public:
		explicit FScopedGenerator(std::mt19937& Generator);
		~FScopedGenerator();
		FScopedGenerator(const FScopedGenerator&) = delete;
		FScopedGenerator& operator=(const FScopedGenerator&) = delete;

	private:
		std::mt19937* Previous;
	};

private:
	// The game's own generator, seeded with RandomSeed before its first use and never reseeded.
	static std::mt19937& randgen();
	static uint64 DrawCount;
	static std::mt19937* Installed;
};
