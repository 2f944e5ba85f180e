// The level-up floater from the spawn object: its rise and growth over the pooled life span, its
// turn towards the camera, the effect at once or after its delay, and a floater returned before the
// delay plays nothing.
#include "FeedbackTestFixture.h"

#include <cmath>

#include "Engine/Physics/PaperSpriteComponent.h"

namespace
{
	AFloatingLevelUp* SpawnLevelUp(AQVSpawnObject* Spawner, AActor* Owner)
	{
		return Cast<AFloatingLevelUp>(Spawner->SpawnFloatingLevelUp(Owner, FTransform(FRotator::ZeroRotator, FVector(0.0, 0.0, 100.0))));
	}
}

TEST_F(FeedbackTest, TheLevelUpRisesOverItsLifeSpanAndKeepsRisingInItsLastQuarterSecond)
{
	AFeedbackTestCharacter* Hero = MakeOwner(1);
	AFloatingLevelUp* Floater = SpawnLevelUp(Spawner, Hero);
	ASSERT_NE(Floater, nullptr);
	EXPECT_EQ(Floater->GetOwner(), Hero);
	EXPECT_FLOAT_EQ(Floater->LifeSpanPool, 1.25f);
	EXPECT_DOUBLE_EQ(Floater->SpriteRender->GetRelativeLocation().Z, 0.0);

	struct FStep
	{
		float Dt;
		double Height;
	};
	const FStep Steps[] = {{0.5f, 17.5}, {0.5f, 35.0}, {0.125f, 39.375}};
	for (const FStep& Step : Steps)
	{
		Floater->RunUpdateCycle(Step.Dt);
		EXPECT_NEAR(Floater->SpriteRender->GetRelativeLocation().Z, Step.Height, 1e-3);
	}
	Harness.RunFrames(90);
	EXPECT_FALSE(Floater->IsSpawnedInPool());
}

TEST_F(FeedbackTest, TheLevelUpScaleRunsFromStartToMaxAndAShortLifeStandsStill)
{
	AFloatingLevelUp* Floater = SpawnLevelUp(Spawner, MakeOwner(1));
	ASSERT_NE(Floater, nullptr);
	Floater->StartScale_ = 0.5f;
	Floater->MaxScale_ = 1.5f;
	Floater->RunUpdateCycle(0.5f);
	EXPECT_NEAR(Floater->SpriteRender->GetRelativeScale3D().X, 1.0, 1e-5);

	Floater->LifeSpanPool = 0.2f;
	EXPECT_FLOAT_EQ(Floater->GetAnimationFraction(), 0.0f);
	Floater->RunUpdateCycle(0.5f);
	EXPECT_NEAR(Floater->SpriteRender->GetRelativeScale3D().X, 0.5, 1e-5);
	EXPECT_NEAR(Floater->SpriteRender->GetRelativeLocation().Z, 0.0, 1e-9);
}

TEST_F(FeedbackTest, ALevelUpWithoutAnEffectAssetPlaysNothingAndRecordsItsFrames)
{
	const int32 Before = AFloatingLevelUp::GetEffectsPlayed();
	AFloatingLevelUp* Floater = SpawnLevelUp(Spawner, MakeOwner(1));
	ASSERT_NE(Floater, nullptr);
	Harness.RunFrames(5);
	EXPECT_EQ(AFloatingLevelUp::GetEffectsPlayed(), Before);
	EXPECT_EQ(FEngineEventLog::Get().Count(TEXT("FloatingLevelUp.Effect")), 0);
}

TEST_F(FeedbackTest, ADelayedEffectPlaysAfterItsDelayAndNotForAFloaterReturnedBefore)
{
	Harness.WriteFile("Content/Tavik/Etc/EA_LevelUpTest.json", R"({ "Class": "EffectDataAsset", "Attached": false })");
	Spawner->FloatingLevelUpClass_ = AFeedbackTestDelayedLevelUp::StaticClass();
	Spawner->GetSharedObjectPool()->AddNewClass(AFeedbackTestDelayedLevelUp::StaticClass(), 2);

	const int32 Before = AFloatingLevelUp::GetEffectsPlayed();
	AFloatingLevelUp* Floater = SpawnLevelUp(Spawner, MakeOwner(1));
	ASSERT_NE(Floater, nullptr);
	Harness.AdvanceSeconds(0.2);
	EXPECT_EQ(AFloatingLevelUp::GetEffectsPlayed(), Before);
	Harness.AdvanceSeconds(0.2);
	EXPECT_EQ(AFloatingLevelUp::GetEffectsPlayed(), Before + 1);
	EXPECT_EQ(FEngineEventLog::Get().Count(TEXT("FloatingLevelUp.Effect")), 1);

	AFloatingLevelUp* Early = SpawnLevelUp(Spawner, MakeOwner(1));
	ASSERT_NE(Early, nullptr);
	Harness.AdvanceSeconds(0.1);
	Early->ReturnToPool();
	Harness.AdvanceSeconds(0.5);
	EXPECT_EQ(AFloatingLevelUp::GetEffectsPlayed(), Before + 1);
}

// Each tick turns the sprite so that its Y axis points at the camera and its Z axis is the camera's
// up made square to that: a camera straight ahead and level gives the sprite's rest rotation turned
// to face it, one above looking down tilts it back, and a camera directly above whose up points at
// the sprite leaves the X axis as the sprite's up.
TEST_F(FeedbackTest, TheLevelUpFacesTheCameraWithItsYAxisAndKeepsItsZAxisNearTheCamerasUp)
{
	APlayerController* Controller = World->GetFirstPlayerController();
	ASSERT_NE(Controller, nullptr);
	AFeedbackTestCharacter* Viewer = MakeOwner(1);
	Controller->Possess(Viewer);
	AFloatingLevelUp* Floater = SpawnLevelUp(Spawner, MakeOwner(1));
	ASSERT_NE(Floater, nullptr);
	const double H = std::sqrt(0.5);
	struct FCase
	{
		const char* Name;
		FVector ViewLocation;
		FRotator ViewRotation;
		FVector ExpectY;
		FVector ExpectZ;
	};
	// The sprite sits at (0, 0, 100) at its start height.
	const FCase Cases[] = {
		{"level, along +Y", FVector(0.0, 500.0, 100.0), FRotator(0.0, -90.0, 0.0), FVector(0.0, 1.0, 0.0), FVector(0.0, 0.0, 1.0)},
		{"level, along -X", FVector(-300.0, 0.0, 100.0), FRotator(0.0, 0.0, 0.0), FVector(-1.0, 0.0, 0.0), FVector(0.0, 0.0, 1.0)},
		{"above and behind, looking down", FVector(0.0, 400.0, 500.0), FRotator(-45.0, -90.0, 0.0), FVector(0.0, H, H), FVector(0.0, -H, H)},
		{"rolled a quarter turn", FVector(0.0, 500.0, 100.0), FRotator(0.0, -90.0, 90.0), FVector(0.0, 1.0, 0.0), FVector(1.0, 0.0, 0.0)},
		{"straight above, its up towards the sprite", FVector(0.0, 0.0, 900.0), FRotator(0.0, 0.0, 0.0), FVector(0.0, 0.0, 1.0), FVector(1.0, 0.0, 0.0)},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Viewer->SetActorLocationAndRotation(Case.ViewLocation, Case.ViewRotation);
		Floater->Tick(0.0f);
		const FRotationMatrix Sprite(Floater->SpriteRender->GetComponentRotation());
		EXPECT_TRUE(Sprite.GetUnitAxis(EAxis::Y).Equals(Case.ExpectY, 1e-6)) << *Sprite.GetUnitAxis(EAxis::Y).ToString();
		EXPECT_TRUE(Sprite.GetUnitAxis(EAxis::Z).Equals(Case.ExpectZ, 1e-6)) << *Sprite.GetUnitAxis(EAxis::Z).ToString();
	}
}
