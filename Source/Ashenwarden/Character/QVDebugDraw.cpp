/*
 * Draws a hit shape as short-lived coloured debug lines around an actor. The first DebugDraw
 * overload only looks up the root's transform and hands it to the second, which gets the shape's
 * world frame from GetPlacement and picks the primitives by shape type, with a separate set for
 * swept shapes. Sectors go to DrawDebugSector, which builds them from single lines. Nothing is
 * kept between calls.
 */
#include "Ashenwarden/Character/QVDebugDraw.h"

#include <cmath>

#include "Ashenwarden/Character/QVCharacter.h"
#include "Engine/Framework/DebugDraw.h"
#include "Engine/Framework/World.h"

namespace
{
	// Tested per axis on the absolute value, so (0, 0, -5) counts as a sweep, while an offset of
	// 0.0001 or less on each axis counts as standing still.
	bool IsSwept(const FVector& Offset)
	{
		return std::fabs(Offset.X) > 0.0001 || std::fabs(Offset.Y) > 0.0001 || std::fabs(Offset.Z) > 0.0001;
	}
}

FTransform UQVDebugDraw::GetPlacement(const AActor* Actor, const FTransform& Base, const FHitCollision& HitCollision, const FTransform* Override)
{
	FTransform Frame = Base;
	// Only a character takes the Override and the mesh offset; for another actor the shape stays
	// relative to Base and the Override is ignored.
	if (const AQVCharacter* Character = Cast<AQVCharacter>(Actor))
	{
		if (Override)
		{
			Frame = *Override;
		}
		if (const USkeletalMeshComponent* Mesh = Character->GetMesh())
		{
			// Placed as the blow is: the mesh's offset in the actor's (scaled) frame.
			const USceneComponent* Root = Character->GetRootComponent();
			// TransformVector rotates and scales but does not translate: with a root scale of 2, a
			// mesh at Z -90 gives -180. The offset comes from the actor's own root even when an
			// Override has replaced the frame.
			const FVector Offset = Root ? Root->GetComponentTransform().TransformVector(Mesh->GetRelativeLocation()) : Mesh->GetRelativeLocation();
			Frame.SetTranslation(Frame.GetTranslation() + Offset);
		}
	}
	// The shape's own placement is applied first, then the frame: a Location of (100, 0, 0) in a
	// frame at (500, 0, 0) with yaw 90 lands at (500, 100, 0).
	return FTransform(HitCollision.Rotation, HitCollision.Location) * Frame;
}

void UQVDebugDraw::DebugDraw(const AActor* Actor, const FHitCollision& HitCollision, const FColor& Color, const FTransform* Override)
{
	if (!Actor)
	{
		return;
	}
	const USceneComponent* Root = Actor->GetRootComponent();
	DebugDraw(Actor, Root ? Root->GetComponentTransform() : FTransform::Identity, HitCollision, Color, Override);
}

void UQVDebugDraw::DebugDraw(const AActor* Actor, const FTransform& Base, const FHitCollision& HitCollision, const FColor& Color,
	const FTransform* Override)
{
	if (!Actor)
	{
		return;
	}
	const FTransform Placed = GetPlacement(Actor, Base, HitCollision, Override);
	const UWorld* World = Actor->GetWorld();
	const FVector Forward = Placed.GetRotation().RotateVector(FVector(1.0, 0.0, 0.0));
	const FVector Centre = Placed.GetTranslation();
	if (!IsSwept(HitCollision.SweepOffset))
	{
		switch (HitCollision.ShapeType)
		{
		case EHitCollisionShape::Box: DrawDebugBox(World, Centre, HitCollision.BoxHalfExtent, Placed.GetRotation(), Color, false, LineLifeTime); break;
		case EHitCollisionShape::Sphere: DrawDebugSphere(World, Centre, HitCollision.Radius, 12, Color, false, LineLifeTime); break;
		case EHitCollisionShape::Capsule:
			DrawDebugCapsule(World, Centre, HitCollision.HalfHeight, HitCollision.Radius, Placed.GetRotation(), Color, false, LineLifeTime);
			break;
		case EHitCollisionShape::Sector:
			DrawDebugSector(Actor, Centre, Forward, Color, HitCollision.Radius, HitCollision.Angle, SectorSegments, false, LineLifeTime, 0, 0.0f);
			break;
		default: break;
		}
		return;
	}
	// The sweep offset is added along the world axes; the placement's rotation does not turn it.
	const FVector End = Centre + HitCollision.SweepOffset;
	switch (HitCollision.ShapeType)
	{
	case EHitCollisionShape::Sector:
		DrawDebugSector(Actor, Centre, Forward, Color, HitCollision.Radius, HitCollision.Angle, SectorSegments, false, LineLifeTime, 0, 0.0f);
		DrawDebugSector(Actor, End, Forward, Color, HitCollision.Radius, HitCollision.Angle, SectorSegments, false, LineLifeTime, 0, 0.0f);
		break;
	case EHitCollisionShape::Sphere:
	{
		// The two ends and the box between them, as the search covers them.
		DrawDebugSphere(World, Centre, HitCollision.Radius, 12, Color, false, LineLifeTime);
		DrawDebugSphere(World, End, HitCollision.Radius, 12, Color, false, LineLifeTime);
		// For a sweep of (300, 400, 0) HalfLength is 250 and Flat is (0.6, 0.8, 0), so the box is
		// centred at (150, 200, 0) from the start and reaches 250 along its own X axis.
		const double HalfLength = HitCollision.SweepOffset.Size() * 0.5;
		FVector Flat(HitCollision.SweepOffset.X, HitCollision.SweepOffset.Y, 0.0);
		Flat = Flat.SizeSquared() < 1e-8 ? FVector::ZeroVector : Flat.GetSafeNormal();
		DrawDebugBox(World, Centre + Flat * HalfLength, FVector(HalfLength, HitCollision.Radius, HitCollision.Radius), Base.GetRotation(), Color,
			false, LineLifeTime);
		break;
	}
	default: break; // a swept box or capsule finds nothing and draws nothing
	}
}

void UQVDebugDraw::DrawDebugSector(const AActor* Actor, const FVector& Center, const FVector& Direction, const FColor& Color, float Radius,
	float Angle, int32 Segments, bool bPersistentLines, float LifeTime, uint8 DepthPriority, float Thickness)
{
	const UWorld* World = Actor ? Actor->GetWorld() : nullptr;
	if (!World)
	{
		return;
	}
	FVector Forward(Direction.X, Direction.Y, 0.0);
	// The sector lies level at Center's height. A direction pointing straight up or down has no
	// flat part, so world X stands in for it.
	Forward = Forward.SizeSquared() < 1e-8 ? FVector(1.0, 0.0, 0.0) : Forward.GetSafeNormal();
	const FVector Up(0.0, 0.0, 1.0);
	const double Half = double(Angle) * 0.5;
	const FVector Left = Center + Forward.RotateAngleAxis(-Half, Up) * double(Radius);
	const FVector Right = Center + Forward.RotateAngleAxis(Half, Up) * double(Radius);
	DrawDebugLine(World, Center, Left, Color, bPersistentLines, LifeTime, DepthPriority, Thickness);
	DrawDebugLine(World, Center, Right, Color, bPersistentLines, LifeTime, DepthPriority, Thickness);
	if (Segments < 2)
	{
		const FVector Tip = Center + Forward * double(Radius);
		DrawDebugLine(World, Left, Tip, Color, bPersistentLines, LifeTime, DepthPriority, Thickness);
		DrawDebugLine(World, Tip, Right, Color, bPersistentLines, LifeTime, DepthPriority, Thickness);
		return;
	}
	FVector Previous = Left;
	for (int32 Step = 1; Step <= Segments; ++Step)
	{
		// The angle is worked out from the step number, not added up, so the last point meets the
		// right edge without drift. With an Angle of 90 and 20 segments it goes from -45 to 45
		// degrees in steps of 4.5.
		const double Turn = -Half + double(Angle) * double(Step) / double(Segments);
		const FVector Next = Center + Forward.RotateAngleAxis(Turn, Up) * double(Radius);
		DrawDebugLine(World, Previous, Next, Color, bPersistentLines, LifeTime, DepthPriority, Thickness);
		Previous = Next;
	}
}
