// The level-up floater from the spawn object: its rise and growth over the pooled life span, the
// effect at once or after its delay, and a floater returned before the delay plays nothing.
#include "FeedbackTestFixture.h"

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
