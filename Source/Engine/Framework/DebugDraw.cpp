/*
 * Turns debug draw calls into stored primitives that can be counted instead of drawn. Each
 * DrawDebug function fills the common fields through Make, adds its own geometry and hands the
 * result to Record, which passes it to the one shared recorder. Fields that a shape does not use
 * keep the defaults of FDebugDrawPrimitive.
 */
#include "Engine/Framework/DebugDraw.h"

FDebugDrawRecorder& FDebugDrawRecorder::Get()
{
	static FDebugDrawRecorder Recorder;
	return Recorder;
}

void FDebugDrawRecorder::Add(const FDebugDrawPrimitive& Primitive)
{
	// Drops the oldest half at once, so the remaining entries are not shifted on each later call.
	// With a MaxKept of 100, the 101st primitive would remove 50 and leave 51, while Total reads
	// 101.
	if (Primitives.Num() >= MaxKept)
	{
		Primitives.RemoveAt(0, MaxKept / 2);
	}
	Primitives.Add(Primitive);
	++Total;
}

// Counts only the primitives still kept, so the counts over the kinds can add up to less than
// Total.
int32 FDebugDrawRecorder::Count(EDebugDrawKind Kind) const
{
	int32 N = 0;
	for (const FDebugDrawPrimitive& Primitive : Primitives)
	{
		N += Primitive.Kind == Kind ? 1 : 0;
	}
	return N;
}

void FDebugDrawRecorder::Reset()
{
	Primitives.Reset();
	Total = 0;
}

namespace
{
	// Without AW_DEBUG_DRAW the body is empty and the draw calls record nothing; with it, a
	// primitive with a null world is dropped.
	void Record([[maybe_unused]] const FDebugDrawPrimitive& Primitive)
	{
#if AW_DEBUG_DRAW
		if (Primitive.World)
		{
			FDebugDrawRecorder::Get().Add(Primitive);
		}
#endif
	}

	FDebugDrawPrimitive Make(EDebugDrawKind Kind, const UWorld* World, const FColor& Color, bool bPersistentLines, float LifeTime,
		uint8 DepthPriority, float Thickness)
	{
		FDebugDrawPrimitive P;
		P.Kind = Kind;
		P.World = World;
		P.Color = Color;
		P.bPersistentLines = bPersistentLines;
		P.LifeTime = LifeTime;
		P.DepthPriority = DepthPriority;
		P.Thickness = Thickness;
		return P;
	}
}

void DrawDebugLine(const UWorld* World, const FVector& Start, const FVector& End, const FColor& Color, bool bPersistentLines, float LifeTime,
	uint8 DepthPriority, float Thickness)
{
	FDebugDrawPrimitive P = Make(EDebugDrawKind::Line, World, Color, bPersistentLines, LifeTime, DepthPriority, Thickness);
	P.Start = Start;
	P.End = End;
	Record(P);
}

void DrawDebugBox(const UWorld* World, const FVector& Centre, const FVector& Extent, const FQuat& Rotation, const FColor& Color,
	bool bPersistentLines, float LifeTime, uint8 DepthPriority, float Thickness)
{
	FDebugDrawPrimitive P = Make(EDebugDrawKind::Box, World, Color, bPersistentLines, LifeTime, DepthPriority, Thickness);
	P.Centre = Centre;
	P.Extent = Extent;
	P.Rotation = Rotation;
	Record(P);
}

void DrawDebugSphere(const UWorld* World, const FVector& Centre, float Radius, int32 Segments, const FColor& Color, bool bPersistentLines,
	float LifeTime, uint8 DepthPriority, float Thickness)
{
	FDebugDrawPrimitive P = Make(EDebugDrawKind::Sphere, World, Color, bPersistentLines, LifeTime, DepthPriority, Thickness);
	P.Centre = Centre;
	P.Radius = Radius;
	P.Segments = Segments;
	Record(P);
}

// HalfHeight comes before Radius here, the reverse of FCollisionShape::MakeCapsule; both are
// floats, so swapped arguments still compile.
void DrawDebugCapsule(const UWorld* World, const FVector& Centre, float HalfHeight, float Radius, const FQuat& Rotation, const FColor& Color,
	bool bPersistentLines, float LifeTime, uint8 DepthPriority, float Thickness)
{
	FDebugDrawPrimitive P = Make(EDebugDrawKind::Capsule, World, Color, bPersistentLines, LifeTime, DepthPriority, Thickness);
	P.Centre = Centre;
	P.HalfHeight = HalfHeight;
	P.Radius = Radius;
	P.Rotation = Rotation;
	Record(P);
}
