#include "Ashenwarden/Core/QVMathUtil.h"

#include <cmath>

namespace
{
	// The horizontal part of a vector, normalised when it is long enough, else left as it is.
	FVector FlatDirection(const FVector& V)
	{
		FVector Flat(V.X, V.Y, 0.0);
		const double SquaredLength = Flat.SizeSquared();
		if (SquaredLength > 1e-8)
		{
			Flat *= 1.0 / std::sqrt(SquaredLength);
		}
		return Flat;
	}

	float ForwardDot(const FVector& Direction)
	{
		const FVector Flat = FlatDirection(Direction);
		const FVector Forward = FlatDirection(FVector(1.0, 0.0, 0.0));
		return float(FVector::DotProduct(Flat, Forward));
	}
}

uint64 UQVMathUtil::DrawCount = 0;
std::mt19937* UQVMathUtil::Installed = nullptr;

UQVMathUtil::FScopedGenerator::FScopedGenerator(std::mt19937& Generator) : Previous(Installed)
{
	Installed = &Generator;
}

UQVMathUtil::FScopedGenerator::~FScopedGenerator()
{
	Installed = Previous;
}

std::mt19937& UQVMathUtil::randgen()
{
	// Seeded once, before the first draw, and never again.
	static std::mt19937 RandGen(RandomSeed);
	return RandGen;
}

const std::mt19937& UQVMathUtil::GetGenerator()
{
	return randgen();
}

uint64 UQVMathUtil::GetGeneratorDrawCount()
{
	return DrawCount;
}

bool UQVMathUtil::IsInSector(float Angle, const FVector& Direction)
{
	const float MinCosine = std::cos(Angle);
	return MinCosine <= ForwardDot(Direction);
}

bool UQVMathUtil::IsInSector_V2(float MinCosine, const FVector& Direction)
{
	return MinCosine <= ForwardDot(Direction);
}

bool UQVMathUtil::BernoulliDistribution(float Probability)
{
	std::mt19937& Gen = Installed ? *Installed : randgen();
	const uint32 R0 = uint32(Gen());
	const uint32 R1 = uint32(Gen());
	DrawCount += Installed ? 0 : 2;
	// The canonical double of two 32-bit outputs, low word first. Rounding to double may reach 1.0
	// for the largest outputs; the value stays below 1 so that p = 1 always succeeds.
	double U = (double(R0) + double(R1) * 4294967296.0) * 0x1p-64;
	if (U >= 1.0)
	{
		U = std::nextafter(1.0, 0.0);
	}
	return U < double(Probability);
}

FVector2D UQVMathUtil::GetBezierCurv3Point(TArray<FVector2D> Points, float T)
{
	if (Points.Num() != 3)
	{
		return FVector2D(0.0, 0.0);
	}
	const float U = 1.0f - T;
	const float W0 = U * U;
	const float W1 = 2.0f * U * T;
	const float W2 = T * T;
	return Points[0] * double(W0) + Points[1] * double(W1) + Points[2] * double(W2);
}
