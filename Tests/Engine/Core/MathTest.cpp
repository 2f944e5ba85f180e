// FMath's saturating integer helpers: sums that stop at the limits, and double to int64 and float
// narrowing defined for every input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Engine/Core/Math.h"

namespace
{
	template <typename TInt>
	struct FAddCase
	{
		TInt A;
		TInt B;
		TInt Sum;
	};

	template <typename TInt>
	void ExpectSums(const std::initializer_list<FAddCase<TInt>> Cases)
	{
		for (const FAddCase<TInt>& Case : Cases)
		{
			EXPECT_EQ(FMath::SaturatingAdd<TInt>(Case.A, Case.B), Case.Sum) << Case.A << " + " << Case.B;
			EXPECT_EQ(FMath::SaturatingAdd<TInt>(Case.B, Case.A), Case.Sum) << Case.B << " + " << Case.A;
		}
	}
}

TEST(MathTest, SaturatingAddStopsAtTheLimitsOfItsType)
{
	constexpr int32 Max32 = std::numeric_limits<int32>::max();
	constexpr int32 Min32 = std::numeric_limits<int32>::min();
	ExpectSums<int32>({
		{0, 0, 0},
		{2, 3, 5},
		{-7, 3, -4},
		{Max32 - 1, 1, Max32},
		{Max32, 1, Max32},
		{Max32, Max32, Max32},
		{Min32 + 1, -1, Min32},
		{Min32, -1, Min32},
		{Min32, Min32, Min32},
		{Max32, Min32, -1},
		{Max32, -5, Max32 - 5},
	});

	constexpr int64 Max64 = std::numeric_limits<int64>::max();
	constexpr int64 Min64 = std::numeric_limits<int64>::min();
	ExpectSums<int64>({
		{0, 0, 0},
		{int64(Max32), 1, int64(Max32) + 1},
		{Max64 - 10, 10, Max64},
		{Max64 - 10, 11, Max64},
		{Max64, Max64, Max64},
		{Min64 + 10, -11, Min64},
		{Min64, Min64, Min64},
		{Max64, Min64, -1},
	});
	static_assert(FMath::SaturatingAdd<int32>(Max32, 1) == Max32, "usable in constant expressions");
}

TEST(MathTest, TruncToInt64TruncatesTowardZeroAndSaturates)
{
	constexpr int64 Max64 = std::numeric_limits<int64>::max();
	constexpr int64 Min64 = std::numeric_limits<int64>::min();
	const double Inf = std::numeric_limits<double>::infinity();
	const struct
	{
		double X;
		int64 Expected;
	} Cases[] = {
		{0.0, 0},
		{-0.0, 0},
		{2.9, 2},
		{-2.9, -2},
		{1e15 + 0.5, 1000000000000000},
		// The largest doubles below 2^63 convert exactly; 2^63 and beyond saturate.
		{9223372036854774784.0, 9223372036854774784},
		{9223372036854775808.0, Max64},
		{1e300, Max64},
		{Inf, Max64},
		{-9223372036854775808.0, Min64},
		{-1e300, Min64},
		{-Inf, Min64},
		{std::nan(""), 0},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(FMath::TruncToInt64(Case.X), Case.Expected) << Case.X;
		// The same answer as the generic conversion of the truncated value.
		EXPECT_EQ(FMath::TruncToInt64(Case.X), FMath::SaturatingCast<int64>(std::trunc(Case.X))) << Case.X;
	}
}

TEST(MathTest, NarrowToFloatTurnsValuesBeyondTheFloatRangeIntoInfinities)
{
	const float FInf = std::numeric_limits<float>::infinity();
	const double FloatMax = double(std::numeric_limits<float>::max());
	const struct
	{
		double X;
		float Expected;
	} Cases[] = {
		{0.0, 0.0f},
		{1.5, 1.5f},
		{-1.5, -1.5f},
		{FloatMax, std::numeric_limits<float>::max()},
		{-FloatMax, -std::numeric_limits<float>::max()},
		{1e39, FInf},
		{-1e39, -FInf},
		{std::numeric_limits<double>::infinity(), FInf},
		{-std::numeric_limits<double>::infinity(), -FInf},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(FMath::NarrowToFloat(Case.X), Case.Expected) << Case.X;
	}
	EXPECT_TRUE(std::isnan(FMath::NarrowToFloat(std::nan(""))));
}
