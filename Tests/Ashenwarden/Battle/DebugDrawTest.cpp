// Hit shapes drawn for developers: what each shape records, swept or not.
#include "CombatTestWorld.h"

#include "Ashenwarden/Character/QVDebugDraw.h"
#include "Engine/Framework/DebugDraw.h"

using namespace AwCombatTest;

namespace
{
	// Draws hit shapes through the debug-draw helper and counts, by kind, the primitives that
	// reach the shared recorder. One placed character anchors the table of shapes; the checks
	// after it cover a missing actor, a sector with too few segments and the placement of a shape
	// relative to the character's mesh.
	class DebugDrawTest : public CombatTestBase
	{
	};
}

TEST_F(DebugDrawTest, EachShapeDrawsItsPrimitives)
{
	AHitRecordingCharacter* Hero = Place(1, FVector(0.0, 0.0, 0.0));
	FDebugDrawRecorder& Recorder = FDebugDrawRecorder::Get();
	struct FCase
	{
		const char* Name;
		EHitCollisionShape Shape;
		// A sweep of 0.00005 counts as none and keeps the sector at 2 + 20 = 22 lines, while 300
		// draws it at both ends, giving 44.
		FVector Sweep;
		int32 Lines;
		int32 Boxes;
		int32 Spheres;
		int32 Capsules;
	};
	// A sector: two edges and an arc of 20 pieces.
	const FCase Cases[] = {
		{"sector", EHitCollisionShape::Sector, FVector::ZeroVector, 22, 0, 0, 0},
		{"sector within the sweep tolerance", EHitCollisionShape::Sector, FVector(0.00005, 0.0, 0.0), 22, 0, 0, 0},
		{"swept sector: twice", EHitCollisionShape::Sector, FVector(300.0, 0.0, 0.0), 44, 0, 0, 0},
		{"box", EHitCollisionShape::Box, FVector::ZeroVector, 0, 1, 0, 0},
		{"swept box: nothing", EHitCollisionShape::Box, FVector(300.0, 0.0, 0.0), 0, 0, 0, 0},
		{"sphere", EHitCollisionShape::Sphere, FVector::ZeroVector, 0, 0, 1, 0},
		{"swept sphere: both ends and the box between", EHitCollisionShape::Sphere, FVector(300.0, 0.0, 0.0), 0, 1, 2, 0},
		{"capsule", EHitCollisionShape::Capsule, FVector::ZeroVector, 0, 0, 0, 1},
		{"swept capsule: nothing", EHitCollisionShape::Capsule, FVector(0.0, 300.0, 0.0), 0, 0, 0, 0},
		{"no shape", EHitCollisionShape::None, FVector::ZeroVector, 0, 0, 0, 0},
	};
	for (const FCase& Case : Cases)
	{
		// The recorder is shared, so without a reset the counts of earlier cases would add up.
		Recorder.Reset();
		FHitCollision Shape;
		Shape.ShapeType = Case.Shape;
		Shape.Radius = 200.0f;
		Shape.SweepOffset = Case.Sweep;
		UQVDebugDraw::DebugDraw(Hero, Shape, FColor(255, 0, 0));
		EXPECT_EQ(Recorder.Count(EDebugDrawKind::Line), Case.Lines) << Case.Name;
		EXPECT_EQ(Recorder.Count(EDebugDrawKind::Box), Case.Boxes) << Case.Name;
		EXPECT_EQ(Recorder.Count(EDebugDrawKind::Sphere), Case.Spheres) << Case.Name;
		EXPECT_EQ(Recorder.Count(EDebugDrawKind::Capsule), Case.Capsules) << Case.Name;
		for (const FDebugDrawPrimitive& P : Recorder.GetPrimitives())
		{
			EXPECT_FALSE(P.bPersistentLines);
			EXPECT_EQ(P.DepthPriority, 0);
		}
	}

	Recorder.Reset();
	FHitCollision Sphere;
	Sphere.ShapeType = EHitCollisionShape::Sphere;
	UQVDebugDraw::DebugDraw(nullptr, Sphere, FColor(255, 0, 0));
	EXPECT_EQ(Recorder.GetTotal(), 0) << "no actor, nothing drawn";

	UQVDebugDraw::DrawDebugSector(Hero, FVector::ZeroVector, FVector(1.0, 0.0, 0.0), FColor(0, 255, 0), 100.0f, 90.0f, 1, false, 1.0f, 0, 0.0f);
	// No reset is needed before this, since the null actor left the recorder empty. The four lines
	// are two edges and two arc pieces.
	EXPECT_EQ(Recorder.Count(EDebugDrawKind::Line), 4) << "fewer than two segments: four lines";

	// A character's shape sits at its feet, where its hits are measured.
	Sphere.Location = FVector(100.0, 0.0, 0.0);
	const FTransform Placed = UQVDebugDraw::GetPlacement(Hero, FTransform(FVector(0.0, 0.0, 70.0)), Sphere, nullptr);
	// The character has no rotation here, so the shape's offset of 100 along X carries over
	// unchanged and the mesh's relative location is added on top.
	EXPECT_TRUE(Placed.GetTranslation().Equals(FVector(100.0, 0.0, 70.0) + Hero->GetMesh()->GetRelativeLocation(), 1e-3));
}
