/*
 * Finds the fullest of several equal sectors around a centre. The actors' offsets are turned back
 * by the angle of the sector under test, so one comparison against +X serves all sectors, and the
 * actors of the sector that holds the most are returned.
 */
#include <cmath>

#include "Ashenwarden/Core/QVUtil.h"
#include "Engine/Framework/Actor.h"

namespace
{
	// The flat direction of Offset lies within the half angle (given by its cosine) of +X.
	bool IsInSector_V2(float CosHalfAngle, const FVector& Offset)
	{
		// An actor straight above or below the centre gets a zero direction. With three or more
		// sectors the cosine is at least 0.5, so such an actor counts in none of them.
		const FVector Direction = FVector(Offset.X, Offset.Y, 0.0).GetSafeNormal2D();
		return CosHalfAngle <= float(Direction.X);
	}
}

TArray<AActor*> UQVUtil::GetBestTarget_SectorSearch(const FVector& Center, int32 SectorCount, const TArray<AActor*>& Actors)
{
	TArray<AActor*> Present;
	for (AActor* Actor : Actors)
	{
		if (Actor)
		{
			Present.Add(Actor);
		}
	}
	if (SectorCount < 2 || Present.Num() < 2)
	{
		return Present;
	}
	const float SectorDegrees = 360.0f / float(SectorCount);
	// Four sectors are 90 degrees wide, with a half angle of 45 and a cosine of about 0.707;
	// sector K is centred on a yaw of K * 90.
	const float CosHalf = std::cos(FMath::DegreesToRadians(SectorDegrees * 0.5f));
	TArray<FVector> Offsets;
	for (AActor* Actor : Present)
	{
		Offsets.Add(Actor->GetActorLocation() - Center);
	}
	TArray<AActor*> Best;
	TArray<AActor*> Sector;
	for (int32 K = 0; K < SectorCount; ++K)
	{
		const FRotator Turn(0.0, double(SectorDegrees) * K, 0.0);
		Sector.Reset();
		for (int32 Index = 0; Index < Present.Num(); ++Index)
		{
			const FVector Offset = K == 0 ? Offsets[Index] : Turn.UnrotateVector(Offsets[Index]);
			if (IsInSector_V2(CosHalf, Offset))
			{
				Sector.Add(Present[Index]);
			}
		}
		// The strict comparison keeps the earliest sector on a tie.
		if (Sector.Num() > Best.Num())
		{
			Best = Sector;
		}
	}
	return Best;
}
