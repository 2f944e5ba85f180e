// Floating texts through the spawn object: the kind, material, height and scale of a damage number
// by hit bits and owner team, the status words, the random side deviation, the normalised time,
// the pooled life, the per-frame records, and the facing and view kept between frames.
#include <iterator>

#include "FeedbackTestFixture.h"

#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Ashenwarden/Control/Feedback/FeedbackView.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/MaterialInterface.h"
#include "Engine/Physics/TextRenderComponent.h"

namespace
{
	using B = EDamageStatusBits;
}

TEST_F(FeedbackTest, ADamageTextTakesItsKindMaterialAndScaleAnimationFromTheHit)
{
	struct FCase
	{
		const char* Name;
		int32 Team;
		EDamageStatusBits Bits;
		EFloatingTextKind Kind;
		int32 Index;
		bool bAnimatesScale;
	};
	const FCase Cases[] = {
		{"normal on a monster", 99, B::EDB_Default, EFloatingTextKind::Normal, 0, false},
		{"critical on a monster", 99, B::EDB_Critical, EFloatingTextKind::Critical, 2, true},
		{"fatal on a monster", 99, B::EDB_Fatal, EFloatingTextKind::Fatal, 3, true},
		{"super-critical alone does not scale", 99, B::EDB_SuperCritical, EFloatingTextKind::SuperCritical, 4, false},
		{"super-critical before fatal", 99, B::EDB_SuperCritical | B::EDB_Fatal, EFloatingTextKind::SuperCritical, 4, true},
		{"the player's side wins over critical", 1, B::EDB_Critical, EFloatingTextKind::PlayerTeam, 1, true},
		{"the player's side, normal", 1, B::EDB_Default, EFloatingTextKind::PlayerTeam, 1, false},
		{"an opponent player is no player side", 2, B::EDB_Default, EFloatingTextKind::Normal, 0, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		AFloatingTextDamage* Text = SpawnDamage(MakeOwner(Case.Team), 1234, Case.Bits);
		ASSERT_NE(Text, nullptr);
		EXPECT_EQ(Text->GetKind(), Case.Kind);
		EXPECT_EQ(Text->GetKindIndex(), Case.Index);
		EXPECT_TRUE(Text->IsAnimatingLocation());
		EXPECT_EQ(Text->IsAnimatingScale(), Case.bAnimatesScale);
		EXPECT_EQ(Text->GetTextRender()->GetText().ToString(), QVUnitInt::FromInt64(1234).ToString(ENumberViewType::Kor));
		const FColor Color = Text->GetTextRender()->GetTextRenderColor();
		EXPECT_EQ(Color, FColor(255, 255, 255, 255));
		EXPECT_EQ(Text->GetTextRender()->GetWorldSize(), 35.0f);

		// The kind's material goes to slot 0 (the materials are content; set here for the check).
		UMaterialInstance* Materials[5];
		for (UMaterialInstance*& M : Materials)
		{
			M = NewObject<UMaterialInstance>(Text);
		}
		Text->MaterialNormal_ = Materials[0];
		Text->MaterialMonster_ = Materials[1];
		Text->MaterialCritical_ = Materials[2];
		Text->MaterialFatal_ = Materials[3];
		Text->MaterialSuperCritical_ = Materials[4];
		Text->SetDamage(QVUnitInt::FromInt64(1234), FLinearColor::White, FLinearColor::Black, Case.Bits);
		EXPECT_EQ(Text->GetTextRender()->GetMaterial(0), Materials[Case.Index]);
		Text->ReturnToPool();
	}
}

TEST_F(FeedbackTest, ACriticalTextRisesAndGrowsOverItsCurveTimeWhileANormalOneKeepsItsScale)
{
	AFeedbackTestCharacter* Monster = MakeOwner(99);
	AFloatingTextDamage* Critical = SpawnDamage(Monster, 10, B::EDB_Critical, FVector(0.0, 0.0, 100.0));
	AFloatingTextDamage* Normal = SpawnDamage(Monster, 10, B::EDB_Default, FVector(50.0, 0.0, 100.0));
	ASSERT_NE(Critical, nullptr);
	ASSERT_NE(Normal, nullptr);
	EXPECT_GT(Critical->GetLifeSpanPool(), 0.0f);

	// Without curves t is the time over 0.75 s: half-way at 0.375 s.
	Critical->RunUpdateCycle(0.375f);
	Normal->RunUpdateCycle(0.375f);
	EXPECT_NEAR(Critical->GetActorLocation().Z, 100.0 + 17.5, 1e-3);
	EXPECT_NEAR(Critical->WidgetScale_, 1.25f, 1e-5f);
	EXPECT_NEAR(Normal->GetActorLocation().Z, 100.0 + 17.5, 1e-3);
	EXPECT_FLOAT_EQ(Normal->WidgetScale_, 1.0f);
	EXPECT_NEAR(Critical->GetActorScale3D().X, 1.25, 1e-5);

	// At t = 1 the full 35 units and 1.5; past it the scale is clamped to the maximum.
	Critical->RunUpdateCycle(0.375f);
	EXPECT_NEAR(Critical->GetActorLocation().Z, 135.0, 1e-3);
	EXPECT_NEAR(Critical->WidgetScale_, 1.5f, 1e-5f);
	Critical->WidgetScaleIncrementPerCycle_ = 10.0f;
	Critical->RunUpdateCycle(0.0f);
	EXPECT_FLOAT_EQ(Critical->WidgetScale_, 2.0f);
}

TEST_F(FeedbackTest, ContentWithNoCurveTimeRunsOnThePlainIteration)
{
	AFloatingTextDamage* Text = SpawnDamage(MakeOwner(99), 10, B::EDB_Default, FVector(0.0, 0.0, 0.0));
	ASSERT_NE(Text, nullptr);
	Text->AnimOffset_ = Text->TextLife_;
	Text->RunUpdateCycle(0.5f);
	EXPECT_FLOAT_EQ(Text->GetNormalizedTime(Text->TextLife_, Text->AnimOffset_), 0.5f);
	EXPECT_NEAR(Text->GetActorLocation().Z, 17.5, 1e-3);
	EXPECT_TRUE(std::isfinite(Text->GetActorLocation().Z));
}

TEST_F(FeedbackTest, TheSideDeviationIsNeverInsideTheMinimumAndTakesBothSides)
{
	AFloatingTextDamage* Text = SpawnDamage(MakeOwner(99), 10, B::EDB_Default);
	ASSERT_NE(Text, nullptr);
	int32 Positive = 0;
	const int32 Draws = 2000;
	for (int32 I = 0; I < Draws; ++I)
	{
		const float D = Text->CalculateHorizontalDeviationFromStartingPosition();
		EXPECT_GE(std::fabs(D), 20.0f);
		EXPECT_LE(std::fabs(D), 35.0f);
		Positive += D > 0.0f ? 1 : 0;
	}
	EXPECT_GT(Positive, Draws * 4 / 10);
	EXPECT_LT(Positive, Draws * 6 / 10);
	EXPECT_FLOAT_EQ(Text->HorizontalDisplacementPerCycle_, -0.05f * Text->StartingHorizontalDeviation_);
}

TEST_F(FeedbackTest, StatusTextsShowMissOverBlockAndMoveAlongTheirWordsValues)
{
	struct FCase
	{
		const char* Name;
		EDamageStatusBits Bits;
		const char* Word;
		EDamageStatusFontType Type;
	};
	const FCase Cases[] = {
		{"dodged", B::EDB_Doge, "Miss", EDamageStatusFontType::Miss},
		{"blocked", B::EDB_Block, "Block", EDamageStatusFontType::Block},
		{"dodged and blocked", B::EDB_Doge | B::EDB_Block, "Miss", EDamageStatusFontType::Miss},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		AFloatingTextStatus* Text = SpawnStatus(MakeOwner(99), Case.Bits, FVector(0.0, 0.0, 100.0));
		ASSERT_NE(Text, nullptr);
		EXPECT_EQ(Text->GetTextRender()->GetText().ToString(), FString(Case.Word));
		EXPECT_EQ(Text->CurStatusType_, Case.Type);
		const int32 K = int32(Case.Type);
		Text->LocationOffset_[K] = FVector(0.0, 0.0, 10.0);
		Text->LocationLength_[K] = FVector(0.0, 0.0, 100.0);
		Text->StartScale_[K] = 1.0f;
		Text->EndScale_[K] = 2.0f;
		Text->RunUpdateCycle(0.375f);
		EXPECT_NEAR(Text->GetActorLocation().Z, 100.0 + 10.0 + 50.0, 1e-3);
		EXPECT_NEAR(Text->WidgetScale_, 1.5f, 1e-5f);
		Text->ReturnToPool();
	}
}

TEST_F(FeedbackTest, TextsGoBackToThePoolAfterTheirLifeAndRecordEveryFrame)
{
	AFloatingTextDamage* Text = SpawnDamage(MakeOwner(99), 777, B::EDB_Critical);
	ASSERT_NE(Text, nullptr);
	EXPECT_TRUE(Text->IsSpawnedInPool());
	Harness.RunFrames(10);
	const TArray<FEngineEvent> Records = FFloatingTextRecords::Get().GetEvents();
	ASSERT_GE(Records.Num(), 10);
	EXPECT_EQ(Records.Last().Subject, FString(TEXT("Critical")));
	EXPECT_TRUE(Records.Last().Detail.Contains(TEXT("Text=777"))) << *Records.Last().Detail;
	EXPECT_TRUE(Records.Last().Detail.Contains(TEXT("Location=("))) << *Records.Last().Detail;
	Harness.RunFrames(64);
	EXPECT_FALSE(Text->IsSpawnedInPool());
	EXPECT_TRUE(FloatingFeedback::Dump(World)[0].StartsWith(TEXT("texts live 0:")));
}

TEST_F(FeedbackTest, AFullPoolTakesBackTheOldestShownText)
{
	AFeedbackTestCharacter* Monster = MakeOwner(99);
	AFloatingTextDamage* First = SpawnDamage(Monster, 1, B::EDB_Default);
	ASSERT_NE(First, nullptr);
	Harness.RunFrames(1);
	for (int32 I = 1; I < FloatingFeedback::DamageTextPoolSize; ++I)
	{
		ASSERT_NE(SpawnDamage(Monster, 1 + I, B::EDB_Default), nullptr);
	}
	AFloatingTextDamage* Next = SpawnDamage(Monster, 99999, B::EDB_Default);
	EXPECT_EQ(Next, First);
	EXPECT_EQ(Spawner->GetSharedObjectPool()->GetObjectArray().Num(),
		FloatingFeedback::DamageTextPoolSize + FloatingFeedback::StatusTextPoolSize + FloatingFeedback::LevelUpPoolSize);
}

TEST_F(FeedbackTest, AHitOnABattleCharacterShowsItsNumberThroughTheTeamManager)
{
	// The characters' seam to the battle spawns the text from the level's spawn object.
	UTeamManager* Teams = NewObject<UTeamManager>(World, UTeamManager::StaticClass(), FName(TEXT("FeedbackTeams")));
	Teams->Init();
	AFeedbackTestCharacter* Monster = MakeOwner(99);
	EXPECT_TRUE(GetCharacterWorld().SpawnFloatingDamage(Monster, FTransform::Identity, QVUnitInt::FromInt64(5), FLinearColor::White, B::EDB_Fatal));
	EXPECT_TRUE(GetCharacterWorld().SpawnFloatingStatus(Monster, FTransform::Identity, FLinearColor::White, B::EDB_Block));
	EXPECT_GE(AFloatingTextBase::GetShownCount(EFloatingTextKind::Fatal), 1);
	EXPECT_GE(AFloatingTextBase::GetShownCount(EFloatingTextKind::Block), 1);
	Teams->MarkAsGarbage();
}

TEST_F(FeedbackTest, TheTextRecordsKeepTheNewestFramesInOrderOnceTheRingIsFull)
{
	FFloatingTextRecords& Records = FFloatingTextRecords::Get();
	const int32 Extra = 5;
	for (int32 I = 0; I < FFloatingTextRecords::Capacity + Extra; ++I)
	{
		FFloatingTextFrame& Record = Records.Add();
		Record.Frame = uint64(I);
		Record.Kind = EFloatingTextKind::Fatal;
		Record.Text = FString::Printf(TEXT("%d"), I);
		Record.Material = FName(TEXT("MI_Fatal"));
		Record.Location = FVector(1.5, -2.0, 300.0);
		Record.Scale = 1.5f;
	}
	EXPECT_EQ(Records.NumRecorded(), int64(FFloatingTextRecords::Capacity + Extra));
	const TArray<FEngineEvent> Events = Records.GetEvents();
	ASSERT_EQ(Events.Num(), FFloatingTextRecords::Capacity);
	EXPECT_EQ(Events[0].Frame, uint64(Extra));
	EXPECT_EQ(Events.Last().Frame, uint64(FFloatingTextRecords::Capacity + Extra - 1));
	EXPECT_EQ(Events.Last().Category, FString(AFloatingTextBase::RecordCategory));
	EXPECT_EQ(Events.Last().Subject, FString(TEXT("Fatal")));
	EXPECT_EQ(Events.Last().Detail, FString::Printf(TEXT("Text=%d Material=MI_Fatal Location=(1.5,-2.0,300.0) Scale=1.500"),
		FFloatingTextRecords::Capacity + Extra - 1));
	Records.Clear();
	EXPECT_EQ(Records.Last(), nullptr);
	EXPECT_TRUE(Records.GetEvents().IsEmpty());
}

TEST_F(FeedbackTest, ATextTakenAgainLivesItsFullSpanAndShowsItsNewNumber)
{
	AFeedbackTestCharacter* Monster = MakeOwner(99);
	AFloatingTextDamage* Text = SpawnDamage(Monster, 777, B::EDB_Default);
	ASSERT_NE(Text, nullptr);
	Harness.RunFrames(10);
	Text->ReturnToPool();
	// The pool hands the same text out again: the same number, then another one.
	for (const int64 Damage : {int64(777), int64(778)})
	{
		ASSERT_EQ(SpawnDamage(Monster, Damage, B::EDB_Default), Text);
		EXPECT_EQ(Text->GetTextRender()->GetText().ToString(), FString::Printf(TEXT("%lld"), (long long)Damage));
		EXPECT_NEAR(Text->GetLifeSpanPool(), Text->TextLife_, 1e-6f);
		Harness.RunFrames(63);
		EXPECT_TRUE(Text->IsSpawnedInPool()) << Damage;
		Harness.RunFrames(2);
		EXPECT_FALSE(Text->IsSpawnedInPool()) << Damage;
	}
	const FFloatingTextFrame* Last = FFloatingTextRecords::Get().Last();
	ASSERT_NE(Last, nullptr);
	EXPECT_EQ(Last->Text, FString(TEXT("778")));
}

// The view of a pawn without a camera and the text's facing are kept between frames: every move of
// the pawn, its turn or the text's own move must give what a fresh computation gives, bit for bit
// (a zero of the other sign is another offset: atan2 answers 180 or -180 for it).
TEST_F(FeedbackTest, TheCameraLessViewAndTheTextFacingFollowEveryMoveAsAFreshComputation)
{
	APlayerController* Controller = World->GetFirstPlayerController();
	ASSERT_NE(Controller, nullptr);
	AFeedbackTestCharacter* Viewer = MakeOwner(1);
	Controller->Possess(Viewer);
	AFloatingTextDamage* Text = SpawnDamage(MakeOwner(99), 5, B::EDB_Default);
	ASSERT_NE(Text, nullptr);
	// Shows the rotation an actor ends up with when given R (the root may store it converted).
	AFeedbackTestCharacter* Reference = MakeOwner(99);

	struct FStep
	{
		FRotator ViewRotation;
		FVector ViewLocation;
		FVector TextLocation;
	};
	const FStep Steps[] = {
		{FRotator(0.0, 0.0, 0.0), FVector(0.0, 0.0, 200.0), FVector(100.0, 0.0, 200.0)},
		{FRotator(0.0, 0.0, 0.0), FVector(0.0, 0.0, 200.0), FVector(100.0, 0.0, 200.0)},   // nothing moved
		{FRotator(0.0, 0.0, 0.0), FVector(0.0, -0.0, 200.0), FVector(100.0, 0.0, 200.0)},  // only the zero's sign
		{FRotator(-10.0, 35.0, 0.0), FVector(0.0, -0.0, 200.0), FVector(100.0, 0.0, 200.0)}, // the view turns
		{FRotator(-10.0, 35.0, 0.0), FVector(40.0, 60.0, 300.0), FVector(100.0, 0.0, 200.0)}, // the view moves
		{FRotator(-10.0, 35.0, 0.0), FVector(40.0, 60.0, 300.0), FVector(-80.0, 20.0, 250.0)}, // the text moves
		{FRotator(-10.0, 35.0, 0.0), FVector(40.0, 60.0, 300.0), FVector(-80.0, 20.0, 250.0)},
		{FRotator(-10.0, 35.0, 0.0), FVector(40.0, 60.0, 300.0), FVector(-80.0, 20.0, 262.5)}, // the text only rises
		{FRotator(-10.0, 35.0, 0.0), FVector(40.0, 60.0, 300.0), FVector(-80.0, 20.0, 300.0)}, // level with the view
		{FRotator(-10.0, 35.0, 0.0), FVector(40.0, 60.0, -0.0), FVector(-80.0, 20.0, 0.0)},   // both move, Z of zero
		{FRotator(-10.0, 35.0, 0.0), FVector(40.0, 60.0, 0.0), FVector(-80.0, 20.0, 0.0)},    // only the Z zero's sign
		{FRotator(-10.0, 35.0, 0.0), FVector(40.0, 60.0, 0.0), FVector(-79.0, 20.0, 0.0)},    // only X
		{FRotator(-10.0, 35.0, 0.0), FVector(40.0, 61.0, 5.0), FVector(-79.0, 20.0, 0.0)},    // Y and Z
		{FRotator(-10.0, 35.0, 0.0), FVector(40.0, 61.0, 5.0), FVector(-79.0, 20.0, 0.0)},
		{FRotator(-10.0, 35.0, 0.0), FVector(40.0, -0.0, 5.0), FVector(-80.0, 0.0, 0.0)},     // a ground Y of -0
		{FRotator(-10.0, 35.0, 0.0), FVector(40.0, -0.0, 5.0), FVector(-80.0, 0.0, 2.5)},     // then only rises
		{FRotator(-10.0, 35.0, 0.0), FVector(40.0, 0.0, 5.0), FVector(-80.0, 0.0, 2.5)},      // the ground zero's sign alone
	};
	for (int32 Index = 0; Index < int32(std::size(Steps)); ++Index)
	{
		const FStep& Step = Steps[Index];
		SCOPED_TRACE(Index);
		Viewer->SetActorLocationAndRotation(Step.ViewLocation, Step.ViewRotation);
		Text->SetActorLocation(Step.TextLocation);

		FTransform View;
		ASSERT_TRUE(FeedbackView::GetCameraTransform(World, View));
		const FTransform Fresh(Viewer->GetActorRotation(), Viewer->GetActorLocation());
		EXPECT_EQ(View.GetLocation(), Fresh.GetLocation());
		EXPECT_EQ(View.GetRotation().X, Fresh.GetRotation().X);
		EXPECT_EQ(View.GetRotation().Y, Fresh.GetRotation().Y);
		EXPECT_EQ(View.GetRotation().Z, Fresh.GetRotation().Z);
		EXPECT_EQ(View.GetRotation().W, Fresh.GetRotation().W);
		FVector ViewAt;
		ASSERT_TRUE(FeedbackView::GetCameraLocation(World, ViewAt));
		EXPECT_EQ(ViewAt, View.GetLocation());

		const FVector TextAt = Text->GetActorLocation();
		Text->Tick(0.0f);
		Reference->SetActorRotation((Fresh.GetLocation() - TextAt).Rotation());
		const FRotator Facing = Text->GetActorRotation();
		const FRotator Expected = Reference->GetActorRotation();
		EXPECT_EQ(Facing.Pitch, Expected.Pitch);
		EXPECT_EQ(Facing.Yaw, Expected.Yaw);
		EXPECT_EQ(Facing.Roll, Expected.Roll);
	}
}

// The curve time reads the pool's life span timer once per update cycle: a timer stopped or started
// between two cycles must move the text as a fresh reading of the timer does.
TEST_F(FeedbackTest, EachUpdateCycleReadsTheLifeTimerAsItStandsThen)
{
	AFloatingTextDamage* Text = SpawnDamage(MakeOwner(99), 10, B::EDB_Critical, FVector(0.0, 0.0, 100.0));
	ASSERT_NE(Text, nullptr);
	struct FStep
	{
		const char* Name;
		float LifeSpan; // < 0: the timer is left as it is
		bool bRunning;
		float Delta;
	};
	const FStep Steps[] = {
		{"the pool's own timer", -1.0f, true, 0.1f},
		{"the timer stops", 0.0f, false, 0.1f},
		{"still stopped", -1.0f, false, 0.05f},
		{"the timer starts again", 1.0f, true, 0.1f},
		{"running", -1.0f, true, 0.2f},
		{"stopped once more", 0.0f, false, 0.1f},
	};
	for (const FStep& Step : Steps)
	{
		SCOPED_TRACE(Step.Name);
		if (Step.LifeSpan >= 0.0f)
		{
			Text->SetLifeSpanPool(Step.LifeSpan);
		}
		ASSERT_EQ(Text->GetLifeSpanPool() > 0.0f, Step.bRunning);
		Text->RunUpdateCycle(Step.Delta);
		// Without curves the height and the scale are the curve time itself, read here afresh.
		const float T = Text->GetNormalizedTime(Text->TextLife_, Text->AnimOffset_);
		EXPECT_EQ(Text->GetActorLocation().Z, Text->BaseLocation_.Z + double(T * Text->MaxHorizontal_));
		float S = Text->InitWidgetScale_ + T * (Text->InitWidgetScale_ * Text->WidgetScaleIncrementPerCycle_ - Text->InitWidgetScale_);
		S = FMath::Max(FMath::Min(S, Text->MaxWidgetScale_), Text->MinWidgetScale_);
		EXPECT_EQ(Text->WidgetScale_, S * Text->GetTypeScale());
	}
}

// A text faces the camera's location alone: on a hero whose camera sits at the end of its arm it
// is the location of the camera transform, bit for bit, as the hero moves and turns.
TEST_F(FeedbackTest, TheCameraLocationIsTheCameraTransformsLocation)
{
	APlayerController* Controller = World->GetFirstPlayerController();
	ASSERT_NE(Controller, nullptr);
	AQVPlayerCharacter* Hero = World->SpawnActor<AQVPlayerCharacter>(FVector(0.0, 0.0, 100.0), FRotator::ZeroRotator);
	ASSERT_NE(Hero, nullptr);
	Controller->Possess(Hero);
	struct FPose
	{
		FVector Location;
		FRotator Control;
	};
	const FPose Poses[] = {
		{FVector(0.0, 0.0, 100.0), FRotator(-30.0, 0.0, 0.0)},
		{FVector(120.5, -40.25, 100.0), FRotator(-30.0, 0.0, 0.0)},
		{FVector(120.5, -40.25, 100.0), FRotator(-55.0, 37.0, 0.0)},
		{FVector(-3.0, 7.0, 98.0), FRotator(-10.0, -120.0, 0.0)},
	};
	for (int32 Index = 0; Index < int32(std::size(Poses)); ++Index)
	{
		SCOPED_TRACE(Index);
		const FPose& Pose = Poses[Index];
		Hero->SetActorLocation(Pose.Location);
		Controller->SetControlRotation(Pose.Control);
		Harness.RunFrames(1);
		FTransform View;
		FVector ViewAt;
		ASSERT_TRUE(FeedbackView::GetCameraTransform(World, View));
		ASSERT_TRUE(FeedbackView::GetCameraLocation(World, ViewAt));
		EXPECT_EQ(ViewAt, View.GetLocation());
		EXPECT_NE(ViewAt, Hero->GetActorLocation());
	}
}
