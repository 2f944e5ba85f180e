/*
 * Looks for a place where an actor fits by asking the world for the overlap's push-out and testing
 * spots built from it: first straight up, then eight sideways offsets, then the same eight raised.
 * The first spot that fits is written back to the caller's location, so the order of the
 * candidates is their order of preference.
 */
#include "Ashenwarden/Core/QVUtil.h"

#include <algorithm>

#include "Engine/Framework/Actor.h"
#include "Engine/Framework/World.h"

namespace
{
	constexpr double SpotTolerance = 1e-4;

	bool IsNearlyZeroAxis(double Value) { return Value <= SpotTolerance && Value >= -SpotTolerance; }
}

bool UQVUtil::FindTeleportSpot_Custom(const AActor* TestActor, FVector& TestLocation, FRotator TestRotation)
{
	UWorld* World = TestActor ? TestActor->GetWorld() : nullptr;
	if (!TestActor || !TestActor->GetRootComponent() || !World)
	{
		return true;
	}
	FVector Adjust = FVector::ZeroVector;
	if (!World->EncroachingBlockingGeometry(TestActor, TestLocation, TestRotation, &Adjust))
	{
		return true;
	}
	const FVector Start = TestLocation;
	const auto Fits = [&](const FVector& Spot) { return !World->EncroachingBlockingGeometry(TestActor, Spot, TestRotation, nullptr); };
	// Without a push-out on any axis there is no direction to try.
	if (IsNearlyZeroAxis(Adjust.X) && IsNearlyZeroAxis(Adjust.Y) && IsNearlyZeroAxis(Adjust.Z))
	{
		TestLocation = Start;
		return false;
	}
	const bool bRaise = !IsNearlyZeroAxis(Adjust.Z);
	if (bRaise)
	{
		const FVector Raised(Start.X, Start.Y, Start.Z + Adjust.Z);
		if (Fits(Raised))
		{
			TestLocation = Raised;
			return true;
		}
	}
	if (IsNearlyZeroAxis(Adjust.X) && IsNearlyZeroAxis(Adjust.Y))
	{
		TestLocation = Start;
		return false;
	}
	const float X = IsNearlyZeroAxis(Adjust.X) ? 0.0f : float(Adjust.X);
	const float Y = IsNearlyZeroAxis(Adjust.Y) ? 0.0f : float(Adjust.Y);
	float Offsets[8][2];
	if (X != 0.0f && Y != 0.0f)
	{
		// The push-out itself comes first, then its mirrored forms, then the same four with the X
		// and Y lengths exchanged.
		const float Table[8][2] = {{X, Y}, {-X, Y}, {X, -Y}, {-X, -Y}, {Y, X}, {-Y, X}, {Y, -X}, {-Y, -X}};
		std::copy(&Table[0][0], &Table[0][0] + 16, &Offsets[0][0]);
	}
	else
	{
		// With a push-out along one axis, M is its signed length: for X=30, Y=0 the order is
		// (30,0), (-30,0), (0,30), (0,-30), then the four diagonals of 30 by 30.
		const float M = X != 0.0f ? X : Y;
		const float Table[8][2] = {{X, Y}, {-X, -Y}, {Y, X}, {-Y, -X}, {M, M}, {M, -M}, {-M, M}, {-M, -M}};
		std::copy(&Table[0][0], &Table[0][0] + 16, &Offsets[0][0]);
	}
	// The raised pass runs only if Z had a push-out. Raising without a sideways offset has already
	// failed by then.
	for (int32 Pass = 0; Pass < (bRaise ? 2 : 1); ++Pass)
	{
		const double Z = Pass == 0 ? Start.Z : Start.Z + Adjust.Z;
		for (const auto& Offset : Offsets)
		{
			const FVector Spot(Start.X + Offset[0], Start.Y + Offset[1], Z);
			if (Fits(Spot))
			{
				TestLocation = Spot;
				return true;
			}
		}
	}
	TestLocation = Start;
	return false;
}
