// Debug drawing: lines, boxes, spheres and capsules drawn into a world for developers.
//
// Headless there is nothing to draw on, so development builds record every primitive in
// FDebugDrawRecorder (tests and console commands read it); builds made with AW_DEBUG_DRAW=0 draw
// and record nothing. Game thread only.
#pragma once

#include "Engine/Core/CoreMinimal.h"

#ifndef AW_DEBUG_DRAW
#define AW_DEBUG_DRAW 1
#endif

class UWorld;

enum class EDebugDrawKind : uint8
{
	Line,
	Box,
	Sphere,
	Capsule,
};

struct FDebugDrawPrimitive
{
	EDebugDrawKind Kind = EDebugDrawKind::Line;
	const UWorld* World = nullptr;
	// Line: Start to End. Box: Centre with Extent (half sizes) turned by Rotation. Sphere: Centre,
	// Radius. Capsule: Centre, HalfHeight and Radius turned by Rotation.
	FVector Start = FVector::ZeroVector;
	FVector End = FVector::ZeroVector;
	FVector Centre = FVector::ZeroVector;
	FVector Extent = FVector::ZeroVector;
	FQuat Rotation = FQuat::Identity;
	float Radius = 0.0f;
	float HalfHeight = 0.0f;
	int32 Segments = 0;
	FColor Color;
	bool bPersistentLines = false;
	float LifeTime = -1.0f;
	uint8 DepthPriority = 0;
	float Thickness = 0.0f;
};

class FDebugDrawRecorder
{
public:
	static FDebugDrawRecorder& Get();
	void Add(const FDebugDrawPrimitive& Primitive);
	const TArray<FDebugDrawPrimitive>& GetPrimitives() const { return Primitives; }
	int32 Count(EDebugDrawKind Kind) const;
	// Forgets the primitives and the total.
	void Reset();
	int64 GetTotal() const { return Total; }

private:
	// The newest primitives only: a long run keeps the last few thousand.
	static constexpr int32 MaxKept = 4096;
	TArray<FDebugDrawPrimitive> Primitives;
	int64 Total = 0;
};

void DrawDebugLine(const UWorld* World, const FVector& Start, const FVector& End, const FColor& Color, bool bPersistentLines = false,
	float LifeTime = -1.0f, uint8 DepthPriority = 0, float Thickness = 0.0f);
void DrawDebugBox(const UWorld* World, const FVector& Centre, const FVector& Extent, const FQuat& Rotation, const FColor& Color,
	bool bPersistentLines = false, float LifeTime = -1.0f, uint8 DepthPriority = 0, float Thickness = 0.0f);
void DrawDebugSphere(const UWorld* World, const FVector& Centre, float Radius, int32 Segments, const FColor& Color, bool bPersistentLines = false,
	float LifeTime = -1.0f, uint8 DepthPriority = 0, float Thickness = 0.0f);
void DrawDebugCapsule(const UWorld* World, const FVector& Centre, float HalfHeight, float Radius, const FQuat& Rotation, const FColor& Color,
	bool bPersistentLines = false, float LifeTime = -1.0f, uint8 DepthPriority = 0, float Thickness = 0.0f);
