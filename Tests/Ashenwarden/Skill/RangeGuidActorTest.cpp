// The range guide actor on a character's mesh: its frame with and without the socket, the shape it
// hands its draw component, reuse, and the notify window that takes it from the pool and returns it.
#include "SkillTestWorld.h"

#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Character/Notifies/QVEffectNotifies.h"
#include "Ashenwarden/Skill/RangeGuidActor.h"
#include "Ashenwarden/Skill/RangeGuidDrawComponent.h"
#include "Engine/Character/SkeletalMeshComponent.h"

using namespace AwSkillTest;

namespace
{
	class FRangeGuidActorTest : public FSkillWorld
	{
	public:
		void SetUp() override
		{
			FSkillWorld::SetUp();
			Hero = Spawn(1, FVector(100.0, 200.0, 100.0));
			RunLoads();
			Hero->SetActorRotation(FRotator(0.0, 30.0, 0.0));
			Mesh = Hero->GetMesh();
			ASSERT_NE(Mesh, nullptr);
			USkeletalMesh* Skeleton = NewObject<USkeletalMesh>(GetTransientPackage());
			Skeleton->Sockets.Add({FName(TEXT("weapon")), NAME_None, FVector(0.0, 40.0, 120.0), FRotator(30.0, 45.0, 0.0)});
			Mesh->SetSkeletalMesh(Skeleton);
			Guide = World->SpawnActor<ARangeGuidActor>(ARangeGuidActor::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator);
			ASSERT_NE(Guide, nullptr);
		}

		static FHitCollision Shape(EHitCollisionShape Type, const FVector& Location)
		{
			FHitCollision Out;
			Out.ShapeType = Type;
			Out.Radius = 300.0f;
			Out.Angle = 90.0f;
			Out.Location = Location;
			return Out;
		}

		ASkillTestCharacter* Hero = nullptr;
		USkeletalMeshComponent* Mesh = nullptr;
		ARangeGuidActor* Guide = nullptr;
	};
}

TEST_F(FRangeGuidActorTest, TheGuideStandsInTheSocketFrameOrAlongTheMeshFacing)
{
	ASSERT_NE(Guide->GuidDrawComponent, nullptr);
	EXPECT_EQ(Guide->GuidDrawComponent->GetAttachParent(), Guide->SceneComponent);
	EXPECT_EQ(Guide->GetRootComponent(), Guide->SceneComponent);
	EXPECT_FALSE(Guide->PrimaryActorTick.bCanEverTick);

	FHitCollision Ahead = Shape(EHitCollisionShape::Sphere, FVector(100.0, 0.0, 0.0));
	struct FCase
	{
		const char* Name;
		FName Socket;
		FVector Expected;
	};
	const FTransform MeshFrame = Mesh->GetComponentTransform();
	const FCase Cases[] = {
		// The mesh faces its +Y: the shape's X goes there.
		{"no such socket", FName(TEXT("missing")), MeshFrame.TransformPosition(FVector(0.0, 100.0, 0.0))},
		{"empty socket name", NAME_None, MeshFrame.TransformPosition(FVector(0.0, 100.0, 0.0))},
		{"the socket", FName(TEXT("weapon")), Mesh->GetSocketTransform(FName(TEXT("weapon"))).TransformPosition(FVector(100.0, 0.0, 0.0))},
	};
	for (const FCase& Case : Cases)
	{
		Guide->InitData(Ahead, Mesh, Case.Socket);
		EXPECT_TRUE(Guide->GetActorLocation().Equals(Case.Expected, 1e-6)) << Case.Name << " " << Guide->GetActorLocation().ToString().GetStd();
	}
	// On the pitched socket the actor carries the pitch (the draw keeps only the yaw).
	EXPECT_NEAR(Guide->GetActorRotation().Pitch, Mesh->GetSocketRotation(FName(TEXT("weapon"))).Pitch, 1e-6);
	// Without a mesh: the shape's own frame at the world origin.
	Guide->InitData(Ahead, nullptr, NAME_None);
	EXPECT_TRUE(Guide->GetActorLocation().Equals(FVector(100.0, 0.0, 0.0), 1e-9));
}

TEST_F(FRangeGuidActorTest, ASecondInitDataMovesTheGuideAndReplacesItsShape)
{
	FHitCollision Sector = Shape(EHitCollisionShape::Sector, FVector::ZeroVector);
	Guide->InitData(Sector, Mesh, FName(TEXT("weapon")));
	const URangeGuidDrawComponent* Draw = Guide->GuidDrawComponent;
	ASSERT_EQ(Draw->ProcMeshSections.Num(), 1);
	EXPECT_EQ(Draw->ProcMeshSections[0].IndexBuffer.Num() / 3, 450);
	const FVector First = Guide->GetActorLocation();
	FHitCollision Box = Shape(EHitCollisionShape::Box, FVector(0.0, 0.0, 50.0));
	Box.BoxHalfExtent = FVector(20.0, 30.0, 40.0);
	Guide->InitData(Box, Mesh, NAME_None);
	EXPECT_FALSE(Guide->GetActorLocation().Equals(First, 1.0));
	EXPECT_EQ(Draw->HitCollision_, Box);
}

TEST_F(FRangeGuidActorTest, TheNotifyWindowTakesAPooledGuideAndItGoesBackWhenTheWindowEnds)
{
	AQVSpawnObject* SpawnObject = World->SpawnActor<AQVSpawnObject>(AQVSpawnObject::StaticClass(), FVector(0.0, 0.0, -5000.0), FRotator::ZeroRotator);
	ASSERT_NE(SpawnObject, nullptr);
	Harness.RunFrames(1);
	UANS_RangeGuidDraw* Notify = NewObject<UANS_RangeGuidDraw>(GetTransientPackage());
	Notify->HitRange = Shape(EHitCollisionShape::Sector, FVector(50.0, 0.0, 0.0));
	// A class of another kind falls back to the guide itself.
	Notify->RangeActorTemplete = TSubclassOf<ARangeGuidActor>(ASkillTestCharacter::StaticClass());
	ARangeGuidActor* Taken = Notify->ShowGuide(Mesh, 1.2f);
	ASSERT_NE(Taken, nullptr);
	EXPECT_EQ(Taken->GetClass(), ARangeGuidActor::StaticClass());
	EXPECT_TRUE(Taken->IsSpawnedInPool());
	EXPECT_EQ(Taken->GuidDrawComponent->HitCollision_, Notify->HitRange);
	EXPECT_NEAR(Taken->GetLifeSpanPool(), 1.2f, 1e-4);
	RunFor(1.1f);
	EXPECT_TRUE(Taken->IsSpawnedInPool());
	RunFor(0.2f);
	EXPECT_FALSE(Taken->IsSpawnedInPool());
	// The next window reuses it.
	EXPECT_EQ(Notify->ShowGuide(Mesh, 0.5f), Taken);
	// No mesh: nothing.
	EXPECT_EQ(Notify->ShowGuide(nullptr, 0.5f), nullptr);
}
