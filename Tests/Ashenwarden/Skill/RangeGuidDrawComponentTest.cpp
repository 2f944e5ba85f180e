// The range guide mesh as geometry: the sector fan, its bounds, the scene proxy's snapshot and the
// shapes that build no section.
#include <gtest/gtest.h>

#include "Ashenwarden/Skill/RangeGuidDrawComponent.h"

namespace
{
	// Builds the range guide's geometry without a world and checks it vertex by vertex. Shape
	// fills in a hit shape, InitData turns it into mesh sections and local bounds, and
	// CreateSceneProxy copies the sections for drawing. Only a sector yields a section, and a
	// later solid shape leaves that section in place, so the order of InitData calls matters.
	FHitCollision Shape(EHitCollisionShape Type, float Radius, float Angle)
	{
		FHitCollision Out;
		Out.ShapeType = Type;
		Out.Radius = Radius;
		Out.Angle = Angle;
		return Out;
	}

	class RangeGuidDrawComponentTest : public ::testing::Test
	{
	protected:
		// gtest builds a new fixture for each test, so each has its own component, which is given
		// up here.
		void TearDown() override { Guide->MarkAsGarbage(); }
		URangeGuidDrawComponent* Guide = NewObject<URangeGuidDrawComponent>();
	};
}

TEST_F(RangeGuidDrawComponentTest, ASectorIsAFanOfFiveSegmentsPerDegreeCentredOnTheForwardAxis)
{
	Guide->InitData(Shape(EHitCollisionShape::Sector, 300.0f, 90.0f));
	ASSERT_EQ(Guide->ProcMeshSections.Num(), 1);
	const FHitCollisionMeshSection& Fan = Guide->ProcMeshSections[0];
	// 90 degrees at five segments each are 450 triangles. They need 451 points on the arc, and the
	// centre at index 0 makes 452.
	ASSERT_EQ(Fan.VertexBuffer.Num(), 452);
	ASSERT_EQ(Fan.IndexBuffer.Num(), 450 * 3);
	EXPECT_EQ(Fan.VertexBuffer[0].Position, FVector::ZeroVector);
	const FVector First = Fan.VertexBuffer[1].Position;
	const FVector Last = Fan.VertexBuffer.Last().Position;
	EXPECT_NEAR(First.Size(), 300.0, 1e-6);
	EXPECT_NEAR(First.Rotation().Yaw, -45.0, 1e-6);
	EXPECT_NEAR(Last.Rotation().Yaw, 45.0, 1e-6);
	EXPECT_EQ(Fan.IndexBuffer[0], 2u);
	EXPECT_EQ(Fan.IndexBuffer[1], 1u);
	EXPECT_EQ(Fan.IndexBuffer[2], 0u);
	EXPECT_EQ(Fan.VertexBuffer[5].Normal, FVector(0.0, 0.0, 1.0));
	EXPECT_EQ(Fan.VertexBuffer[5].Color, FColor(255, 255, 255, 255));
	EXPECT_TRUE(Guide->LocalBounds.IsValid);
	EXPECT_NEAR(Guide->LocalBounds.Max.X, 300.0, 1e-6);
	// The lowest Y is at the arc's -45 degree end: -300 * sin(45°), about -212.1.
	EXPECT_NEAR(Guide->LocalBounds.Min.Y, -300.0 * std::sin(FMath::DegreesToRadians(45.0)), 1e-6);
	EXPECT_EQ(Guide->GetRenderStateDirtyCount(), 1);

	const TSharedPtr<FHitCollisionMeshSceneProxy> Proxy = Guide->CreateSceneProxy();
	ASSERT_EQ(Proxy->Sections.Num(), 1);
	ASSERT_TRUE(Proxy->Sections[0]);
	EXPECT_EQ(Proxy->Sections[0]->VertexBuffer.Num(), 452);
	EXPECT_FALSE(Proxy->CanBeOccluded());
	// A fan of 30 degrees would have 150 segments and 152 vertices, so a proxy that shared the
	// component's data would no longer show 452.
	Guide->InitData(Shape(EHitCollisionShape::Sector, 100.0f, 30.0f));
	EXPECT_EQ(Proxy->Sections[0]->VertexBuffer.Num(), 452) << "the proxy is a snapshot";
}

TEST_F(RangeGuidDrawComponentTest, SolidsBuildNoSectionAndKeepWhatAnEarlierSectorLeft)
{
	Guide->InitData(Shape(EHitCollisionShape::Box, 100.0f, 90.0f));
	EXPECT_TRUE(Guide->ProcMeshSections.IsEmpty());
	EXPECT_FALSE(Guide->LocalBounds.IsValid);
	// Without valid local bounds the result shrinks to a single point at the transform's location.
	const FBox Point = Guide->CalcBounds(FTransform(FVector(10.0, 20.0, 30.0)));
	EXPECT_EQ(Point.Min, FVector(10.0, 20.0, 30.0));
	EXPECT_EQ(Point.Max, FVector(10.0, 20.0, 30.0));

	Guide->InitData(Shape(EHitCollisionShape::Sector, 200.0f, 60.0f));
	Guide->InitData(Shape(EHitCollisionShape::Sphere, 50.0f, 90.0f));
	ASSERT_EQ(Guide->ProcMeshSections.Num(), 1) << "the old sector's section stays";
	EXPECT_NEAR(Guide->LocalBounds.Max.X, 200.0, 1e-6);
	EXPECT_EQ(Guide->CreateSceneProxy()->HitCollision.ShapeType, EHitCollisionShape::Sphere);
}

TEST_F(RangeGuidDrawComponentTest, ATinySectorHasOnePointAndNothingToDraw)
{
	// 0.05 degrees at five segments per degree is 0.25, which rounds down to none. The centre and
	// one arc point remain, with no triangle between them.
	Guide->InitData(Shape(EHitCollisionShape::Sector, 300.0f, 0.05f));
	ASSERT_EQ(Guide->ProcMeshSections.Num(), 1);
	EXPECT_EQ(Guide->ProcMeshSections[0].VertexBuffer.Num(), 2);
	EXPECT_TRUE(Guide->ProcMeshSections[0].IndexBuffer.IsEmpty());
	const TSharedPtr<FHitCollisionMeshSceneProxy> Proxy = Guide->CreateSceneProxy();
	// The empty section still takes its place in the proxy's array, as a null entry, so the array
	// has one entry per component section.
	ASSERT_EQ(Proxy->Sections.Num(), 1);
	EXPECT_FALSE(Proxy->Sections[0]) << "an empty section gets no proxy section";
}
