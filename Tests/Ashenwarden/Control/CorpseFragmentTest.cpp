// Corpse fragments: the two scale draws, the upward throw with the same torque, the dissolve of a
// translucent piece, the pool life span, and pieces whose mesh never arrives going back at once.
#include "SceneTestFixture.h"

#include "Ashenwarden/Table/BattleDataTableRows_Stage.h"
#include "Engine/Physics/StaticMeshComponent.h"

namespace
{
	// Only names the asset. The load starts with InitMesh and finishes later, which is why the
	// tests run frames before they look at the piece.
	TSoftObjectPtr<UStaticMesh> MeshRef(const TCHAR* Path) { return TSoftObjectPtr<UStaticMesh>(FString(Path)); }
}

TEST_F(SceneTest, AFragmentsSizeIsDrawnBetweenItsFactorAndOneBeforeAndAfterItsMeshArrives)
{
	struct FCase
	{
		float Factor;
		float Low;
		float High;
	};
	// The range runs from the smaller to the larger of the factor and 1, so a factor above 1 turns
	// it round: 1.5 draws from 1.0 to 1.5.
	for (const FCase& Case : {FCase{0.5f, 0.5f, 1.0f}, FCase{1.0f, 1.0f, 1.0f}, FCase{1.5f, 1.0f, 1.5f}})
	{
		ACorpseFragment* Fragment = TakeFragment();
		ASSERT_NE(Fragment, nullptr);
		Fragment->SetScale(Case.Factor);
		const double Before = Fragment->Mesh->GetRelativeScale3D().X;
		EXPECT_GE(Before, Case.Low);
		EXPECT_LE(Before, Case.High);
		// One draw serves the axes together, so the piece keeps its proportions.
		EXPECT_EQ(Fragment->Mesh->GetRelativeScale3D().Z, Before);
		Fragment->InitMesh(MeshRef(TEXT("/Game/Test/SM_Solid.SM_Solid")));
		Harness.RunFrames(2);
		ASSERT_TRUE(Fragment->IsLoadAsyncLoad());
		// The size is drawn again when the mesh arrives, so it may differ from the first one; both
		// only have to stay inside the range.
		const double After = Fragment->Mesh->GetRelativeScale3D().X;
		EXPECT_GE(After, Case.Low);
		EXPECT_LE(After, Case.High);
		// With a factor of 1 the range shrinks to a single value, so the result can be compared
		// exactly.
		if (Case.Factor == 1.0f)
		{
			EXPECT_EQ(Before, 1.0);
			EXPECT_EQ(After, 1.0);
		}
	}
}

TEST_F(SceneTest, AThrowGoesUpWithTheSameTorqueDissolvesATranslucentPieceAndReturnsAtTwoSeconds)
{
	ACorpseFragment* Fragment = TakeFragment();
	ASSERT_NE(Fragment, nullptr);
	Fragment->SetScale(1.0f);
	// Points straight down, yet the throw below must still rise by 300 to 700: the direction does
	// not turn the upward part round. It is set before InitMesh because the throw happens when the
	// mesh arrives.
	Fragment->AddDirection(FVector(0.0, 0.0, -1.0));
	Fragment->InitMesh(MeshRef(TEXT("/Game/Test/SM_Fade.SM_Fade")));
	Harness.RunFrames(2);
	ASSERT_TRUE(Fragment->Shoot_);
	const FVector V = Fragment->Mesh->GetPhysicsLinearVelocity();
	EXPECT_GE(V.Z, 300.0);
	EXPECT_LE(V.Z, 700.0);
	EXPECT_LE(FMath::Abs(V.X), 300.0);
	EXPECT_LE(FMath::Abs(V.Y), 300.0);
	// The torque is the impulse again, in radians: the angular velocity is the same vector in degrees.
	EXPECT_NEAR(Fragment->Mesh->GetPhysicsAngularVelocityInDegrees().Z, V.Z * 180.0 / DOUBLE_PI, 1e-6);
	const TArray<FEngineEvent> Dissolve = FEngineEventLog::Get().GetEvents(ACorpseFragment::DissolveCategory);
	ASSERT_GE(Dissolve.Num(), 1);
	EXPECT_EQ(Dissolve[0].Detail, TEXT("DisolveAlpha=1.000"));

	Harness.AdvanceSeconds(0.35);
	EXPECT_TRUE(Fragment->IsDissolving());
	// Half is left after 0.35 s, so the fade from 1 to 0 takes about 0.7 s. The tolerance covers
	// the frames that passed while the mesh was loading.
	EXPECT_NEAR(ScalarOn(Fragment->Mesh, 0, TEXT("DisolveAlpha")), 0.5f, 0.08f);
	// About 0.75 s in all, just past the end of the fade, so the value must rest at exactly 0.
	Harness.AdvanceSeconds(0.4);
	EXPECT_FALSE(Fragment->IsDissolving());
	EXPECT_EQ(ScalarOn(Fragment->Mesh, 0, TEXT("DisolveAlpha")), 0.0f);
	// A piece that has faded out completely is still handed out; the life span returns it, not the
	// end of the dissolve.
	EXPECT_TRUE(Fragment->IsSpawnedInPool());
	// 0.35 + 0.4 + 1.3 = 2.05 s, just over the two-second life span.
	Harness.AdvanceSeconds(1.3);
	EXPECT_FALSE(Fragment->IsSpawnedInPool());
	// Back in the pool: size 1, no mesh, no override materials.
	EXPECT_EQ(Fragment->Mesh->GetRelativeScale3D().X, 1.0);
	EXPECT_EQ(Fragment->Mesh->GetStaticMesh(), nullptr);
}

TEST_F(SceneTest, AnOpaquePieceIsThrownWithoutDissolving)
{
	ACorpseFragment* Fragment = TakeFragment();
	ASSERT_NE(Fragment, nullptr);
	Fragment->SetScale(1.0f);
	Fragment->InitMesh(MeshRef(TEXT("/Game/Test/SM_Solid.SM_Solid")));
	Harness.RunFrames(2);
	EXPECT_TRUE(Fragment->Shoot_);
	EXPECT_FALSE(Fragment->IsDissolving());
	// IsDissolving tells only about this moment. The log also shows that no dissolve ran and ended
	// earlier.
	EXPECT_EQ(FEngineEventLog::Get().Count(ACorpseFragment::DissolveCategory), 0);
	// The body: loaded everywhere, seen by its owner, shadowed, reporting its collisions.
	EXPECT_TRUE(Fragment->Mesh->AlwaysLoadOnClient && Fragment->Mesh->AlwaysLoadOnServer);
	EXPECT_FALSE(Fragment->Mesh->bOwnerNoSee);
	EXPECT_TRUE(Fragment->Mesh->bCastDynamicShadow && Fragment->Mesh->bAffectDynamicIndirectLighting);
	EXPECT_TRUE(Fragment->Mesh->bNotifyRigidBodyCollision);
}

TEST_F(SceneTest, APieceWhoseMeshCannotArriveGoesBackToItsPoolAtOnce)
{
	// An empty reference, a path that names no asset, and an asset that is no static mesh.
	for (const TCHAR* Path : {TEXT(""), TEXT("/Game/Test/SM_Missing.SM_Missing"), TEXT("/Game/Test/M_Solid.M_Solid")})
	{
		ACorpseFragment* Fragment = TakeFragment();
		ASSERT_NE(Fragment, nullptr) << Path;
		Fragment->SetScale(0.5f);
		Fragment->InitMesh(MeshRef(Path));
		// Gives the failed load time to report back. Two frames are far below the life span, so a
		// piece that is back by now was returned by the failure and not by its timer.
		Harness.RunFrames(2);
		EXPECT_FALSE(Fragment->IsSpawnedInPool()) << Path;
		EXPECT_FALSE(Fragment->IsLoadAsyncLoad()) << Path;
	}
	// Checked once after the loop, so it covers all three references.
	EXPECT_EQ(FEngineEventLog::Get().Count(ACorpseFragment::ThrowCategory), 0);
}

TEST_F(SceneTest, ALoadAskedForBeforeThePieceWentBackThrowsNothing)
{
	ACorpseFragment* Fragment = TakeFragment();
	ASSERT_NE(Fragment, nullptr);
	Fragment->SetScale(0.5f);
	Fragment->AddDirection(FVector(1.0, 0.0, 0.0));
	Fragment->InitMesh(MeshRef(TEXT("/Game/Test/SM_Fade.SM_Fade")));
	// Goes back while the load is still pending. The result arrives during the frames below and
	// must find that the piece is no longer in use, or it would throw one that lies in the pool.
	Fragment->ReturnToPool();
	Harness.RunFrames(2);
	EXPECT_FALSE(Fragment->IsSpawnedInPool());
	EXPECT_EQ(FEngineEventLog::Get().Count(ACorpseFragment::ThrowCategory), 0);
	// Handed out again, it starts clean: size 1, no mesh, no direction.
	ACorpseFragment* Again = TakeFragment();
	// The pool hands out the very same object, which gives the next checks their worth: anything
	// the first use left behind would show here.
	ASSERT_EQ(Again, Fragment);
	EXPECT_EQ(Again->Mesh->GetRelativeScale3D().X, 1.0);
	EXPECT_EQ(Again->Mesh->GetStaticMesh(), nullptr);
	EXPECT_TRUE(Again->GetDirection().IsZero());
}

TEST_F(SceneTest, ABurstTakesOnePieceAMeshAtTheBody)
{
	AActor* Body = World->SpawnActor<ASceneryActor>(FVector(300.0, 200.0, 50.0), FRotator::ZeroRotator);
	FCorpseFragmentDTRow Row;
	// The solid mesh is listed twice on purpose: pieces are counted per entry, not per different
	// mesh, so the burst returns 3.
	Row.Meshs = {TEXT("/Game/Test/SM_Fade.SM_Fade"), TEXT("/Game/Test/SM_Solid.SM_Solid"), TEXT("/Game/Test/SM_Solid.SM_Solid")};
	EXPECT_EQ(CorpseFragmentBurst::Burst(Body, Row, 0.5f, FVector(0.0, 1.0, 0.0)), 3);
	Harness.RunFrames(2);
	int32 Thrown = 0;
	for (TActorIterator<ACorpseFragment> It(World); It; ++It)
	{
		// The iterator also visits pieces that lie unused in the pool, so only those handed out
		// are counted.
		if (It->IsSpawnedInPool())
		{
			++Thrown;
			EXPECT_TRUE(It->Shoot_);
			EXPECT_EQ(It->GetDirection(), FVector(0.0, 1.0, 0.0));
			EXPECT_EQ(It->GetActorLocation(), FVector(300.0, 200.0, 50.0));
		}
	}
	EXPECT_EQ(Thrown, 3);
}
