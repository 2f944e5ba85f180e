// FMath's saturating integer helpers: sums that stop at the limits, and double to int64 and float
// narrowing defined for every input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "Engine/Core/Array.h"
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

// SinCos answers zero without the library, with the same bits sin and cos give (signed zero too),
// so rotations with no pitch or roll turn out exactly as before.
TEST(MathSinCos, ZeroAnglesGiveTheLibraryBits)
{
	const auto Bits = [](double V) { uint64 B; std::memcpy(&B, &V, sizeof(B)); return B; };
	const auto BitsF = [](float V) { uint32 B; std::memcpy(&B, &V, sizeof(B)); return B; };
	for (const double Angle : {0.0, -0.0, 1e-300, -1e-300, 0.5, -3.0})
	{
		double S = 7.0, C = 7.0;
		FMath::SinCos(&S, &C, Angle);
		EXPECT_EQ(Bits(S), Bits(std::sin(Angle))) << Angle;
		EXPECT_EQ(Bits(C), Bits(std::cos(Angle))) << Angle;
		float SF = 7.f, CF = 7.f;
		FMath::SinCos(&SF, &CF, float(Angle));
		EXPECT_EQ(BitsF(SF), BitsF(std::sin(float(Angle)))) << Angle;
		EXPECT_EQ(BitsF(CF), BitsF(std::cos(float(Angle)))) << Angle;
	}
}

// Rotations keep the sines of recent angles; every answer must still be the one computed afresh,
// whether the angle is new, repeated, or pushed out by other angles meanwhile.
TEST(MathSinCos, RememberedAnglesGiveTheFreshAnswer)
{
	const auto Fresh = [](const FRotator& R) {
		const double Half = DOUBLE_PI / 360.0;
		const double SP = std::sin(R.Pitch * Half), CP = std::cos(R.Pitch * Half);
		const double SY = std::sin(R.Yaw * Half), CY = std::cos(R.Yaw * Half);
		const double SR = std::sin(R.Roll * Half), CR = std::cos(R.Roll * Half);
		return FQuat(CR * SP * SY - SR * CP * CY, -CR * SP * CY - SR * CP * SY, CR * CP * SY - SR * SP * CY, CR * CP * CY + SR * SP * SY);
	};
	const auto FreshForward = [](const FRotator& R) {
		const double P = FMath::DegreesToRadians(R.Pitch), Y = FMath::DegreesToRadians(R.Yaw);
		return FVector(std::cos(P) * std::cos(Y), std::cos(P) * std::sin(Y), std::sin(P));
	};
	TArray<FRotator> Rotations;
	for (int32 Index = 0; Index < 1500; ++Index)
	{
		// Many more angles than remembered, with repeats near and far apart and signed zeros.
		const double Yaw = Index % 3 == 0 ? double(Index % 7) * 51.25 - 180.0 : double(Index) * 0.731 - 500.0;
		Rotations.Add(FRotator(Index % 5 == 0 ? double(Index % 11) * 7.5 : (Index % 2 ? -0.0 : 0.0), Yaw, Index % 13 == 0 ? 3.0 : 0.0));
	}
	for (int32 Pass = 0; Pass < 2; ++Pass)
	{
		for (const FRotator& R : Rotations)
		{
			const FQuat Q = R.Quaternion();
			const FQuat E = Fresh(R);
			ASSERT_TRUE(std::memcmp(&Q.X, &E.X, sizeof(double)) == 0 && std::memcmp(&Q.Y, &E.Y, sizeof(double)) == 0 &&
				std::memcmp(&Q.Z, &E.Z, sizeof(double)) == 0 && std::memcmp(&Q.W, &E.W, sizeof(double)) == 0)
				<< R.Pitch << " " << R.Yaw << " " << R.Roll;
			const FVector V = R.Vector();
			const FVector F = FreshForward(R);
			ASSERT_TRUE(V.X == F.X && V.Y == F.Y && V.Z == F.Z) << R.Pitch << " " << R.Yaw;
		}
	}
}

// A rotation made from its Y and Z axes: Y along the given Y, Z the given Z made square to it; a Z
// along Y gives way to the up vector, or to X when Y is vertical; the lengths do not matter.
TEST(MathRotationMatrix, MakeFromYZKeepsYAndSquaresZ)
{
	struct FCase
	{
		const char* Name;
		FVector Y;
		FVector Z;
		FVector ExpectY;
		FVector ExpectZ;
	};
	const double H = std::sqrt(0.5);
	const FCase Cases[] = {
		{"the identity", {0, 1, 0}, {0, 0, 1}, {0, 1, 0}, {0, 0, 1}},
		{"lengths do not matter", {0, 7, 0}, {0, 0, 0.25}, {0, 1, 0}, {0, 0, 1}},
		{"yawed a quarter turn", {-1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, 1}},
		{"Z tilted towards Y is squared", {0, 1, 0}, {0, 1, 1}, {0, 1, 0}, {0, 0, 1}},
		{"Y pointing down and forward", {0, H, -H}, {0, 0, 1}, {0, H, -H}, {0, H, H}},
		{"Z along Y: the up vector", {1, 0, 0}, {2, 0, 0}, {1, 0, 0}, {0, 0, 1}},
		{"Y vertical and Z along it: the X axis", {0, 0, 1}, {0, 0, 3}, {0, 0, 1}, {1, 0, 0}},
		{"rolled", {0, 1, 0}, {1, 0, 1}, {0, 1, 0}, {H, 0, H}},
	};
	for (const FCase& Case : Cases)
	{
		const FRotationMatrix M = FRotationMatrix::MakeFromYZ(Case.Y, Case.Z);
		const FRotationMatrix Again(M.Rotator());
		EXPECT_TRUE(Again.GetUnitAxis(EAxis::Y).Equals(Case.ExpectY, 1e-9)) << Case.Name << ": " << *Again.GetUnitAxis(EAxis::Y).ToString();
		EXPECT_TRUE(Again.GetUnitAxis(EAxis::Z).Equals(Case.ExpectZ, 1e-9)) << Case.Name << ": " << *Again.GetUnitAxis(EAxis::Z).ToString();
		EXPECT_NEAR(Again.GetUnitAxis(EAxis::X) | Again.GetUnitAxis(EAxis::Y), 0.0, 1e-9) << Case.Name;
	}
}
