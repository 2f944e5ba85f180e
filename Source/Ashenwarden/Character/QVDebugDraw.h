// UQVDebugDraw: draws a hit shape where it lands, for developers (projectile hits, beams and the
// HitRange console command). Builds without debug drawing still compute the placement and draw
// nothing.
#pragma once

#include "Ashenwarden/Core/QVHitRecords.h"
#include "Engine/Core/CoreMinimal.h"

class AActor;

class UQVDebugDraw
{
public:
	static constexpr int32 SectorSegments = 20;
	static constexpr float LineLifeTime = 1.0f;

	// The shape relative to the actor's root transform (identity without a root).
	static void DebugDraw(const AActor* Actor, const FHitCollision& HitCollision, const FColor& Color, const FTransform* Override = nullptr);
	// The shape relative to Base. For a character an Override replaces Base and the shape sits at
	// its mesh origin (its feet), where its hits are measured.
	static void DebugDraw(const AActor* Actor, const FTransform& Base, const FHitCollision& HitCollision, const FColor& Color,
		const FTransform* Override = nullptr);
	// A flat circular sector: two edges and an arc of Segments pieces (fewer than two: four lines).
	static void DrawDebugSector(const AActor* Actor, const FVector& Center, const FVector& Direction, const FColor& Color, float Radius,
		float Angle, int32 Segments, bool bPersistentLines, float LifeTime, uint8 DepthPriority, float Thickness);
	// Where DebugDraw places the shape.
	static FTransform GetPlacement(const AActor* Actor, const FTransform& Base, const FHitCollision& HitCollision, const FTransform* Override);
};
